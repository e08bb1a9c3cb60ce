// The rubber band of the zoom mode and the rubber line of the draw-curve and
// measure modes. Both draw through the drawing target in an inverting pen,
// so whatever they draw twice is gone again: each move erases the previous
// band or segment and draws the new one. All coordinates are data
// coordinates; the target turns them into pixels.
#pragma once

#include "CvbkPlotTarget.h"

// A rectangle of two corners in data coordinates.
struct TDoubRect {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const TDoubRect&) const = default;
};

class TvbkRectInfo {
public:
    // The press point.
    TCoordinateSet Org;
    // The band as last drawn.
    TDoubRect Rect;
    // No band drawn yet since the press.
    bool FirstRect = false;
    bool ButtonDown = false;

    // At the press: the band starts there (a band of no size).
    void NewRect(double Xc, double Yc);
    // At a move: the previous band is erased and the one from the press
    // point to (Xc, Yc) drawn.
    void DrawTmpRect(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, double Xc, double Yc);
    // At the release: false for a band without width or height (left as
    // drawn); otherwise the band is erased and the caller zooms to Rect.
    bool EndDrawRect(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas);

private:
    void Draw(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas) const;
};

// A data point of the rubber line.
struct TLineCoord {
    double x = 0;
    double y = 0;
};

class TvbkDrawLine {
public:
    // Points placed in the current line.
    std::int32_t DrawPointNum = 0;
    // The last placed point and the mouse point the segment runs to.
    TLineCoord LineOrigin;
    TLineCoord MovePt;

    // A new line: no point placed.
    void DrawNewLine();
    // A placed point: the segment now starts there.
    void DrawPoint(double Xc, double Yc);
    // At a move, once a point is placed: the old segment is erased and the
    // one to (Xc, Yc) drawn.
    void DrawTmpLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, double Xc, double Yc);
    // Draws the segment from the origin to (Xc, Yc).
    void NewLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, double Xc, double Yc);
    // Draws the current segment again, which erases it.
    void DeleteOldLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas);
    // Erases the segment (when a point was placed) and ends the line.
    void EndDrawLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas);

private:
    void Segment(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas) const;
};
