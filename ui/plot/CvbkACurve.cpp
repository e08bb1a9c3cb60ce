/*
 * Walks a linked list of points and turns each segment into pen moves on a plot surface, cutting
 * it at the frame by means of a line equation in pixels. TakeGeometry copies the parent's axis
 * ranges and frame rectangle into members that the inside test, the mapping and the cutting all
 * read, so it has to run before them; DrawCurve and GetMinDist each call it first. GetEquation
 * supplies the line, BorderPoint and DrawChord intersect it with the frame, and DrawCurve leaves
 * the first and last crossing in members. A point that cannot be mapped raises an exception, which
 * is caught per segment so that the rest of the curve is still handled. The remaining methods
 * append live data, measure distances for the mouse and move points to and from files.
 */
#include "CvbkACurve.h"

#include "CvbkPlotSettings.h"
#include "CvbkPlotTarget.h"
#include "DvbkColumnsDlg.h"
#include "DvbkSeperatorDlg.h"
#include "UvbkPlatformFileDialogs.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "vbkMath.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Infinite values count as undefined just like NaN.
bool Defined(const TCoordinateSet& P)
{
    return std::isfinite(P.x) && std::isfinite(P.y);
}

const char* const DataFileFilter = "Data files (*.dat)|*.dat|All files (*.*)|*.*";

// A tab is not a separator and stays part of its field.
bool IsFieldSeparator(char C)
{
    return C == ' ' || C == ',' || C == ';';
}

// The number of fields of a line, separated by runs of blanks, commas and
// semicolons.
std::int32_t CountFields(const std::string& Line)
{
    // A field is counted at the step from a separator to another character, so "1; 2,,3" gives 3,
    // and leading or trailing separators add nothing. An empty line gives 0, which LoadFromDisk
    // uses to skip it.
    std::int32_t count = 0;
    bool inField = false;
    for (char c : Line) {
        const bool sep = IsFieldSeparator(c);
        if (!sep && !inField) {
            ++count;
        }
        inField = !sep;
    }
    return count;
}

// Fields XCol and YCol (from 1) of a line; false when either is missing.
bool TakeFields(const std::string& Line, std::int32_t XCol, std::int32_t YCol, std::string& XText,
                std::string& YText)
{
    const std::int32_t last = std::max(XCol, YCol);
    std::int32_t field = 0;
    bool gotX = false;
    bool gotY = false;
    std::size_t i = 0;
    // Scanning ends at the larger of the two columns; the rest of the line is not looked at.
    while (i < Line.size() && field < last) {
        while (i < Line.size() && IsFieldSeparator(Line[i])) {
            ++i;
        }
        // Only separators were left. Without this break an empty field would be counted after
        // them.
        if (i == Line.size()) {
            break;
        }
        const std::size_t start = i;
        while (i < Line.size() && !IsFieldSeparator(Line[i])) {
            ++i;
        }
        ++field;
        if (field == XCol) {
            XText = Line.substr(start, i - start);
            gotX = true;
        }
        // A separate test rather than an else, so that the same column can serve as both X and Y.
        if (field == YCol) {
            YText = Line.substr(start, i - start);
            gotY = true;
        }
    }
    return gotX && gotY;
}

// Value on an axis's own scale: its logarithm on a logarithmic axis.
double AxisValue(TAxisType Kind, double V)
{
    return Kind == atLog ? vbkMath::Log10(V) : V;
}

// The inverse of AxisValue; GetMinDist uses it to bring clipped ends back to data values.
double FromAxisValue(TAxisType Kind, double V)
{
    return Kind == atLog ? vbkMath::Power10(V) : V;
}

// Cuts the segment P..Q (axis scale) to the rectangle; false when it does
// not meet it.
bool ClipSegment(double& Px, double& Py, double& Qx, double& Qy, double X0, double X1, double Y0, double Y1)
{
    // The segment is P + t (Q - P) with t from 0 to 1. Each of the four edges either raises the
    // entry t0 or lowers the exit t1. For Px = -5, Qx = 15 and the range 0 to 10, dx is 20, the
    // left edge gives t0 = -5 / -20 = 0.25 and the right edge t1 = 15 / 20 = 0.75, so x runs from
    // 0 to 10.
    constexpr double Tol = 1e-10;
    double t0 = 0;
    double t1 = 1;
    const double dx = Qx - Px;
    const double dy = Qy - Py;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {Px - X0, X1 - Px, Py - Y0, Y1 - Py};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this edge: there is no crossing to divide for, and it is
        // rejected only when it lies beyond the edge.
        if (std::fabs(p[k]) < Tol) {
            if (q[k] < -Tol) {
                return false;
            }
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        // The entry lies after the exit, so the segment misses the rectangle. The tolerance keeps
        // a segment that just touches a corner.
        if (t0 > t1 + Tol) {
            return false;
        }
    }
    // The start is kept because Px and Py are overwritten before Qx and Qy are worked out from it.
    const double ox = Px;
    const double oy = Py;
    Px = ox + t0 * dx;
    Py = oy + t0 * dy;
    Qx = ox + t1 * dx;
    Qy = oy + t1 * dy;
    return true;
}

