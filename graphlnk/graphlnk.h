// Unit GraphLnk: the graph link, a lightweight control that draws an arrowed polyline edge
// in its parent, can end that edge on the outlines of two controls, answers the mouse only
// near what it drew and shows its hint beside the mouse pointer.
#pragma once

#include "graphlnk/outline.h"
#include "graphlnk/pointlist.h"

#include "vcl/ui/controls.h"
#include "vcl/ui/forms.h"
#include "vcl/ui/graphics.h"
#include "vcl/ui/messages.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace graphlnk {

enum TArrowStyle : vcl::Byte { asTriangle, asAngle };
enum TArrowPlace : vcl::Byte { apNone, apMiddle, apForward, apBackward, apBoth };
enum TEdgeDirect : vcl::Byte {
    edHorLeft,
    edHorRight,
    edVertUp,
    edVertDown,
    edDiagRightDown,
    edDiagRightUp,
    edDiagLeftDown,
    edDiagLeftUp
};
// Which end of a link an event concerns.
enum TControlPlace : vcl::Byte { cpStart, cpEnd };

// One arrow head as the last paint drew it, in the link's client coordinates. (U, V) is the
// frame turned so that U runs along the segment from From to To and V across it.
struct TArrowFrame {
    vcl::TPoint From, To, Tip, Corner1, Corner2;
    double Sin = 0, Cos = 0, TipU = 0, TipV = 0;
};

// What a pen or a brush is set to.
struct TPenSettings {
    vcl::TColor Color;
    vcl::Integer Width;
    vcl::TPenStyle Style;
};
struct TBrushSettings {
    vcl::TColor Color;
    vcl::TBrushStyle Style;
};

// Sender, Place, Target, var CrossPoint (in the link's parent coordinates).
using TControlCrossEvent =
    vcl::TMethodPtr<vcl::TObject*, TControlPlace, vcl::TControl*, vcl::TPoint&>;
// Sender, Place, Target, var Shape.
using TControlShapeEvent =
    vcl::TMethodPtr<vcl::TObject*, TControlPlace, vcl::TControl*, vcl::TShapeType&>;
// Sender, var HintStr, var CanShow, var HintInfo.
using TLinkShowHintEvent = vcl::TMethodPtr<vcl::TObject*, std::string&, bool&, vcl::THintInfo&>;

class TGraphLink : public vcl::TGraphicControl {
    VCL_DECLARE_CLASS(TGraphLink, vcl::TGraphicControl)
public:
    // The plain constructor, Create: a free 20 x 20 link with two default vertices. The
    // form reader makes links through it.
    explicit TGraphLink(vcl::TComponent* AOwner);
    ~TGraphLink() override;

    // The other constructors make an object of class T, whose C++ constructor is its Create,
    // and then run the initialisation step of the same name, which T may override:
    // TGraphLink::CreateBlank<TRay>(Owner, true).
    template <class T> static T* CreateEmpty(vcl::TComponent* AOwner) {
        return Construct<T>(AOwner, [](TGraphLink& link) { link.InitEmpty(); });
    }
    template <class T> static T* CreateBlank(vcl::TComponent* AOwner, bool Blank) {
        return Construct<T>(AOwner, [Blank](TGraphLink& link) { link.InitBlank(Blank); });
    }
    template <class T>
    static T* CreateBetween(vcl::TComponent* AOwner, vcl::TPoint AStartPoint,
                            vcl::TPoint AEndPoint) {
        return Construct<T>(AOwner,
                            [=](TGraphLink& link) { link.InitBetween(AStartPoint, AEndPoint); });
    }

    // The vertices, in the parent's client coordinates; the list itself is never replaced.
    TPointList* Points() const { return FPoints.get(); }

    // Null once the control is destroyed.
    vcl::TControl* StartControl() const { return FStartControl.Get(); }
    void SetStartControl(vcl::TControl* Value);
    vcl::TControl* EndControl() const { return FEndControl.Get(); }
    void SetEndControl(vcl::TControl* Value);
    vcl::TPoint StartPoint();
    void SetStartPoint(vcl::TPoint Value);
    vcl::TPoint EndPoint();
    void SetEndPoint(vcl::TPoint Value);

