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

using namespace vcl;

enum TArrowStyle : Byte { asTriangle, asAngle };
enum TArrowPlace : Byte { apNone, apMiddle, apForward, apBackward, apBoth };
enum TEdgeDirect : Byte {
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
enum TControlPlace : Byte { cpStart, cpEnd };

// One arrow head as the last paint drew it, in the link's client coordinates. (U, V) is the
// frame turned so that U runs along the segment from From to To and V across it.
struct TArrowFrame {
    TPoint From, To, Tip, Corner1, Corner2;
    double Sin = 0, Cos = 0, TipU = 0, TipV = 0;
};

// What a pen or a brush is set to.
struct TPenSettings {
    TColor Color;
    Integer Width;
    TPenStyle Style;
};
struct TBrushSettings {
    TColor Color;
    TBrushStyle Style;
};

// Sender, Place, Target, var CrossPoint (in the link's parent coordinates).
using TControlCrossEvent = TMethodPtr<TObject*, TControlPlace, TControl*, TPoint&>;
// Sender, Place, Target, var Shape.
using TControlShapeEvent = TMethodPtr<TObject*, TControlPlace, TControl*, TShapeType&>;
// Sender, var HintStr, var CanShow, var HintInfo.
using TLinkShowHintEvent = TMethodPtr<TObject*, std::string&, bool&, THintInfo&>;

class TGraphLink : public TGraphicControl {
    VCL_DECLARE_CLASS(TGraphLink, TGraphicControl)
public:
    // The plain constructor, Create: a free 20 x 20 link with two default vertices. The
    // form reader makes links through it.
    explicit TGraphLink(TComponent* AOwner);
    ~TGraphLink() override;

    // The other constructors make an object of class T, whose C++ constructor is its Create,
    // and then run the initialisation step of the same name, which T may override:
    // TGraphLink::CreateBlank<TRay>(Owner, true).
    template <class T> static T* CreateEmpty(TComponent* AOwner) {
        return Construct<T>(AOwner, [](TGraphLink& link) { link.InitEmpty(); });
    }
    template <class T> static T* CreateBlank(TComponent* AOwner, bool Blank) {
        return Construct<T>(AOwner, [Blank](TGraphLink& link) { link.InitBlank(Blank); });
    }
    template <class T>
    static T* CreateBetween(TComponent* AOwner, TPoint AStartPoint, TPoint AEndPoint) {
        return Construct<T>(AOwner,
                            [=](TGraphLink& link) { link.InitBetween(AStartPoint, AEndPoint); });
    }

    // The vertices, in the parent's client coordinates; the list itself is never replaced.
    TPointList* Points() const { return FPoints.get(); }

    // Null once the control is destroyed.
    TControl* StartControl() const { return FStartControl.Get(); }
    void SetStartControl(TControl* Value);
    TControl* EndControl() const { return FEndControl.Get(); }
    void SetEndControl(TControl* Value);
    TPoint StartPoint();
    void SetStartPoint(TPoint Value);
    TPoint EndPoint();
    void SetEndPoint(TPoint Value);

    SmallInt ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(SmallInt Value);
    SmallInt ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(SmallInt Value);
    TArrowPlace ArrowPlace() const { return FArrowPlace; }
    void SetArrowPlace(TArrowPlace Value);
    TArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle Value);
    TEdgeDirect Direction() const { return FDirection; }
    void SetDirection(TEdgeDirect Value);
    SmallInt ContactDistance() const { return FContactDistance; }
    void SetContactDistance(SmallInt Value);
    TPen* EdgePen() const { return &Tools().EdgePen; }
    void SetEdgePen(TPen* Value);
    TPen* ArrowPen() const { return &Tools().ArrowPen; }
    void SetArrowPen(TPen* Value);
    TBrush* ArrowBrush() const { return &Tools().ArrowBrush; }
    void SetArrowBrush(TBrush* Value);

    TControlCrossEvent OnControlCrossPoint;
    TControlShapeEvent OnControlShape;
    TLinkShowHintEvent OnShowHint;

    // Published, so the form designer lists them as handlers: the OnChange handlers of the
    // pens and the brush, and of the point list.
    void StyleChanged(TObject* Sender);
    void PointListChanged(TObject* Sender);

    // True when the client point (X, Y) lies near the drawn edge or in a drawn arrow head.
    bool HitTest(SmallInt X, SmallInt Y) const;

    static std::span<const TPropInfo> PublishedProperties();
    static std::span<const TMethodEntry> PublishedMethods();

protected:
    // The initialisation steps of the constructors above; each starts from a link that its
    // class's Create has just made.
    virtual void InitEmpty();
    virtual void InitBlank(bool Blank);
    virtual void InitBetween(TPoint AStartPoint, TPoint AEndPoint);

