// How the plot surface reacts to the mouse and to the keys: the five mouse
// modes, modifier clicks, the text drag, the zoom rectangle, automatic axis
// ranges by click and the key commands. The surface handles each event
// first and then hands it to its host control, when it has one.
#include "CvbkPlotSurface.h"

#include "CvbkMessageService.h"
#include "CvbkPlotDialogFactory.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformPointer.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "vbkGrphUtil.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <exception>

namespace {

const char* const OutsidePlotText = "You can\u00B4t draw point outside plot!";

// Formats with the decimal separator of the user, so the result can contain a comma.
QString GeneralNumber(double V)
{
    return QString::fromStdString(vbkFormatGeneral(V, vbkUserFormatSettings().DecimalSeparator));
}

}  // namespace

// Gives the pointer service set in FPointer, or that of the platform when none is set. The arrow
// keys move the pointer through it.
TvbkPointerService& TvbkPlotSurface::Pointer()
{
    return FPointer != nullptr ? *FPointer : vbkPlatformPointer();
}

// --- The five modes ---------------------------------------------------------

void TvbkPlotSurface::SetSelectCurveMode(bool V)
{
    // Before the first paint the mode cannot be changed in either direction, and a selection is
    // left as it is.
    if (!FirstDrawn) {
        return;
    }
    FSelectCurveMode = V;
    // Switching a mode on switches the others off. The off branches of the switches call no
    // further mode switch, so these calls cannot run in a circle.
    if (V) {
        SetDrawCurveMode(false);
        SetMeasure(false);
        SetDrawTextMode(false);
        SetSelectTextMode(false);
    } else {
        // Forgets the curve without removing its mark. Callers that want the mark gone call
        // UnmarkCurve before switching off.
        SelectedCurve = nullptr;
    }
}

void TvbkPlotSurface::SetDrawCurveMode(bool V)
{
    if (!FirstDrawn) {
        return;
    }
    FDrawCurveMode = V;
    if (V) {
        UserDrawLine.DrawNewLine();
        SetSelectCurveMode(false);
        OldCursorMaxMin = CursorMaxMin();
        SetCursorMaxMin(false);
        SetSelectTextMode(false);
        SetDrawTextMode(false);
        // Measuring ends too, so that one mode at most is on.
        SetMeasure(false);
        // While FirstPoint is true there is no earlier point to align with, so Shift and Ctrl have
        // no effect on the next click.
        FirstPoint = true;
        return;
    }
    // Switching off is what stores a drawn curve: the handler gets it when one is set, otherwise
    // it is inserted into the plot. With no points drawn there is nothing to store.
    if (UserCurve && UserCurve->GetNumber() > 0) {
        if (OnAddDrawnCurve) {
            OnAddDrawnCurve(this, UserCurve.get());
        } else {
            InsertCurve(*UserCurve);
        }
        // The other mode switches call this one with false again and again; emptying the curve
        // keeps it from being stored twice. A handler that wants the points later must copy them,
        // because they are gone after it returns.
        UserCurve->Clear();
        // The stored curve is painted and the marks of its drawing go.
        Invalidate();
    }
    SetCursorMaxMin(OldCursorMaxMin);
}

void TvbkPlotSurface::SetMeasure(bool V)
{
    if (!FirstDrawn) {
        return;
    }
    FMeasure = V;
    // Reset in both directions, so a measurement left after its first point is discarded and the
    // next one starts anew.
    MeasCount = 0;
    if (V) {
        UserDrawLine.DrawNewLine();
        SetSelectCurveMode(false);
        OldCursorMaxMin = CursorMaxMin();
        SetCursorMaxMin(false);
        SetSelectTextMode(false);
        SetDrawTextMode(false);
        SetDrawCurveMode(false);
        FirstPoint = true;
    } else {
        SetCursorMaxMin(OldCursorMaxMin);
    }
}

void TvbkPlotSurface::SetSelectTextMode(bool V)
{
    // Without texts there is nothing to select, and the call is ignored for switching off as well
    // as on. Code that deletes a text must therefore switch the mode off first.
    if (!FirstDrawn || TheTexts().Empty()) {
        return;
    }
    FSelectTextMode = V;
    if (V) {
        SetMeasure(false);
        SetDrawCurveMode(false);
        SetDrawTextMode(false);
        SetSelectCurveMode(false);
    } else {
        SelectedText = nullptr;
    }
}

