/*
 * Shows one plot surface either filling a scroll area or as a page of printer paper, and keeps its
 * size, scale and scroll position in step. Laying out a page turns automatic resizing off, sizes
 * the surface and lets the scroll bars settle before anything relies on the visible size. FCentred
 * tells KeepPlace whether to correct the place the scroll area chose. A zoom takes two steps: Zoom
 * arms it, and the next click spends it at the point the last MouseUp stored. Saving and loading
 * run through one wrapper that turns the page view off and restores it even after an exception.
 */
#include "CvbkPlot.h"

#include "CvbkMessageService.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformPointer.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

// The resources of a static library are linked in only when asked for.
static void InitPlotResources()
{
    // The macro declares an external function, so it has to be expanded outside any namespace;
    // that is why this function stands before the unnamed one.
    Q_INIT_RESOURCE(CvbkPlot);
}

namespace {

const char* const NoMoreZoomText = "Can not zoom more";

// The point of both zoom cursors that marks the position: the lens centre.
const QPoint ZoomHotSpot(12, 12);

// The two zoom cursors' pictures, read once for every plot.
const QImage& ZoomPicture(bool In)
{
    // A local static is set up on the first call and kept, so later plots and cursor changes do
    // not read the file again. The resource is registered inside the same initialiser because the
    // path resolves only after that.
    static const QImage zoomIn = [] {
        InitPlotResources();
        return QImage(QStringLiteral(":/plot/cursors/ZoomIn.png"));
    }();
    static const QImage zoomOut = [] {
        InitPlotResources();
        return QImage(QStringLiteral(":/plot/cursors/ZoomOut.png"));
    }();
    return In ? zoomIn : zoomOut;
}

// Round to the nearest whole number, an exact half to the even one, without
// the limits of a 32-bit integer.
double RoundDouble(double V)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The result stays a double so
    // that ZoomAt can compare a huge side with its limits before converting it.
    return std::nearbyint(V);
}

}  // namespace

QCursor vbkPlotCursor(std::int32_t Index)
{
    if (Index != crZoomIn && Index != crZoomOut) {
        return QCursor(Qt::ArrowCursor);
    }
    const QImage& picture = ZoomPicture(Index == crZoomIn);
    return QCursor(QPixmap::fromImage(picture), ZoomHotSpot.x(), ZoomHotSpot.y());
}

// FPlotSurface is initialised first, so the handler references can bind to its members. The scroll
// area then becomes the owner of the surface, which gets its host and key filter before the
// setters write the starting values through to it.
TvbkPlot::TvbkPlot(QWidget* AOwner)
    : QScrollArea(AOwner),
      FPlotSurface(new TvbkPlotSurface(nullptr)),
      OnBeforePlot(FPlotSurface->OnBeforePlot),
      OnAfterPlot(FPlotSurface->OnAfterPlot),
      OnMeasure(FPlotSurface->OnMeasure),
      OnBeforeDelete(FPlotSurface->OnBeforeDelete),
      OnCurveFormat(FPlotSurface->OnCurveFormat),
      OnCurveTypeFormat(FPlotSurface->OnCurveTypeFormat),
      OnFormatAxis(FPlotSurface->OnFormatAxis),
      OnTwoPointsAdded(FPlotSurface->OnTwoPointsAdded),
      OnAddDrawnCurve(FPlotSurface->OnAddDrawnCurve),
      FColor(clBtnFace)
{
    // The zoom cursors are there before the first plot can arm a zoom.
    (void)ZoomPicture(true);
    (void)ZoomPicture(false);
    setFrameShape(QFrame::NoFrame);
    setWidget(FPlotSurface);
    setWidgetResizable(true);
    FPlotSurface->SetHost(this);
    // Every key the surface gets is the plot's to decide first.
    FPlotSurface->installEventFilter(this);
    // Focus given to the plot lands on the surface, so key presses arrive there and pass through
    // eventFilter.
    setFocusProxy(FPlotSurface);
    SetBackColor(clWindow);
    SetPlotColor(clWindow);
    SetAlign(alClient);
    SetColor(clBtnFace);
    SetEditBackgroundColor(true);
    SetFormatXAxisMode(true);
    SetFormatYAxisMode(true);
    SetKeyIntX(1);
    SetKeyIntY(1);
    SetCurveSelectColor(clActiveCaption);
    SetDisplayCurveNames(false);
    SetCoordinateMode(true);
    SetCurveChangeColor(true);
    SetCursorMaxMin(true);
    SetCursorAutoMaxMin(true);
    SetTextChangeFormat(true);
    SetLogCoordinates(false);
}

