// Which windowed controls of a form a ray's straight line crosses: the test itself, and an
// index of the form's windowed controls that finds the few a line comes near, so a drop
// above thousands of controls does not ask each of them for each ray.
#pragma once

#include "vcl/ui/forms.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumifan {

// The line through p1 and p2 against each edge of the box in turn, left, right, top,
// bottom, all in screen coordinates; an edge the line runs along does not count.
bool LineCrossesBox(vcl::TPoint p1, vcl::TPoint p2, vcl::TPoint topLeft, vcl::TPoint bottomRight);

// The form's windowed controls in the order of its components, each with its box on the
// screen, wherever on the desktop it stands, and a grid of cells over the boxes. Gathered
// once; the boxes are found again whenever a windowed control or a form moved since.
class TCrossIndex {
public:
    explicit TCrossIndex(vcl::TCustomForm* form);

    // Null once the control is destroyed.
    vcl::TWinControl* Control(std::size_t i) const { return FEntries[i].Control.Get(); }

    // The positions from first on of the controls in a window whose box the line
    // from p1 to p2 may cross, in order; the test itself decides. Brings the boxes up to
    // date first.
    void Candidates(vcl::TPoint p1, vcl::TPoint p2, std::size_t first,
                    std::vector<std::size_t>& out);
    // Whether the line crosses the box of the control at i, as LineCrossesBox; the boxes
    // as they were at the last Candidates.
    bool Crosses(std::size_t i, vcl::TPoint p1, vcl::TPoint p2) const;
    // Whether the boxes are still where the last Candidates found them.
    bool Current() const;

private:
    struct TEntry {
        vcl::TControlRef<vcl::TWinControl> Control;
        bool OnWindow = false;
        // Its box as the test takes it: the client origin and the point Width and Height
        // beyond it, each a 16-bit screen point.
        vcl::TPoint TopLeft, BottomRight;
    };

    void Update();
    void Place(std::size_t i);
    int Cell(int x, int y) const { return y * FColumns + x; }

    vcl::TControlRef<vcl::TCustomForm> FForm;
    std::vector<TEntry> FEntries;
    unsigned FStamp = 0;
    vcl::TPoint FOrigin;
    bool FPlaced = false;
    // The grid: cells of FCellSize pixels from (FLeft, FTop), each listing the boxes that
    // come within a few pixels of it; boxes the grid cannot hold are always candidates.
    int FLeft = 0, FTop = 0, FCellSize = 1, FColumns = 0, FRows = 0;
    std::vector<std::size_t> FCellStart;
    std::vector<std::size_t> FCellEntries;
    std::vector<std::size_t> FAlways;
    // A bit for each entry the line comes near, however many of its cells the line
    // passes: read in order, they give the candidates sorted and each once.
    std::vector<std::uint64_t> FNear;
};

} // namespace lumifan
