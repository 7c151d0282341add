// Makes a form from a form description as the program that owns the description would: a
// form of the program's own class with its handlers when that class is linked in, and
// otherwise a plain form with every registered class in it and its handlers left unbound.
#pragma once

#include "tools/formfile.h"

#include "vcl/core/filer.h"
#include "vcl/ui/forms.h"

#include <set>
#include <string>
#include <vector>

namespace formview {

class TFormLoader : public vcl::TObject {
public:
    // Reads the description into a new form owned by the application, raises its OnCreate
    // and returns it, shown only when the description made it visible. Throws the
    // reader's or the form's own exception; nothing of the form is left then.
    vcl::TCustomForm* Load(const TFormFile& file);

    // What the last load had to say beside its form, each thing once in the program's
    // run: the handlers it left unbound, the program's form class it could not use.
    std::vector<std::string> TakeNotes();

private:
    vcl::TCustomForm* ReadForm(const TFormFile& file, vcl::TClass cls);
    // The published fields of cls that the form read as a plain form has no fitting
    // component for, as "Name (a TClass)".
    std::vector<std::string> MissingFields(const TFormFile& file, vcl::TClass cls);
    void Prepare(vcl::TReader& reader, const TFormFile& file);
    void MethodNotFound(vcl::TReader* Reader, const std::string& MethodName, bool& Error);
    void Note(const std::string& note);

    std::vector<std::string> FUnbound; // by the load going on
    std::vector<std::string> FNotes;
    std::set<std::string> FNoted;
};

} // namespace formview
