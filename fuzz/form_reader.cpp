// The form reader on any bytes, building real components: the standard controls, graph links,
// component lists and Lumifan buttons. What it reads is shown, painted, pointed at and written
// back; what it writes must read back and write the same bytes again, and convert to text
// and back to the same bytes.
//
// A clean refusal is one of the exceptions the reader and the components document: stream
// errors, damaged pictures, a name a component does not take, a window too large to show, a
// list given a class it does not take. Anything else escaping, and every sanitizer report, is a
// finding.
#include "complist/complist.h"
#include "fuzz/finding.h"
#include "graphlnk/graphlnk.h"
#include "lumifan/lumifan.h"
#include "vcl/core/filer.h"
#include "vcl/core/formtext.h"
#include "vcl/draw/dib.h"
#include "vcl/platform/headlesssession.h"
#include "vcl/stdctrls/stdreg.h"
#include "vcl/ui/forms.h"

#include <cstdint>
#include <memory>

using namespace vcl;

namespace {

// Holds a component list of controls, as a Lumifan button holds its targets.
class TListOwner : public TGraphicControl {
    VCL_DECLARE_CLASS(TListOwner, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    complist::TKinComponentList* Targets() const { return FTargets.get(); }
    void Loaded() override {
        TGraphicControl::Loaded();
        FTargets->Loaded();
    }
    void Notification(TComponent* c, TOperation op) override {
        TGraphicControl::Notification(c, op);
        if (op == opRemove && c != this) FTargets->Remove(c);
    }
    static std::span<const TPropInfo> PublishedProperties() {
        static const TPropInfo props[] = {ObjectProp("Targets", &TListOwner::Targets)};
        return props;
    }

private:
    std::unique_ptr<complist::TKinComponentList> FTargets =
        std::make_unique<complist::TKinComponentList>(this, TControl::StaticClass());
};
VCL_IMPLEMENT_CLASS(TListOwner);

// The root: publishes a handler of every event shape the components have, so stored event
// names resolve and the handlers run when the mouse reaches the controls; and the demo's
// handler names, so its description reads whole.
class TFuzzForm : public TForm {
    VCL_DECLARE_CLASS(TFuzzForm, TForm)
public:
    using TForm::TForm;
    void Notify(TObject*) {}
    void Mouse(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
    void Moved(TObject*, TShiftState, Integer, Integer) {}
    void Key(TObject*, Word&, TShiftState) {}
    void Typed(TObject*, char&) {}
    void Close(TObject*, TCloseAction&) {}
    void CloseQuery(TObject*, bool&) {}
    void Cross(TObject*, graphlnk::TControlPlace, TControl*, TPoint&) {}
    void Shape(TObject*, graphlnk::TControlPlace, TControl*, TShapeType&) {}
    void Hint(TObject*, std::string&, bool&, THintInfo&) {}
    void Insert(TObject*, TComponent*, SmallInt, bool&) {}
    void Delete(TObject*, SmallInt) {}
    void Design(TObject*, TModalResult) {}
    void DropRay(TObject*, TControl*, lumifan::TRay*) {}
    static std::span<const TMethodEntry> PublishedMethods() {
        static const TMethodEntry methods[] = {
            PublishMethod<&TFuzzForm::Notify>("Notify"),
            PublishMethod<&TFuzzForm::Mouse>("Mouse"),
            PublishMethod<&TFuzzForm::Moved>("Moved"),
            PublishMethod<&TFuzzForm::Key>("Key"),
            PublishMethod<&TFuzzForm::Typed>("Typed"),
            PublishMethod<&TFuzzForm::Close>("Close"),
            PublishMethod<&TFuzzForm::CloseQuery>("CloseQuery"),
            PublishMethod<&TFuzzForm::Cross>("Cross"),
            PublishMethod<&TFuzzForm::Shape>("Shape"),
            PublishMethod<&TFuzzForm::Hint>("Hint"),
            PublishMethod<&TFuzzForm::Insert>("Insert"),
            PublishMethod<&TFuzzForm::Delete>("Delete"),
            PublishMethod<&TFuzzForm::Design>("Design"),
            PublishMethod<&TFuzzForm::DropRay>("DropRay"),
            PublishMethod<&TFuzzForm::Notify>("FormCreate"),
            PublishMethod<&TFuzzForm::Notify>("Lumifan1Click"),
            PublishMethod<&TFuzzForm::Notify>("Lumifan1Change"),
            PublishMethod<&TFuzzForm::Notify>("Lumifan1Quit"),
            PublishMethod<&TFuzzForm::DropRay>("Lumifan1DropRay"),
            PublishMethod<&TFuzzForm::Notify>("RadioButtonModel1Click"),
            PublishMethod<&TFuzzForm::Mouse>("ModelGrLink1MouseDown"),
        };
        return methods;
    }
};
VCL_IMPLEMENT_CLASS(TFuzzForm);

// The mouse rests on a few controls long enough for their hints, and clicks them.
void PointAtControls(TFuzzForm* form, THeadlessSession& session) {
    TControlRef<TFuzzForm> alive(form);
    for (int i = 0; i < 8 && alive && i < form->ControlCount(); ++i) {
        TControl* c = form->Controls(i);
        TPoint centre = session.At(form, c->Left() + c->Width() / 2, c->Top() + c->Height() / 2);
        session.Move(centre);
        session.Advance(Application->HintPause + 1);
        session.Click(centre);
    }
}

std::vector<std::uint8_t> WriteForm(TFuzzForm* form) {
    TMemoryStream out;
    WriteComponentToStream(out, form);
    return out.Bytes();
}

// Reads the bytes into a new form; the form, or null when they were refused cleanly.
TFuzzForm* ReadForm(std::span<const std::uint8_t> bytes) {
    auto* form = new TFuzzForm(Application);
    try {
        TMemoryStream in(bytes);
        ReadComponentFromStream(in, form);
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

void ConvertBothWays(const std::vector<std::uint8_t>& written) {
    std::vector<std::uint8_t> again;
    try {
        again = ObjectTextToBinary(ObjectBinaryToText(written));
    } catch (const EReadError& e) {
        Finding("what the writer wrote does not convert to text and back", e);
    }
    if (again != written) Finding("what the writer wrote changed on its way through text");
}

void Exercise(std::span<const std::uint8_t> bytes, THeadlessSession& session) {
    TFuzzForm* form = ReadForm(bytes);
    TControlRef<TFuzzForm> alive(form);
    form->Show();
    session.Process();
    PointAtControls(form, session);
    if (!alive) return;
    std::vector<std::uint8_t> written = WriteForm(form);
    form->Free();
    ConvertBothWays(written);

    TFuzzForm* again = nullptr;
    try {
        again = ReadForm(written);
    } catch (const std::exception& e) {
        Finding("what the writer wrote does not read back", e);
    }
    std::vector<std::uint8_t> rewritten = WriteForm(again);
    again->Free();
    if (rewritten != written) Finding("a form written, read and written again changed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterStandardControls();
    RegisterClasses({graphlnk::TGraphLink::StaticClass(), TListOwner::StaticClass()});
    lumifan::RegisterLumifan();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    THeadlessSession session(1024, 768);
    try {
        Exercise({data, size}, session);
    } catch (const EStreamError&) {
    } catch (const EInvalidGraphic&) {
    } catch (const EComponentError&) {
    } catch (const EOutOfResources&) {
    } catch (const complist::EBaseClass&) {
    } catch (const std::exception& e) {
        Finding("exception escaped", e);
    }
    return 0;
}
