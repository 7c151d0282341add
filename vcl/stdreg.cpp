/*
 * Registers the standard controls in a single RegisterClasses call; a further control class is
 * registered here by adding its StaticClass() to the list.
 */
#include "vcl/stdreg.h"

#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

namespace vcl {

void RegisterStandardControls() {
    RegisterClasses({TLabel::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(),
                     TMemo::StaticClass(), TGroupBox::StaticClass(), TRadioButton::StaticClass(),
                     TShape::StaticClass(), TPanel::StaticClass(), TImage::StaticClass(),
                     TSpeedButton::StaticClass()});
}

} // namespace vcl