TvbkPlot::~TvbkPlot()
{
    // The surface goes with the scroll area, after this part of the plot.
    FPlotSurface->removeEventFilter(this);
    // The base class deletes the surface only after this destructor has run, so the surface must
    // not keep a pointer to a host whose handlers are already gone.
    FPlotSurface->SetHost(nullptr);
    if (QWidget* parent = parentWidget()) {
        parent->removeEventFilter(this);
    }
}

// --- The control ------------------------------------------------------------

void TvbkPlot::SetAlign(TAlign Value)
{
    // Without a parent only the value is kept; the filter that follows the parent's size is
    // installed by a call made while there is one. Repeated calls do no harm, since Qt keeps a
    // filter object only once per watched object.
    FAlign = Value;
    QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return;
    }
    if (Value == alClient) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    } else {
        parent->removeEventFilter(this);
    }
}

void TvbkPlot::SetColor(TColor Value)
{
    FColor = Value;
    QWidget* area = viewport();
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, vbkToQColor(Value));
    area->setPalette(palette);
    area->setBackgroundRole(QPalette::Window);
    area->setAutoFillBackground(true);
}

bool TvbkPlot::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FPlotSurface && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        const bool used = vbkEventBoundary(this, [&] { return HandleKeyDown(key->key(), key->modifiers()); });
        // A key the plot does not use goes on to the widgets around it,
        // never to the surface's own handling.
        if (used) {
            key->accept();
        } else {
            key->ignore();
        }
        return true;
    }
    if (Watched == parentWidget() && Event->type() == QEvent::Resize && FAlign == alClient) {
        setGeometry(parentWidget()->rect());
    }
    // The base filter answers a resize of the surface by updating the scroll bars and placing the
    // surface again, so KeepPlace has to come after it or the centring would be lost.
    const bool done = QScrollArea::eventFilter(Watched, Event);
    if (Watched == FPlotSurface && Event->type() == QEvent::Resize) {
        vbkEventBoundary(this, [&] { KeepPlace(); });
    }
    return done;
}

// --- Geometry helpers ---------------------------------------------------------

void TvbkPlot::PaperSize(double& W, double& H)
{
    GetPaperSizeOnCanvas(FPlotSurface->Canvas(), W, H);
}

void TvbkPlot::SizeSurface(std::int32_t W, std::int32_t H)
{
    FPlotSurface->resize(W, H);
    KeepPlace();
}

void TvbkPlot::SetCentred(bool Value)
{
    FCentred = Value;
    // The scroll area's own centring may differ by a pixel; KeepPlace
    // corrects it wherever the area places the surface.
    setAlignment(Value ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

void TvbkPlot::KeepPlace()
{
    if (!FCentred) {
        return;
    }
    // The scroll area puts a surface smaller than the visible area at its
    // left or top edge, and one larger where it is scrolled to.
    const QSize area = viewport()->size();
    QPoint at = FPlotSurface->pos();
    // Each direction is decided on its own: a page narrower than the area but taller is centred
    // across and stays scrolled down. An area 800 wide and a surface 601 wide give x = 199 div 2 =
    // 99.
    if (FPlotSurface->width() < area.width()) {
        at.setX(Div(area.width() - FPlotSurface->width(), 2));
    }
    if (FPlotSurface->height() < area.height()) {
        at.setY(Div(area.height() - FPlotSurface->height(), 2));
    }
    if (at != FPlotSurface->pos()) {
        FPlotSurface->move(at);
    }
}

bool TvbkPlot::event(QEvent* Event)
{
    const bool done = QScrollArea::event(Event);
    // On these two events the base class lays out the scroll area again, which can move a centred
    // surface back to the edge.
    if (Event->type() == QEvent::LayoutRequest || Event->type() == QEvent::StyleChange) {
        vbkEventBoundary(this, [&] { KeepPlace(); });
    }
    return done;
}

void TvbkPlot::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QScrollArea::resizeEvent(Event);
        KeepPlace();
    });
}

void TvbkPlot::scrollContentsBy(int Dx, int Dy)
{
    vbkEventBoundary(this, [&] {
        QScrollArea::scrollContentsBy(Dx, Dy);
        KeepPlace();
    });
}

