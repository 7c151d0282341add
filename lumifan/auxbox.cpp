// The auxiliary box: it only holds the focus. Losing it ends the drop, but not at once: a
// press on a ray takes the focus first and must still find the ray, so the box posts
// itself the end and the press is handled before it.
#include "lumifan/lumifan.h"

#include "vcl/ui/windows.h"

using namespace vcl;

namespace lumifan {

void TAuxBox::WndProc(TMessage& Message) {
    if (Message.Msg == WM_KILLFOCUS) PostMessage(Handle(), WM_USER, 0, 0);
    inherited::WndProc(Message);
}

void TAuxBox::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_USER)
        WMUser(Message);
    else if (Message.Msg == WM_GETDLGCODE)
        Message.Result = Lumifan != nullptr ? DLGC_WANTTAB : 0;
    else
        inherited::Dispatch(Message);
}

void TAuxBox::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<TAuxBox> self(this);
    inherited::KeyDown(Key, Shift); // OnKeyDown may free the box
    if (self && Lumifan != nullptr) Lumifan->RayKeyDown(Key, Shift);
}

void TAuxBox::KeyPress(char& Key) {
    TControlRef<TAuxBox> self(this);
    inherited::KeyPress(Key);
    if (self && Lumifan != nullptr) Lumifan->RayKeyPress(Key);
}

// To the control of the button's form that had the focus before the box, or to the form.
// Where the form cannot take it, the box posts itself its end all the same.
void TAuxBox::GiveUpFocus() {
    TControlRef<TAuxBox> self(this);
    auto* form = Lumifan != nullptr ? Cast<TCustomForm>(Lumifan->Owner()) : nullptr;
    if (form != nullptr && form->CanFocus()) {
        TWinControl* focus = form->ActiveControl();
        form->FocusControl(focus != nullptr && focus->CanFocus() ? focus : form);
    }
    if (self && Focused()) PostMessage(Handle(), WM_USER, 0, 0);
}

void TAuxBox::WMUser(TMessage&) {
    TControlRef<TAuxBox> self(this);
    if (Lumifan != nullptr) Lumifan->RemoveRays();
    // An OnQuit handler may have freed the box already.
    if (self) Release();
}

// The button and the box have different owners and watch each other's end.
void TAuxBox::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Lumifan) Lumifan = nullptr;
}

} // namespace lumifan
