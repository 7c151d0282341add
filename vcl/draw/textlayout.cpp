/*
 * Turns a text and a font description into placed glyphs, their measured size and, when asked, a
 * coverage mask, and keeps the results for the next asking. One cache serves the whole program: a
 * call finds or makes the font, then the layout, and adds the mask to that same layout if it is
 * still missing. Fonts stay until the program ends, while the texts are dropped together once
 * their number reaches a limit.
 */
#include "vcl/draw/textlayout.h"

#include "vcl/draw/fontface.h"

#include <algorithm>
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
    // At this number the next new text empties the whole cache; no single text is dropped by age.
    static constexpr std::size_t MaxTexts = 4096;

    // A first font selected makes the faces before the layouts, so the faces, and
    // fontconfig with them, go after the fonts made of them.
    TTextLayouts() { FontOf(TFontDesc{}); }
    TTextLayouts(const TTextLayouts&) = delete;
    TTextLayouts& operator=(const TTextLayouts&) = delete;
    // Releases the reference FontOf took for each font; the layouts only borrow the pointer.
    ~TTextLayouts() {
        for (auto& entry : FFonts) cairo_scaled_font_destroy(entry.second.Font);
    }

    const TTextLayout& Layout(const TFontDesc& font, const std::string& utf8, bool withMask) {
        std::lock_guard lock(FMutex);
        TTextLayout& layout = Find(font, utf8);
        if (withMask && !layout.MaskMade) RenderMask(layout);
        return layout;
    }

private:
    TTextLayout& Find(const TFontDesc& font, const std::string& utf8) {
        const TFontEntry& entry = FontOf(font);
        // Comparing addresses is enough, as a description has one entry and map entries do not
        // move.
        if (FLast != nullptr && FLast->first.Font == &entry && FLast->first.Text == utf8)
            return FLast->second;
        TKey key{&entry, utf8};
        if (auto found = FTexts.find(key); found != FTexts.end()) {
            // An element of an unordered_map keeps its address when the table grows, so this
            // pointer holds until the texts are cleared.
            FLast = &*found;
            return found->second;
        }
        if (FTexts.size() >= MaxTexts) {
            // FLast points into FTexts and must be dropped before its element goes.
            FLast = nullptr;
            FTexts.clear();
        }
        TTextLayout layout;
        layout.Font = entry.Font;
        layout.Ascent = std::round(entry.Extents.ascent);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // Given a null array, cairo allocates the glyphs, which are freed after copying. An empty
        // or unconvertible text keeps no glyphs and a width of 0, but still gets the font's
        // height.
        if (!utf8.empty() && cairo_scaled_font_text_to_glyphs(
                                 entry.Font, 0, 0, utf8.data(), int(utf8.size()), &glyphs, &count,
                                 nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
            layout.Glyphs.assign(glyphs, glyphs + count);
            cairo_glyph_free(glyphs);
            cairo_scaled_font_glyph_extents(entry.Font, layout.Glyphs.data(), count, &layout.Ink);
        }
        // An ascent of 11.6 and a descent of 3.1 are added before rounding, giving a height of 15.
        layout.Extent = {int(std::lround(layout.Ink.x_advance)),
                         int(std::lround(entry.Extents.ascent + entry.Extents.descent))};
        FLast = &*FTexts.emplace(std::move(key), std::move(layout)).first;
        return FLast->second;
    }

    // The glyphs drawn by cairo on an empty coverage image one pixel larger all round than
    // their ink: it adds up the glyphs' coverages, as it does before it blends them.
    static void RenderMask(TTextLayout& layout) {
        // Set before the early return, so a text without ink, such as spaces, is not tried again
        // at each drawing.
        layout.MaskMade = true;
        const cairo_text_extents_t& te = layout.Ink;
        if (layout.Glyphs.empty() || te.width <= 0 || te.height <= 0) return;
        // Rounds outwards, then adds the margin: ink from 0.4 to 9.7 gives left -1 and width 12,
        // columns -1 to 10.
        const int left = int(std::floor(te.x_bearing)) - 1;
        const int top = int(std::floor(te.y_bearing + layout.Ascent)) - 1;
        const int width = int(std::ceil(te.x_bearing + te.width)) + 1 - left;
        const int height = int(std::ceil(te.y_bearing + layout.Ascent + te.height)) + 1 - top;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cairo_t* cr = cairo_create(surface);
        std::vector<cairo_glyph_t> glyphs = layout.Glyphs;
        // Moves the glyphs from the text's coordinates into the mask's: with left -1, a glyph at x
        // 0 lands in column 1. Adding the ascent puts the baseline below the text's top.
        for (cairo_glyph_t& g : glyphs) {
            g.x -= left;
            g.y += layout.Ascent - top;
        }
        cairo_set_scaled_font(cr, layout.Font);
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        layout.Mask.resize(std::size_t(width * height));
        // Cairo may pad its rows to a longer stride; the mask is packed, width bytes a row.
        for (int y = 0; y < height; ++y)
            std::copy_n(data + std::size_t(y) * stride, width,
                        layout.Mask.begin() + std::ptrdiff_t(y * width));
        cairo_surface_destroy(surface);
        layout.MaskLeft = left, layout.MaskTop = top;
        layout.MaskWidth = width, layout.MaskHeight = height;
    }

    struct TFontEntry {
        cairo_scaled_font_t* Font = nullptr;
        cairo_font_extents_t Extents{};
    };
    // The font counts by its entry's address, which spares hashing and comparing its name and
    // style for each text.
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
            // A one-pixel image serves only to have a context on which SelectFont can set the
            // font.
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            cairo_t* cr = cairo_create(surface);
            SelectFont(cr, font);
            // The context owns the font it returns, so a reference is taken before the context is
            // destroyed.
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
    // A control measures its text before it draws it: the second asking finds it here.
    std::pair<const TKey, TTextLayout>* FLast = nullptr;
};

} // namespace

const TTextLayout& LayoutText(const TFontDesc& font, const std::string& utf8, bool withMask) {
    // Made at the first call, by one thread even if several arrive together, so the constructor
    // can call FontOf without the lock.
    static TTextLayouts layouts;
    return layouts.Layout(font, utf8, withMask);
}

} // namespace vcl
