/*
 * Tracks two mouse-driven shapes through press, move and release. For the band, NewRect opens it,
 * DrawTmpRect replaces it at each move and EndDrawRect closes it. For the line, DrawPoint fixes an
 * origin, DrawTmpLine moves the free end and EndDrawLine finishes. Each object remembers what it
 * last drew, because erasing means drawing exactly that again.
 */
#include "CvbkRectInfo.h"

#include <cmath>

void TvbkRectInfo::NewRect(double Xc, double Yc)
{
    ButtonDown = true;
    Org = {Xc, Yc};
    FirstRect = true;
    // A release before any move must not zoom to the band of an earlier
    // press.
    Rect = {Xc, Yc, Xc, Yc};
}

void TvbkRectInfo::Draw(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas) const
{
    AParent.DrawTmpRect(ACanvas, Rect.x1, Rect.y1, Rect.x2, Rect.y2);
}

void TvbkRectInfo::DrawTmpRect(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, double Xc, double Yc)
{
    // Before the first move nothing is on the screen, so drawing the stored band here would leave
    // a mark instead of erasing one.
    if (!FirstRect) {
        Draw(AParent, ACanvas);
    }
    FirstRect = false;
    Rect = {Org.x, Org.y, Xc, Yc};
    Draw(AParent, ACanvas);
}

bool TvbkRectInfo::EndDrawRect(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas)
{
    ButtonDown = false;
    // A band from (1, 2) to (5, 2) has height 0 and ends here.
    if (std::fabs(Rect.x1 - Rect.x2) <= 1e-11 || std::fabs(Rect.y1 - Rect.y2) <= 1e-11) {
        return false;
    }
    Draw(AParent, ACanvas);
    return true;
}

void TvbkDrawLine::DrawNewLine()
{
    DrawPointNum = 0;
}

void TvbkDrawLine::DrawPoint(double Xc, double Yc)
{
    ++DrawPointNum;
    LineOrigin = {Xc, Yc};
    MovePt = {Xc, Yc};
}

void TvbkDrawLine::Segment(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas) const
{
    const TPenMode mode = ACanvas.Pen.Mode;
    ACanvas.Pen.Mode = pmNotXor;
    AParent.MoveTo(ACanvas, LineOrigin.x, LineOrigin.y);
    AParent.LineTo(ACanvas, MovePt.x, MovePt.y);
    AParent.EndLine();
    ACanvas.Pen.Mode = mode;
}

void TvbkDrawLine::DrawTmpLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, double Xc, double Yc)
{
    if (DrawPointNum <= 0) {
        return;
    }
    // The erase must come first, since NewLine overwrites the MovePt it needs.
    DeleteOldLine(AParent, ACanvas);
    NewLine(AParent, ACanvas, Xc, Yc);
}

void TvbkDrawLine::NewLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas, double Xc, double Yc)
{
    MovePt = {Xc, Yc};
    Segment(AParent, ACanvas);
}

void TvbkDrawLine::DeleteOldLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas)
{
    Segment(AParent, ACanvas);
}

void TvbkDrawLine::EndDrawLine(TvbkPlotTarget& AParent, TvbkCanvas& ACanvas)
{
    // A line already ended has nothing on the screen: drawing its segment
    // again would bring it back.
    if (DrawPointNum > 0) {
        DeleteOldLine(AParent, ACanvas);
    }
    DrawPointNum = 0;
}