void TvbkPlotSurface::SetDrawTextMode(bool V)
{
    if (!FirstDrawn) {
        return;
    }
    FDrawTextMode = V;
    if (V) {
        SetSelectCurveMode(false);
        OldCursorMaxMin = CursorMaxMin();
        SetCursorMaxMin(false);
        SetSelectTextMode(false);
        SetDrawCurveMode(false);
        SetMeasure(false);
    } else {
        SetCursorMaxMin(OldCursorMaxMin);
    }
}

// --- Widget events ----------------------------------------------------------

void TvbkPlotSurface::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QPoint p = Event->position().toPoint();
        if (Event->button() == Qt::LeftButton) {
            // Remembered until the release, which counts as a click only if the press was on the
            // surface too.
            FLeftPressed = true;
        }
        MouseDown(Event->button(), Event->modifiers(), p.x(), p.y());
        if (FHost != nullptr) {
            FHost->MouseDown(Event->button(), Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkPlotSurface::mouseMoveEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QPoint p = Event->position().toPoint();
        MouseMove(Event->modifiers(), p.x(), p.y());
        if (FHost != nullptr) {
            FHost->MouseMove(Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkPlotSurface::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QPoint p = Event->position().toPoint();
        MouseUp(Event->button(), Event->modifiers(), p.x(), p.y());
        if (FHost != nullptr) {
            FHost->MouseUp(Event->button(), Event->modifiers(), p.x(), p.y());
        }
        // A left press and release on the surface is a click.
        const bool click = Event->button() == Qt::LeftButton && FLeftPressed && rect().contains(p);
        // Cleared after the click test has read it, and also when the release falls outside, so
        // that an old press cannot turn a later release into a click.
        if (Event->button() == Qt::LeftButton) {
            FLeftPressed = false;
        }
        if (click && FHost != nullptr) {
            FHost->Click();
        }
    });
}

// Qt delivers the second press of a double click here and not to mousePressEvent. FLeftPressed
// therefore stays false, and the release that follows does not give the host another Click.
void TvbkPlotSurface::mouseDoubleClickEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (Event->button() != Qt::LeftButton) {
            return;
        }
        DblClick();
        if (FHost != nullptr) {
            FHost->DblClick();
        }
    });
}

void TvbkPlotSurface::keyPressEvent(QKeyEvent* Event)
{
    const bool handled = vbkEventBoundary(this, [&] { return HandleKeyDown(Event->key(), Event->modifiers()); });
    if (handled) {
        Event->accept();
    } else {
        // The host (the parent) may use the key.
        Event->ignore();
    }
}

void TvbkPlotSurface::focusInEvent(QFocusEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::focusInEvent(Event);
        if (FHost != nullptr) {
            FHost->DoEnter();
        }
    });
}

void TvbkPlotSurface::focusOutEvent(QFocusEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::focusOutEvent(Event);
        if (FHost != nullptr) {
            FHost->DoExit();
        }
    });
}

// --- Press ------------------------------------------------------------------

