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
/// Which end of a link an event concerns.
enum TControlPlace : vcl::Byte { cpStart, cpEnd };

/// One arrow head as the last paint drew it, in the link's client coordinates. (U, V) is the
/// frame turned so that U runs along the segment from From to To and V across it.
struct TArrowFrame {
    /// The segment the head sits on, the head's tip and its two back corners.
    ///@{
    vcl::TPoint From, To, Tip, Corner1, Corner2;
    ///@}
    /// The segment's direction, and the tip in the turned frame.
    ///@{
    double Sin = 0, Cos = 0, TipU = 0, TipV = 0;
    ///@}
};

/// What a pen is set to.
struct TPenSettings {
    /// The colour.
    vcl::TColor Color;
    /// The width in pixels.
    vcl::Integer Width;
    /// The line style.
    vcl::TPenStyle Style;
};
/// What a brush is set to.
struct TBrushSettings {
    /// The colour.
    vcl::TColor Color;
    /// Solid or clear.
    vcl::TBrushStyle Style;
};

/// Sender, Place, Target, var CrossPoint (in the link's parent coordinates).
using TControlCrossEvent =
    vcl::TMethodPtr<vcl::TObject*, TControlPlace, vcl::TControl*, vcl::TPoint&>;
/// Sender, Place, Target, var Shape.
using TControlShapeEvent =
    vcl::TMethodPtr<vcl::TObject*, TControlPlace, vcl::TControl*, vcl::TShapeType&>;
/// Sender, var HintStr, var CanShow, var HintInfo.
using TLinkShowHintEvent = vcl::TMethodPtr<vcl::TObject*, std::string&, bool&, vcl::THintInfo&>;

/// A lightweight control that draws an arrowed polyline edge in its parent, ends it on the
/// outlines of two controls and answers the mouse only near what it drew.
class TGraphLink : public vcl::TGraphicControl {
    VCL_DECLARE_CLASS(TGraphLink, vcl::TGraphicControl)
public:
    /// The plain constructor, Create: a free 20 x 20 link with two default vertices. The
    /// form reader makes links through it.
    explicit TGraphLink(vcl::TComponent* AOwner);
    ~TGraphLink() override;

    ///@{
    /// The other constructors make an object of class T, whose C++ constructor is its Create,
    /// and then run the initialisation step of the same name, which T may override:
    /// TGraphLink::CreateBlank<TRay>(Owner, true).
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
    ///@}

    /// The vertices, in the parent's client coordinates; the list itself is never replaced.
    TPointList* Points() const { return &FPoints; }

    /// Null once the control is destroyed.
    vcl::TControl* StartControl() const { return FStartControl.Get(); }
    void SetStartControl(vcl::TControl* Value);
    /// The control the edge ends on; null for a free end. Null once the control is destroyed.
    vcl::TControl* EndControl() const { return FEndControl.Get(); }
    void SetEndControl(vcl::TControl* Value);
    /// The edge's first vertex, in the parent's client coordinates.
    vcl::TPoint StartPoint();
    /// Moves the first vertex; the start is then fixed there.
    void SetStartPoint(vcl::TPoint Value);
    /// The edge's last vertex, in the parent's client coordinates.
    vcl::TPoint EndPoint();
    /// Moves the last vertex; the end is then fixed there.
    void SetEndPoint(vcl::TPoint Value);

