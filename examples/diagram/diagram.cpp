// A diagram made by code: shapes joined by graph links, one row for each place an arrow head
// can take, triangle heads on the left, angle heads on the right. Each link ends on the
// outline of the shape it joins: a rectangle, a circle or an ellipse.
//
//   diagram           shows it in a window
//   diagram OUT.png   draws it headless into a picture
#include "graphlnk/graphlnk.h"
#include "vcl/platform/headlesssession.h"
#include "vcl/platform/sdl.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"

using namespace vcl;
using namespace graphlnk;

namespace {

constexpr int Width = 520, Height = 360; // of the window, frame and caption bar included
constexpr int RowHeight = 64;

template <class T> T* Place(T* control, TForm* form, int left, int top, int width, int height) {
    control->SetBounds(left, top, width, height);
    control->SetParent(form);
    return control;
}

TShape* Node(TForm* form, TShapeType type, int left, int top, TColor colour) {
    const bool round = type == stCircle;
    auto* shape = Place(new TShape(form), form, left, top, round ? 44 : 76, 44);
    shape->SetShape(type);
    shape->Brush()->SetColor(colour);
    return shape;
}

// A link from one shape's outline to the other's, drawn with the given head.
void Link(TForm* form, TControl* from, TControl* to, TArrowPlace place, TArrowStyle style) {
    auto* link = Place(new TGraphLink(form), form, 0, 0, 20, 20);
    link->SetArrowPlace(place);
    link->SetArrowStyle(style);
    link->SetArrowWidth(12);
    link->SetArrowHeight(6);
    link->EdgePen()->SetColor(clNavy);
    link->ArrowPen()->SetColor(clNavy);
    link->ArrowBrush()->SetColor(style == asTriangle ? clYellow : clNavy);
    link->SetStartControl(from);
    link->SetEndControl(to);
}

void Build(TForm* form) {
    form->SetCaption("Diagram");
    form->SetPosition(poScreenCenter);
    form->SetBounds(0, 0, Width, Height);
    const struct {
        TArrowPlace Place;
        const char* Name;
    } rows[] = {{apNone, "apNone"},
                {apMiddle, "apMiddle"},
                {apForward, "apForward"},
                {apBackward, "apBackward"},
                {apBoth, "apBoth"}};
    int top = 10;
    for (const auto& row : rows) {
        auto* label = Place(new TLabel(form), form, 8, top + 15, 80, 13);
        label->SetCaption(row.Name);
        TShape* rectangle = Node(form, stRectangle, 100, top, clWhite);
        TShape* circle = Node(form, stCircle, 262, top + 12, clYellow);
        TShape* ellipse = Node(form, stEllipse, 400, top, clAqua);
        Link(form, rectangle, circle, row.Place, asTriangle);
        Link(form, circle, ellipse, row.Place, asAngle);
        top += RowHeight;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        THeadlessSession session(Width, Height);
        auto* form = new TForm(Application);
        Build(form);
        form->Show();
        session.Process();
        session.Host().SaveDesktopPng(argv[1]);
        return 0;
    }
    if (!UseSdlBackend(argv[0])) return 1;
    TForm* form = nullptr;
    Application->CreateForm(form);
    Build(form);
    Application->Run();
    return 0;
}