    void DefineProperties(TFiler& Filer) override;
    void Paint() override;
    void CMHitTest(TCMHitTest& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

    virtual void DoControlCrossPoint(TControlPlace Place, TControl* Target, TPoint& CrossPoint);
    virtual void DoControlShape(TControlPlace Place, TControl* Target, TShapeType& Shape);
    virtual void DoShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);

    // The class-level hint handler that the first hit test of a link of this class puts into
    // the application's hint event. A class that wants its own writes a static function of
    // AppShowHint's shape and returns it from an override of AppShowHintHandler.
    static void AppShowHint(TObject* Unused, std::string& HintStr, bool& CanShow,
                            THintInfo& HintInfo);
    virtual TShowHintEvent AppShowHintHandler() const;

    void AdjustBounds();
    void PlaceDefaultPoints();
    void PlaceStartPoint();
    void PlaceEndPoint();
    void UpdateFixedFlags();
    void FixStart();
    void FixEnd();

private:
    template <class T, class Init> static T* Construct(TComponent* AOwner, Init init) {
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

    SmallInt EndMargin(bool hasHead) const;
    TPoint DefaultStart() const;
    TPoint DefaultEnd() const;

    // Painting.
    TCanvas& DrawCanvas() const { return FDrawCanvas ? *FDrawCanvas : *Canvas(); }
    void PaintLink();
    void FollowMove();
    void BuildVertices();
    void FreeVertices();
    void DrawEdge();
    int MiddlePoint(TPoint& P) const;
    void DrawHeads(TArrowFrame Forward, TArrowFrame Backward);

    // Hit testing.
    struct THitArea;
    const THitArea& HitArea() const;
    bool NearSegment(SmallInt X, SmallInt Y, TPoint P1, TPoint P2, int D) const;
    bool NearArrow(SmallInt X, SmallInt Y, const THitArea& Area) const;

    // Ends on controls. The handlers these raise may free the link: each step that raises
    // one returns false when the link is gone, and nothing of it is touched after that.
    void SetEndControlOf(TControlPlace Place, TControl* Value);
    bool AskShape(TControlPlace Place);
    bool UpdateEnds();
    bool PlaceEnds();
    bool AttachStart(TPoint P, bool AskEvent);
    bool AttachEnd(TPoint P, bool AskEvent);
    TPoint VertexToScreen(int Index) const;
    TPoint ScreenToParent(TPoint P) const;
    TPoint EndCross(TControl* Control, TShapeType Shape, TPoint P) const;
    void BothEndsCross(TPoint& Start, TPoint& End) const;

    // The pens and the brush as objects, made when one of them is first asked for. Until
    // then the link keeps only their settings, which is all that the pieces of a ray, only
    // ever given their tools, need.
    struct TTools {
        TPen EdgePen, ArrowPen;
        TBrush ArrowBrush;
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
        TPoint From, To, Tip;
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
        void Add(TPoint P);
        int Count() const { return FCount; }
        TPoint* data() { return OnHeap() ? FHeap : FInPlace; }
        const TPoint* data() const { return OnHeap() ? FHeap : FInPlace; }
        TPoint& operator[](std::size_t i) { return data()[i]; }
        const TPoint& operator[](std::size_t i) const { return data()[i]; }

    private:
        static constexpr int InPlace = 2;
        bool OnHeap() const { return FCapacity > InPlace; }

        union {
            TPoint FInPlace[InPlace];
            TPoint* FHeap;
        };
        SmallInt FCapacity = 0;
        SmallInt FCount = 0;
    };

    // Ordered by size, so that a link, of which a drop makes thousands, carries no padding.
    std::unique_ptr<TPointList> FPoints;
    // Weak, rather than through free notification: a drop makes thousands of links to the
    // same few controls, and neither side then keeps a list of the other.
    TControlRef<> FStartControl;
    TControlRef<> FEndControl;
    mutable std::unique_ptr<TTools> FTools;
    // What hit testing takes from the last paint (see linkshared.h); links that are never
    // tested, as most rays are, never make it.
    mutable std::unique_ptr<THitArea> FHitArea;
    TVertices FVertices;
    TPenSettings FEdgePen{clRed, 1, psSolid};
    TPenSettings FArrowPen{clBlue, 1, psSolid};
    TBrushSettings FArrowBrush{clYellow, bsSolid};
    THeadPlace FForwardHead;
    THeadPlace FBackwardHead;
    SmallInt FArrowWidth = 12;
    SmallInt FArrowHeight = 6;
    SmallInt FContactDistance = 3;
    SmallInt FLayoutTop = 0;
    SmallInt FLayoutLeft = 0;
    TShapeType FStartShape = stRectangle;
    TShapeType FEndShape = stRectangle;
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
    TCanvas* FDrawCanvas = nullptr;
    TPoint FDrawOffset;
    bool FUseDrawOffset = false;
};

} // namespace graphlnk