    /// The arrow head's length along the edge, in pixels.
    vcl::SmallInt ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(vcl::SmallInt Value);
    /// The half width of the arrow head across the edge, in pixels.
    vcl::SmallInt ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(vcl::SmallInt Value);
    /// Where the edge has arrow heads: none, in the middle, at the end, at the start, or both.
    TArrowPlace ArrowPlace() const { return FArrowPlace; }
    void SetArrowPlace(TArrowPlace Value);
    /// The arrow head's shape: a filled triangle (asTriangle) or two strokes (asAngle).
    TArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle Value);
    /// Which way a free link's default edge runs inside its bounds.
    TEdgeDirect Direction() const { return FDirection; }
    void SetDirection(TEdgeDirect Value);
    /// How near the edge, in pixels, the mouse counts as on it.
    vcl::SmallInt ContactDistance() const { return FContactDistance; }
    void SetContactDistance(vcl::SmallInt Value);
    /// The pen of the edge.
    vcl::TPen* EdgePen() const { return &Tools().EdgePen; }
    void SetEdgePen(vcl::TPen* Value);
    /// The pen of the arrow heads' outlines.
    vcl::TPen* ArrowPen() const { return &Tools().ArrowPen; }
    void SetArrowPen(vcl::TPen* Value);
    /// The brush that fills triangle heads.
    vcl::TBrush* ArrowBrush() const { return &Tools().ArrowBrush; }
    void SetArrowBrush(vcl::TBrush* Value);
    /// Takes the pens, the brush, the arrow heads and the contact distance of From, as their
    /// setters would, with one repaint for all of them; nothing for a null From.
    void AssignLook(const TGraphLink* From);

    /// Asked where the edge meets an end control; the handler may move CrossPoint.
    TControlCrossEvent OnControlCrossPoint;
    /// Asked which outline an end control has; the handler may change Shape.
    TControlShapeEvent OnControlShape;
    /// Asked before the link's hint shows; the handler may change it or refuse it.
    TLinkShowHintEvent OnShowHint;

    ///@{
    /// Published, so the form designer lists them as handlers: the OnChange handlers of the
    /// pens and the brush, and of the point list.
    void StyleChanged(vcl::TObject* Sender);
    void PointListChanged(vcl::TObject* Sender);
    ///@}

    /// True when the client point (X, Y) lies near the drawn edge or in a drawn arrow head.
    bool HitTest(vcl::SmallInt X, vcl::SmallInt Y) const;

    static std::span<const vcl::TPropInfo> PublishedProperties();
    static std::span<const vcl::TMethodEntry> PublishedMethods();