    vcl::SmallInt ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(vcl::SmallInt Value);
    vcl::SmallInt ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(vcl::SmallInt Value);
    TArrowPlace ArrowPlace() const { return FArrowPlace; }
    void SetArrowPlace(TArrowPlace Value);
    TArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle Value);
    TEdgeDirect Direction() const { return FDirection; }
    void SetDirection(TEdgeDirect Value);
    vcl::SmallInt ContactDistance() const { return FContactDistance; }
    void SetContactDistance(vcl::SmallInt Value);
    vcl::TPen* EdgePen() const { return &Tools().EdgePen; }
    void SetEdgePen(vcl::TPen* Value);
    vcl::TPen* ArrowPen() const { return &Tools().ArrowPen; }
    void SetArrowPen(vcl::TPen* Value);
    vcl::TBrush* ArrowBrush() const { return &Tools().ArrowBrush; }
    void SetArrowBrush(vcl::TBrush* Value);

    TControlCrossEvent OnControlCrossPoint;
    TControlShapeEvent OnControlShape;
    TLinkShowHintEvent OnShowHint;

    // Published, so the form designer lists them as handlers: the OnChange handlers of the
    // pens and the brush, and of the point list.
    void StyleChanged(vcl::TObject* Sender);
    void PointListChanged(vcl::TObject* Sender);

    // True when the client point (X, Y) lies near the drawn edge or in a drawn arrow head.
    bool HitTest(vcl::SmallInt X, vcl::SmallInt Y) const;

    static std::span<const vcl::TPropInfo> PublishedProperties();
    static std::span<const vcl::TMethodEntry> PublishedMethods();

protected:
    // The initialisation steps of the constructors above; each starts from a link that its
    // class's Create has just made.
    virtual void InitEmpty();
    virtual void InitBlank(bool Blank);
    virtual void InitBetween(vcl::TPoint AStartPoint, vcl::TPoint AEndPoint);

    void DefineProperties(vcl::TFiler& Filer) override;
    void Paint() override;
    void CMHitTest(vcl::TCMHitTest& Message) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::Integer X,
                   vcl::Integer Y) override;

    virtual void DoControlCrossPoint(TControlPlace Place, vcl::TControl* Target,
                                     vcl::TPoint& CrossPoint);
    virtual void DoControlShape(TControlPlace Place, vcl::TControl* Target, vcl::TShapeType& Shape);
    virtual void DoShowHint(std::string& HintStr, bool& CanShow, vcl::THintInfo& HintInfo);

    // The class-level hint handler that the first hit test of a link of this class puts into
    // the application's hint event. A class that wants its own writes a static function of
    // AppShowHint's shape and returns it from an override of AppShowHintHandler.
    static void AppShowHint(vcl::TObject* Unused, std::string& HintStr, bool& CanShow,
                            vcl::THintInfo& HintInfo);
    virtual vcl::TShowHintEvent AppShowHintHandler() const;

    void AdjustBounds();
    void PlaceDefaultPoints();
    void PlaceStartPoint();
    void PlaceEndPoint();
    void UpdateFixedFlags();
    void FixStart();
    void FixEnd();

