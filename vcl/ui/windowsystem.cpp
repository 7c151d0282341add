#include "vcl/ui/windowsystem.h"

namespace vcl {

TWindowSystem& WindowSystem() {
    // Never destroyed: forms freed during the program's exit still unregister here.
    static TWindowSystem* system = new TWindowSystem;
    return *system;
}

HWND TWindowSystem::Register(TWinControl* window) {
    // Handles are 16 bits; skip the ones still in use when the numbers wrap around.
    do {
        ++FLastHandle;
    } while (FLastHandle == 0 || FWindows.contains(FLastHandle));
    FWindows[FLastHandle] = window;
    return FLastHandle;
}

void TWindowSystem::Unregister(HWND handle) {
    FWindows.erase(handle);
    std::erase_if(FPosted, [handle](const TPostedMessage& m) { return m.Window == handle; });
}

TWinControl* TWindowSystem::Find(HWND handle) const {
    auto found = FWindows.find(handle);
    return found == FWindows.end() ? nullptr : found->second;
}

bool TWindowSystem::Post(HWND handle, const TMessage& message) {
    if (Find(handle) == nullptr) return false;
    FPosted.push_back({handle, message});
    return true;
}

bool TWindowSystem::TakePosted(TPostedMessage& out) {
    if (FPosted.empty()) return false;
    out = FPosted.front();
    FPosted.pop_front();
    return true;
}

void TWindowSystem::SetFocus(TWinControl* window) {
    TWinControl* old = FFocus.Get();
    if (old == window) return;
    FFocus = TControlRef<TWinControl>(window);
    const TControlRef<TWinControl> target = FFocus;
    HWND newHandle = window ? window->Handle() : 0;
    HWND oldHandle = old ? old->Handle() : 0;
    if (old != nullptr) old->Perform(WM_KILLFOCUS, newHandle, 0);
    // The handler may have moved the focus again, or freed the window that was to get it.
    if (!target || FFocus.Get() != window) return;
    window->Perform(WM_SETFOCUS, oldHandle, 0);
}

TBackend& TWindowSystem::Backend() {
    if (!FBackend) FBackend = CreateDefaultBackend();
    return *FBackend;
}

std::unique_ptr<TBackend> TWindowSystem::SetBackend(std::unique_ptr<TBackend> backend) {
    std::swap(FBackend, backend);
    return backend;
}

TBackend& Backend() {
    return WindowSystem().Backend();
}

std::unique_ptr<TBackend> SetBackend(std::unique_ptr<TBackend> backend) {
    return WindowSystem().SetBackend(std::move(backend));
}

} // namespace vcl
