// The headless fixture with its form borderless at the desktop's origin (so the client
// coordinates of the form's children are screen coordinates too), a Lumifan button on it
// and a recorder of the button's events.
#pragma once

#include "lumifan/lumifan.h"
#include "tests/lumifan/ray_pieces.h"

#include "tests/ui/fixture.h"

#include "vcl/stdctrls/extctrls.h"

#include <initializer_list>
#include <string>
#include <vector>

// Counts the button's events and notes what the drop's handlers saw.
class TRecorder : public vcl::TObject {
public:
    int Clicks = 0, Changes = 0, Quits = 0, MouseDowns = 0;
    std::vector<std::string> Drops; // target names, in order
    std::vector<vcl::TObject*> MouseDownSenders;
    // What a test wants done to each prototype, and to each press's button.
    std::function<void(vcl::TControl*, lumifan::TRay*)> OnDrop;
    std::function<void()> OnChanged;
    std::function<void()> OnClicked;
    std::function<void()> OnQuitted;

    void Clicked(vcl::TObject*) {
        ++Clicks;
        if (OnClicked) OnClicked();
    }
    void Changed(vcl::TObject*) {
        ++Changes;
        if (OnChanged) OnChanged();
    }
    void Quitted(vcl::TObject*) {
        ++Quits;
        if (OnQuitted) OnQuitted();
    }
    void Dropped(vcl::TObject*, vcl::TControl* target, lumifan::TRay* ray) {
        Drops.push_back(target->Name());
        if (OnDrop) OnDrop(target, ray);
    }
    // What the model's shape handler says of every end control.
    vcl::TShapeType EndShape = vcl::stRectangle;
    void ReportShape(vcl::TObject*, graphlnk::TControlPlace place, vcl::TControl*,
                     vcl::TShapeType& shape) {
        if (place == graphlnk::cpEnd) shape = EndShape;
    }
    void MouseDown(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, vcl::Integer,
                   vcl::Integer) {
        ++MouseDowns;
        MouseDownSenders.push_back(sender);
    }
};

class LumifanFixture : public vcltest::VclFixture {
protected:
    void SetUp() override {
        VclFixture::SetUp();
        Form->SetBorderStyle(vcl::bsNone);
        Form->SetBounds(0, 0, 400, 300);
        Button = Make<lumifan::TLumifan>("Lumifan1", Form, 4, 4, 25, 25);
        Button->SetOnClick(vcl::MakeEvent<&TRecorder::Clicked>(&Events));
        Button->OnChange = vcl::MakeEvent<&TRecorder::Changed>(&Events);
        Button->OnQuit = vcl::MakeEvent<&TRecorder::Quitted>(&Events);
        Button->OnDropRay = vcl::MakeEvent<&TRecorder::Dropped>(&Events);
        Process();
    }

    vcl::TPanel* Panel(const std::string& name, vcl::TWinControl* parent, int l, int t, int w,
                       int h) {
        return Make<vcl::TPanel>(name, parent, l, t, w, h);
    }

    // Rays from the source to the targets, in order, passing under the controls on the way.
    void Aim(vcl::TControl* source, std::initializer_list<vcl::TControl*> targets) {
        Button->SetSource(source);
        for (vcl::TControl* target : targets) Button->Targets()->Add(target);
        Button->SetPassThrough(lumifan::passUnder);
    }

    // Presses the button and lets the drop happen.
    void ClickButton() { Click(At(Button, 12, 12)); }

    // The ray pieces of the current drop, in the order they were made.
    std::vector<lumifan::TRay*> Pieces() const { return RayPieces(*Button); }

    // Every ray owned by the form, pieces or not.
    int RaysOnForm() const {
        int n = 0;
        for (int i = 0; i < Form->ComponentCount(); ++i)
            if (vcl::Is<lumifan::TRay>(Form->Components(i))) ++n;
        return n;
    }

    lumifan::TLumifan* Button = nullptr;
    TRecorder Events;
};
