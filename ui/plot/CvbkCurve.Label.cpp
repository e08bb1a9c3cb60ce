// The curve label: its anchor, angle and placement inside the plot along
// the curve or outside beyond a tick at the frame.
#include "CvbkCurve.h"

#include "CvbkPlotSettings.h"
#include "CvbkPlotTarget.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

const double Pi = 3.14159265358979323846;

enum TEdge { eRight, eTop, eLeft, eBottom };

// The comparisons are strict, so rectangles that only share an edge do not meet: one with Right =
// 10 and one with Left = 10 may stand side by side.
bool Meets(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool MeetsAny(const TRect& R, const std::vector<TRect>& Placed)
{
    return std::any_of(Placed.begin(), Placed.end(), [&](const TRect& P) { return Meets(R, P); });
}

}  // namespace

double TvbkCurve::DrawnAngle() const
{
    switch (FCurveLabel.LabelOrientation().Value()) {
        case loVert:
            return Pi / 2;
        case loHorz:
            return 0;
        case loAngular:
            break;
    }
    return Angle;
}

// Refreshes FBox for the current direction. It has to run again after a change of Angle, since
// PlaceInside computes its limits from FBox. Only an angular label takes the angle back from the
// call; otherwise Angle keeps the slope.
void TvbkCurve::TextBox(TvbkCanvas& ACanvas)
{
    double a = DrawnAngle();
    GetRotatedTextBox(ACanvas, a, FCurveLabel.OutText(), FBox);
    if (FCurveLabel.LabelOrientation().Value() == loAngular) {
        Angle = a;
    }
}

