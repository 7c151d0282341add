// The message box of one OK button.
#pragma once

#include <functional>
#include <string>

namespace vcl {

/// Shows the text in a modal box titled with the application's title; returns when the
/// user closes it.
void ShowMessage(const std::string& Msg);

/// Tests replace the box: the hook receives the text and returns at once. It also receives
/// the boxes of exceptions the application shows. An empty hook restores the box. Returns
/// the hook it replaces.
using TShowMessageHook = std::function<void(const std::string&)>;
TShowMessageHook SetShowMessageHook(TShowMessageHook hook);

} // namespace vcl
