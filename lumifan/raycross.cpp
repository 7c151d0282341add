#include "lumifan/raycross.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace lumifan {

using namespace vcl;

// 64-bit intermediates keep the products of far-apart 16-bit points from overflowing.
bool LineCrossesBox(TPoint p1, TPoint p2, TPoint topLeft, TPoint bottomRight) {
    const std::int64_t x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
    const std::int64_t a1 = y2 - y1, b1 = -(x2 - x1), c1 = y1 * (x2 - x1) - x1 * (y2 - y1);
    const std::int64_t left = topLeft.X, top = topLeft.Y, right = bottomRight.X,
                       bottom = bottomRight.Y;
    // A crossing lies on the ray and on the outline, so in both boxes: most controls of a
    // form are far from most rays.
    if (std::max(x1, x2) < std::min(left, right) || std::min(x1, x2) > std::max(left, right) ||
        std::max(y1, y2) < std::min(top, bottom) || std::min(y1, y2) > std::max(top, bottom))
        return false;
    // Nor does a line that leaves every corner more than two pixels on the same side: each
    // crossing point it computes is then more than a pixel off the edge, and the division
    // truncates by less than one.
    const std::int64_t margin = 2 * (std::llabs(a1) + std::llabs(b1));
    int above = 0, below = 0;
    for (const std::int64_t x : {left, right})
        for (const std::int64_t y : {top, bottom}) {
            const std::int64_t side = a1 * x + b1 * y + c1;
            above += side > margin;
            below += side < -margin;
        }
    if (above == 4 || below == 4) return false;
    // Where the line meets each edge's line: on a vertical edge at the edge's x, on a
    // horizontal one at its y, the other coordinate divided with truncation.
    auto meets = [&](std::int64_t x, std::int64_t y, bool vertical) {
        const bool onRay = std::min(x1, x2) <= x && x <= std::max(x1, x2) &&
                           std::min(y1, y2) <= y && y <= std::max(y1, y2);
        const bool onEdge = vertical ? top <= y && y <= bottom : left <= x && x <= right;
        return onRay && onEdge;
    };
    if (b1 != 0)
        for (const std::int64_t x : {left, right})
            if (meets(x, (c1 + a1 * x) / -b1, true)) return true;
    if (a1 != 0)
        for (const std::int64_t y : {top, bottom})
            if (meets((-b1 * y - c1) / a1, y, false)) return true;
    return false;
}

namespace {

// A crossing the test finds lies within a pixel of the line and of the box, as it divides
// with truncation; a box is listed in every cell it comes within this many pixels of.
constexpr int Margin = 4;
constexpr int MinCellSize = 32;
constexpr int MaxCellsAcross = 256;

// Whether the control lies in a window of the desktop, on any form: only then has it a
// place on the screen for a ray to cross.
bool OnAWindow(const TControl* control) {
    while (control->Parent() != nullptr) control = control->Parent();
    return Is<TCustomForm>(control);
}

} // namespace

TCrossIndex::TCrossIndex(TCustomForm* form) : FForm(form) {
    for (int j = 0; j < form->ComponentCount(); ++j)
        if (auto* window = Cast<TWinControl>(form->Components(j)))
            FEntries.emplace_back().Control = TControlRef<TWinControl>(window);
    FNear.assign((FEntries.size() + 63) / 64, 0);
}

bool TCrossIndex::Current() const {
    return FPlaced && FForm && FStamp == TWinControl::LayoutStamp() &&
           FForm->ClientOrigin() == FOrigin;
}

void TCrossIndex::Place(std::size_t i) {
    TEntry& e = FEntries[i];
    TWinControl* control = e.Control.Get();
    e.OnWindow = control != nullptr && OnAWindow(control);
    if (!e.OnWindow) return;
    e.TopLeft = control->ClientOrigin();
    e.BottomRight = Point(control->Width() + e.TopLeft.X, control->Height() + e.TopLeft.Y);
}