// Takes the slope of a segment at node InsideIndex. A last label uses the segment after the node,
// others the one before it, except at the curve's ends: with 5 nodes, node 3 gives 3-4 for leLast
// and 2-3 otherwise, while node 5 gives 4-5 and node 1 gives 1-2 in both cases.
void TvbkCurve::LabelAngle(TvbkPlotTarget& Parent, const TCrossPoint& P)
{
    const std::int32_t i = P.InsideIndex;
    const std::int32_t n = Index;
    std::int32_t k1 = 0;
    std::int32_t k2 = 0;
    if (FCurveLabel.LabelEnd().Value() == leLast) {
        k1 = i == n ? n - 1 : i;
        k2 = k1 + 1;
    } else {
        k1 = i == 1 ? 1 : i - 1;
        k2 = k1 + 1;
    }
    const TvbkCoordinate* a = Node(IndexStart + k1 - 1);
    const TvbkCoordinate* b = Node(IndexStart + k2 - 1);
    // WriteCurveLabel catches this and leaves the label unwritten.
    if (a == nullptr || b == nullptr) {
        throw std::out_of_range("no segment at the label");
    }
    TCoordinateSet p1 = a->CoordinateSet;
    TCoordinateSet p2 = b->CoordinateSet;
    // If an end lies outside the plot, the slope is taken between points at the frame instead:
    // bottom and top of the Y range for a vertical line, left and right edge for the others.
    if (!Inside(p1) || !Inside(p2)) {
        TCrossPoint e;
        GetEquation(Parent, p1, p2, e);
        switch (e.EqType) {
            case EqVert:
                p1.y = YMin;
                p2.y = YMax;
                break;
            case EqHorz:
                p1.x = XMin;
                p2.x = XMax;
                break;
            case EqIncli:
                Parent.ScreenToCoordinate(XLeft, GetY(e, XLeft), p1.x, p1.y);
                Parent.ScreenToCoordinate(XRight, GetY(e, XRight), p2.x, p2.y);
                break;
        }
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ToVirtual(Parent, p1, x1, y1);
    ToVirtual(Parent, p2, x2, y2);
    // The y difference is reversed because y grows downwards: from (0, 100) to (100, 0) gives
    // atan(1) = Pi / 4, a rising text. The test keeps a vertical segment from dividing by zero.
    Angle = std::fabs(x2 - x1) < 1e-100 ? Pi / 2 : std::atan((y1 - y2) / (x2 - x1));
}

// Finds a point halfway across the visible curve: first the middle pixel column between the two
// cross points, then the node nearest to it, then the middle of a segment there. The result goes
// into MiddleCrossPoint; a failure is not thrown on but sets AnExcept, which PositionLabel tests.
void TvbkCurve::ComputeMiddle(TvbkPlotTarget& Parent)
{
    try {
        TCrossPoint& m = MiddleCrossPoint;
        m = TCrossPoint{};
        auto pixelX = [&](double X, double Y) {
            std::int32_t px = 0, py = 0;
            Parent.CoordinateToScreen(X, Y, px, py);
            return px;
        };
        std::int32_t xa = 0;
        std::int32_t xb = 0;
        if (NoPointsInPlot) {
            xa = FirstCrossPoint.Xep;
            xb = LastCrossPoint.Xep;
        } else if (FirstCrossPoint.InsideIndex == LastCrossPoint.InsideIndex) {
            xa = FirstCrossPoint.Xep;
            xb = pixelX(LastCrossPoint.X, LastCrossPoint.Y);
        } else {
            xa = pixelX(FirstCrossPoint.X, FirstCrossPoint.Y);
            xb = pixelX(LastCrossPoint.X, LastCrossPoint.Y);
        }
        double xm = 0;
        double ym = 0;
        Parent.ScreenToCoordinate(RoundHalfEven((xa + xb) / 2.0), YBottom, xm, ym);

        // The node nearest to xm in X (the first of equally near ones).
        std::int32_t e = 1;
        double best = 0;
        std::int32_t k = 0;
        for (const TvbkCoordinate* q = Front; q != nullptr; q = q->Next) {
            ++k;
            const double d = std::fabs(q->CoordinateSet.x - xm);
            if (k == 1 || d < best) {
                best = d;
                e = k;
            }
        }
        const TvbkCoordinate* node = Node(IndexStart + e - 1);
        // For nodes at X = 0, 10 and 20 and xm = 12, node 2 is nearest but xm lies beyond it, so e
        // becomes 3 and the segment is 2-3. With xm = 8, e stays 2 and the segment is 1-2.
        if (xm > node->CoordinateSet.x) {
            if (node->Next != nullptr && xm < node->Next->CoordinateSet.x) {
                ++e;
            } else if (node->Prev != nullptr && xm < node->Prev->CoordinateSet.x) {
                --e;
            }
            node = Node(IndexStart + e - 1);
        }
        const TvbkCoordinate* other = e == 1 ? node->Next : node->Prev;
        if (other == nullptr) {
            throw std::out_of_range("no neighbour at the middle");
        }
        TPoint pn;
        // An end outside the plot is replaced by a cross point, so that the average below halves
        // the visible part and not the whole segment.
        if (Inside(node->CoordinateSet)) {
            Parent.CoordinateToScreen(node->CoordinateSet.x, node->CoordinateSet.y, pn.X, pn.Y);
        } else {
            pn = {LastCrossPoint.Xep, LastCrossPoint.Yep};
        }
        TPoint po;
        if (Inside(other->CoordinateSet)) {
            Parent.CoordinateToScreen(other->CoordinateSet.x, other->CoordinateSet.y, po.X, po.Y);
        } else {
            po = {FirstCrossPoint.Xep, FirstCrossPoint.Yep};
        }
        const std::int32_t pxm = RoundHalfEven((pn.X + po.X) / 2.0);
        if (e == 1) {
            GetEquation(Parent, node->CoordinateSet, other->CoordinateSet, m);
        } else {
            GetEquation(Parent, other->CoordinateSet, node->CoordinateSet, m);
        }
        m.InsideIndex = Inside(node->CoordinateSet) ? e : e - 1;
        double dummy = 0;
        // The y of the middle depends on the kind of line: an inclined one gets it from its
        // equation at pxm, a vertical one from the average of both ends, and a horizontal one
        // keeps the node's exact y and discards the converted one.
        switch (m.EqType) {
            case EqIncli:
                Parent.ScreenToCoordinate(pxm, GetY(m, pxm), m.X, m.Y);
                break;
            case EqVert:
                Parent.ScreenToCoordinate(pxm, Div(pn.Y + po.Y, 2), m.X, m.Y);
                break;
            case EqHorz:
                Parent.ScreenToCoordinate(pxm, YBottom, m.X, dummy);
                m.Y = node->CoordinateSet.y;
                break;
        }
        Parent.CoordinateToScreen(m.X, m.Y, m.Xep, m.Yep);
    } catch (const std::exception&) {
        AnExcept = true;
    }
}

// Returns false if there is nothing to write: the middle was not found, or an outside label
// belongs to the middle or has no border to stand at. LabelAngle comes first since both placements
// measure the text at Angle.
bool TvbkCurve::PositionLabel(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    TCrossPoint p;
    switch (FCurveLabel.LabelEnd().Value()) {
        case leFirst:
            p = FirstCrossPoint;
            break;
        case leLast:
            p = LastCrossPoint;
            break;
        case leMiddle:
            ComputeMiddle(Parent);
            if (AnExcept) {
                return false;
            }
            p = MiddleCrossPoint;
            break;
    }
    LabelAngle(Parent, p);
    if (FCurveLabel.LabelPos().Value() == lpOutside) {
        if (FCurveLabel.LabelEnd().Value() == leMiddle || p.Border == BNone) {
            return false;
        }
        PlaceOutside(Parent, ACanvas, p);
        return true;
    }
    PlaceInside(Parent, ACanvas, p);
    return true;
}

// Starts just above the curve, then checks the four frame edges in turn and moves the label along
// the curve where it sticks out. P is a copy because the walk changes its node.
void TvbkCurve::PlaceInside(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, TCrossPoint P)
{
    // Lifts the text off the line according to the line's width: 2 pixels for a width of 1, 4 for
    // a width of 5.
    const std::int32_t lift = Div(Width() + 3, 2);
    const bool middle = FCurveLabel.LabelEnd().Value() == leMiddle;
    if (NoPointsInPlot && !middle) {
        Xpos = P.Xep;
        Ypos = P.Yep - lift;
    } else {
        Parent.CoordinateToScreen(P.X, P.Y, Xpos, Ypos);
        Ypos -= lift;
    }
    TextBox(ACanvas);
    if (middle) {
        if (FBox.SameSign) {
            Xpos -= Div(FBox.A2, 2);
            Ypos += Div(FBox.A4, 2);
        } else {
            Xpos -= Div(FBox.A1, 2);
            Ypos -= Div(FBox.A3, 2);
        }
    }

    // The position at edge E clamped inside, and whether the label clears it.
    auto edgeOf = [&](TEdge E) {
        switch (E) {
            case eRight:
                return XRight;
            case eTop:
                return YTop;
            case eLeft:
                return XLeft;
            case eBottom:
                break;
        }
        return YBottom;
    };
    // The outermost start position at which the rotated box keeps 2 pixels from the edge. With
    // SameSign, XRight = 400 and A2 = 60 the right limit is 338, so an Xpos of 350 fails.
    auto limit = [&](TEdge E) {
        const std::int32_t c = edgeOf(E);
        const TRotatedTextBox& b = FBox;
        switch (E) {
            case eRight:
                return b.SameSign ? c - b.A2 - 2 : c - b.A1 - b.A2 - 2;
            case eTop:
                return b.SameSign ? c + b.A3 + b.A4 + 2 : c + b.A4 + 2;
            case eLeft:
                return b.SameSign ? c + b.A1 + 2 : c + 2;
            case eBottom:
                break;
        }
        return b.SameSign ? c - 2 : c - b.A3 - 2;
    };
    auto fails = [&](TEdge E) {
        switch (E) {
            case eRight:
                return Xpos > limit(E);
            case eTop:
                return Ypos < limit(E);
            case eLeft:
                return Xpos < limit(E);
            case eBottom:
                break;
        }
        return Ypos > limit(E);
    };
    // Strict like fails, so a label exactly at the limit neither fails nor clears; the walk has to
    // bring it beyond the limit.
    auto clears = [&](TEdge E) {
        switch (E) {
            case eRight:
                return Xpos < limit(E);
            case eTop:
                return Ypos > limit(E);
            case eLeft:
                return Xpos > limit(E);
            case eBottom:
                break;
        }
        return Ypos < limit(E);
    };
    // Puts the label at the limit and, on an inclined line, also moves the other coordinate by the
    // line's equation, so that the label stays by the curve.
    auto clampSlide = [&](TEdge E) {
        if (E == eRight || E == eLeft) {
            Xpos = limit(E);
            if (P.EqType == EqIncli) {
                Ypos = GetY(P, Xpos);
            }
        } else {
            Ypos = limit(E);
            if (P.EqType == EqIncli) {
                Xpos = GetX(P, Ypos);
            }
        }
    };
    // P.InsideIndex must already be the number of N, because LabelAngle picks the segment by it;
    // TextBox comes last as the box depends on the new angle.
    auto moveToNode = [&](const TvbkCoordinate* N) {
        P.X = N->CoordinateSet.x;
        P.Y = N->CoordinateSet.y;
        LabelAngle(Parent, P);
        Parent.CoordinateToScreen(P.X, P.Y, Xpos, Ypos);
        TextBox(ACanvas);
    };

    // Each edge starts from the position the previous ones left, and the clamped position is the
    // fallback. Without nodes in the plot there is nothing to walk to, so clamping is all that
    // happens.
    for (TEdge edge : {eRight, eTop, eLeft, eBottom}) {
        if (!fails(edge)) {
            continue;
        }
        clampSlide(edge);
        if (NoPointsInPlot) {
            TextBox(ACanvas);
            continue;
        }
        const std::int32_t clampedX = Xpos;
        const std::int32_t clampedY = Ypos;
        const TCrossPoint start = P;
        const TvbkCoordinate* node = Node(IndexStart + P.InsideIndex - 1);
        if (node == nullptr) {
            continue;
        }
        // At the top and bottom the way out depends on the slope. With SameSign the curve rises to
        // the right, so a label too high goes left and one too low goes right.
        bool rightwards = edge == eLeft || (edge == eTop && !FBox.SameSign) || (edge == eBottom && FBox.SameSign);
        std::int32_t dir = 0;
        if (rightwards) {
            // Turns left or right into a step along the list, since X may fall from node to node:
            // with the previous node at X = 15, this one at 10 and the next at 5, going right
            // means dir = -1. At an end of the list the one existing neighbour is taken.
            dir = node->Next != nullptr && (node->Next->CoordinateSet.x > node->CoordinateSet.x || node->Prev == nullptr)
                      ? 1
                      : -1;
        } else {
            dir = node->Prev != nullptr && (node->Prev->CoordinateSet.x < node->CoordinateSet.x || node->Next == nullptr)
                      ? -1
                      : 1;
        }
        std::int32_t steps = 0;
        for (;;) {
            const TvbkCoordinate* next = dir > 0 ? node->Next : node->Prev;
            if (next == nullptr || !Inside(next->CoordinateSet)) {
                break;
            }
            node = next;
            ++steps;
            P.InsideIndex += dir;
            moveToNode(node);
            if (clears(edge)) {
                break;
            }
        }
        // A walk of fewer than two nodes is undone. moveToNode restores the angle and box of the
        // starting node; the clamped coordinates follow it because it overwrites Xpos and Ypos.
        if (steps < 2) {
            P = start;
            moveToNode(Node(IndexStart + P.InsideIndex - 1));
            Xpos = clampedX;
            Ypos = clampedY;
        }
    }
}

// Draws the tick from the border point outwards and sets Xpos and Ypos so that the text follows
// beyond the gap. TextBox runs first because the direction of an angular tick depends on
// FBox.SameSign.
void TvbkCurve::PlaceOutside(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const TCrossPoint& P)
{
    const TConvFactor f = Parent.ConvFactor();
    const double th = FCurveLabel.TickLength().ValuePix(f[0]);
    const double tv = FCurveLabel.TickLength().ValuePix(f[1]);
    const double sh = FCurveLabel.TickSpace().ValuePix(f[0]);
    const double sv = FCurveLabel.TickSpace().ValuePix(f[1]);
    const TLabelOrientation o = FCurveLabel.LabelOrientation().Value();
    TextBox(ACanvas);
    const TBorder border = P.Border;
    const std::int32_t X = P.Xep;
    const std::int32_t Y = P.Yep;

    // The tick.
    std::int32_t ex = X;
    std::int32_t ey = Y;
    // An angular tick continues the curve. Its parts are made positive and get their sign from the
    // border: a length of 10 at Pi / 6 goes 9 across and 5 up on the right border with SameSign.
    if (o == loAngular) {
        const std::int32_t dx = RoundHalfEven(std::fabs(th * std::cos(Angle)));
        const std::int32_t dy = RoundHalfEven(std::fabs(tv * std::sin(Angle)));
        if (FBox.SameSign) {
            const bool plus = border == BTop || border == BRight;
            ex = plus ? X + dx : X - dx;
            ey = plus ? Y - dy : Y + dy;
        } else {
            const bool plus = border == BRight || border == BBottom;
            ex = plus ? X + dx : X - dx;
            ey = plus ? Y + dy : Y - dy;
        }
    } else {
        switch (border) {
            case BLeft:
                ex = X - static_cast<std::int32_t>(th);
                break;
            case BTop:
                ey = Y - static_cast<std::int32_t>(tv);
                break;
            case BRight:
                ex = X + static_cast<std::int32_t>(th);
                break;
            case BBottom:
                ey = Y + static_cast<std::int32_t>(tv);
                break;
            case BNone:
                break;
        }
    }
    FCurveStyle.SetStyle(ACanvas, true);
    Parent.MoveToInt(ACanvas, X, Y);
    Parent.LineToInt(ACanvas, ex, ey);
    Parent.EndLine();

    // The text beyond it.
    const std::string text = FCurveLabel.OutText();
    const std::int32_t w = ACanvas.TextWidth(text);
    const std::int32_t h = ACanvas.TextHeight(text);
    const std::int32_t a = static_cast<std::int32_t>(th + sh);
    const std::int32_t b = static_cast<std::int32_t>(tv + sv);
    // Text extends up and to the right from (Xpos, Ypos), so at the left border its whole width is
    // taken off: X = 50, a = 14 and w = 30 give Xpos = 6, and the text ends at 36. Half the height
    // centres it on the crossing.
    if (o == loHorz) {
        Angle = 0;
        switch (border) {
            case BLeft:
                Xpos = X - a - w;
                Ypos = Y + Div(h, 2);
                break;
            case BTop:
                Xpos = X - Div(w, 2);
                Ypos = Y - b;
                break;
            case BRight:
                Xpos = X + a;
                Ypos = Y + Div(h, 2);
                break;
            case BBottom:
            case BNone:
                Xpos = X - Div(w, 2);
                Ypos = Y + b + h;
                break;
        }
    } else if (o == loVert) {
        // Turned upright, the text runs up from Ypos and its height lies left of Xpos, so the
        // right border adds h: X = 400, a = 14 and h = 12 give 426, and the text covers 414 to
        // 426. The bottom adds w likewise.
        Angle = Pi / 2;
        switch (border) {
            case BLeft:
                Xpos = X - a;
                Ypos = Y + Div(w, 2);
                break;
            case BTop:
                Xpos = X + Div(h, 2);
                Ypos = Y - b;
                break;
            case BRight:
                Xpos = X + a + h;
                Ypos = Y + Div(w, 2);
                break;
            case BBottom:
            case BNone:
                Xpos = X + Div(h, 2);
                Ypos = Y + b + w;
                break;
        }
    } else {
        const double c = std::cos(Angle);
        const double s = std::sin(Angle);
        // Tick and gap are rounded separately, so the first part equals the drawn tick to the
        // pixel and the gap starts exactly at its end.
        const std::int32_t cx = RoundHalfEven(std::fabs(th * c)) + RoundHalfEven(std::fabs(sh * c));
        const std::int32_t ey2 = RoundHalfEven(std::fabs(tv * s)) + RoundHalfEven(std::fabs(sv * s));
        const TRotatedTextBox& bx = FBox;
        if (bx.SameSign) {
            if (border == BTop || border == BRight) {
                Xpos = X + cx;
                Ypos = Y - ey2;
            } else {
                Xpos = X - cx - bx.A2;
                Ypos = Y + ey2 + bx.A4;
            }
            Xpos += Div(bx.A1, 2);
            Ypos += Div(bx.A3, 2);
        } else {
            if (border == BRight || border == BBottom) {
                Xpos = X + cx;
                Ypos = Y + ey2;
            } else {
                Xpos = X - cx - bx.A1;
                Ypos = Y - ey2 - bx.A3;
            }
            Ypos += Div(bx.A4, 2);
            Xpos -= Div(bx.A2, 2);
        }
    }
}

// Takes the first node at which the label lies wholly in the frame and meets no rectangle of
// Placed. If there is none, the old place is restored, overlap included.
void TvbkCurve::FindFreeLabelPlace(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const std::vector<TRect>& Placed)
{
    const std::int32_t keepX = Xpos;
    const std::int32_t keepY = Ypos;
    const double keepAngle = Angle;
    const std::int32_t lift = Div(Width() + 3, 2);
    const std::int32_t n = Index;
    const bool fromLast = FCurveLabel.LabelEnd().Value() == leLast;
    // On the curve first; then moved off it by whole text heights, above
    // and below in turn, where the curves lie too close for a place on one.
    const std::int32_t h = std::max<std::int32_t>(ACanvas.TextHeight(FCurveLabel.OutText()), 1);
    // The nodes are the inner loop, so all of them are tried on the curve before any shift. With
    // lift 2 and h 12, shift 0 puts the text 2 pixels above the node, -1 puts it 14 above and 1
    // puts it 10 below.
    for (const std::int32_t shift : {0, -1, 1, -2, 2, -3, 3}) {
        for (std::int32_t step = 0; step < n; ++step) {
            // From the label's end inwards; a middle label from its first node.
            const std::int32_t k = fromLast ? n - step : step + 1;
            const TvbkCoordinate* node = Node(IndexStart + k - 1);
            if (node == nullptr || !Inside(node->CoordinateSet)) {
                continue;
            }
            TCrossPoint p;
            p.X = node->CoordinateSet.x;
            p.Y = node->CoordinateSet.y;
            p.InsideIndex = k;
            LabelAngle(Parent, p);
            Parent.CoordinateToScreen(p.X, p.Y, Xpos, Ypos);
            Ypos -= lift - shift * h;
            TextBox(ACanvas);
            const TRect r = LabelRect(ACanvas);
            const bool inFrame = r.Left >= XLeft && r.Right <= XRight && r.Top >= YTop && r.Bottom <= YBottom;
            if (inFrame && !MeetsAny(r, Placed)) {
                return;
            }
        }
    }
    Xpos = keepX;
    Ypos = keepY;
    Angle = keepAngle;
    // FBox still belongs to the last place tried, so it is measured again for the restored angle.
    TextBox(ACanvas);
}

// Bounds the four corners of the rotated text and rounds outwards. At angle 0 and (100, 50), an
// extent of 30 by 12 gives left 100, top 38, right 130 and bottom 50.
TRect TvbkCurve::LabelRect(TvbkCanvas& ACanvas) const
{
    // TextOutRotated writes from (Xpos, Ypos) along the angle, the text's
    // height above that line.
    const TSize e = ACanvas.TextExtent(FCurveLabel.OutText());
    const double a = DrawnAngle();
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double xs[4] = {0.0, e.cx * c, -e.cy * s, e.cx * c - e.cy * s};
    const double ys[4] = {0.0, -e.cx * s, -e.cy * c, -e.cx * s - e.cy * c};
    const auto [xLo, xHi] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [yLo, yHi] = std::minmax_element(std::begin(ys), std::end(ys));
    return TRect{static_cast<std::int32_t>(std::floor(Xpos + *xLo)), static_cast<std::int32_t>(std::floor(Ypos + *yLo)),
                 static_cast<std::int32_t>(std::ceil(Xpos + *xHi)), static_cast<std::int32_t>(std::ceil(Ypos + *yHi))};
}

void TvbkCurve::WriteCurveLabel(TvbkPlotTarget& Parent, bool AllTextInvisible)
{
    WriteCurveLabel(Parent, AllTextInvisible, nullptr);
}

// Places the label, records its rectangle in Placed for curves written later with the same list,
// then writes it; without a list it neither avoids others nor is recorded. Point labels follow
// even if the curve's label failed.
void TvbkCurve::WriteCurveLabel(TvbkPlotTarget& Parent, bool AllTextInvisible, std::vector<TRect>* Placed)
{
    TvbkCanvas& canvas = Canvas != nullptr ? *Canvas : Parent.CurrentCanvas();
    const TvbkBrush brush = canvas.Brush;
    LabelWritten = false;
    if (FCurveLabel.LabelType().Value() != ltNone && Index > 1 && CurveInPlot) {
        AnExcept = false;
        // The font has to be set before placing, since the text is measured on this canvas.
        FCurveLabel.LabelFont().SetFont(canvas);
        FCurveStyle.SetStyle(canvas, false);
        bool placed = false;
        try {
            placed = PositionLabel(Parent, canvas);
            // Only inside labels are moved away from others; an outside label stays by its tick
            // but is still recorded.
            if (placed && Placed != nullptr && FCurveLabel.LabelPos().Value() == lpInside &&
                MeetsAny(LabelRect(canvas), *Placed)) {
                FindFreeLabelPlace(Parent, canvas, *Placed);
            }
        } catch (const std::exception&) {
            AnExcept = true;
        }
        if (!AnExcept && placed) {
            WrittenLabelRect = LabelRect(canvas);
            LabelWritten = true;
            if (Placed != nullptr) {
                Placed->push_back(WrittenLabelRect);
            }
        }
        if (!AnExcept && placed) {
            const bool clear = AllTextInvisible || FCurveLabel.TextInvisible().Value() ||
                               FCurveLabel.LabelPos().Value() == lpOutside;
            if (clear) {
                canvas.Brush.Style = bsClear;
            }
            // Set again because PlaceOutside may have applied the curve's style to the canvas for
            // its tick.
            FCurveLabel.LabelFont().SetFont(canvas);
            TextOutRotated(Xpos, Ypos, DrawnAngle(), canvas, FCurveLabel.OutText());
            if (clear) {
                canvas.Brush = brush;
            }
        }
    }
    if (HasPointLabels) {
        for (const TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
            if (n->ShowLabel.Value()) {
                Parent.DrawPointLabel(canvas, *n, n->ShowPoint.Value());
            }
        }
    }
}
