#include "vcl/draw/fontface.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <tuple>

namespace vcl {

namespace {

// Larger sizes come only from damaged form files, and their glyphs would take gigabytes.
constexpr double MaxFontSize = 1000;
constexpr int DefaultCharHeight = 13;

void SetSize(cairo_t* cr, double size, double width) {
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, size * width, size);
    cairo_set_font_matrix(cr, &matrix);
}

FcPattern* MatchFont(const char* family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

bool IsFamily(FcPattern* match, const char* name) {
    FcChar8* family = nullptr;
    return FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
           strcasecmp(reinterpret_cast<const char*>(family), name) == 0;
}

// The installed face of that family, or null: fontconfig on its own would hand an unknown
// name whatever its configuration ranks first.
FcPattern* MatchFamily(const char* family, bool bold, bool italic) {
    FcPattern* match = MatchFont(family, bold, italic);
    if (match && !IsFamily(match, family)) {
        FcPatternDestroy(match);
        return nullptr;
    }
    return match;
}

// Forms name the faces of the platform they were designed on. Where one is not installed, a
// face of the same widths stands in for it, so captions fit their controls and text wraps
// where its author saw it wrap; without one, the generic face of its kind. "System" is the
// platform's bold sans face of menus and title bars.
//
// The raster face "MS Sans Serif" is narrower than the outline faces of its height: its
// 8-point size sets "Click again somewhere on the form to" in 177 pixels, Arial's widths at
// 11 pixels in 183. Its stand-in is drawn that much narrower, so lines break where they did.
// Its bold, thickened a pixel a glyph, is wider instead; the bold stand-in keeps its own.
struct TFaceSubstitute {
    const char* Name;
    const char* Family;
    const char* Generic;
    bool Bold = false;
    // The regular stand-in's widths relative to its own.
    double Width = 1;
};

constexpr TFaceSubstitute Substitutes[] = {
    {"MS Sans Serif", "Liberation Sans", "sans-serif", false, 0.95},
    {"Microsoft Sans Serif", "Liberation Sans", "sans-serif"},
    {"Arial", "Liberation Sans", "sans-serif"},
    {"Helvetica", "Liberation Sans", "sans-serif"},
    {"System", "Liberation Sans", "sans-serif", true},
    {"Times New Roman", "Liberation Serif", "serif"},
    {"Times", "Liberation Serif", "serif"},
    {"Courier New", "Liberation Mono", "monospace"},
    {"Courier", "Liberation Mono", "monospace"},
};

const TFaceSubstitute* SubstituteFor(const std::string& name) {
    for (const TFaceSubstitute& s : Substitutes)
        if (strcasecmp(s.Name, name.c_str()) == 0) return &s;
    return nullptr;
}

struct TFace {
    cairo_font_face_t* Cairo = nullptr;
    double Width = 1;
};

// The pattern of the face, or null when no face at all is installed.
FcPattern* ResolveFace(const TFontDesc& font, double& width) {
    width = 1;
    if (FcPattern* match = MatchFamily(font.Name.c_str(), font.Bold, font.Italic)) return match;
    const TFaceSubstitute* substitute = SubstituteFor(font.Name);
    if (substitute == nullptr) return MatchFont("sans-serif", font.Bold, font.Italic);
    const bool bold = font.Bold || substitute->Bold;
    if (FcPattern* match = MatchFamily(substitute->Family, bold, font.Italic)) {
        if (!bold) width = substitute->Width;
        return match;
    }
    return MatchFont(substitute->Generic, bold, font.Italic);
}

TFace CreateFace(const TFontDesc& font) {
    TFace face;
    FcPattern* match = ResolveFace(font, face.Width);
    if (!match) { // no fonts at all: cairo's own built-in face still shows the text
        face.Cairo = cairo_toy_font_face_create(
            "sans-serif", font.Italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
            font.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        return face;
    }
    face.Cairo = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

// Faces are made once and kept: a program uses only a few. At exit fontconfig lets go of
// its configuration as well, so leak checkers see a clean exit.
class TFaceCache {
public:
    TFaceCache() = default;
    TFaceCache(const TFaceCache&) = delete;
    TFaceCache& operator=(const TFaceCache&) = delete;
    ~TFaceCache() {
        for (auto& entry : FFaces) cairo_font_face_destroy(entry.second.Cairo);
        FcFini();
    }

    TFace Face(const TFontDesc& font) {
        std::lock_guard lock(FMutex);
        auto [it, added] = FFaces.try_emplace({font.Name, font.Bold, font.Italic});
        if (added) it->second = CreateFace(font);
        return it->second;
    }

private:
    std::mutex FMutex;
    std::map<std::tuple<std::string, bool, bool>, TFace> FFaces;
};

} // namespace

void SelectFont(cairo_t* cr, const TFontDesc& font) {
    static TFaceCache faces;
    const TFace face = faces.Face(font);
    cairo_set_font_face(cr, face.Cairo);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    const int height = font.Height == 0 ? -DefaultCharHeight : font.Height;
    double size = std::clamp(std::abs(double(height)), 1.0, MaxFontSize);
    SetSize(cr, size, face.Width);
    if (height > 0) {
        // A positive height is the whole cell, leading included.
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        if (fe.ascent + fe.descent > 0)
            SetSize(cr, std::clamp(size * size / (fe.ascent + fe.descent), 1.0, MaxFontSize),
                    face.Width);
    }
}

} // namespace vcl