double PixelDistance(std::int32_t X, std::int32_t Y, double Ax, double Ay)
{
    return std::hypot(X - Ax, Y - Ay);
}

}  // namespace

TvbkACurve::TvbkACurve(TvbkPlotTarget* AParent)
{
    // Without a parent the ranges and the rectangle stay zero until DrawCurve or GetMinDist
    // fetches them.
    if (AParent != nullptr) {
        TakeGeometry(*AParent);
    }
}

void TvbkACurve::Assign(const TvbkACurve& Source)
{
    // The geometry and crossing members of this class are not copied here; they belong to a
    // drawing and are set again by the next one.
    TCurveBase::Assign(Source);
    CanDelete = Source.CanDelete;
    FCurveStyle.Assign(Source.FCurveStyle);
}

void TvbkACurve::TakeGeometry(TvbkPlotTarget& Parent)
{
    XMax = Parent.XMax();
    XMin = Parent.XMin();
    YMax = Parent.YMax();
    YMin = Parent.YMin();
    // Margins become pixel positions: left and top count from 0, right and bottom back from the
    // size of the drawing area. A width of 800 with a right margin of 50 gives XRight = 750.
    const TDrawArea area = Parent.DrawArea();
    XLeft = Parent.XLeft().MarginPix();
    XRight = area.DrawAreaHorz - Parent.XRight().MarginPix();
    YTop = Parent.YTop().MarginPix();
    YBottom = area.DrawAreaVert - Parent.YBottom().MarginPix();
}

bool TvbkACurve::Inside(const TCoordinateSet& P) const
{
    // Points on the border count as inside. Comparisons with NaN are false, so an undefined point
    // comes out as outside, and DrawCurve breaks the line there without a test of its own.
    return XMin <= P.x && P.x <= XMax && YMin <= P.y && P.y <= YMax;
}

std::int32_t TvbkACurve::GetX(const TCrossPoint& CrossPoint, double Yc)
{
    // A horizontal line has no single x for a given y, and this also avoids the division by a
    // vanishing slope.
    if (std::fabs(CrossPoint.a) < 1e-100) {
        return 0;
    }
    // Solves y = a x + b for x: a = -2, b = 500 and Yc = 100 give x = 200.
    return RoundHalfEven((Yc - CrossPoint.b) / CrossPoint.a);
}

std::int32_t TvbkACurve::GetY(const TCrossPoint& CrossPoint, double Xc)
{
    return RoundHalfEven(CrossPoint.a * Xc + CrossPoint.b);
}

void TvbkACurve::ToVirtual(TvbkPlotTarget& Parent, const TCoordinateSet& P, double& X, double& Y) const
{
    const TAxisType xk = Parent.XAxisType();
    const TAxisType yk = Parent.YAxisType();
    const std::int32_t w = XRight - XLeft;
    const std::int32_t h = YBottom - YTop;
    // One factor serves both directions, so a slope in virtual space equals the slope in pixels,
    // while the longer side is stretched to just under 2^30 to keep the rounding of pixels out of
    // it. A frame of 600 x 300 gives s = 1789569, hence W = 1073741400 and H = 536870700.
    const double s = Trunc(Divide(1073741823.0, std::max(w, h)));
    const double W = w * s;
    const double H = h * s;
    const double x0 = AxisValue(xk, XMin);
    const double y0 = AxisValue(yk, YMin);
    X = (AxisValue(xk, P.x) - x0) * Divide(W, AxisValue(xk, XMax) - x0);
    // Subtracting from H turns the axis over: YMin lands at H and YMax at 0, as on the screen.
    Y = H - (AxisValue(yk, P.y) - y0) * Divide(H, AxisValue(yk, YMax) - y0);
}