void TvbkPlot::PlacePage()
{
    // Resizing has to be off first, or the scroll area would stretch the surface back to the
    // visible size.
    setWidgetResizable(false);
    SetCentred(false);
    double w = 0, h = 0;
    PaperSize(w, h);
    SizeSurface(RoundHalfEven(w), RoundHalfEven(h));
}

void TvbkPlot::ScrollToOrigin()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TvbkPlot::SettleScrollBars()
{
    // The scroll area shows and hides its bars through a queued call to itself, which is delivered
    // here at once, along with any other call queued for the plot. One bar appearing can shrink
    // the area enough to need the other, so this repeats until the size holds, at most four times
    // in case the bars keep switching.
    for (int i = 0; i < 4; ++i) {
        const QSize before = viewport()->size();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (viewport()->size() == before) {
            break;
        }
    }
    KeepPlace();
}

bool TvbkPlot::ScrollBarsVisible() const
{
    // Visibility is asked relative to the plot, so the answer also holds while the plot itself is
    // not on screen.
    return horizontalScrollBar()->isVisibleTo(this) || verticalScrollBar()->isVisibleTo(this);
}

// --- View -------------------------------------------------------------------

void TvbkPlot::SetWysiwygMode(bool Value)
{
    // Setting the mode already in force leaves scale, zoom and scroll position alone;
    // WithPageViewOff relies on this to change nothing in screen view.
    if (Value == FWysiwygMode) {
        return;
    }
    FWysiwygMode = Value;
    if (Value) {
        ScrollToOrigin();
        PlacePage();
        FPlotSurface->SetScale(1);
    } else {
        // The scale returns to 1 before the area takes over the size, so a page zoomed to 2 does
        // not carry that scale into screen view.
        FPlotSurface->SetScale(1);
        SetCentred(false);
        setWidgetResizable(true);
    }
    FPlotSurface->SetWysiwygMode(Value);
    SettleScrollBars();
    FPlotSurface->Invalidate();
}

void TvbkPlot::RestoreZoom()
{
    if (FWysiwygMode) {
        ScrollToOrigin();
        PlacePage();
        FPlotSurface->SetScale(1);
    } else {
        // The scale stays as it is.
        SetCentred(false);
        setWidgetResizable(true);
    }
    SettleScrollBars();
    FPlotSurface->Invalidate();
}

void TvbkPlot::FitToScreen()
{
    if (!FWysiwygMode) {
        RestoreZoom();
        return;
    }
    // Not painted in between; the second pass sees the visible size the
    // first one left once its scroll bars went.
    setUpdatesEnabled(false);
    setWidgetResizable(false);
    SetCentred(true);
    for (int pass = 0; pass < 2; ++pass) {
        double pw = 0, ph = 0;
        PaperSize(pw, ph);
        const QSize client = viewport()->size();
        // The smaller ratio wins, so both sides fit: paper of 800 x 1100 in an area of 600 x 550
        // gives min(0.75, 0.5) = 0.5 and a page of 400 x 550, which KeepPlace puts at x = 100.
        const double s = std::min(client.width() / pw, client.height() / ph);
        ScrollToOrigin();
        FPlotSurface->SetScale(s);
        // Centred: ((ClientWidth - W) div 2, (ClientHeight - H) div 2).
        SizeSurface(RoundHalfEven(s * pw), RoundHalfEven(s * ph));
        SettleScrollBars();
    }
    setUpdatesEnabled(true);
    FPlotSurface->Invalidate();
}

void TvbkPlot::RestoreWysiwygMode()
{
    if (!FWysiwygMode) {
        return;
    }
    // The scale is set aside because PlacePage lays the page out at scale 1; it is put back before
    // the final size is worked out. With 0.5 and paper of 800 x 1100 the surface ends at 400 x
    // 550.
    const double s = FPlotSurface->Scale();
    FPlotSurface->SetScale(1);
    PlacePage();
    ScrollToOrigin();
    FPlotSurface->SetScale(s);
    double pw = 0, ph = 0;
    PaperSize(pw, ph);
    SizeSurface(RoundHalfEven(s * pw), RoundHalfEven(s * ph));
    SettleScrollBars();
    FPlotSurface->Invalidate();
}

