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

using namespace vcl;

class TForm1 : public TForm {
    VCL_DECLARE_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* AOwner) : TForm(AOwner) {}

    // The components of the form description, stored here by the form reader.
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TButton* Button_Panel = nullptr;
    TShape* Shape1 = nullptr;
    TMemo* Memo1 = nullptr;
    TGroupBox* CrossGroupBox = nullptr;
    TRadioButton* RadioButtonAbove = nullptr;
    TRadioButton* RadioButtonUnder = nullptr;
    TShape* Shape2 = nullptr;
    TButton* Button = nullptr;
    TGroupBox* ModelGroupBox = nullptr;
    TRadioButton* RadioButtonModel1 = nullptr;
    TRadioButton* RadioButtonModel2 = nullptr;
    TRadioButton* RadioButtonModel3 = nullptr;
    graphlnk::TGraphLink* ModelGrLink1 = nullptr;
    graphlnk::TGraphLink* ModelGrLink2 = nullptr;
    graphlnk::TGraphLink* ModelGrLink3 = nullptr;
    TShape* ShapeSource = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* TargetEdit = nullptr;
    lumifan::TLumifan* Lumifan1 = nullptr;
    TButton* Button1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label2 = nullptr;

    // The handlers the description wires to the components.
    void FormCreate(TObject* Sender);
    void Lumifan1Change(TObject* Sender);
    void RadioButtonModel1Click(TObject* Sender);
    void ModelGrLink1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                               Integer Y);
    void Lumifan1DropRay(TObject* Sender, TControl* Target, lumifan::TRay* Ray);
    void Lumifan1Click(TObject* Sender);
    void Lumifan1Quit(TObject* Sender);

    static std::span<const TFieldEntry> PublishedFields();
    static std::span<const TMethodEntry> PublishedMethods();
};

extern TForm1* Form1;

// The marker's home on the form, recorded when the form is created.
extern SmallInt ImageTop;
extern SmallInt ImageLeft;

} // namespace demo