void TvbkACurve::GetEquation(TvbkPlotTarget& Parent, const TCoordinateSet& AData1, const TCoordinateSet& AData2,
                             TCrossPoint& CrossPoint) const
{
    // The slope comes from the unrounded virtual points, while the offset is fitted to the pixel
    // of AData1. The line therefore passes through that pixel, and the order of the two points
    // matters.
    try {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ToVirtual(Parent, AData1, x1, y1);
        ToVirtual(Parent, AData2, x2, y2);
        std::int32_t Xs = 0;
        std::int32_t Ys = 0;
        Parent.CoordinateToScreen(AData1.x, AData1.y, Xs, Ys);
        if (std::fabs(x2 - x1) > 1e-100) {
            CrossPoint.a = (y2 - y1) / (x2 - x1);
            CrossPoint.b = Ys - CrossPoint.a * Xs;
            CrossPoint.EqType = EqIncli;
            // A vanishing slope is classed as horizontal, so that later code does not divide by it
            // in GetX; b then holds the pixel y alone.
            if (std::fabs(CrossPoint.a) < 1e-100) {
                CrossPoint.b = Ys;
                CrossPoint.EqType = EqHorz;
            }
        } else {
            CrossPoint.b = Xs;
            CrossPoint.EqType = EqVert;
        }
    } catch (const std::exception&) {
        // A point that cannot be mapped: vertical through the first point
        // at the Y axis minimum.
        std::int32_t Xs = 0;
        std::int32_t Ys = 0;
        // This call stands outside the try block, so a failure here goes on to the caller.
        Parent.CoordinateToScreen(AData1.x, YMin, Xs, Ys);
        CrossPoint.b = Xs;
        CrossPoint.EqType = EqVert;
    }
}

void TvbkACurve::BorderPoint(TvbkPlotTarget& Parent, const TCoordinateSet& P, const TCoordinateSet& Q,
                             TCrossPoint& CrossPoint) const
{
    // DrawCurve catches this exception and falls back to PointRecord, which keeps the pixel of the
    // point itself instead of a crossing.
    if (!Defined(P) || !Defined(Q)) {
        // A segment to a point that is no number is not drawn.
        throw std::domain_error("undefined point");
    }
    // The equation from the inner end, whose pixel always exists.
    GetEquation(Parent, Q, P, CrossPoint);
    // The side is chosen by the direction from Q to P. P need not be outside: for the first or
    // last point of a curve the line is simply extended beyond it to the frame.
    TCrossPoint& c = CrossPoint;
    switch (c.EqType) {
        case EqHorz:
            c.Yep = RoundHalfEven(c.b);
            if (P.x < Q.x) {
                c.Border = BLeft;
                c.Xep = XLeft;
            } else {
                c.Border = BRight;
                c.Xep = XRight;
            }
            break;
        case EqVert:
            c.Xep = RoundHalfEven(c.b);
            // This compares data values, where larger means higher, so P above Q leads to the top
            // although pixel y grows downwards.
            if (P.y > Q.y) {
                c.Border = BTop;
                c.Yep = YTop;
            } else {
                c.Border = BBottom;
                c.Yep = YBottom;
            }
            break;
        case EqIncli:
            if (P.x < Q.x) {
                const std::int32_t f = GetY(c, XLeft);
                // Pixel y grows downwards, so a < 0 is a curve that rises to the right; followed
                // to the left it sinks and can miss the left edge only below the bottom. With
                // XLeft = 100, YBottom = 400 and a = -1, b = 450 gives f = 350 and the left
                // border, while b = 550 gives f = 450, hence the bottom border at x = 150.
                if (c.a < 0 ? f < YBottom : f > YTop) {
                    c.Border = BLeft;
                    c.Xep = XLeft;
                    c.Yep = f;
                } else {
                    c.Border = c.a < 0 ? BBottom : BTop;
                    c.Yep = c.a < 0 ? YBottom : YTop;
                    c.Xep = GetX(c, c.Yep);
                }
            } else {
                const std::int32_t f = GetY(c, XRight);
                // The mirror case: followed to the right, a rising line can miss the right edge
                // only above the top, a falling one only below the bottom.
                if (c.a < 0 ? f > YTop : f < YBottom) {
                    c.Border = BRight;
                    c.Xep = XRight;
                    c.Yep = f;
                } else {
                    c.Border = c.a < 0 ? BTop : BBottom;
                    c.Yep = c.a < 0 ? YTop : YBottom;
                    c.Xep = GetX(c, c.Yep);
                }
            }
            break;
    }
}

void TvbkACurve::DrawMark(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const TCoordinateSet& P, bool Symbol)
{
    if (Symbol) {
        Parent.DrawSymbol(ACanvas, P.x, P.y, Color(), FCurveStyle.PointsSize().ValuePix(Parent.ConvFactor()[0]),
                          FCurveStyle.Symbol());
    } else {
        Parent.PutPixel(ACanvas, P.x, P.y, Color());
    }
}

