#include "demo/Unit1.h"

using namespace vcl;

namespace demo {

VCL_IMPLEMENT_CLASS(TForm1);

TForm1* Form1 = nullptr;
SmallInt ImageTop = 0;
SmallInt ImageLeft = 0;

std::span<const TFieldEntry> TForm1::PublishedFields() {
    static const TFieldEntry fields[] = {
        PublishField<&TForm1::Panel1>("Panel1"),
        PublishField<&TForm1::Panel2>("Panel2"),
        PublishField<&TForm1::Panel3>("Panel3"),
        PublishField<&TForm1::Button_Panel>("Button_Panel"),
        PublishField<&TForm1::Shape1>("Shape1"),
        PublishField<&TForm1::Memo1>("Memo1"),
        PublishField<&TForm1::CrossGroupBox>("CrossGroupBox"),
        PublishField<&TForm1::RadioButtonAbove>("RadioButtonAbove"),
        PublishField<&TForm1::RadioButtonUnder>("RadioButtonUnder"),
        PublishField<&TForm1::Shape2>("Shape2"),
        PublishField<&TForm1::Button>("Button"),
        PublishField<&TForm1::ModelGroupBox>("ModelGroupBox"),
        PublishField<&TForm1::RadioButtonModel1>("RadioButtonModel1"),
        PublishField<&TForm1::RadioButtonModel2>("RadioButtonModel2"),
        PublishField<&TForm1::RadioButtonModel3>("RadioButtonModel3"),
        PublishField<&TForm1::ModelGrLink1>("ModelGrLink1"),
        PublishField<&TForm1::ModelGrLink2>("ModelGrLink2"),
        PublishField<&TForm1::ModelGrLink3>("ModelGrLink3"),
        PublishField<&TForm1::ShapeSource>("ShapeSource"),
        PublishField<&TForm1::Label1>("Label1"),
        PublishField<&TForm1::TargetEdit>("TargetEdit"),
        PublishField<&TForm1::Lumifan1>("Lumifan1"),
        PublishField<&TForm1::Button1>("Button1"),
        PublishField<&TForm1::Image1>("Image1"),
        PublishField<&TForm1::Label2>("Label2"),
    };
    return fields;
}

std::span<const TMethodEntry> TForm1::PublishedMethods() {
    static const TMethodEntry methods[] = {
        PublishMethod<&TForm1::FormCreate>("FormCreate"),
        PublishMethod<&TForm1::Lumifan1Change>("Lumifan1Change"),
        PublishMethod<&TForm1::RadioButtonModel1Click>("RadioButtonModel1Click"),
        PublishMethod<&TForm1::ModelGrLink1MouseDown>("ModelGrLink1MouseDown"),
        PublishMethod<&TForm1::Lumifan1DropRay>("Lumifan1DropRay"),
        PublishMethod<&TForm1::Lumifan1Click>("Lumifan1Click"),
        PublishMethod<&TForm1::Lumifan1Quit>("Lumifan1Quit"),
    };
    return methods;
}

// Checking a radio button runs RadioButtonModel1Click, which stores the same setting again.
void TForm1::FormCreate(TObject*) {
    if (Lumifan1->PassThrough() == lumifan::passAbove)
        RadioButtonAbove->SetChecked(true);
    else
        RadioButtonUnder->SetChecked(true);
    if (Lumifan1->Model() == ModelGrLink1) RadioButtonModel1->SetChecked(true);
    if (Lumifan1->Model() == ModelGrLink2) RadioButtonModel2->SetChecked(true);
    if (Lumifan1->Model() == ModelGrLink3) RadioButtonModel3->SetChecked(true);
    ImageTop = Image1->Top();
    ImageLeft = Image1->Left();
}

// The new model and pass-through mode take effect at the next drop.
void TForm1::RadioButtonModel1Click(TObject* Sender) {
    auto* radio = As<TRadioButton>(Sender);
    if (!radio->Checked()) return;
    if (radio == RadioButtonModel1) Lumifan1->SetModel(ModelGrLink1);
    if (radio == RadioButtonModel2) Lumifan1->SetModel(ModelGrLink2);
    if (radio == RadioButtonModel3) Lumifan1->SetModel(ModelGrLink3);
    if (radio == RadioButtonAbove) Lumifan1->SetPassThrough(lumifan::passAbove);
    if (radio == RadioButtonUnder) Lumifan1->SetPassThrough(lumifan::passUnder);
}

// Before the drop: the marker's bottom-right corner goes to the source's centre, 2 pixels
// lower.
void TForm1::Lumifan1Click(TObject*) {
    TControl* source = Lumifan1->Source();
    Image1->SetParent(source->Parent());
    Image1->SetTop(source->Height() / 2 + source->Top() - Image1->Height() + 2);
    Image1->SetLeft(source->Width() / 2 + source->Left() - Image1->Width());
}

// A ray was pressed: name its target and centre the marker on it, inside a windowed target
// and over any other in the target's parent.
void TForm1::Lumifan1Change(TObject*) {
    TControl* target = Lumifan1->SelectedTarget();
    TargetEdit->SetText(target->Name());
    const Integer top = (target->Height() - Image1->Height()) / 2;
    const Integer left = (target->Width() - Image1->Width()) / 2;
    if (auto* windowed = Cast<TWinControl>(target)) {
        Image1->SetParent(windowed);
        Image1->SetTop(top);
        Image1->SetLeft(left);
    } else {
        Image1->SetParent(target->Parent());
        Image1->SetTop(top + target->Top());
        Image1->SetLeft(left + target->Left());
    }
}

// The drop ended without a press on a ray: the marker goes home.
void TForm1::Lumifan1Quit(TObject*) {
    Image1->SetParent(this);
    Image1->SetTop(ImageTop);
    Image1->SetLeft(ImageLeft);
}

// The ray of the target pressed in an earlier drop is yellow, and the ray to Button1 ends
// where a link ends by default, whatever the button's attachment.
void TForm1::Lumifan1DropRay(TObject*, TControl* Target, lumifan::TRay* Ray) {
    if (Target == Lumifan1->SelectedTarget()) Ray->EdgePen()->SetColor(clYellow);
    if (Target == Button1) Ray->Attachment = lumifan::attDefault;
}

// Runs with the pressed ray as Sender, since the rays pass their presses on to the model.
void TForm1::ModelGrLink1MouseDown(TObject*, TMouseButton, TShiftState, Integer, Integer) {}

} // namespace demo
