// The auxiliary box: it only holds the focus. Losing it ends the drop, but not at once: a
// press on a ray takes the focus first and must still find the ray, so the box posts
// itself the end and the press is handled before it.
#include "lumifan/lumifan.h"

using namespace vcl;

namespace lumifan {

void TAuxBox::WndProc(TMessage& Message) {
    if (Message.Msg == WM_KILLFOCUS) PostMessage(Handle(), WM_USER, 0, 0);
    inherited::WndProc(Message);
}

void TAuxBox::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_USER)
        WMUser(Message);
    else
        inherited::Dispatch(Message);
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