private:
    template <class T, class Init> static T* Construct(vcl::TComponent* AOwner, Init init) {
        static_assert(std::is_base_of_v<TGraphLink, T>);
        T* link = new T(AOwner);
        try {
            init(*link);
        } catch (...) {
            link->Free();
            throw;
        }
        return link;
    }

    vcl::SmallInt EndMargin(bool hasHead) const;
    vcl::TPoint DefaultStart() const;
    vcl::TPoint DefaultEnd() const;

    // Painting.
    vcl::TCanvas& DrawCanvas() const { return FDrawCanvas ? *FDrawCanvas : *Canvas(); }
    void PaintLink();
    void FollowMove();
    void BuildVertices();
    void FreeVertices();
    void DrawEdge();
    int MiddlePoint(vcl::TPoint& P) const;
    void DrawHeads(TArrowFrame Forward, TArrowFrame Backward);

    // Hit testing.
    struct THitArea;
    const THitArea& HitArea() const;
    bool NearSegment(vcl::SmallInt X, vcl::SmallInt Y, vcl::TPoint P1, vcl::TPoint P2, int D) const;
    bool NearArrow(vcl::SmallInt X, vcl::SmallInt Y, const THitArea& Area) const;

    // Ends on controls. The handlers these raise may free the link: each step that raises
    // one returns false when the link is gone, and nothing of it is touched after that.
    void SetEndControlOf(TControlPlace Place, vcl::TControl* Value);
    bool AskShape(TControlPlace Place);
    bool UpdateEnds();
    bool PlaceEnds();
    bool AttachStart(vcl::TPoint P, bool AskEvent);
    bool AttachEnd(vcl::TPoint P, bool AskEvent);
    vcl::TPoint VertexToScreen(int Index) const;
    vcl::TPoint ScreenToParent(vcl::TPoint P) const;
    vcl::TPoint EndCross(vcl::TControl* Control, vcl::TShapeType Shape, vcl::TPoint P) const;
    void BothEndsCross(vcl::TPoint& Start, vcl::TPoint& End) const;

    // The pens and the brush as objects, made when one of them is first asked for. Until
    // then the link keeps only their settings, which is all that the pieces of a ray, only
    // ever given their tools, need.
    struct TTools {
        vcl::TPen EdgePen, ArrowPen;
        vcl::TBrush ArrowBrush;
    };
    TTools& Tools() const;
    template <class T, class S> void SetTool(T TTools::*Tool, S TGraphLink::*Settings, T* Value);
    TPenSettings EdgePenSettings() const;
    TPenSettings ArrowPenSettings() const;
    TBrushSettings ArrowBrushSettings() const;

    // Where the last paint that drew heads placed their frames, for hit testing: the
    // segment each head sits on and its tip, from which the rest of the frame follows. A
    // paint's segment joins two different vertices, so a segment without length marks the
    // zero frame of a link that has drawn no heads yet.
    struct THeadPlace {
        vcl::TPoint From, To, Tip;
    };
    TArrowFrame HeadFrame(const THeadPlace& Place) const;

    // The polyline of the last paint, in client coordinates. Most links, the pieces of a ray
    // among them, draw two vertices; those are kept in place of the pointer to the heap.
    class TVertices {
    public:
        TVertices() : FHeap(nullptr) {}
        ~TVertices() { Free(); }
        TVertices(const TVertices&) = delete;
        TVertices& operator=(const TVertices&) = delete;

        // None, with room for Capacity of them.
        void Reset(int Capacity);
        void Free();
        // Appends P unless it repeats the last vertex; there must be room for it.
        void Add(vcl::TPoint P);
        int Count() const { return FCount; }
        vcl::TPoint* data() { return OnHeap() ? FHeap : FInPlace; }
        const vcl::TPoint* data() const { return OnHeap() ? FHeap : FInPlace; }
        vcl::TPoint& operator[](std::size_t i) { return data()[i]; }
        const vcl::TPoint& operator[](std::size_t i) const { return data()[i]; }

    private:
        static constexpr int InPlace = 2;
        bool OnHeap() const { return FCapacity > InPlace; }

        union {
            vcl::TPoint FInPlace[InPlace];
            vcl::TPoint* FHeap;
        };
        vcl::SmallInt FCapacity = 0;
        vcl::SmallInt FCount = 0;
    };

    // Ordered by size, so that a link, of which a drop makes thousands, carries no padding.
    std::unique_ptr<TPointList> FPoints;
    // Weak, rather than through free notification: a drop makes thousands of links to the
    // same few controls, and neither side then keeps a list of the other.
    vcl::TControlRef<> FStartControl;
    vcl::TControlRef<> FEndControl;
    mutable std::unique_ptr<TTools> FTools;
    // What hit testing takes from the last paint (see linkshared.h); links that are never
    // tested, as most rays are, never make it.
    mutable std::unique_ptr<THitArea> FHitArea;
    TVertices FVertices;
    TPenSettings FEdgePen{vcl::clRed, 1, vcl::psSolid};
    TPenSettings FArrowPen{vcl::clBlue, 1, vcl::psSolid};
    TBrushSettings FArrowBrush{vcl::clYellow, vcl::bsSolid};
    THeadPlace FForwardHead;
    THeadPlace FBackwardHead;
    vcl::SmallInt FArrowWidth = 12;
    vcl::SmallInt FArrowHeight = 6;
    vcl::SmallInt FContactDistance = 3;
    vcl::SmallInt FLayoutTop = 0;
    vcl::SmallInt FLayoutLeft = 0;
    vcl::TShapeType FStartShape = vcl::stRectangle;
    vcl::TShapeType FEndShape = vcl::stRectangle;
    TArrowPlace FArrowPlace = apMiddle;
    TArrowStyle FArrowStyle = asTriangle;
    TEdgeDirect FDirection = edDiagRightUp;
    bool FPointsFixed : 1 = false;
    bool FEndFixed : 1 = false;
    bool FStartFixed : 1 = false;
    // Set by an end computation just before it lets its one notification through, so the
    // PointListChanged that follows does not start another.
    bool FEndsComputed : 1 = false;

protected:
    // Where painting draws: unshifted on the link's own canvas (null) unless a descendant
    // says otherwise.
    vcl::TCanvas* FDrawCanvas = nullptr;
    vcl::TPoint FDrawOffset;
    bool FUseDrawOffset = false;
};

} // namespace graphlnk