bool TvbkACurve::DrawChord(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const TCoordinateSet& P1,
                           const TCoordinateSet& P2)
{
    if (!Defined(P1) || !Defined(P2)) {
        return false;
    }
    TCrossPoint e;
    GetEquation(Parent, P1, P2, e);
    // The ends are ordered by x so that the tests below need not care in which direction the curve
    // runs.
    const TCoordinateSet& L = P1.x <= P2.x ? P1 : P2;
    const TCoordinateSet& R = P1.x <= P2.x ? P2 : P1;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    switch (e.EqType) {
        case EqIncli: {
            const bool rising = e.a < 0;
            bool quick = false;
            // A cheap test on data values before any intersection: the left end must lie before
            // the area and the right end beyond it, in the sense of the slope. With both ranges 0
            // to 10, a rise from (-1, -1) to (11, 11) passes, while one from (-5, 5) to (-1, 20)
            // stays left of the area and is dropped.
            if (rising) {
                quick = ((L.x < XMin && L.y < YMax) || (L.x < XMax && L.y < YMin)) &&
                        ((R.x > XMin && R.y > YMax) || (R.x > XMax && R.y > YMin));
            } else {
                quick = ((L.x < XMin && L.y > YMin) || (L.x < XMax && L.y > YMax)) &&
                        ((R.x > XMin && R.y < YMin) || (R.x > XMax && R.y < YMax));
            }
            if (!quick) {
                return false;
            }
            // The entry is on the left edge if the line meets it within the frame height,
            // otherwise on the bottom for a rising line or the top for a falling one.
            const std::int32_t fl = GetY(e, XLeft);
            if (YTop <= fl && fl <= YBottom) {
                x1 = XLeft;
                y1 = fl;
            } else {
                y1 = rising ? YBottom : YTop;
                x1 = GetX(e, y1);
                // The line passes a corner without touching the frame. The other end needs no such
                // check, because a line that has entered must also leave.
                if (x1 < XLeft || x1 > XRight) {
                    return false;
                }
            }
            const std::int32_t fr = GetY(e, XRight);
            if (YTop <= fr && fr <= YBottom) {
                x2 = XRight;
                y2 = fr;
            } else {
                y2 = rising ? YTop : YBottom;
                x2 = GetX(e, y2);
            }
            break;
        }
        case EqVert:
            // Crosses only when one end lies below the area and the other above.
            if (!(std::min(P1.y, P2.y) < YMin && std::max(P1.y, P2.y) > YMax)) {
                return false;
            }
            // The comparison is strict, so a line lying exactly on the frame's edge is not drawn;
            // the horizontal case below does the same.
            if (!(XLeft < e.b && e.b < XRight)) {
                return false;
            }
            x1 = x2 = RoundHalfEven(e.b);
            y1 = YBottom;
            y2 = YTop;
            break;
        case EqHorz:
            if (!(L.x < XMin && R.x > XMax)) {
                return false;
            }
            if (!(YTop < e.b && e.b < YBottom)) {
                return false;
            }
            y1 = y2 = RoundHalfEven(e.b);
            x1 = XLeft;
            x2 = XRight;
            break;
    }
    Parent.MoveToInt(ACanvas, x1, y1);
    Parent.LineToInt(ACanvas, x2, y2);
    return true;
}

namespace {

// A crossing record without a border: the pixel of the point itself.
void PointRecord(TvbkPlotTarget& Parent, const TCoordinateSet& P, TCrossPoint& Rec)
{
    // BNone tells DrawCurve that there is no border pixel to convert back into data values. A
    // failed mapping is swallowed so that the drawing goes on.
    Rec.Border = BNone;
    try {
        Parent.CoordinateToScreen(P.x, P.y, Rec.Xep, Rec.Yep);
    } catch (const std::exception&) {
    }
}

}  // namespace