void TvbkPlot::Zoom(double Factor)
{
    // The surface carries its own copy of the armed flag, and Disarm clears both. Arming again
    // before the click just replaces the factor; a factor of exactly 1 shows the zoom-out cursor.
    FZooming = true;
    FZoomFac = Factor;
    FPlotSurface->Zooming = true;
    FPlotSurface->setCursor(vbkPlotCursor(Factor > 1 ? crZoomIn : crZoomOut));
}

void TvbkPlot::Disarm()
{
    FZooming = false;
    FPlotSurface->Zooming = false;
    // The surface's own cursor comes back with the next move.
    FPlotSurface->unsetCursor();
}

void TvbkPlot::ZoomAt(QPoint P)
{
    const double factor = FZoomFac;
    const double w = FPlotSurface->width();
    const double h = FPlotSurface->height();
    // The point of the surface under the pointer, wherever the surface
    // sits in the visible area (scrolled, or centred as a fitted page).
    const double sx = P.x() - FPlotSurface->x();
    const double sy = P.y() - FPlotSurface->y();
    // Disarmed before any of the exits below, so one click spends the zoom even when it is refused
    // or turns into a fit. The pointer position above is taken first, because the layout steps
    // move the surface.
    Disarm();
    const QSize client = viewport()->size();
    const double nw = RoundDouble(factor * w);
    const double nh = RoundDouble(factor * h);
    // One side falling short is enough: a page of 1000 x 1400 zoomed by 0.5 in an area of 800 x
    // 600 would be 500 x 700, and 500 < 800 leads to the fit.
    if (nw < client.width() || nh < client.height()) {
        // Zooming out never makes the page smaller than the area.
        FitToScreen();
        return;
    }
    // The tests are made in doubles, so the product cannot overflow and the conversion to 32 bits
    // further down stays in range. A page of 8192 x 8192 is exactly MaxPagePixels and passes; 8193
    // x 8192 is refused with page and scale unchanged.
    if (nw > MaxZoomSide || nh > MaxZoomSide || nw > QWIDGETSIZE_MAX || nh > QWIDGETSIZE_MAX ||
        nw * nh > MaxPagePixels) {
        vbkShowInformation(this, QString::fromLatin1(NoMoreZoomText));
        return;
    }
    // The surface stops filling the area.
    setWidgetResizable(false);
    ScrollToOrigin();
    FPlotSurface->SetScale(FPlotSurface->Scale() * factor);
    SetCentred(false);
    SizeSurface(static_cast<std::int32_t>(nw), static_cast<std::int32_t>(nh));
    SettleScrollBars();
    // The clicked point in the middle of the visible area, as far as the
    // page reaches.
    const QSize shown = viewport()->size();
    // The bars have settled by now, so their ranges match the new page, and setValue clamps to
    // them. A click 300 pixels into the surface with factor 2 and 500 visible pixels gives 600 -
    // 250 = 350, which puts the point at 250, the middle.
    horizontalScrollBar()->setValue(RoundHalfEven(sx * factor - shown.width() / 2.0));
    verticalScrollBar()->setValue(RoundHalfEven(sy * factor - shown.height() / 2.0));
    FPlotSurface->Invalidate();
}

bool TvbkPlot::HandleKeyDown(int Key, TShiftState Shift)
{
    TvbkPointerService& pointer = FPlotSurface->Pointer();
    QWidget* area = viewport();
    const QPoint p = area->mapFromGlobal(pointer.Pos());
    const QRect s = FPlotSurface->geometry();
    // The surface is a child of the viewport, so its geometry and the mapped pointer share one
    // coordinate system. The right and bottom limits are inclusive, one pixel beyond the last one
    // of the surface.
    if (p.x() < s.left() || p.x() > s.left() + s.width() || p.y() < s.top() || p.y() > s.top() + s.height()) {
        return false;
    }
    if (!ScrollBarsVisible()) {
        return FPlotSurface->HandleKeyDown(Key, Shift);
    }
    const std::int32_t cw = area->width();
    const std::int32_t ch = area->height();
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    if (p.x() >= cw) {
        hbar->setValue(hbar->value() + KeyIntX());
    }
    if (p.x() <= 5) {
        hbar->setValue(hbar->value() - KeyIntX());
    }
    if (p.y() >= ch) {
        vbar->setValue(vbar->value() + KeyIntY());
    }
    if (p.y() <= 5) {
        vbar->setValue(vbar->value() - KeyIntY());
    }
    // The surface may move the pointer while handling the key, so the position is read again
    // afterwards instead of reusing p.
    const bool used = FPlotSurface->HandleKeyDown(Key, Shift);
    // The pointer is kept inside the visible area.
    const QPoint q = area->mapFromGlobal(pointer.Pos());
    // The limits match the scroll tests above: a pointer held at 5 or at cw meets them again, so
    // the next key press goes on scrolling. The pointer is set only when it has to move.
    QPoint kept = q;
    if (q.x() > cw) {
        kept.setX(cw);
    }
    if (q.y() > ch) {
        kept.setY(ch);
    }
    if (q.x() < 5) {
        kept.setX(5);
    }
    if (q.y() < 5) {
        kept.setY(5);
    }
    if (kept != q) {
        pointer.SetPos(area->mapToGlobal(kept));
    }
    return used;
}

