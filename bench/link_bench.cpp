// Graph links on a shown form: making them, repainting them and moving the mouse over them,
// each beside what the same work costs without the framework.
#include "bench/bench.h"
#include "bench/scene.h"

#include "graphlnk/linkshared.h"
#include "vcl/draw/devicecontext.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace bench {
namespace {

using graphlnk::TGraphLink;

void FreeRays(TFan& fan) {
    for (TGraphLink* link : fan.Links) link->Free();
    fan.Links.clear();
    Settle();
}

// Rays from the source to every target, both ends on controls, painted.
void CreateRays(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, int(state.range(0)));
    for (auto _ : state) {
        AddRays(fan);
        state.PauseTiming();
        FreeRays(fan);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same with the form's redraw switch off while they are made, and on again for one
// paint at the end.
void CreateRaysHeld(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, int(state.range(0)));
    for (auto _ : state) {
        fan.Form->Perform(WM_SETREDRAW, 0, 0);
        for (TControl* target : fan.Targets) AddRay(fan, target);
        fan.Form->Perform(WM_SETREDRAW, 1, 0);
        fan.Form->Update();
        state.PauseTiming();
        FreeRays(fan);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Repaint(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, int(state.range(0)));
    AddRays(fan);
    for (auto _ : state) {
        fan.Form->Invalidate();
        fan.Form->Update();
    }
}

// What one repaint of the fan draws, as the form's device context logged it: the face, then
// each link's polyline and head, in the link's client coordinates.
struct TDrawnLink {
    TPoint Origin;
    TDrawRecord Edge, Head;
};

std::vector<TDrawnLink> LogRepaint(TFan& fan, TColorRef& face) {
    TDeviceContext& dc = fan.Form->Surface()->DC();
    dc.ClearLog();
    dc.EnableLog(true);
    fan.Form->Invalidate();
    fan.Form->Update();
    dc.EnableLog(false);
    const std::vector<TDrawRecord>& log = dc.Log();
    std::vector<TDrawnLink> drawn;
    if (log.size() != 1 + 2 * fan.Links.size()) return drawn;
    face = log[0].Brush.Color;
    for (std::size_t i = 0; i < fan.Links.size(); ++i) {
        const TGraphLink* link = fan.Links[i];
        drawn.push_back({Point(link->Left(), link->Top()), log[1 + 2 * i], log[2 + 2 * i]});
    }
    return drawn;
}

void SetSource(cairo_t* cr, TColorRef c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
}

void PathOf(cairo_t* cr, const TDrawnLink& link, const std::vector<TPoint>& points) {
    for (const TPoint& p : points)
        cairo_line_to(cr, link.Origin.X + p.X + 0.5, link.Origin.Y + p.Y + 0.5);
}

// The floor: bare cairo drawing the same polylines and heads, with one-pixel lines and no
// antialiasing, onto an image surface of the form's size.
void RepaintCairo(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, int(state.range(0)));
    AddRays(fan);
    TColorRef face = 0;
    const std::vector<TDrawnLink> drawn = LogRepaint(fan, face);
    if (drawn.empty())
        return state.SkipWithError("the repaint did not draw one edge and head per link");
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, fan.Form->ClientWidth(), fan.Form->ClientHeight());
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1);
        SetSource(cr, face);
        cairo_paint(cr);
        for (const TDrawnLink& link : drawn) {
            PathOf(cr, link, link.Edge.Points);
            SetSource(cr, link.Edge.Pen.Color);
            cairo_stroke(cr);
            PathOf(cr, link, link.Head.Points);
            cairo_close_path(cr);
            SetSource(cr, link.Head.Brush.Color);
            cairo_fill_preserve(cr);
            SetSource(cr, link.Head.Pen.Color);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}

// A plain image and what a program without a framework or a graphics library would write
// into it to show the same rays: rows filled with the face, then each edge and head pixel by
// pixel, every pixel checked against the image's bounds.
struct TPlainImage {
    int Width, Height;
    std::vector<std::uint32_t> Pixels;
    void Set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[std::size_t(y * Width + x)] = c;
    }
};

