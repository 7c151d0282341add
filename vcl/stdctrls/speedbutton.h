// The speed button: a tool button with a glyph that never takes the keyboard focus, so a
// press on it leaves the focus where it was.
#pragma once

#include "vcl/stdctrls/presstracker.h"
#include "vcl/ui/controls.h"
#include "vcl/ui/picture.h"

namespace vcl {

class TSpeedButton : public TGraphicControl {
    VCL_DECLARE_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    // Drawn without the pixels of its transparent colour, left of the caption when there
    // is one, the pair centred on the button.
    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* value) { FGlyph->Assign(value); }

    // Raises OnClick; a press and a release inside the button call it.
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
