// The window of formview: the form of a description, made again whenever its file changes.
#pragma once

#include "tools/filewatch.h"
#include "tools/formloader.h"

#include "vcl/stdctrls/edit.h"

#include <optional>
#include <string>
#include <vector>

namespace formview {

class TLiveView : public vcl::TObject {
public:
    // Throws EFormFile when the file's folder cannot be watched.
    explicit TLiveView(std::string path);

    // Shows the form, or why it cannot be shown, and follows the file until the window is
    // closed.
    void Run();

private:
    void Reload();
    // The new form takes the old one's place on the desktop and its part as main form.
    void Replace(vcl::TCustomForm* form);
    // Across the bottom of the form shown, or in a window of its own while none is.
    void ShowRefusal(const std::string& message);

    std::string FPath;
    TFileWatch FWatch;
    TFormLoader FLoader;
    vcl::TControlRef<vcl::TCustomForm> FForm;
    bool FBlank = false; // FForm is the window made only to show a refusal
    vcl::TControlRef<vcl::TMemo> FRefusal;
    // What the file held when it was last read, to leave the form alone when a save
    // changed nothing.
    std::optional<std::vector<char>> FLastBytes;
};

} // namespace formview
