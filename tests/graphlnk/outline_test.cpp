/*
 * Checks two functions on a control's outline: PointInShape tells whether a point belongs to the
 * shape, and ShapeCrossPoint finds where the line from the centre towards an aim meets the
 * outline. Each table row puts one plain control on the form and compares one result. The crossing
 * tables also cover aims inside the control and controls without extent, where a point must still
 * come back.
 */
#include "graphlnk/outline.h"

#include "link_fixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace graphlnk;

namespace {

struct OutlineCase {
    TShapeType Shape;
    TBox Bounds;
    TPoint P;
    bool Inside;
};

class PointInShapeTable : public LinkFixture, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(PointInShapeTable, FollowsTheSignRuleAndTheShape) {
    const OutlineCase& c = GetParam();
    TControl* control = AddControl(c.Bounds);
    EXPECT_EQ(PointInShape(control, c.Shape, c.P), c.Inside);
}

// Square shapes use the centred square on the shorter side: in the 100 by 50 box it starts at x =
// 125, so 130 is inside and 120 is not. The round rectangle holds (101, 101), so its corners count
// as sharp. In the 400 by 40 ellipse, (350, 30) gives 0.75 * 0.75 + 0.5 * 0.5 = 0.81, below 1 and
// inside, while (380, 30) gives 0.81 + 0.25 = 1.06 and is outside.
INSTANTIATE_TEST_SUITE_P(
    Table, PointInShapeTable,
    ::testing::Values(
        // The left and top lines are outside, the right and bottom lines inside.
        OutlineCase{stRectangle, {100, 100, 100, 50}, {100, 120}, false},
        OutlineCase{stRectangle, {100, 100, 100, 50}, {199, 120}, true},
        OutlineCase{stRectangle, {100, 100, 100, 50}, {150, 100}, false},
        OutlineCase{stRectangle, {100, 100, 100, 50}, {150, 149}, true},
        OutlineCase{stRectangle, {100, 100, 100, 50}, {200, 120}, false},
        OutlineCase{stRoundRect, {100, 100, 100, 50}, {101, 101}, true},
        OutlineCase{stSquare, {100, 100, 100, 50}, {130, 120}, true},
        OutlineCase{stSquare, {100, 100, 100, 50}, {120, 120}, false},
        OutlineCase{stRoundSquare, {100, 100, 50, 100}, {120, 120}, false},
        OutlineCase{stRoundSquare, {100, 100, 50, 100}, {120, 130}, true},
        OutlineCase{stCircle, {0, 0, 40, 40}, {20, 39}, true},
        OutlineCase{stCircle, {0, 0, 40, 40}, {20, 40}, false},
        OutlineCase{stCircle, {0, 0, 40, 40}, {39, 39}, false},
        OutlineCase{stEllipse, {0, 0, 400, 40}, {350, 30}, true},
        OutlineCase{stEllipse, {0, 0, 400, 40}, {380, 30}, false},
        // A one-pixel control holds its own pixel and nothing beside it.
        OutlineCase{stRectangle, {10, 10, 1, 1}, {10, 10}, true},
        OutlineCase{stRectangle, {10, 10, 1, 1}, {11, 10}, false}));

struct CrossCase {
    TShapeType Shape;
    TBox Bounds;
    TPoint B;
    TPoint Expected;
};

class ShapeCrossPointTable : public LinkFixture, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(ShapeCrossPointTable, CutsTheLineFromTheCentreAtTheOutline) {
    const CrossCase& c = GetParam();
    TControl* control = AddControl(c.Bounds);
    const TPoint centre =
        Point(c.Bounds.Left + c.Bounds.Width / 2, c.Bounds.Top + c.Bounds.Height / 2);
    // An aim inside is only a direction: from (150, 125) through (170, 135) the line reaches the
    // bottom row 149 after 24 down and 48 across, at (198, 149). An aim on the centre gives no
    // direction, and the centre itself comes back.
    EXPECT_EQ(ShapeCrossPoint(control, c.Shape, centre, c.B), c.Expected);
}

// Box shapes are cut at their last pixel, 100 + 100 - 1 = 199, but round ones at centre plus
// radius, 20 + 20 = 40, one past the last column. Towards (300, 300) the bottom is met first: 24 *
// 150 / 175 = 20.57 across, cut to 20, gives (170, 149). The circle's diagonal gives 20 + 20 *
// 0.707 = 34.14, hence 34.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeCrossPointTable,
    ::testing::Values(CrossCase{stRectangle, {100, 100, 100, 50}, {300, 125}, {199, 125}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {150, 300}, {150, 149}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {300, 300}, {170, 149}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {20, 125}, {100, 125}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {100, 110}, {100, 110}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {150, 20}, {150, 100}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {0, 0}, {120, 100}},
                      CrossCase{stSquare, {100, 100, 100, 50}, {300, 125}, {174, 125}},
                      CrossCase{stCircle, {0, 0, 40, 40}, {100, 20}, {40, 20}},
                      CrossCase{stCircle, {0, 0, 40, 40}, {-60, 20}, {0, 20}},
                      CrossCase{stCircle, {0, 0, 40, 40}, {20, -100}, {20, 0}},
                      CrossCase{stCircle, {0, 0, 40, 40}, {120, 120}, {34, 34}},
                      CrossCase{stEllipse, {0, 0, 80, 40}, {40, 100}, {40, 40}},
                      CrossCase{stEllipse, {0, 0, 80, 40}, {-100, 20}, {0, 20}}));

// When the aim lies inside the box (overlapping controls), the line is followed past it
// to the outline instead of giving up.
INSTANTIATE_TEST_SUITE_P(
    AimInside, ShapeCrossPointTable,
    ::testing::Values(CrossCase{stRectangle, {100, 100, 100, 50}, {160, 125}, {199, 125}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {140, 125}, {100, 125}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {150, 130}, {150, 149}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {150, 120}, {150, 100}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {170, 135}, {198, 149}},
                      CrossCase{stRectangle, {100, 100, 100, 50}, {150, 125}, {150, 125}},
                      CrossCase{stCircle, {0, 0, 40, 40}, {30, 20}, {40, 20}},
                      CrossCase{stCircle, {0, 0, 40, 40}, {20, 20}, {20, 20}}));

// Controls without extent collapse the crossing onto the centre instead of dividing by
// zero.
INSTANTIATE_TEST_SUITE_P(
    Degenerate, ShapeCrossPointTable,
    ::testing::Values(CrossCase{stEllipse, {10, 10, 0, 20}, {10, 100}, {10, 20}},
                      CrossCase{stCircle, {10, 10, 0, 0}, {50, 50}, {10, 10}},
                      CrossCase{stEllipse, {10, 10, 0, 0}, {50, 10}, {10, 10}}));

} // namespace
