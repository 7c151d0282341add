#include "tools/formloader.h"

#include "vcl/core/streams.h"

#include <algorithm>
#include <memory>

using namespace vcl;

namespace formview {

namespace {

// The class name of the stream's root; empty when the stream is not plain enough to say,
// and the reader refuses it then.
std::string RootClassName(const std::vector<std::uint8_t>& stream) {
    if (stream.size() < 5 || (stream[4] & ObjectPrefix) == ObjectPrefix) return "";
    std::size_t length = stream[4];
    if (stream.size() < 5 + length) return "";
    return std::string(stream.begin() + 5, stream.begin() + 5 + long(length));
}

// The program's own form class, when it is linked in and registered.
TClass LinkedFormClass(const std::string& name) {
    TClass cls = name.empty() ? nullptr : GetClass(name);
    if (cls == nullptr || cls->Factory == nullptr || !InheritsFrom(cls, TCustomForm::StaticClass()))
        return nullptr;
    return cls;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

} // namespace

TCustomForm* TFormLoader::Load(const TFormFile& file) {
    TClass cls = LinkedFormClass(RootClassName(file.Stream));
    // The program's handlers take its form's fields for granted, so its class is used only
    // when every field finds its component: else they would run on null.
    if (cls != nullptr && cls != TForm::StaticClass()) {
        std::vector<std::string> missing = MissingFields(file, cls);
        if (!missing.empty()) {
            Note(std::string(cls->Name) + " is linked in, but the form lacks its " +
                 JoinNames(missing) + ": shown as a plain form, without " + cls->Name + "'s code");
            cls = nullptr;
        }
    }
    FUnbound.clear();
    TCustomForm* form = ReadForm(file, cls != nullptr ? cls : TForm::StaticClass());
    std::vector<std::string> fresh;
    for (const std::string& name : FUnbound)
        if (FNoted.insert("handler " + name).second) fresh.push_back(name);
    if (!fresh.empty())
        Note("no code for " + JoinNames(fresh) + ": " +
             (fresh.size() == 1 ? "its event is" : "their events are") + " left unbound");
    return form;
}

TCustomForm* TFormLoader::ReadForm(const TFormFile& file, TClass cls) {
    auto* form = static_cast<TCustomForm*>(cls->Factory(Application));
    try {
        TMemoryStream stream(file.Stream);
        TReader reader(stream);
        Prepare(reader, file);
        form->InitializeForm(reader);
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

// Read only to see what it holds: it is never created or shown.
std::vector<std::string> TFormLoader::MissingFields(const TFormFile& file, TClass cls) {
    std::unique_ptr<TForm, void (*)(TForm*)> plain(new TForm(nullptr), [](TForm* f) { f->Free(); });
    TMemoryStream stream(file.Stream);
    TReader reader(stream);
    Prepare(reader, file);
    reader.ReadRootComponent(plain.get());
    std::vector<std::string> missing;
    for (TClass c = cls; c != nullptr; c = c->Parent) {
        if (c->Fields == nullptr) continue;
        for (const TFieldEntry& field : c->Fields()) {
            TComponent* found = plain->FindComponent(field.Name);
            if (found == nullptr || !found->InheritsFrom(field.ClassType))
                missing.push_back(std::string(field.Name) + " (a " + field.ClassType->Name + ")");
        }
    }
    return missing;
}

void TFormLoader::Prepare(TReader& reader, const TFormFile& file) {
    if (file.FromText) reader.SetTextPlaces(&file.Places);
    reader.OnMethodNotFound = MakeEvent<&TFormLoader::MethodNotFound>(this);
}

void TFormLoader::MethodNotFound(TReader*, const std::string& MethodName, bool& Error) {
    Error = false;
    if (std::find(FUnbound.begin(), FUnbound.end(), MethodName) == FUnbound.end())
        FUnbound.push_back(MethodName);
}

void TFormLoader::Note(const std::string& note) {
    if (FNoted.insert(note).second) FNotes.push_back(note);
}

std::vector<std::string> TFormLoader::TakeNotes() {
    return std::exchange(FNotes, {});
}

} // namespace formview
