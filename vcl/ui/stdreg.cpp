/*
 * Collects the class references of ten standard controls and hands them to RegisterClasses in a
 * single call, which is all the work done here.
 */
#include "vcl/ui/stdreg.h"

#include "vcl/ui/buttons.h"
#include "vcl/ui/extctrls.h"
#include "vcl/ui/stdctrls.h"

namespace vcl {

void RegisterStandardControls() {
    RegisterClasses({TLabel::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(),
                     TMemo::StaticClass(), TGroupBox::StaticClass(), TRadioButton::StaticClass(),
                     TShape::StaticClass(), TPanel::StaticClass(), TImage::StaticClass(),
                     TSpeedButton::StaticClass()});
}

} // namespace vcl
