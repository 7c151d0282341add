#include "vcl/draw/textlayout.h"

#include "vcl/draw/fontface.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace vcl {

namespace {

// The fonts as SelectFont sets them on a context, and the texts laid out in them; bounded,
// as a program may show any number of texts.
class TTextLayouts {
public:
    static constexpr std::size_t MaxTexts = 4096;

    // A first font selected makes the faces before the layouts, so the faces, and
    // fontconfig with them, go after the fonts made of them.
    TTextLayouts() { FontOf(TFontDesc{}); }
    TTextLayouts(const TTextLayouts&) = delete;
    TTextLayouts& operator=(const TTextLayouts&) = delete;
    ~TTextLayouts() {
        for (auto& entry : FFonts) cairo_scaled_font_destroy(entry.second.Font);
    }

    const TTextLayout& Layout(const TFontDesc& font, const std::string& utf8) {
        std::lock_guard lock(FMutex);
        const TFontEntry& entry = FontOf(font);
        TKey key{&entry, utf8};
        if (auto found = FTexts.find(key); found != FTexts.end()) return found->second;
        if (FTexts.size() >= MaxTexts) FTexts.clear();
        TTextLayout layout;
        layout.Font = entry.Font;
        layout.Ascent = std::round(entry.Extents.ascent);
        cairo_text_extents_t te{};
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (!utf8.empty() && cairo_scaled_font_text_to_glyphs(
                                 entry.Font, 0, 0, utf8.data(), int(utf8.size()), &glyphs, &count,
                                 nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
            layout.Glyphs.assign(glyphs, glyphs + count);
            cairo_glyph_free(glyphs);
            cairo_scaled_font_glyph_extents(entry.Font, layout.Glyphs.data(), count, &te);
        }
        layout.Extent = {int(std::lround(te.x_advance)),
                         int(std::lround(entry.Extents.ascent + entry.Extents.descent))};
        return FTexts.emplace(std::move(key), std::move(layout)).first->second;
    }

private:
    struct TFontEntry {
        cairo_scaled_font_t* Font = nullptr;
        cairo_font_extents_t Extents{};
    };
    struct TKey {
        const TFontEntry* Font;
        std::string Text;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct THash {
        std::size_t operator()(const TKey& k) const {
            return std::hash<std::string>()(k.Text) ^ std::hash<const void*>()(k.Font);
        }
    };

    const TFontEntry& FontOf(const TFontDesc& font) {
        auto [it, added] = FFonts.try_emplace({font.Name, font.Height, font.Bold, font.Italic});
        if (added) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            cairo_t* cr = cairo_create(surface);
            SelectFont(cr, font);
            it->second.Font = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
            cairo_scaled_font_extents(it->second.Font, &it->second.Extents);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
        return it->second;
    }

    std::mutex FMutex;
    std::map<std::tuple<std::string, int, bool, bool>, TFontEntry> FFonts;
    std::unordered_map<TKey, TTextLayout, THash> FTexts;
};

} // namespace

const TTextLayout& LayoutText(const TFontDesc& font, const std::string& utf8) {
    static TTextLayouts layouts;
    return layouts.Layout(font, utf8);
}

} // namespace vcl