void TvbkPlotSurface::MouseDown(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    if (Zooming || !FirstDrawn) {
        return;
    }
    if (FLogCoordinates) {
        // Both numbers are quoted because a decimal comma would otherwise look like the separator
        // between them: 1.5 and 2.5 may be logged as "1,5","2,5".
        FCoordinates.append(QStringLiteral("\"%1\",\"%2\"")
                                .arg(GeneralNumber(XCoordinate()), GeneralNumber(YCoordinate())));
    }
    const bool alt = Shift.testFlag(Qt::AltModifier);
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    if (Button == Qt::RightButton) {
        // The right button finishes a curve only after a point has been placed, and
        // SetDrawCurveMode then stores it. Otherwise, together with Alt, it asks for an automatic
        // range of the axis under the pointer.
        if (FDrawCurveMode && UserDrawLine.DrawPointNum > 0) {
            UserDrawLine.EndDrawLine(*this, OverlayCanvas());
            SetDrawCurveMode(false);
        } else if (CursorAutoMaxMin() && alt) {
            AutoAxisAt(X, Y);
        }
        update();
        return;
    }
    if (Button != Qt::LeftButton) {
        return;
    }
    // Tells the later steps that the click is used up. Placing a text comes first, then drawing or
    // measuring, then Shift and Ctrl clicks; the selection of a text and the zoom only get a click
    // that none of these took.
    bool handled = false;
    if (FDrawTextMode) {
        NewTextAt(X, Y);
        handled = true;
    } else if (FDrawCurveMode || FMeasure) {
        // Shift keeps the X of the previous point and Ctrl its Y, which gives vertical and
        // horizontal lines. After a point at (100,50), a Shift click at (130,90) is placed at
        // (100,90).
        if (!FirstPoint) {
            if (shift) {
                X = XOldPt;
            }
            if (ctrl) {
                Y = YOldPt;
            }
        }
        if (FDrawCurveMode) {
            AddDrawnPoint(X, Y);
        } else {
            AddMeasurePoint(X, Y);
        }
        // Saved after the alignment, so the next point is aligned with the adjusted position and
        // not with the raw one of the pointer.
        XOldPt = X;
        YOldPt = Y;
        handled = true;
    } else if (shift || ctrl) {
        ModifierClick(Shift, X, Y);
        handled = true;
    }
    if (FSelectCurveMode) {
        SelectCurve(X, Y);
        handled = true;
    }
    if (FSelectTextMode && !handled) {
        if (SelectedText != nullptr) {
            SelectedText->IndicateSelected();
        }
        // SetSelection also fills SelTextIndex, which DeleteText uses later. A click that finds no
        // text leaves the result null.
        SelectedText = TheTexts().SetSelection(X, Y, SelTextIndex);
        handled = true;
    }
    // The zoom rectangle starts with Alt and the left button, and only when no mode or modifier
    // click has used the press.
    if (CursorMaxMin() && alt && !handled) {
        StartZoom(X, Y);
    }
    update();
}

// Takes the mark off a curve and asks for a repaint, but does not touch SelectedCurve; that is
// left to the caller. Null is ignored, so a previous selection can be passed without a test.
void TvbkPlotSurface::UnmarkCurve(TvbkCurve* ACurve)
{
    if (ACurve != nullptr) {
        ACurve->IndicateSelected(*this, Canvas(), PointIndex, false);
        update();
    }
}

void TvbkPlotSurface::SelectCurve(std::int32_t X, std::int32_t Y)
{
    double xc = 0, yc = 0;
    try {
        ScreenToCoordinate(X, Y, xc, yc);
    } catch (const std::exception&) {
        return;
    }
    // A click outside the axes keeps the present selection, whereas a click inside that hits no
    // curve clears it.
    if (!CoordinatesInside(xc, yc)) {
        return;
    }
    TvbkCurve* previous = SelectedCurve;
    TvbkCurve* chosen =
        Curves().SetSelection(*this, Canvas(), X, Y, FromCurveType, LessEqGreat, SelCurveIndex, PointIndex);
    // The first search is limited by FromCurveType and LessEqGreat. Only when it finds nothing is
    // a second one made from type 0, so curves matching the first search are preferred.
    if (chosen == nullptr) {
        chosen = Curves().SetSelection(*this, Canvas(), X, Y, 0, legGreater, SelCurveIndex, PointIndex);
    }
    SelectedCurve = chosen;
    // Clicking the selected curve a second time deselects it. Any other result, including no hit,
    // takes the mark off the previous curve.
    if (chosen != nullptr && chosen == previous) {
        UnmarkCurve(chosen);
        SelectedCurve = nullptr;
    } else {
        UnmarkCurve(previous);
    }
    update();
}

void TvbkPlotSurface::ModifierClick(TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    // Both keys together with a selected text start a drag, and the method returns before the
    // selection can change. Without a selected text both keys count, so the Ctrl and the Shift
    // branch may each run.
    if (shift && ctrl && SelectedText != nullptr) {
        TextMove = true;
        // The drag moves only this copy of the box. The text itself stays in place until
        // EndTextMove gives it the new position.
        SelTextBox = SelectedText->TextBox;
        DrawTextBox();
        return;
    }
    if (ctrl && CurveChangeColor()) {
        TvbkCurve* previous = SelectedCurve;
        SelectedCurve = Curves().SetSelection(*this, Canvas(), X, Y, 0, legGreater, SelCurveIndex, PointIndex);
        // As in SelectCurve, a second click on the same curve ends its selection.
        if (SelectedCurve != nullptr && SelectedCurve == previous) {
            UnmarkCurve(SelectedCurve);
            SetSelectCurveMode(false);
            SelectedCurve = nullptr;
        } else {
            UnmarkCurve(previous);
        }
    }
    if (shift && TextChangeFormat()) {
        if (SelectedText != nullptr) {
            SelectedText->IndicateSelected();
        }
        SelectedText = TheTexts().SetSelection(X, Y, SelTextIndex);
    }
}

