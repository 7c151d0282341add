/*
 * Passes the class references of the standard controls to RegisterClasses as one list; a further
 * control joins them by an entry here.
 */
#include "vcl/stdctrls/stdreg.h"

#include "vcl/stdctrls/buttons.h"
#include "vcl/stdctrls/extctrls.h"
#include "vcl/stdctrls/stdctrls.h"

namespace vcl {

void RegisterStandardControls() {
    RegisterClasses({TLabel::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(),
                     TMemo::StaticClass(), TGroupBox::StaticClass(), TRadioButton::StaticClass(),
                     TShape::StaticClass(), TPanel::StaticClass(), TImage::StaticClass(),
                     TSpeedButton::StaticClass()});
}

} // namespace vcl
