// The speed button: a tool button with a glyph that never takes the keyboard focus, so a
// press on it leaves the focus where it was.
#pragma once

#include "vcl/stdctrls/presstracker.h"
#include "vcl/ui/controls.h"
#include "vcl/ui/picture.h"

namespace vcl {

/// A tool button with a glyph that never takes the keyboard focus, so a press on it leaves the
/// focus where it was.
class TSpeedButton : public TGraphicControl {
    VCL_DECLARE_CLASS(TSpeedButton, TGraphicControl)
public:
    /// A speed button owned by AOwner, 25 x 25, without a glyph.
    explicit TSpeedButton(TComponent* AOwner);
    /// Frees its glyph.
    ~TSpeedButton() override;

    /// The picture on the button; setting it copies another bitmap's image.
    /// Drawn without the pixels of its transparent colour, left of the caption when there
    /// is one, the pair centred on the button.
    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* value) { FGlyph->Assign(value); }

    /// Raises OnClick; a press and a release inside the button call it.
    void Click() override;

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void WMLButtonUp(TWMMouse& Message) override;

private:
    void GlyphChanged(TObject* Sender);

    TBitmap* FGlyph;
    TPressTracker FPress{*this};
};

} // namespace vcl