void TvbkPlotSurface::NewTextAt(std::int32_t X, std::int32_t Y)
{
    TvbkTextSettings text(this);
    TScreenInfo info;
    GetScreenInfo(info);
    double xc = 0, yc = 0;
    try {
        // The text is tied to data coordinates where the position has them, so that it belongs to
        // a place in the plot. If the conversion throws, the pixel position is used with a screen
        // anchor instead.
        ScreenToCoordinate(X, Y, xc, yc);
        text.TextAnchor().SetValue(taCoordinates);
        text.SetPosition(xc, yc, info);
    } catch (const std::exception&) {
        text.TextAnchor().SetValue(taScreen);
        text.SetPosition(X, Y, info);
    }
    // The dialog works on a local text that joins the plot only when accepted; after a cancel
    // nothing has to be undone.
    const bool ok = Dialogs().FormatText(this, PlotHelpFile, TextHelp, text);
    if (ok) {
        // The text has to take over the display mode and scale of the plot before Update, which
        // then works with these values.
        text.SetWysiwygMode(WysiwygMode());
        text.SetScale(Scale());
        text.Update();
        TheTexts().Add(text);
        Invalidate();
    }
    // The mode ends after a single click, whether the text was accepted or not.
    SetDrawTextMode(false);
}

// Converts a click to data coordinates for drawing and measuring. A position that cannot be
// converted counts as outside, and both cases show the same message. Xc and Yc may be used only
// when the result is true.
bool TvbkPlotSurface::PlacePoint(std::int32_t X, std::int32_t Y, double& Xc, double& Yc)
{
    bool inside = false;
    try {
        ScreenToCoordinate(X, Y, Xc, Yc);
        inside = CoordinatesInside(Xc, Yc);
    } catch (const std::exception&) {
        inside = false;
    }
    if (!inside) {
        vbkShowError(this, QString::fromUtf8(OutsidePlotText));
    }
    return inside;
}

void TvbkPlotSurface::AddDrawnPoint(std::int32_t X, std::int32_t Y)
{
    double xc = 0, yc = 0;
    if (!PlacePoint(X, Y, xc, yc)) {
        return;
    }
    // The point is kept twice: UserDrawLine holds the line shown while drawing, UserCurve the data
    // that SetDrawCurveMode stores at the end.
    UserDrawLine.DrawPoint(xc, yc);
    if (!UserCurve) {
        UserCurve = std::make_unique<TvbkCurve>(this);
    }
    UserCurve->AddXY(xc, yc);
    // Reached only for an accepted point, so after a refused first click Shift and Ctrl still have
    // nothing to align with.
    FirstPoint = false;
}

// Collects the two points of a measurement. The first click fills P1 and returns; the second fills
// P2, ends the mode and reports both. Clicks at (1,2) and (4,6) call OnMeasure with 1, 2, 4, 6. A
// refused click does not count.
void TvbkPlotSurface::AddMeasurePoint(std::int32_t X, std::int32_t Y)
{
    double xc = 0, yc = 0;
    if (!PlacePoint(X, Y, xc, yc)) {
        return;
    }
    UserDrawLine.DrawPoint(xc, yc);
    ++MeasCount;
    (MeasCount == 1 ? MeasData.P1 : MeasData.P2) = {xc, yc};
    FirstPoint = false;
    if (MeasCount < 2) {
        return;
    }
    // The result is copied and the mode ended before the handler runs, so the handler can start a
    // new measurement without changing the values being reported.
    const TMeasData measured = MeasData;
    UserDrawLine.EndDrawLine(*this, OverlayCanvas());
    SetMeasure(false);
    Invalidate();
    if (OnMeasure) {
        OnMeasure(HostSender(), measured.P1.x, measured.P1.y, measured.P2.x, measured.P2.y);
    }
}

