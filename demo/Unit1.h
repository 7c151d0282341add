// Unit Unit1: the "Lumifan Demo" window. A Lumifan button drops rays from an invisible
// source to four targets; radio buttons choose the rays' model and whether they pass above
// or under the panels; a read-only edit names the target of the pressed ray; and a small
// marker picture follows the drop: beside the source on a click, on the target when a ray
// is pressed, home when the drop ends otherwise.
#pragma once

#include "graphlnk/graphlnk.h"
#include "lumifan/lumifan.h"

#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"
#include "vcl/ui/forms.h"

namespace demo {

class TForm1 : public vcl::TForm {
    VCL_DECLARE_CLASS(TForm1, vcl::TForm)
public:
    explicit TForm1(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

    // The components of the form description, stored here by the form reader.
    vcl::TPanel* Panel1 = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    vcl::TButton* Button_Panel = nullptr;
    vcl::TShape* Shape1 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TGroupBox* CrossGroupBox = nullptr;
    vcl::TRadioButton* RadioButtonAbove = nullptr;
    vcl::TRadioButton* RadioButtonUnder = nullptr;
    vcl::TShape* Shape2 = nullptr;
    vcl::TButton* Button = nullptr;
    vcl::TGroupBox* ModelGroupBox = nullptr;
    vcl::TRadioButton* RadioButtonModel1 = nullptr;
    vcl::TRadioButton* RadioButtonModel2 = nullptr;
    vcl::TRadioButton* RadioButtonModel3 = nullptr;
    graphlnk::TGraphLink* ModelGrLink1 = nullptr;
    graphlnk::TGraphLink* ModelGrLink2 = nullptr;
    graphlnk::TGraphLink* ModelGrLink3 = nullptr;
    vcl::TShape* ShapeSource = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* TargetEdit = nullptr;
    lumifan::TLumifan* Lumifan1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label2 = nullptr;

    // The handlers the description wires to the components.
    void FormCreate(vcl::TObject* Sender);
    void Lumifan1Change(vcl::TObject* Sender);
    void RadioButtonModel1Click(vcl::TObject* Sender);
    void ModelGrLink1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button,
                               vcl::TShiftState Shift, vcl::Integer X, vcl::Integer Y);
    void Lumifan1DropRay(vcl::TObject* Sender, vcl::TControl* Target, lumifan::TRay* Ray);
    void Lumifan1Click(vcl::TObject* Sender);
    void Lumifan1Quit(vcl::TObject* Sender);

    static std::span<const vcl::TFieldEntry> PublishedFields();
    static std::span<const vcl::TMethodEntry> PublishedMethods();
};

extern TForm1* Form1;

// The marker's home on the form, recorded when the form is created.
extern vcl::SmallInt ImageTop;
extern vcl::SmallInt ImageLeft;

} // namespace demo