void TvbkACurve::DrawCurve(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    Canvas = &ACanvas;
    TakeGeometry(Parent);
    HasPointLabels = false;
    FirstCrossPoint = TCrossPoint{};
    LastCrossPoint = TCrossPoint{};
    // Two points are the minimum for everything below: the first node's Next and the last node's
    // Prev are used without a null test.
    if (Index < 2) {
        CurveInPlot = false;
        return;
    }
    const bool line = LineDraw();
    const bool points = PointsDraw();
    const std::int32_t frequency = FCurveStyle.PointsFrequency().IntValue();
    // The state of the walk: started means that some inside point has been met, prevInside that
    // the previous point was inside, and exited that the curve has left the area at least once.
    // chordIndex keeps the start of the first chord drawn, 0 for none.
    bool started = false;
    bool prevInside = false;
    bool exited = false;
    std::int32_t chordIndex = 0;
    // c counts towards the next symbol and j is the index of the node from 1. Entry draws a mark
    // and sets c to 1, so with a frequency of 3 the inside points 1, 3, 6 and 9 get symbols, and
    // with 1 every one does.
    std::int32_t c = 0;
    std::int32_t j = 0;
    for (TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
        ++j;
        ++c;
        const TCoordinateSet p = n->CoordinateSet;
        if (Inside(p)) {
            if (n->ShowLabel.Value()) {
                HasPointLabels = true;
            }
            if (!prevInside) {
                // Entry, or re-entry after an excursion: the counted symbols
                // start again from here.
                TCrossPoint scratch;
                // Only the first entry is kept for the caller. Later entries need their border
                // pixel just for the line, so they go to a scratch record.
                TCrossPoint& rec = started ? scratch : FirstCrossPoint;
                if (j == 1) {
                    if (line) {
                        Parent.MoveTo(ACanvas, p.x, p.y);
                    }
                    try {
                        // There is no earlier segment, so the first segment is extended backwards
                        // to find the border; nothing is drawn along that extension.
                        BorderPoint(Parent, p, n->Next->CoordinateSet, rec);
                    } catch (const std::exception&) {
                        PointRecord(Parent, p, rec);
                    }
                } else {
                    bool fromBorder = false;
                    try {
                        BorderPoint(Parent, n->Prev->CoordinateSet, p, rec);
                        fromBorder = true;
                    } catch (const std::exception&) {
                        PointRecord(Parent, p, rec);
                    }
                    if (line) {
                        // The line starts at the frame when the crossing is known. After an
                        // undefined predecessor it starts at the point itself, which leaves the
                        // gap.
                        if (fromBorder) {
                            Parent.MoveToInt(ACanvas, rec.Xep, rec.Yep);
                            Parent.LineTo(ACanvas, p.x, p.y);
                        } else {
                            Parent.MoveTo(ACanvas, p.x, p.y);
                        }
                    }
                }
                // With neither line nor symbols chosen, the point still appears as a single pixel.
                if (points || !line) {
                    DrawMark(Parent, ACanvas, p, points);
                }
                // Set after BorderPoint or PointRecord, which fill in the pixel and the border but
                // leave the data point to the caller.
                rec.X = p.x;
                rec.Y = p.y;
                rec.InsideIndex = j;
                started = true;
                c = 1;
            } else {
                if (line) {
                    Parent.LineTo(ACanvas, p.x, p.y);
                }
                if (points && c == frequency) {
                    DrawMark(Parent, ACanvas, p, true);
                } else if (!line) {
                    DrawMark(Parent, ACanvas, p, false);
                }
            }
            prevInside = true;
            if (c == frequency) {
                c = 0;
            }
            continue;
        }
        // The empty value stands in for the first node only; prevInside is then false, so it is
        // not used.
        const TCoordinateSet q = n->Prev != nullptr ? n->Prev->CoordinateSet : TCoordinateSet{};
        if (prevInside) {
            // Exit: the line ends on the frame.
            try {
                // Each exit overwrites the record, so after the walk it holds the last one.
                BorderPoint(Parent, p, q, LastCrossPoint);
                if (line) {
                    Parent.LineToInt(ACanvas, LastCrossPoint.Xep, LastCrossPoint.Yep);
                }
                LastCrossPoint.X = q.x;
                LastCrossPoint.Y = q.y;
                // The curve leaves from the very point at which it first entered, so both records
                // would name the same data point. The exit takes the data values of its border
                // pixel instead, which keeps the two positions apart.
                if (j - 1 == FirstCrossPoint.InsideIndex) {
                    Parent.ScreenToCoordinate(LastCrossPoint.Xep, LastCrossPoint.Yep, LastCrossPoint.X,
                                              LastCrossPoint.Y);
                }
            } catch (const std::exception&) {
                PointRecord(Parent, q, LastCrossPoint);
                LastCrossPoint.X = q.x;
                LastCrossPoint.Y = q.y;
            }
            LastCrossPoint.InsideIndex = j - 1;
            exited = true;
        }
        // A segment from here to an outside point may still cross the area.
        if (n->Next != nullptr && !Inside(n->Next->CoordinateSet)) {
            try {
                // Only the first chord is remembered; it supplies the crossing records when no
                // point lies inside. A chord that fails is passed over.
                if (DrawChord(Parent, ACanvas, p, n->Next->CoordinateSet) && chordIndex == 0) {
                    chordIndex = j;
                }
            } catch (const std::exception&) {
            }
        }
        prevInside = false;
    }

    CurveInPlot = true;
    NoPointsInPlot = false;
    // The curve ends inside, or it never left because it never entered. In the remaining case the
    // last exit has already filled LastCrossPoint.
    if (!exited || Inside(Rear->CoordinateSet)) {
        if (started) {
            const TCoordinateSet pn = Rear->CoordinateSet;
            try {
                // The last segment is extended beyond the last point to the frame, as was done for
                // the first point, and again without drawing the extension.
                BorderPoint(Parent, pn, Rear->Prev->CoordinateSet, LastCrossPoint);
            } catch (const std::exception&) {
                PointRecord(Parent, pn, LastCrossPoint);
            }
            LastCrossPoint.X = pn.x;
            LastCrossPoint.Y = pn.y;
            LastCrossPoint.InsideIndex = Index;
            // The last point gets its mark whatever the symbol count has reached.
            DrawMark(Parent, ACanvas, pn, points);
            // The only point of entry is also the last point, so here FirstCrossPoint moves to its
            // border position to keep the two records apart.
            if (Index == FirstCrossPoint.InsideIndex && FirstCrossPoint.Border != BNone) {
                try {
                    Parent.ScreenToCoordinate(FirstCrossPoint.Xep, FirstCrossPoint.Yep, FirstCrossPoint.X,
                                              FirstCrossPoint.Y);
                } catch (const std::exception&) {
                }
            }
        } else {
            NoPointsInPlot = true;
            if (chordIndex == 0) {
                CurveInPlot = false;
            } else {
                // No point lies inside, so the visible part is the chord from point chordIndex to
                // the next. Calling BorderPoint with the ends swapped yields the border on either
                // side, and the data values are read back from those pixels.
                const TvbkCoordinate* k = Locate(chordIndex);
                try {
                    BorderPoint(Parent, k->CoordinateSet, k->Next->CoordinateSet, FirstCrossPoint);
                    BorderPoint(Parent, k->Next->CoordinateSet, k->CoordinateSet, LastCrossPoint);
                    Parent.ScreenToCoordinate(FirstCrossPoint.Xep, FirstCrossPoint.Yep, FirstCrossPoint.X,
                                              FirstCrossPoint.Y);
                    Parent.ScreenToCoordinate(LastCrossPoint.Xep, LastCrossPoint.Yep, LastCrossPoint.X,
                                              LastCrossPoint.Y);
                } catch (const std::exception&) {
                }
                FirstCrossPoint.InsideIndex = chordIndex;
                LastCrossPoint.InsideIndex = chordIndex + 1;
            }
        }
    }
    if (line) {
        Parent.EndLine();
    }
}

