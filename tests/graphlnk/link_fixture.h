// A fresh application on the headless back end with one borderless form at the desktop's
// origin, so the client coordinates of the form's children are screen coordinates too.
#pragma once

#include "graphlnk/graphlnk.h"

#include "vcl/forms.h"
#include "vcl/platform/headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Bounds as the tests give them.
struct TBox {
    int Left, Top, Width, Height;
    friend bool operator==(const TBox&, const TBox&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const TBox& b) {
    return os << "(" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << ")";
}

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto host = std::make_unique<vcl::THeadlessBackend>(640, 480);
        Host = host.get();
        vcl::SetBackend(std::move(host));
        vcl::InitApplication();
        Form = new vcl::TForm(vcl::Application);
        Form->SetBorderStyle(vcl::bsNone);
        Form->SetBounds(0, 0, 400, 300);
        Form->Show();
        vcl::Application->ProcessMessages();
    }

    void TearDown() override {
        vcl::DoneApplication();
        vcl::SetBackend(nullptr);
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

    vcl::THeadlessBackend* Host = nullptr;
    vcl::TForm* Form = nullptr;
};
