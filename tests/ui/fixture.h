// A fresh headless session for every test: a shown, active form to put controls on, input
// injected through the same routing as real input, a clock the test moves, recorded message
// boxes, and the drawing log of a window.
#pragma once

#include "vcl/platform/headlesssession.h"
#include "vcl/ui/controls.h"
#include "vcl/ui/dialogs.h"
#include "vcl/ui/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vcltest {

using namespace vcl;

using TJournal = std::vector<std::string>;

// A graphic control that writes what reaches it into a journal, answers CM_HITTEST as told
// and paints itself in one colour.
class TProbe : public TGraphicControl {
    VCL_DECLARE_CLASS(TProbe, TGraphicControl)
public:
    explicit TProbe(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TJournal* Journal = nullptr;
    bool Solid = true;
    bool NotePaint = false;
    TColor Fill = clRed;
    using TGraphicControl::Canvas;

protected:
    void Note(const std::string& what) {
        if (Journal) Journal->push_back(Name() + ":" + what);
    }
    void CMHitTest(TCMHitTest& Message) override { Message.Result = Solid ? 1 : 0; }
    void MouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override {
        Note("down " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseMove(TShiftState, Integer X, Integer Y) override {
        Note("move " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseUp(TMouseButton, TShiftState, Integer X, Integer Y) override {
        Note("up " + std::to_string(X) + "," + std::to_string(Y));
    }
    void Click() override {
        Note("click");
        TGraphicControl::Click();
    }
    void Paint() override {
        if (NotePaint) Note("paint");
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

// A windowed control that writes its focus messages and mouse presses into a journal.
class TProbeWindow : public TCustomControl {
    VCL_DECLARE_CLASS(TProbeWindow, TCustomControl)
public:
    explicit TProbeWindow(TComponent* AOwner) : TCustomControl(AOwner) {}
    TJournal* Journal = nullptr;

protected:
    void Note(const std::string& what) {
        if (Journal) Journal->push_back(Name() + ":" + what);
    }
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_SETFOCUS) Note("setfocus");
        if (Message.Msg == WM_KILLFOCUS) Note("killfocus");
        TCustomControl::WndProc(Message);
    }
    void MouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override {
        Note("down " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseUp(TMouseButton, TShiftState, Integer X, Integer Y) override {
        Note("up " + std::to_string(X) + "," + std::to_string(Y));
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        Note("key " + std::to_string(Key) + ((Shift & ssShift) ? " shift" : ""));
    }
    void KeyPress(char& Key) override { Note(std::string("char ") + Key); }
};

// A form that journals its focus messages and WM_USER, and can post itself WM_USER when it
// loses the focus, as a box that must not act inside the focus-loss notification does.
class TProbeForm : public TForm {
    VCL_DECLARE_CLASS(TProbeForm, TForm)
public:
    explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {}
    TJournal* Journal = nullptr;
    bool PostOnKillFocus = false;

protected:
    void Note(const std::string& what) {
        if (Journal) Journal->push_back(Name() + ":" + what);
    }
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_SETFOCUS) Note("setfocus");
        if (Message.Msg == WM_KILLFOCUS) {
            Note("killfocus");
            if (PostOnKillFocus) PostMessage(Handle(), WM_USER, 0, 0);
        }
        TForm::WndProc(Message);
    }
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_USER)
            Note("user");
        else
            TForm::Dispatch(Message);
    }
    void MouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override {
        Note("down " + std::to_string(X) + "," + std::to_string(Y));
    }
};

// The shared session as a test fixture: its input helpers, host and pixels at hand, the
// message boxes shown recorded, and a form with a journal to work on.
class VclFixture : public ::testing::Test, public THeadlessSession {
protected:
    // The form stands at (100, 50), 320 x 240, with the sizeable frame: its client area
    // starts at (104, 72) on the desktop and is 312 x 214.
    VclFixture() : THeadlessSession(640, 480) {}

    void SetUp() override {
        FOldHook = SetShowMessageHook([this](const std::string& s) { Messages.push_back(s); });
        Form = MakeForm<TProbeForm>("Form", 100, 50, 320, 240);
        Form->Show();
        Process();
        Journal.clear();
    }

    // The forms go while the journal they write into is still there; the session, which
    // outlives the fixture's members, then starts a fresh application for the next test.
    void TearDown() override {
        DoneApplication();
        SetShowMessageHook(FOldHook);
    }

    template <class T> T* MakeForm(const std::string& name, int l, int t, int w, int h) {
        T* form = new T(Application);
        form->SetName(name);
        form->SetBounds(l, t, w, h);
        if constexpr (requires { form->Journal; }) form->Journal = &Journal;
        return form;
    }

    template <class T>
    T* Make(const std::string& name, TWinControl* parent, int l, int t, int w, int h) {
        T* c = new T(Form);
        c->SetName(name);
        c->SetBounds(l, t, w, h);
        c->SetParent(parent);
        if constexpr (requires { c->Journal; }) c->Journal = &Journal;
        return c;
    }

    // The drawing log of a top-level window, from now on.
    void StartLog(TWinControl* window) {
        window->Surface()->DC().EnableLog(true);
        window->Surface()->DC().ClearLog();
    }
    const std::vector<TDrawRecord>& Log(TWinControl* window) {
        return window->Surface()->DC().Log();
    }

    TProbeForm* Form = nullptr;
    TJournal Journal;
    std::vector<std::string> Messages;

private:
    TShowMessageHook FOldHook;
};

} // namespace vcltest
