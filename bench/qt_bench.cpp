// A peer floor: Qt 5's graphics scene showing the same rays, each a line item with an arrow
// head polygon, rendered into an image of the form's size. Built only when the bench finds
// Qt; the program never uses it.
#include "bench/qt_bench.h"
#include "bench/bench.h"
#include "bench/scene.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace bench {
namespace {

// Qt's own application, without a display. Never freed: Qt's application cannot go after
// the program's other statics have.
void StartQt() {
    static QApplication* app = nullptr;
    if (app != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumifan_bench";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
}

struct TArrow {
    QPointF From, To;
};

// The rays a click of the button scene draws on its form, from the button's centre to where
// each first piece ends, taken from a drop of the same scene.
std::vector<TArrow> SceneArrows(int targets, int& width, int& height) {
    TDropScene scene;
    MakeButtonPanelsScene(scene, targets);
    scene.Button->DropRays();
    Settle();
    std::vector<TArrow> arrows;
    for (int i = 0; i < scene.Button->Rays()->Count(); ++i) {
        auto* ray = static_cast<graphlnk::TGraphLink*>(scene.Button->Rays()->Items(i));
        if (ray->Parent() != scene.Form) continue;
        const TPoint a = ray->StartPoint(), b = ray->EndPoint();
        arrows.push_back({QPointF(a.X, a.Y), QPointF(b.X, b.Y)});
    }
    width = scene.Form->ClientWidth();
    height = scene.Form->ClientHeight();
    return arrows;
}

// A filled head 12 wide and 6 long at the end, as the model link draws it.
QPolygonF Head(const TArrow& arrow) {
    const double dx = arrow.To.x() - arrow.From.x(), dy = arrow.To.y() - arrow.From.y();
    const double length = std::max(1.0, std::hypot(dx, dy));
    const double ux = dx / length, uy = dy / length;
    const QPointF back(arrow.To.x() - 6 * ux, arrow.To.y() - 6 * uy);
    return QPolygonF({QPointF(back.x() - 6 * uy, back.y() + 6 * ux), arrow.To,
                      QPointF(back.x() + 6 * uy, back.y() - 6 * ux)});
}

// The scene made anew and rendered each time, as a drop makes and paints its rays.
void QtScene(benchmark::State& state, bool antialiased) {
    StartQt();
    int width = 0, height = 0;
    const std::vector<TArrow> arrows = SceneArrows(int(state.range(0)), width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const QPen pen(QColor(0, 0, 128), 0);
    const QBrush brush(QColor(0, 0, 128));
    for (auto _ : state) {
        QGraphicsScene scene(0, 0, width, height);
        for (const TArrow& arrow : arrows) {
            scene.addLine(QLineF(arrow.From, arrow.To), pen);
            scene.addPolygon(Head(arrow), pen, brush);
        }
        image.fill(QColor(192, 192, 192));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["arrows"] = double(arrows.size());
}

} // namespace

void RegisterQtBenchmarks() {
    for (int n : {100, 1000, 3000}) {
        AddCase("qt/scene", QtScene, false)->Arg(n)->Unit(benchmark::kMillisecond);
        AddCase("qt/antialiased", QtScene, true)->Arg(n)->Unit(benchmark::kMillisecond);
    }
}

} // namespace bench
