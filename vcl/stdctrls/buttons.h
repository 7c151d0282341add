// The tool buttons.
#pragma once

#include "vcl/stdctrls/speedbutton.h"
