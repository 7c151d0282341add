// Where a control's outline lies on the screen: whether a point is inside it, and where a
// line from its centre leaves it. Everything is in screen coordinates, so the control and
// the caller may sit in different parents.
#pragma once

#include "vcl/stdctrls/extctrls.h"
#include "vcl/ui/controls.h"

namespace graphlnk {

/// True when P lies inside the outline that Shape gives the control.
bool PointInShape(vcl::TControl* Control, vcl::TShapeType Shape, vcl::TPoint P);

/// The point where the line from A (the control's centre) towards B crosses the outline.
/// When B lies inside the outline the line is followed on past B to the outline.
vcl::TPoint ShapeCrossPoint(vcl::TControl* Control, vcl::TShapeType Shape, vcl::TPoint A,
                            vcl::TPoint B);

} // namespace graphlnk