protected:
    ///@{
    /// The initialisation steps of the constructors above; each starts from a link that its
    /// class's Create has just made.
    virtual void InitEmpty();
    virtual void InitBlank(bool Blank);
    virtual void InitBetween(vcl::TPoint AStartPoint, vcl::TPoint AEndPoint);
    ///@}

    void DefineProperties(vcl::TFiler& Filer) override;
    void Paint() override;
    void CMHitTest(vcl::TCMHitTest& Message) override;
    /// Passes a press on to OnMouseDown, with the link as Sender.
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::Integer X,
                   vcl::Integer Y) override;

    /// Raises OnControlCrossPoint.
    virtual void DoControlCrossPoint(TControlPlace Place, vcl::TControl* Target,
                                     vcl::TPoint& CrossPoint);
    /// Raises OnControlShape.
    virtual void DoControlShape(TControlPlace Place, vcl::TControl* Target, vcl::TShapeType& Shape);
    /// Raises OnShowHint.
    virtual void DoShowHint(std::string& HintStr, bool& CanShow, vcl::THintInfo& HintInfo);

    /// The class-level hint handler that the first hit test of a link of this class puts into
    /// the application's hint event. A class that wants its own writes a static function of
    /// AppShowHint's shape and returns it from an override of AppShowHintHandler.
    static void AppShowHint(vcl::TObject* Unused, std::string& HintStr, bool& CanShow,
                            vcl::THintInfo& HintInfo);
    /// The hint handler AppShowHint of the link's class.
    virtual vcl::TShowHintEvent AppShowHintHandler() const;

    /// Sets the bounds to the vertices' box, widened by the pens and the arrow heads.
    void AdjustBounds();
    /// Puts both end vertices where Direction places them inside the bounds.
    void PlaceDefaultPoints();
    /// Puts the first vertex where Direction places it.
    void PlaceStartPoint();
    /// Puts the last vertex where Direction places it.
    void PlaceEndPoint();
    /// An end is fixed when it has a control; the vertices are fixed when both are.
    void UpdateFixedFlags();
    /// Fixes the start where it is.
    void FixStart();
    /// Fixes the end where it is.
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

    /// Painting.
    void PaintLink();
    void FollowMove();
    void BuildVertices();
    void FreeVertices();
    void DrawEdge();
    int MiddlePoint(vcl::TPoint& P) const;
    void DrawHeads(TArrowFrame Forward, TArrowFrame Backward);

    /// Hit testing.
    struct THitArea;
    const THitArea& HitArea() const;
    void BuildHitArea() const;
    /// After a change of the pens, arrows, contact distance or vertices the area follows.
    void ForgetHitArea();
    bool NearArrow(vcl::SmallInt X, vcl::SmallInt Y, const THitArea& Area) const;

    /// Ends on controls. The handlers these raise may free the link: each step that raises
    /// one returns false when the link is gone, and nothing of it is touched after that.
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

    /// The pens and the brush as objects, made when one of them is first asked for. Until
    /// then the link keeps only their settings, which is all that the pieces of a ray, only
    /// ever given their tools, need.
    struct TTools {
        vcl::TPen EdgePen, ArrowPen;
        vcl::TBrush ArrowBrush;
    };
    TTools& Tools() const;
    template <class T, class S> void SetTool(T TTools::*Tool, S TGraphLink::*Settings, T* Value);
    TPenSettings EdgePenSettings() const;
    TPenSettings ArrowPenSettings() const;
    TBrushSettings ArrowBrushSettings() const;

    /// Where the last paint that drew heads placed their frames, for hit testing: the
    /// segment each head sits on and its tip, from which the rest of the frame follows. A
    /// paint's segment joins two different vertices, so a segment without length marks the
    /// zero frame of a link that has drawn no heads yet.
    struct THeadPlace {
        vcl::TPoint From, To, Tip;
    };
    TArrowFrame HeadFrame(const THeadPlace& Place) const;

    /// The polyline of the last paint, in client coordinates. Most links, the pieces of a ray
    /// among them, draw two vertices; those are kept in place of the pointer to the heap.
    class TVertices {
    public:
        TVertices() : FHeap(nullptr) {}
        ~TVertices() { Free(); }
        TVertices(const TVertices&) = delete;
        TVertices& operator=(const TVertices&) = delete;

        /// None, with room for Capacity of them.
        void Reset(int Capacity);
        void Free();
        /// Appends P unless it repeats the last vertex; there must be room for it.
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

    /// Ordered by size, so that a link, of which a drop makes thousands, carries no padding.
    // In the link, not a block of its own: a paint of many links reads each one's vertices
    // first, and a block of its own would be one more wait for memory.
    mutable TPointList FPoints;
    /// Weak, rather than through free notification: a drop makes thousands of links to the
    /// same few controls, and neither side then keeps a list of the other.
    vcl::TControlRef<> FStartControl;
    vcl::TControlRef<> FEndControl;
    mutable std::unique_ptr<TTools> FTools;
    /// What hit testing takes from the last paint (see linkshared.h); links that are never
    /// tested, as most rays are, never make it.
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
    /// Set by an end computation just before it lets its one notification through, so the
    /// PointListChanged that follows does not start another.
    bool FEndsComputed : 1 = false;

protected:
    /// Where painting draws: unshifted on the link's own canvas (null) unless a descendant
    /// says otherwise.
    vcl::TCanvas* FDrawCanvas = nullptr;
    /// The canvas painting draws on, FDrawCanvas's or the link's own.
    vcl::TCanvas& DrawCanvas() const { return FDrawCanvas ? *FDrawCanvas : *Canvas(); }
    /// How far a descendant's drawing is shifted, when FUseDrawOffset is set.
    vcl::TPoint FDrawOffset;
    /// Whether FDrawOffset applies.
    bool FUseDrawOffset = false;
};

} // namespace graphlnk
