// More controls: the shape, the panel with its bevels and the image.
#pragma once

#include "vcl/stdctrls/bevel.h"
#include "vcl/stdctrls/image.h"
#include "vcl/stdctrls/panel.h"
#include "vcl/stdctrls/shape.h"