// Bresenham's line, leaving out its last pixel as the platform's lines do.
void PlainLine(TPlainImage& image, TPoint a, TPoint b, std::uint32_t c) {
    int x = a.X, y = a.Y;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    for (int err = dx + dy; x != b.X || y != b.Y;) {
        image.Set(x, y, c);
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

// Every pixel of the box whose centre the three edges hold, then the outline.
void PlainTriangle(TPlainImage& image, const TPoint (&p)[3], std::uint32_t fill,
                   std::uint32_t pen) {
    const int left = std::min({p[0].X, p[1].X, p[2].X}), right = std::max({p[0].X, p[1].X, p[2].X});
    const int top = std::min({p[0].Y, p[1].Y, p[2].Y}), bottom = std::max({p[0].Y, p[1].Y, p[2].Y});
    auto side = [](TPoint a, TPoint b, int x, int y) {
        return (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
    };
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const int s0 = side(p[0], p[1], x, y), s1 = side(p[1], p[2], x, y),
                      s2 = side(p[2], p[0], x, y);
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
                image.Set(x, y, fill);
        }
    for (int i = 0; i < 3; ++i) PlainLine(image, p[i], p[(i + 1) % 3], pen);
}

std::uint32_t Argb(TColorRef c) {
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// The floor: the plain writer drawing the same polylines and heads into an image of the
// form's size.
void RepaintPlain(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, int(state.range(0)));
    AddRays(fan);
    TColorRef face = 0;
    const std::vector<TDrawnLink> drawn = LogRepaint(fan, face);
    if (drawn.empty() || drawn.front().Head.Points.size() != 3)
        return state.SkipWithError("the repaint did not draw one edge and head per link");
    TPlainImage image{fan.Form->ClientWidth(), fan.Form->ClientHeight(), {}};
    image.Pixels.resize(std::size_t(image.Width * image.Height));
    for (auto _ : state) {
        std::fill(image.Pixels.begin(), image.Pixels.end(), Argb(face));
        for (const TDrawnLink& link : drawn) {
            auto at = [&](TPoint p) { return Point(link.Origin.X + p.X, link.Origin.Y + p.Y); };
            const std::vector<TPoint>& edge = link.Edge.Points;
            for (std::size_t k = 0; k + 1 < edge.size(); ++k)
                PlainLine(image, at(edge[k]), at(edge[k + 1]), Argb(link.Edge.Pen.Color));
            const std::vector<TPoint>& head = link.Head.Points;
            const TPoint triangle[3] = {at(head[0]), at(head[1]), at(head[2])};
            PlainTriangle(image, triangle, Argb(link.Head.Brush.Color), Argb(link.Head.Pen.Color));
        }
        benchmark::DoNotOptimize(image.Pixels.data());
    }
}

// A point inside the rectangle of every one of 100 rays and near none of them: each move
// has to ask all of them.
constexpr int MouseRays = 100;
const TPoint Misses[] = {{900, 498}, {901, 498}};

// Whether both points are what the mouse-move cases need of them; a change to the rays'
// geometry could otherwise let a move stop at the first ray it hits.
bool AsksEveryRay(const TFan& fan) {
    for (const TPoint p : Misses)
        for (const TGraphLink* link : fan.Links)
            if (!PtInRect(link->BoundsRect(), p) ||
                link->HitTest(SmallInt(p.X - link->Left()), SmallInt(p.Y - link->Top())))
                return false;
    return true;
}

void MoveToAndFro(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        Session().Move(Misses[i ^= 1]);
    }
}

// The rays the mouse-move cases move over; false, and the case skipped, when the points are
// not what the cases need.
bool MakeMouseFan(benchmark::State& state, TFan& fan) {
    MakeFan(fan, MouseRays);
    AddRays(fan);
    if (AsksEveryRay(fan)) return true;
    state.SkipWithError("a test point is outside a ray's rectangle or near a ray");
    return false;
}

void MouseMove(benchmark::State& state) {
    TFan fan;
    if (MakeMouseFan(state, fan)) MoveToAndFro(state);
}

// Says no to every hit test without looking, where a link tests its edge.
class TNoHit : public TGraphicControl {
    VCL_DECLARE_CLASS(TNoHit, TGraphicControl)
public:
    explicit TNoHit(TComponent* AOwner) : TGraphicControl(AOwner) {}

protected:
    void CMHitTest(TCMHitTest& Message) override { Message.Result = 0; }
};
VCL_IMPLEMENT_CLASS(TNoHit);

// The same move with a control that answers no at once in place of each ray: what the walk
// over the form's controls and the message to each of those under the point cost alone.
void MouseMoveMessages(benchmark::State& state) {
    TFan fan;
    if (!MakeMouseFan(state, fan)) return;
    for (TGraphLink* link : fan.Links) {
        auto* stand = new TNoHit(fan.Form);
        stand->SetParent(fan.Form);
        stand->SetBoundsRect(link->BoundsRect());
        link->Free();
    }
    fan.Links.clear();
    Settle();
    MoveToAndFro(state);
}

// The floor: the links' own integer test, each segment's zone as a link keeps it from its
// last paint, over one plain array of the rays' segments in the form's coordinates, with
// each ray's own tolerance.
void MouseMoveArray(benchmark::State& state) {
    TFan fan;
    if (!MakeMouseFan(state, fan)) return;
    std::vector<graphlnk::detail::TSegmentZone> segments;
    for (TGraphLink* link : fan.Links) {
        const int d = (link->EdgePen()->Width() + 1) / 2 + link->ContactDistance();
        const graphlnk::TPointList& points = *link->Points();
        TPoint a, b;
        points.GetPoint(0, a.X, a.Y);
        for (int k = 1; k < points.Count(); ++k, a = b) {
            points.GetPoint(k, b.X, b.Y);
            segments.push_back(graphlnk::detail::SegmentZone(a, b, d));
        }
    }
    int i = 0;
    for (auto _ : state) {
        const TPoint p = Misses[i ^= 1];
        int hits = 0;
        for (const auto& s : segments) hits += graphlnk::detail::NearSegment(s, p.X, p.Y);
        benchmark::DoNotOptimize(hits);
    }
}

// One link's own test, at a point on its edge and at one inside its rectangle but away from
// both the edge and the head.
void HitTest(benchmark::State& state, bool hit) {
    TFan fan;
    MakeFan(fan, MouseRays);
    AddRays(fan);
    TGraphLink* link = fan.Links[MouseRays / 2 + 10];
    const TPoint a = link->StartPoint(), b = link->EndPoint();
    const TPoint mid = Point((a.X + b.X) / 2 - link->Left(), (a.Y + b.Y) / 2 - link->Top());
    const TPoint p = hit ? mid : Point(mid.X, mid.Y + 8);
    if (link->HitTest(p.X, p.Y) != hit)
        return state.SkipWithError("the test point is not where the case needs it");
    for (auto _ : state) benchmark::DoNotOptimize(link->HitTest(p.X, p.Y));
}

} // namespace

void RegisterLinkBenchmarks() {
    for (int n : {100, 1000}) {
        AddCase("links/create", CreateRays)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("links/held", CreateRaysHeld)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("repaint/framework", Repaint)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("repaint/cairo", RepaintCairo)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("repaint/plain", RepaintPlain)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    using TCase = void (*)(benchmark::State&);
    for (auto [name, fn] : {std::pair<const char*, TCase>{"mousemove/framework", MouseMove},
                            {"mousemove/messages", MouseMoveMessages},
                            {"mousemove/array", MouseMoveArray}})
        AddCase(name, fn)->Arg(MouseRays)->Unit(benchmark::kMicrosecond);
    AddCase("hittest/hit", HitTest, true);
    AddCase("hittest/miss", HitTest, false);
}

} // namespace bench
