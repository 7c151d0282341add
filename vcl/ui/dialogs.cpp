#include "vcl/ui/dialogs.h"

#include "vcl/ui/backend.h"
#include "vcl/ui/forms.h"

namespace vcl {

namespace {
TShowMessageHook& Hook() {
    static TShowMessageHook hook;
    return hook;
}
} // namespace

TShowMessageHook SetShowMessageHook(TShowMessageHook hook) {
    std::swap(Hook(), hook);
    return hook;
}

void ShowMessage(const std::string& Msg) {
    if (Hook()) {
        Hook()(Msg);
        return;
    }
    // A modal box takes the mouse from whatever held it.
    SetCaptureControl(nullptr);
    if (Application != nullptr) Application->CancelHint();
    Backend().MessageBox(Application ? Application->Title() : std::string(), Msg);
}

} // namespace vcl
