// The headless window-system fixture with its form made borderless and put at the desktop's
// origin, so the client coordinates of the form's children are screen coordinates too.
#pragma once

#include "graphlnk/graphlnk.h"

#include "tests/ui/fixture.h"

#include <ostream>

// Bounds as the tests give them.
struct TBox {
    int Left, Top, Width, Height;
    friend bool operator==(const TBox&, const TBox&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const TBox& b) {
    return os << "(" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << ")";
}

// Counts the paints: at run time every change notification that reaches a link ends in
// exactly one repaint, so the count tells which changes repaint and how many arrived.
class TCountingLink : public graphlnk::TGraphLink {
public:
    using TGraphLink::TGraphLink;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TGraphLink::Paint();
    }
};

class LinkFixture : public vcltest::VclFixture {
protected:
    void SetUp() override {
        VclFixture::SetUp();
        Form->SetBorderStyle(vcl::bsNone);
        Form->SetBounds(0, 0, 400, 300);
        Process();
    }

    // A plain control on the form.
    vcl::TControl* AddControl(TBox b) {
        auto* control = new vcl::TControl(Form);
        control->SetParent(Form);
        control->SetBounds(b.Left, b.Top, b.Width, b.Height);
        return control;
    }

    template <class T = graphlnk::TGraphLink> T* AddLink(TBox b) {
        auto* link = new T(Form);
        link->SetParent(Form);
        link->SetBounds(b.Left, b.Top, b.Width, b.Height);
        return link;
    }

    vcl::TDeviceContext& DC() { return Form->Surface()->DC(); }
};
