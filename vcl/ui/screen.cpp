/*
 * Keeps the list of top-level windows in front-to-back order and decides which form is active.
 * Activation moves a form to the front, tells the old and the new form with WM_ACTIVATE, and then
 * gives the focus to a control. The active form and the application's active flag are separate:
 * when the application is deactivated the form is remembered, so it can be activated again later.
 * Message handlers can free forms or activate others, so the state is checked again after each
 * message in ActivateForm.
 */
#include "vcl/ui/forms.h"

#include "vcl/ui/windowsystem.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TScreen);

Integer TScreen::Width() const {
    return Backend().DesktopWidth();
}
Integer TScreen::Height() const {
    return Backend().DesktopHeight();
}

int TScreen::FormCount() const {
    return int(std::count_if(FWindows.begin(), FWindows.end(),
                             [](TWinControl* w) { return Is<TCustomForm>(w); }));
}

TCustomForm* TScreen::Forms(int index) const {
    // Only forms use up the index: with a hint window, form A and form B in the list, Forms(1)
    // skips the hint, counts A down to 0 and returns B. A negative index goes straight to the
    // error.
    if (index >= 0)
        for (TWinControl* w : FWindows)
            if (auto* form = Cast<TCustomForm>(w); form && index-- == 0) return form;
    throw EListError("List index out of bounds");
}

TWinControl* TScreen::ActiveControl() const {
    return FActiveForm ? FActiveForm->ActiveControl() : nullptr;
}

TWinControl* TScreen::WindowAt(TPoint screen) const {
    // The list runs from front to back, so the first hit is the topmost window there.
    for (TWinControl* w : FWindows) {
        if (!w->Visible() || Is<THintWindow>(w)) continue;
        if (PtInRect(w->BoundsRect(), screen)) return w;
    }
    return nullptr;
}

void TScreen::AddWindow(TWinControl* window) {
    if (std::find(FWindows.begin(), FWindows.end(), window) == FWindows.end())
        FWindows.push_back(window);
}

void TScreen::RemoveWindow(TWinControl* window) {
    std::erase(FWindows, window);
    // Keeps the active form from pointing at a window that is going away.
    if (FActiveForm == window) FActiveForm = nullptr;
}

void TScreen::BringWindowToFront(TWinControl* window) {
    auto it = std::find(FWindows.begin(), FWindows.end(), window);
    if (it == FWindows.end() || it == FWindows.begin()) return;
    FWindows.erase(it);
    FWindows.insert(FWindows.begin(), window);
    if (window->Showing()) Backend().WindowChanged(window);
}

void TScreen::SendWindowToBack(TWinControl* window) {
    auto it = std::find(FWindows.begin(), FWindows.end(), window);
    if (it == FWindows.end()) return;
    FWindows.erase(it);
    FWindows.push_back(window);
    if (window->Showing()) Backend().WindowChanged(window);
}

void TScreen::ActivateForm(TCustomForm* form, Word how, TWinControl* focus) {
    if (!form->Showing() || !form->Enabled()) return;
    bool wasActive = Application->FActive;
    Application->FActive = true;
    // A form that was already active still gets WM_ACTIVATE when the application was not, because
    // DeactivateApp sent it WA_INACTIVE without clearing FActiveForm.
    if (FActiveForm != form || !wasActive) {
        TCustomForm* old = FActiveForm;
        FActiveForm = form;
        BringWindowToFront(form);
        TControlRef<TCustomForm> oldRef(old), formRef(form);
        if (old != nullptr && old != form && wasActive) old->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
        if (!formRef || FActiveForm != form) return;
        form->Perform(WM_ACTIVATE, how, 0);
        if (!formRef || FActiveForm != form) return;
    }
    TWinControl* target = focus ? focus : form->ActiveControl();
    // A control that cannot take the focus or sits on another form gives way to the form's first
    // candidate, and then to the form itself.
    if (target == nullptr || !target->CanFocus() || GetParentForm(target) != form)
        target = form->FindNextControl(nullptr, true);
    if (target == nullptr) target = form;
    WindowSystem().SetFocus(target);
}

void TScreen::ActivateNext(TCustomForm* leaving) {
    TCustomForm* next = nullptr;
    for (TWinControl* w : FWindows)
        if (auto* form = Cast<TCustomForm>(w);
            form && form != leaving && form->Showing() && form->Enabled()) {
            next = form;
            break;
        }
    // While another program has the host's focus, only remember which form comes back.
    if (!Application->Active()) {
        FActiveForm = next;
        return;
    }
    if (next != nullptr) {
        ActivateForm(next, WA_ACTIVE, nullptr);
        return;
    }
    // Cleared before the message, so a handler already finds no active form.
    FActiveForm = nullptr;
    if (leaving != nullptr) leaving->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    WindowSystem().SetFocus(nullptr);
}

void TScreen::DeactivateApp() {
    if (!Application->FActive) return;
    Application->FActive = false;
    if (FActiveForm != nullptr) FActiveForm->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    WindowSystem().SetFocus(nullptr);
}

} // namespace vcl