void TvbkPlotSurface::StartZoom(std::int32_t X, std::int32_t Y)
{
    double xc = 0, yc = 0;
    try {
        ScreenToCoordinate(X, Y, xc, yc);
    } catch (const std::exception&) {
        return;
    }
    // Decides which axes the zoom is meant for. With both axes from 0 to 10, a press at (5,-1),
    // below the plot, means the X axis, and one at (-1,5), left of it, the Y axis. A press at
    // (5,5) or in the corner at (-1,-1) keeps both.
    CursorSetIndicate = BothMaxMin;
    // The band runs to the release: the press holds the mouse for the
    // surface until then.
    RectInfo.NewRect(xc, yc);
    Canvas().MoveTo(X, Y);
    const bool xInside = xc >= XMin() && xc <= XMax();
    const bool yInside = yc >= YMin() && yc <= YMax();
    if (xInside && yc < YMin()) {
        CursorSetIndicate = XAxisMaxMin;
    }
    if (xc < XMin() && yInside) {
        CursorSetIndicate = YAxisMaxMin;
    }
}

// Uses the same strips as StartZoom: below the plot the X axis gets the range of the curves, left
// of it the Y axis. Inside the plot, in the corner or where the position cannot be converted,
// nothing happens.
void TvbkPlotSurface::AutoAxisAt(std::int32_t X, std::int32_t Y)
{
    double xc = 0, yc = 0;
    try {
        ScreenToCoordinate(X, Y, xc, yc);
    } catch (const std::exception&) {
        return;
    }
    const bool xInside = xc >= XMin() && xc <= XMax();
    const bool yInside = yc >= YMin() && yc <= YMax();
    double hi = 0, lo = 0;
    if (xInside && yc < YMin()) {
        Curves().FindXMaxMin(*this, hi, lo);
        XAxis().SetAutoMaxMin(hi, lo);
        AutoUpdate();
    } else if (xc < XMin() && yInside) {
        Curves().FindYMaxMin(*this, hi, lo);
        YAxis().SetAutoMaxMin(hi, lo);
        AutoUpdate();
    }
}

// --- Move -------------------------------------------------------------------

void TvbkPlotSurface::MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    if (!FirstDrawn) {
        return;
    }
    // An arrow is shown while something is picked, placed or dragged and a cross otherwise; during
    // Zooming the cursor is left as it is.
    if (FSelectCurveMode || FSelectTextMode || FDrawTextMode || TextMove) {
        setCursor(Qt::ArrowCursor);
    } else if (!Zooming) {
        setCursor(Qt::CrossCursor);
    }
    // Kept for the commands that come without a position of their own: DblClick and the space key
    // act where the pointer was last seen.
    CurPosX = X;
    CurPosY = Y;
    if (TextMove) {
        DrawTextBox();
        // Corner 1 is brought to the pointer and the others move by the same amount. With corner 1
        // at (40,30) and the pointer at (50,35) all corners move by 10 and 5. The distance must be
        // worked out before the loop, which changes corner 1 itself.
        const std::int32_t dx = X - SelTextBox[1].X;
        const std::int32_t dy = Y - SelTextBox[1].Y;
        for (TPoint& p : SelTextBox) {
            p.X += dx;
            p.Y += dy;
        }
        DrawTextBox();
    }
    if (RectInfo.ButtonDown) {
        // While the button is held, moves also arrive from outside the surface. Clamping stops the
        // rectangle at the edge: with a width of 400, X 450 becomes 400 and X -20 becomes 0.
        const std::int32_t x = std::clamp(X, 0, width());
        const std::int32_t y = std::clamp(Y, 0, height());
        double xc = 0, yc = 0;
        // Where the position has no data coordinates, this move is skipped and the rectangle keeps
        // its last shape.
        try {
            ScreenToCoordinate(x, y, xc, yc);
            RectInfo.DrawTmpRect(*this, OverlayCanvas(), xc, yc);
        } catch (const std::exception&) {
        }
    }
    if (FDrawCurveMode || FMeasure) {
        // The same alignment as in MouseDown, so the temporary line ends where a click with these
        // keys would place the point.
        if (!FirstPoint) {
            if (Shift.testFlag(Qt::ShiftModifier)) {
                X = XOldPt;
            }
            if (Shift.testFlag(Qt::ControlModifier)) {
                Y = YOldPt;
            }
        }
        double xc = 0, yc = 0;
        try {
            ScreenToCoordinate(X, Y, xc, yc);
            UserDrawLine.DrawTmpLine(*this, OverlayCanvas(), xc, yc);
        } catch (const std::exception&) {
        }
    }
    update();
}

// --- Release ----------------------------------------------------------------

