// Makes the standard controls known to the form reader by their class names, for forms
// that hold controls without a published field of their class.
#pragma once

namespace vcl {

/// TLabel, TButton, TEdit, TMemo, TGroupBox, TRadioButton, TShape, TPanel, TImage and
/// TSpeedButton. Calling it again does no harm.
void RegisterStandardControls();

} // namespace vcl
