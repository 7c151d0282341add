// The ray pieces of a button's current drop, for tests of the button and of the demo.
#pragma once

#include "lumifan/lumifan.h"

#include <vector>

// In the order they were made.
inline std::vector<lumifan::TRay*> RayPieces(const lumifan::TLumifan& button) {
    std::vector<lumifan::TRay*> pieces;
    for (vcl::Integer i = 0; i < button.Rays()->Count(); ++i)
        pieces.push_back(vcl::As<lumifan::TRay>(button.Rays()->Items(i)));
    return pieces;
}