void TvbkPlotSurface::MouseUp(Qt::MouseButton, TShiftState, std::int32_t X, std::int32_t Y)
{
    if (Zooming || !FirstDrawn) {
        return;
    }
    if (TextMove) {
        EndTextMove(X, Y);
    }
    if (RectInfo.ButtonDown) {
        // Ends the rectangle in any case; the zoom dialog follows only when EndDrawRect returns
        // true.
        if (RectInfo.EndDrawRect(*this, OverlayCanvas())) {
            EndZoom();
        }
    }
    update();
}

void TvbkPlotSurface::EndTextMove(std::int32_t X, std::int32_t Y)
{
    // Cleared first, so the drag is over even when no text is selected any more and the method
    // returns early.
    TextMove = false;
    DrawTextBox();
    if (SelectedText == nullptr) {
        return;
    }
    double xp = X, yp = Y;
    // A text tied to data coordinates takes the position of corner 1, which MouseMove keeps at the
    // pointer. One with another anchor takes the pixels of the release directly.
    if (SelectedText->TextAnchor().Value() == taCoordinates) {
        try {
            ScreenToCoordinate(SelTextBox[1].X, SelTextBox[1].Y, xp, yp);
        } catch (const std::exception&) {
            // Where the point has no data coordinates the text stays on the
            // screen.
            SelectedText->TextAnchor().SetValue(taScreen);
            xp = X;
            yp = Y;
        }
    }
    TScreenInfo info;
    GetScreenInfo(info);
    SelectedText->SetPosition(xp, yp, info);
    SelectedText->Update();
    // This sets SelectedText to null, so the position must be set and the text updated before it.
    SetSelectTextMode(false);
    Invalidate();
}

// Turns the finished rectangle into axis limits: the pairs are ordered and rounded, offered to the
// user in a dialog and then set, with matching tick steps, on the chosen axes. A cancelled dialog
// leaves both axes as they were.
void TvbkPlotSurface::EndZoom()
{
    TDoubRect r = RectInfo.Rect;
    const bool xTime = XAxis().LabelType().Value() == ltTimeAxis;
    const bool yTime = YAxis().LabelType().Value() == ltTimeAxis;
    double step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    TTimeOptions options = 0;
    auto roundPair = [&](double& Lo, double& Hi, bool Time, char AType, bool Widen) {
        // The rectangle can be dragged in any direction, while the scale functions are given the
        // lower limit first. A drag from 8 to 2 becomes 2 to 8.
        if (Lo > Hi) {
            std::swap(Lo, Hi);
        }
        if (Time) {
            TimeAxisScale(Lo, Hi, step, count, minor, decimals, options, Widen);
        } else {
            NewkMaxMin(Lo, Hi, AType);
        }
    };
    roundPair(r.x1, r.x2, xTime, 'x', false);
    roundPair(r.y1, r.y2, yTime, 'y', true);
    double xMax = r.x2, xMin = r.x1, yMax = r.y2, yMin = r.y1;
    // Hands the decision of StartZoom to the dialog as a letter: x or y for a press beside that
    // axis, z for both.
    const char check = CursorSetIndicate == XAxisMaxMin ? 'x' : (CursorSetIndicate == YAxisMaxMin ? 'y' : 'z');
    // 1 stands for the X axis, 2 for the Y axis and 3 for both, as the tests further down show.
    // Both is the value the dialog starts with.
    std::int32_t choice = 3;
    if (!Dialogs().MouseSelect(this, xMax, xMin, yMax, yMin, check, xTime, yTime, choice)) {
        return;
    }
    RectInfo.Rect = {xMin, yMin, xMax, yMax};
    // The steps are worked out again from the limits the dialog returned, since the user may have
    // changed them there. The variables for step, minor ticks and decimals are shared, so each
    // axis must be completed before the next call overwrites them.
    auto setAxis = [&](TvbkLogLinAxis& Axis, double Lo, double Hi, bool Time, bool Widen) {
        if (Time) {
            TimeAxisStep(Lo, Hi, step, count, minor, decimals, options, Widen);
            Axis.TimeOptions = options;
        } else {
            NiceAxisStep(Lo, Hi, step, count, minor, decimals);
        }
        Axis.cMin().SetValue(Lo);
        Axis.cMax().SetValue(Hi);
        Axis.MajorTickSpace().SetValue(step);
        Axis.MinorTickPrMajor().SetValue(minor);
        Axis.LabelNumDec().SetValue(decimals);
    };
    if (choice == 1 || choice == 3) {
        setAxis(XAxis(), xMin, xMax, xTime, false);
    }
    if (choice == 2 || choice == 3) {
        setAxis(YAxis(), yMin, yMax, yTime, true);
    }
    AutoUpdate();
}