void TvbkACurve::StepDraw(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas)
{
    // One appended node N with a predecessor: a line to it, or a rescale
    // (which redraws everything) when it lies beyond the Y range.
    auto step = [&](const TvbkCoordinate* N) {
        const TCoordinateSet& p = N->CoordinateSet;
        if (p.y > Parent.YMax() || p.y < Parent.YMin()) {
            Parent.AutoYMaxMin();
            Parent.AutoUpdate();
            return false;
        }
        // The pen is set at the predecessor each time, so the step does not depend on where
        // earlier drawing left it.
        Parent.MoveTo(ACanvas, N->Prev->CoordinateSet.x, N->Prev->CoordinateSet.y);
        Parent.LineTo(ACanvas, p.x, p.y);
        return true;
    };
    // A pending older point is drawn before the newest one, and the flag is cleared first so that
    // it is handled once. If that step rescaled the plot, everything has been redrawn and the
    // newest segment is not drawn again.
    if (FOldAdded) {
        FOldAdded = false;
        if (Rear != nullptr && Rear->Prev != nullptr && Rear->Prev->Prev != nullptr && !step(Rear->Prev)) {
            return;
        }
    }
    if (Rear != nullptr && Rear->Prev != nullptr) {
        step(Rear);
    }
}

bool TvbkACurve::GetXMaxMin(TvbkPlotTarget& Parent, double& XkMax, double& XkMin)
{
    return GetMaxMin(Parent, XkMax, XkMin, 'x');
}

