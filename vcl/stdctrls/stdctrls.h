// The standard controls of dialogs: label, push button, edit, memo, group box and radio
// button, with the platform's three-dimensional look.
#pragma once

#include "vcl/stdctrls/button.h"
#include "vcl/stdctrls/edit.h"
#include "vcl/stdctrls/groupbox.h"
#include "vcl/stdctrls/label.h"
#include "vcl/stdctrls/radiobutton.h"