// --- Format at the pointer and keys -----------------------------------------

void TvbkPlotSurface::DblClick()
{
    if (!FirstDrawn) {
        return;
    }
    // A selected text and a selected curve are both formatted if their options allow it. The axes
    // get their turn only when neither was, so a double click beside the plot cannot open an axis
    // dialog on top.
    bool ran = false;
    if (TextChangeFormat() && SelectedText != nullptr) {
        FormatText();
        ran = true;
    }
    if (CurveChangeColor() && SelectedCurve != nullptr) {
        FormatCurve();
        ran = true;
    }
    if (ran || !(FormatXAxisMode() || FormatYAxisMode())) {
        return;
    }
    double xc = 0, yc = 0;
    try {
        ScreenToCoordinate(CurPosX, CurPosY, xc, yc);
    } catch (const std::exception&) {
        return;
    }
    // The X axis takes the strip below the plot to the right of XMin, the Y axis the strip left of
    // it above YMin. The corner below and left of both minimums belongs to neither.
    if (FormatXAxisMode() && xc > XMin() && yc < YMin()) {
        FormatXAxis();
    }
    if (FormatYAxisMode() && xc < XMin() && yc > YMin()) {
        FormatYAxis();
    }
}

// Returns true when the key is used up; with false keyPressEvent ignores the event and the parent
// can have it. Several keys count as used even when they find nothing to do, such as Escape
// without a curve being drawn.
bool TvbkPlotSurface::HandleKeyDown(int Key, TShiftState Shift)
{
    const bool keypad = Shift.testFlag(Qt::KeypadModifier);
    auto movePointer = [&](std::int32_t Dx, std::int32_t Dy) {
        // Moves the real pointer by a relative distance and does not touch CurPosX or CurPosY
        // itself.
        TvbkPointerService& pointer = Pointer();
        pointer.SetPos(pointer.Pos() + QPoint(Dx, Dy));
    };
    switch (Key) {
        case Qt::Key_Delete:
            if (Zooming) {
                return false;
            }
            // A selected text goes before a selected curve, so one key press asks about one item
            // only. DeleteText and DeleteCurve put their own question to the user.
            if (SelectedText != nullptr) {
                DeleteText();
            } else if (SelectedCurve != nullptr) {
                DeleteCurve();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!Zooming) {
                DblClick();
            }
            return true;
        case Qt::Key_Escape:
            // Escape ends the drawing but does not throw the points away: SetDrawCurveMode stores
            // the curve just as the right button does.
            if (!Zooming && FDrawCurveMode && UserDrawLine.DrawPointNum > 0) {
                UserDrawLine.EndDrawLine(*this, OverlayCanvas());
                SetDrawCurveMode(false);
                update();
            }
            return true;
        case Qt::Key_Space:
            if (!Zooming) {
                // Space acts as a left press at the last pointer position, for the surface and
                // then for the host. The keypad flag is removed, while Shift, Ctrl and Alt stay,
                // so modifier clicks work from the keyboard too.
                const Qt::KeyboardModifiers mods = Shift & ~Qt::KeypadModifier;
                MouseDown(Qt::LeftButton, mods, CurPosX, CurPosY);
                if (FHost != nullptr) {
                    FHost->MouseDown(Qt::LeftButton, mods, CurPosX, CurPosY);
                }
            }
            return true;
        case Qt::Key_Left:
            movePointer(-KeyIntX(), 0);
            return true;
        case Qt::Key_Right:
            movePointer(KeyIntX(), 0);
            return true;
        case Qt::Key_Up:
            movePointer(0, -KeyIntY());
            return true;
        case Qt::Key_Down:
            movePointer(0, KeyIntY());
            return true;
        case Qt::Key_Plus:
            // Only the plus and minus of the keypad change the distance the arrow keys move; the
            // same signs on the main keyboard are left to the host.
            if (!keypad) {
                return false;
            }
            SetKeyIntX(KeyIntX() + 1);
            SetKeyIntY(KeyIntY() + 1);
            return true;
        case Qt::Key_Minus:
            if (!keypad) {
                return false;
            }
            SetKeyIntX(KeyIntX() - 1);
            SetKeyIntY(KeyIntY() - 1);
            return true;
        default:
            return false;
    }
}