void TCrossIndex::Update() {
    if (Current() || !FForm) return;
    FStamp = TWinControl::LayoutStamp();
    FOrigin = FForm->ClientOrigin();
    FPlaced = true;
    FAlways.clear();
    // The boxes the grid holds, and the extent of the grid around them.
    std::vector<std::size_t> gridded;
    int left = 0, top = 0, right = -1, bottom = -1;
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        Place(i);
        const TEntry& e = FEntries[i];
        if (!e.OnWindow) continue;
        // A box turned inside out by a negative size or by wrapping at 16 bits is tested
        // for every line.
        if (e.BottomRight.X < e.TopLeft.X || e.BottomRight.Y < e.TopLeft.Y) {
            FAlways.push_back(i);
            continue;
        }
        const int l = e.TopLeft.X - Margin, t = e.TopLeft.Y - Margin;
        const int r = e.BottomRight.X + Margin, b = e.BottomRight.Y + Margin;
        if (gridded.empty()) {
            left = l, top = t, right = r, bottom = b;
        } else {
            left = std::min(left, l), top = std::min(top, t);
            right = std::max(right, r), bottom = std::max(bottom, b);
        }
        gridded.push_back(i);
    }
    const int extent = std::max(right - left, bottom - top) + 1;
    FLeft = left, FTop = top;
    FCellSize = std::max(MinCellSize, (extent + MaxCellsAcross - 1) / MaxCellsAcross);
    FColumns = gridded.empty() ? 0 : (right - left) / FCellSize + 1;
    FRows = gridded.empty() ? 0 : (bottom - top) / FCellSize + 1;
    // Each box's cells, counted, then listed: one array for all of them.
    FCellStart.assign(std::size_t(FColumns * FRows) + 1, 0);
    auto forCells = [&](const TEntry& e, auto&& fn) {
        const int x0 = (e.TopLeft.X - Margin - FLeft) / FCellSize;
        const int x1 = (e.BottomRight.X + Margin - FLeft) / FCellSize;
        const int y0 = (e.TopLeft.Y - Margin - FTop) / FCellSize;
        const int y1 = (e.BottomRight.Y + Margin - FTop) / FCellSize;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) fn(Cell(x, y));
    };
    for (std::size_t i : gridded)
        forCells(FEntries[i], [&](int c) { ++FCellStart[std::size_t(c) + 1]; });
    for (std::size_t c = 1; c < FCellStart.size(); ++c) FCellStart[c] += FCellStart[c - 1];
    FCellEntries.resize(FCellStart.back());
    std::vector<std::size_t> next(FCellStart.begin(), FCellStart.end() - 1);
    for (std::size_t i : gridded)
        forCells(FEntries[i], [&](int c) { FCellEntries[next[std::size_t(c)]++] = i; });
}

void TCrossIndex::Candidates(TPoint p1, TPoint p2, std::size_t first,
                             std::vector<std::size_t>& out) {
    Update();
    out.clear();
    auto take = [&](std::size_t i) { FNear[i / 64] |= std::uint64_t(1) << (i % 64); };
    for (std::size_t i : FAlways) take(i);
    // The cells the line passes through, column by column: in each, the rows between the
    // line's heights at the column's two sides.
    const double x1 = p1.X - FLeft, y1 = p1.Y - FTop, x2 = p2.X - FLeft, y2 = p2.Y - FTop;
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const int c0 = std::max(0, int(std::floor(minX / FCellSize)));
    const int c1 = std::min(FColumns - 1, int(std::floor(maxX / FCellSize)));
    for (int c = c0; c <= c1; ++c) {
        double lo = std::min(y1, y2), hi = std::max(y1, y2);
        if (x1 != x2) {
            const double xa = std::max(minX, double(c * FCellSize));
            const double xb = std::min(maxX, double((c + 1) * FCellSize));
            const double ya = y1 + (y2 - y1) * (xa - x1) / (x2 - x1);
            const double yb = y1 + (y2 - y1) * (xb - x1) / (x2 - x1);
            lo = std::min(ya, yb), hi = std::max(ya, yb);
        }
        const int r0 = std::max(0, int(std::floor(lo / FCellSize)));
        const int r1 = std::min(FRows - 1, int(std::floor(hi / FCellSize)));
        for (int r = r0; r <= r1; ++r) {
            const std::size_t cell = std::size_t(Cell(c, r));
            for (std::size_t k = FCellStart[cell]; k < FCellStart[cell + 1]; ++k)
                take(FCellEntries[k]);
        }
    }
    for (std::size_t w = 0; w < FNear.size(); ++w)
        for (std::uint64_t bits = std::exchange(FNear[w], 0); bits != 0; bits &= bits - 1)
            if (const std::size_t i = w * 64 + std::size_t(std::countr_zero(bits)); i >= first)
                out.push_back(i);
}

bool TCrossIndex::Crosses(std::size_t i, TPoint p1, TPoint p2) const {
    const TEntry& e = FEntries[i];
    return e.OnWindow && LineCrossesBox(p1, p2, e.TopLeft, e.BottomRight);
}

} // namespace lumifan
