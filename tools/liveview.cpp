#include "tools/liveview.h"


using namespace vcl;

namespace formview {

namespace {

// Often enough that a save shows at once, seldom enough to cost nothing.
constexpr Cardinal WatchInterval = 100;
constexpr Integer RefusalHeight = 48;

// Where a form goes when it replaces one the user may have moved: the old one's place,
// but the size the description asks for, the desktop's share included.
TPosition KeepingPlace(TPosition position) {
    return position == poDefault || position == poDefaultSizeOnly ? poDefaultSizeOnly : poDesigned;
}

} // namespace

TLiveView::TLiveView(std::string path) : FPath(std::move(path)), FWatch(FPath) {}

void TLiveView::Run() {
    Reload();
    Application->SetTimer(WatchInterval, [this] {
        if (FWatch.Changed()) Reload();
    });
    Application->Run();
}

void TLiveView::Reload() {
    std::string refusal;
    try {
        TFormFile file = ReadFormFile(FPath);
        if (FLastBytes == file.Bytes) return;
        FLastBytes = file.Bytes;
        TCustomForm* form = FLoader.Load(file);
        for (const std::string& note : FLoader.TakeNotes()) Report(FPath, note);
        return Replace(form);
    } catch (const std::exception& e) {
        refusal = e.what();
    }
    // The form shown is an older one now, which the same bytes again must replace.
    FLastBytes.reset();
    Report(FPath, refusal);
    ShowRefusal(refusal);
}

void TLiveView::Replace(TCustomForm* form) {
    TCustomForm* old = FForm.Get();
    if (old != nullptr && !FBlank) {
        form->SetPosition(KeepingPlace(form->Position()));
        form->SetBounds(old->Left(), old->Top(), form->Width(), form->Height());
    }
    Application->SetMainForm(form);
    if (old != nullptr) old->Free();
    FForm = TControlRef<TCustomForm>(form);
    FBlank = false;
    form->Show();
}

void TLiveView::ShowRefusal(const std::string& message) {
    if (!FForm) {
        auto* blank = new TForm(Application);
        blank->SetCaption("formview: " + FPath);
        blank->SetPosition(poScreenCenter);
        blank->SetBounds(0, 0, 480, 120);
        Application->SetMainForm(blank);
        FForm = TControlRef<TCustomForm>(blank);
        FBlank = true;
        blank->Show();
    }
    TCustomForm* form = FForm.Get();
    if (!FRefusal) {
        auto* memo = new TMemo(form);
        memo->SetReadOnly(true);
        memo->SetColor(clInfoBk);
        memo->SetParent(form);
        FRefusal = TControlRef<TMemo>(memo);
    }
    const Integer height =
        FBlank ? form->ClientHeight() : std::min(RefusalHeight, form->ClientHeight());
    FRefusal->SetBounds(0, form->ClientHeight() - height, form->ClientWidth(), height);
    FRefusal->Lines()->SetText(message);
    FRefusal->BringToFront();
}

} // namespace formview