bool TvbkACurve::GetYMaxMin(TvbkPlotTarget& Parent, double& YkMax, double& YkMin)
{
    return GetMaxMin(Parent, YkMax, YkMin, 'y');
}

bool TvbkACurve::GetMaxMin(TvbkPlotTarget&, double& kMax, double& kMin, char AType)
{
    if (Index < 2) {
        kMax = 10;
        kMin = 0;
        return false;
    }
    // Starting from the opposite extremes lets the first ordinary number replace both.
    kMax = -1.7e308;
    kMin = 1.7e308;
    for (const TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
        const double v = AType == 'x' ? n->CoordinateSet.x : n->CoordinateSet.y;
        if (std::isnan(v)) {
            continue;
        }
        kMax = std::max(kMax, v);
        kMin = std::min(kMin, v);
    }
    return true;
}

double TvbkACurve::GetMinDist(TvbkPlotTarget& Parent, std::int32_t X, std::int32_t Y, std::int32_t& AIndex)
{
    // AIndex is left as it was in this case.
    if (Index < 2) {
        return 2147483647.0;
    }
    TakeGeometry(Parent);
    const TAxisType xk = Parent.XAxisType();
    const TAxisType yk = Parent.YAxisType();
    // Gives the pixel distance to one segment. The value 10000 stands for a segment that is
    // undefined, misses the area or cannot be mapped, so that it loses to one close to the mouse.
    auto segment = [&](TCoordinateSet P, TCoordinateSet Q) -> double {
        if (!Defined(P) || !Defined(Q)) {
            return 10000;
        }
        try {
            if (!(Inside(P) && Inside(Q))) {
                // Clipping is done on the axis scale, because a segment is straight there and not
                // in data values: halfway from 1 to 100 on a logarithmic axis is 10, not 50.5.
                double px = AxisValue(xk, P.x), py = AxisValue(yk, P.y);
                double qx = AxisValue(xk, Q.x), qy = AxisValue(yk, Q.y);
                if (!ClipSegment(px, py, qx, qy, AxisValue(xk, XMin), AxisValue(xk, XMax), AxisValue(yk, YMin),
                                 AxisValue(yk, YMax))) {
                    return 10000;
                }
                P = {FromAxisValue(xk, px), FromAxisValue(yk, py)};
                Q = {FromAxisValue(xk, qx), FromAxisValue(yk, qy)};
            }
            std::int32_t ax = 0, ay = 0, bx = 0, by = 0;
            Parent.CoordinateToScreen(P.x, P.y, ax, ay);
            Parent.CoordinateToScreen(Q.x, Q.y, bx, by);
            TCrossPoint e;
            GetEquation(Parent, P, Q, e);
            switch (e.EqType) {
                case EqIncli: {
                    // The foot of the perpendicular from the mouse to the line. For a = 1, b = 0
                    // and the mouse at (10, 0), xf is 5, the foot is (5, 5) and the distance about
                    // 7.07.
                    const double xf = (X + e.a * Y - e.a * e.b) / (e.a * e.a + 1);
                    if (std::min(ax, bx) <= xf && xf <= std::max(ax, bx)) {
                        return PixelDistance(X, Y, xf, e.a * xf + e.b);
                    }
                    break;
                }
                case EqVert:
                    if (std::min(ay, by) < Y && Y < std::max(ay, by)) {
                        return std::fabs(X - e.b);
                    }
                    break;
                case EqHorz:
                    if (std::min(ax, bx) < X && X < std::max(ax, bx)) {
                        return std::fabs(Y - e.b);
                    }
                    break;
            }
            // The foot lies beyond the segment, so the nearer of its two ends counts.
            return std::min(PixelDistance(X, Y, ax, ay), PixelDistance(X, Y, bx, by));
        } catch (const std::exception&) {
            return 10000;
        }
    };
    double best = 0;
    std::int32_t k = 1;
    for (const TvbkCoordinate* n = Front->Next; n != nullptr; n = n->Next) {
        ++k;
        const double d = segment(n->Prev->CoordinateSet, n->CoordinateSet);
        // The first segment reports 1 and the later ones the index of their end point, so a curve
        // of 4 points can give 1, 3 or 4 but not 2. On a tie the earlier segment stays.
        if (k == 2) {
            best = d;
            AIndex = 1;
        } else if (d < best) {
            best = d;
            AIndex = k;
        }
    }
    return best;
}