// --- Persistence --------------------------------------------------------------

template <class TBody>
auto TvbkPlot::WithPageViewOff(TBody&& Body)
{
    // The return type is deduced from this body, so the definition has to stand above its callers.
    // When the page view was on, it comes back at scale 1 and scrolled to its corner, whatever the
    // zoom was before.
    const bool wasOn = FWysiwygMode;
    SetWysiwygMode(false);
    try {
        // A void result cannot be held in a variable, so that case gets its own branch; otherwise
        // the result is kept until the view is restored.
        if constexpr (std::is_void_v<std::invoke_result_t<TBody&>>) {
            Body();
            SetWysiwygMode(wasOn);
        } else {
            auto result = Body();
            SetWysiwygMode(wasOn);
            return result;
        }
    } catch (...) {
        SetWysiwygMode(wasOn);
        throw;
    }
}

void TvbkPlot::SaveToIni(TvbkBinaryIniFile& AIni)
{
    WithPageViewOff([&] { FPlotSurface->SaveToIni(AIni); });
}

void TvbkPlot::LoadFromIni(TvbkBinaryIniFile& AIni)
{
    WithPageViewOff([&] { FPlotSurface->LoadFromIni(AIni); });
}

void TvbkPlot::SaveSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    WithPageViewOff([&] { FPlotSurface->SaveSettingsIni(Section, AIni); });
}

void TvbkPlot::LoadSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    WithPageViewOff([&] { FPlotSurface->LoadSettingsIni(Section, AIni); });
}

void TvbkPlot::SaveToFile(std::ostream& F, std::int32_t Identify)
{
    WithPageViewOff([&] { FPlotSurface->SaveToFile(F, Identify); });
}

bool TvbkPlot::LoadFromFile(std::istream& F, std::int32_t Identify)
{
    return WithPageViewOff([&] { return FPlotSurface->LoadFromFile(F, Identify); });
}

std::string TvbkPlot::SaveSettings(std::int32_t Identify, const std::vector<double>& Extra)
{
    return WithPageViewOff([&] { return FPlotSurface->SaveSettings(Identify, Extra); });
}

bool TvbkPlot::LoadSettings(std::int32_t Identify, std::vector<double>& Extra)
{
    return WithPageViewOff([&] { return FPlotSurface->LoadSettings(Identify, Extra); });
}

// --- Host services ------------------------------------------------------------

void TvbkPlot::Click()
{
    FPlotSurface->setFocus();
    if (FZooming) {
        // FLastUp is in surface pixels, and adding the surface's position turns it into the
        // viewport point ZoomAt expects. The zoom comes before OnClick, so a handler sees the plot
        // already zoomed.
        ZoomAt(FPlotSurface->pos() + FLastUp);
    }
    if (OnClick) {
        OnClick(this);
    }
}

void TvbkPlot::DblClick()
{
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TvbkPlot::DoEnter()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TvbkPlot::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
}

void TvbkPlot::MouseDown(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    if (OnMouseDown) {
        OnMouseDown(this, Button, Shift, X, Y);
    }
}

void TvbkPlot::MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    if (OnMouseMove) {
        OnMouseMove(this, Shift, X, Y);
    }
}

void TvbkPlot::MouseUp(Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    // Stored whether or not a handler is assigned, and before it runs. A zoom by click needs this
    // call to come before Click, or it would use the point of an earlier release.
    FLastUp = QPoint(X, Y);
    if (OnMouseUp) {
        OnMouseUp(this, Button, Shift, X, Y);
    }
}
