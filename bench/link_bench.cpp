// Graph links on a shown form: making them, repainting them and moving the mouse over them,
// each beside what the same work costs without the framework.
#include "bench/bench.h"
#include "bench/scene.h"

#include "vcl/draw/devicecontext.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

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

// A point inside the rectangle of every one of 100 rays and near none of them: each move
// has to ask all of them.
constexpr int MouseRays = 100;
const TPoint Misses[] = {{900, 505}, {900, 506}};

void MouseMove(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, MouseRays);
    AddRays(fan);
    int i = 0;
    for (auto _ : state) {
        Session().Move(Misses[i ^= 1]);
    }
}

bool NearSegment(TPoint p, TPoint a, TPoint b, double d) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double t =
        std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = a.X + t * dx - p.X, ey = a.Y + t * dy - p.Y;
    return ex * ex + ey * ey <= d * d;
}

// The same tests on the rays' segments copied into one array beforehand: what the tests cost
// without reaching into each ray at all.
void MouseMoveArray(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, MouseRays);
    AddRays(fan);
    struct TSegment {
        TPoint A, B;
    };
    std::vector<TSegment> edges;
    for (TGraphLink* link : fan.Links) edges.push_back({link->StartPoint(), link->EndPoint()});
    const double d = 4;
    int i = 0;
    for (auto _ : state) {
        const TPoint p = Misses[i ^= 1];
        int hits = 0;
        for (const TSegment& e : edges) hits += NearSegment(p, e.A, e.B, d);
        benchmark::DoNotOptimize(hits);
    }
}

// The floor: a plain loop over the same rays, testing the point against each segment of
// each ray's own point list, as the links hold them.
void MouseMoveLoop(benchmark::State& state) {
    TFan fan;
    MakeFan(fan, MouseRays);
    AddRays(fan);
    const double d = 4;
    int i = 0;
    for (auto _ : state) {
        const TPoint p = Misses[i ^= 1];
        int hits = 0;
        for (const TGraphLink* link : fan.Links) {
            const graphlnk::TPointList& points = *link->Points();
            TPoint a, b;
            points.GetPoint(0, a.X, a.Y);
            for (int k = 1; k < points.Count(); ++k, a = b) {
                points.GetPoint(k, b.X, b.Y);
                hits += NearSegment(p, a, b, d);
            }
        }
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
        AddCase("repaint/framework", Repaint)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("repaint/cairo", RepaintCairo)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    using TCase = void (*)(benchmark::State&);
    for (auto [name, fn] : {std::pair<const char*, TCase>{"mousemove/framework", MouseMove},
                            {"mousemove/loop", MouseMoveLoop},
                            {"mousemove/array", MouseMoveArray}})
        AddCase(name, fn)->Arg(MouseRays)->Unit(benchmark::kMicrosecond);
    AddCase("hittest/hit", HitTest, true);
    AddCase("hittest/miss", HitTest, false);
}

} // namespace bench