std::int32_t TvbkACurve::PointAtX(double X) const
{
    if (Index < 2) {
        return 1;
    }
    std::int32_t k = 1;
    double d = std::fabs(X - Front->CoordinateSet.x);
    for (const TvbkCoordinate* n = Front->Next; n != nullptr; n = n->Next) {
        const double dn = std::fabs(X - n->CoordinateSet.x);
        // The walk stops at the first point that is not nearer, which finds the nearest one when
        // the x values are in order. For x = 1, 2, 4, 8 and X = 5 the distances are 4, 3, 1, 3,
        // and the result is 3.
        if (!(dn < d)) {
            break;
        }
        d = dn;
        ++k;
    }
    return k;
}

void TvbkACurve::IndicateSelected(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, std::int32_t, bool AValue)
{
    if (!AValue) {
        DrawCurve(Parent, ACanvas);
        return;
    }
    // The drawing code takes its colour from the curve style, so the style is changed for the time
    // of the drawing. The old colour is put back on an exception too, or the curve would keep the
    // selection colour.
    const TColor keep = Color();
    SetColor(Parent.CurveSelectColor());
    try {
        DrawCurve(Parent, ACanvas);
    } catch (...) {
        SetColor(keep);
        throw;
    }
    SetColor(keep);
}

bool TvbkACurve::LoadFromDisk(TvbkOpenDialog& OpenDlg, TvbkColumnsDlg& ColumnDlg)
{
    OpenDlg.Filter = DataFileFilter;
    if (!OpenDlg.Execute()) {
        return true;
    }
    try {
        // A folder, device or pipe, or a file above the bound, is refused
        // (vbkOpenInputFile); the lines come from the bytes read.
        std::istringstream in(vbkReadInputFile(OpenDlg.FileName, TvbkInputFormat::TextTable));
        const char sep = vbkUserFormatSettings().DecimalSeparator;
        bool haveColumns = false;
        std::int32_t xCol = 1;
        std::int32_t yCol = 1;
        std::string line;
        while (std::getline(in, line)) {
            // Lines ending in CR LF keep the CR after getline. It is not a separator and would
            // stick to the last field.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // The columns are asked for once, at the first line that has any fields, and then hold
            // for the whole file.
            if (!haveColumns) {
                const std::int32_t count = CountFields(line);
                if (count == 0) {
                    continue;
                }
                ColumnDlg.SetColumns(count);
                ColumnDlg.ShowModal();
                ColumnDlg.GetColumns(xCol, yCol);
                haveColumns = true;
            }
            std::string xText;
            std::string yText;
            // A line too short for the chosen columns is passed over, whereas a field that is no
            // number ends the reading with false.
            if (!TakeFields(line, xCol, yCol, xText, yText)) {
                continue;
            }
            double x = 0;
            double y = 0;
            if (!vbkTextToFloat(xText, sep, x) || !vbkTextToFloat(yText, sep, y)) {
                return false;
            }
            // Points go straight into the list, which is not cleared beforehand; that is why those
            // read before a bad line remain.
            AddXY(x, y);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TvbkACurve::SaveToDisk(TvbkSeperatorDlg& SaveDlg)
{
    SaveDlg.SetFilter(DataFileFilter);
    SaveDlg.FOverwritePrompt = true;
    // Space is one of the separators at which LoadFromDisk splits a line.
    SaveDlg.CheckSeperator(TSeperators::Space);
    if (SaveDlg.ShowModal() != QDialog::Accepted) {
        return true;
    }
    try {
        vbkWriteFileReplacing(SaveDlg.FileName(), [&](std::ostream& F) {
            for (const TvbkCoordinate* n = Front; n != nullptr; n = n->Next) {
                SaveDlg.WriteToFile(F, n->CoordinateSet.x, false);
                SaveDlg.WriteToFile(F, n->CoordinateSet.y, true);
                SaveDlg.EndLine(F);
            }
        });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TvbkACurve::SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const
{
    TCurveBase::SaveToIni(Section, AIni);
    // LoadFromIni reads the style under the same "CS" key, so the two have to change together.
    FCurveStyle.SaveToIni(Section, "CS", AIni);
}

void TvbkACurve::LoadFromIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    TCurveBase::LoadFromIni(Section, AIni);
    FCurveStyle.LoadFromIni(Section, "CS", AIni);
}

void TvbkACurve::SaveToFile(std::ostream& F) const
{
    // LoadFromFile reads the base record and then the style, so the order of these two calls must
    // stay the same in both methods.
    TCurveBase::SaveToFile(F);
    FCurveStyle.SaveToFile(F);
}

void TvbkACurve::LoadFromFile(std::istream& F)
{
    TCurveBase::LoadFromFile(F);
    FCurveStyle.LoadFromFile(F);
}
