/*
 * Paints the plot into an off-screen image as large as the widget; paintEvent copies that image to
 * the screen with the selection marks on top. Invalidate only marks the image as stale, and the
 * next ShownImage renders it through RenderImage and ReDraw. The drawing code shares the factors,
 * draw area and margins in PlotSettings and the scales FXom and FYom. So UpdateConvFactor has to
 * run before UpdateScaling, and both before a data point is turned into pixels. FirstDrawn records
 * that a full paint has succeeded.
 */
#include "CvbkPlotSurface.h"

#include "CvbkMessageService.h"
#include "CvbkQPainterCanvas.h"
#include "UvbkEventBoundary.h"
#include "UvbkPictureFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Holds the message boxes asked for while a paint runs and shows them, in
// order and through the service in use before, once the paint has ended.
class THeldMessages : public TvbkMessageService {
public:
    // Puts itself in as the message service and remembers the one before. Nested objects must
    // therefore end in reverse order, as local variables do.
    explicit THeldMessages(QWidget* AOwner) : FOwner(AOwner), FBefore(vbkSetMessageService(this)) {}
    ~THeldMessages() override
    {
        // The former service is back before the timer is set, so the delayed boxes go through it
        // and not through this object, which is gone by then.
        vbkSetMessageService(FBefore);
        if (FHeld.empty()) {
            return;
        }
        QPointer<QWidget> owner(FOwner);
        // A timer of 0 fires from the event loop, after paintEvent has returned; a box opened
        // inside the paint would run its own loop and could ask for the next paint. Qt drops the
        // call when the owner dies first, and the QPointer turns null should it die between two
        // boxes.
        QTimer::singleShot(0, FOwner, [owner, held = std::move(FHeld)] {
            vbkEventBoundary(owner.data(), [&] {
                for (const TvbkMessage& m : held) {
                    vbkMessageService().Show(owner.data(), m);
                }
            });
        });
    }
    THeldMessages(const THeldMessages&) = delete;
    THeldMessages& operator=(const THeldMessages&) = delete;

    // A question asked while painting is answered No: nothing is done on
    // an answer the user never gave.
    TvbkMsgAnswer Show(QWidget*, const TvbkMessage& Message) override
    {
        FHeld.push_back(Message);
        return Message.Kind == TvbkMsgKind::mkConfirmation ? TvbkMsgAnswer::maNo : TvbkMsgAnswer::maOK;
    }

private:
    QWidget* FOwner;
    TvbkMessageService* FBefore;
    std::vector<TvbkMessage> FHeld;
};

bool SameMark(const TvbkCanvasCall& A, const TvbkCanvasCall& B)
{
    // The brush is not compared: two marks with the same call, arguments and pen count as equal.
    return A.Name == B.Name && A.Args == B.Args && A.Pen == B.Pen;
}

// The marks with every pair of equal ones taken out: inverting twice
// leaves the picture as it was, whatever lies between.
std::vector<TvbkCanvasCall> Cancelled(const std::vector<TvbkCanvasCall>& Calls)
{
    // For the marks A, B, A the third finds the first and both go, which leaves B. Of three equal
    // marks one remains, just as three inversions leave the picture inverted.
    std::vector<TvbkCanvasCall> out;
    for (const TvbkCanvasCall& c : Calls) {
        auto twin = std::find_if(out.begin(), out.end(), [&](const TvbkCanvasCall& o) { return SameMark(o, c); });
        if (twin != out.end()) {
            out.erase(twin);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<TPoint> PointsOf(const std::vector<std::int32_t>& Args)
{
    std::vector<TPoint> p;
    // Testing i + 1 drops a last value without a partner and also copes with an empty list: 1, 2,
    // 3, 4, 5 gives (1, 2) and (3, 4).
    for (std::size_t i = 0; i + 1 < Args.size(); i += 2) {
        p.push_back({Args[i], Args[i + 1]});
    }
    return p;
}

// Draws the overlay marks again on ACanvas.
void Replay(const std::vector<TvbkCanvasCall>& Marks, TvbkCanvas& ACanvas)
{
    for (const TvbkCanvasCall& m : Marks) {
        ACanvas.Pen = m.Pen;
        ACanvas.Brush = m.Brush;
        const std::vector<std::int32_t>& a = m.Args;
        // A recorded line carries its start as well as its end, so it can be drawn without the
        // calls before it. The size tests keep a mark with other arguments from being read past
        // its end; calls with names not listed here are passed over.
        if (m.Name == "LineTo" && a.size() == 4) {
            ACanvas.MoveTo(a[0], a[1]);
            ACanvas.LineTo(a[2], a[3]);
        } else if (m.Name == "Polyline") {
            ACanvas.Polyline(PointsOf(a));
        } else if (m.Name == "DrawFocusRect" && a.size() == 4) {
            ACanvas.DrawFocusRect({a[0], a[1], a[2], a[3]});
        } else if (m.Name == "Rectangle" && a.size() == 4) {
            ACanvas.Rectangle(a[0], a[1], a[2], a[3]);
        } else if (m.Name == "Ellipse" && a.size() == 4) {
            ACanvas.Ellipse(a[0], a[1], a[2], a[3]);
        }
    }
}

// A quarter turn in radians, for the axis title that runs upwards.
const double HalfPi = 1.5707963267948966;

}  // namespace

// Places a picture of size w by h in the area from (a, c) to (d, e). With a = 0, d = 200 and w =
// 50 the left edge is 0, 75 or 150 for left, centre and right. A picture larger than the area is
// not shrunk: for w = 300 the centred one starts at -50 and hangs over on both sides.
TRect PlaceWaterMark(TWaterMarkPos Pos, double a, double c, double d, double e, double w, double h)
{
    double x = a;
    switch (Pos) {
        case wmUpLeft:
        case wmLeft:
        case wmDownLeft:
            x = a;
            break;
        case wmUpCenter:
        case wmCenter:
        case wmDownCenter:
            x = RoundHalfEven((a + d - w) / 2);
            break;
        case wmUpRight:
        case wmRight:
        case wmDownRight:
            x = RoundHalfEven(d - w);
            break;
    }
    double y = c;
    switch (Pos) {
        case wmUpLeft:
        case wmUpCenter:
        case wmUpRight:
            y = c;
            break;
        case wmLeft:
        case wmCenter:
        case wmRight:
            y = RoundHalfEven((c + e - h) / 2);
            break;
        case wmDownLeft:
        case wmDownCenter:
        case wmDownRight:
            y = RoundHalfEven(e - h);
            break;
    }
    return {RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(x + w), RoundHalfEven(y + h)};
}

TvbkPlotSurface::TvbkPlotSurface(QWidget* AOwner)
    : QWidget(AOwner), FContent(std::make_unique<TvbkPlotContent>(this))
{
    resize(200, 200);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A fifth of the screen each way, 384 by 216 on a screen of 1920 by 1080. Without a screen
        // the members keep the values they had.
        MinWidth = Div(screen->size().width(), 5);
        MinHeight = Div(screen->size().height(), 5);
    }
    setMinimumSize(MinWidth, MinHeight);
    HookCurves();
    OldCursorMaxMin = true;
    PlotSettings().SetColor(FColor);
    PlotSettings().SetPlotColor(FColor);
    // Tells Qt not to erase the widget before paintEvent, which covers it fully with the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every move reaches the mouse modes, and a click gives the keys to the
    // plot.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

TvbkPlotSurface::~TvbkPlotSurface()
{
    // A collection handed in outlives the surface: it must not call back.
    if (ExternalSet()) {
        Curves().OnTwoPointsAdded = nullptr;
        if (TvbkCurves* chain = Curves().ExtraCurves()) {
            chain->OnTwoPointsAdded = nullptr;
        }
    }
    // The canvas paints on FImage, so it has to end before the image does, whatever the order of
    // the members.
    FCanvas.reset();
}

void TvbkPlotSurface::SetHelp(const std::string& AHelpFile, std::int32_t id_PrintSet, std::int32_t id_PlotSet,
                              std::int32_t id_AxisSet, std::int32_t id_CurveLabelSet, std::int32_t id_TextSet)
{
    PlotHelpFile = AHelpFile;
    PrintHelp = id_PrintSet;
    PlotHelp = id_PlotSet;
    AxisHelp = id_AxisSet;
    CurveHelp = id_CurveLabelSet;
    TextHelp = id_TextSet;
}

void TvbkPlotSurface::SetContent(std::unique_ptr<TvbkPlotContent> AContent)
{
    if (!AContent) {
        return;
    }
    // Both selections point into the old content and have to be dropped before it is destroyed.
    SelectedCurve = nullptr;
    SelectedText = nullptr;
    FContent = std::move(AContent);
    FContent->PlotSettings.Parent = this;
    HookCurves();
    // The new content counts as never painted, so printing and the page mode wait for its first
    // paint, and the two-points event may come once more.
    FirstDrawn = false;
    FTwoPointsAdded = false;
    Invalidate();
}

void TvbkPlotSurface::HookCurves()
{
    // Has to be called again whenever another collection comes in, as SetContent and SetCurves do.
    // A chained collection gets the same callback, so points added there are noticed too.
    Curves().OnTwoPointsAdded = [this](TvbkCurves&) { CurvesTwoPointsAdded(); };
    if (TvbkCurves* chain = Curves().ExtraCurves()) {
        chain->OnTwoPointsAdded = Curves().OnTwoPointsAdded;
    }
}

QObject* TvbkPlotSurface::HostSender()
{
    // Events name the host as their sender when there is one, otherwise the parent widget, which
    // is null for a surface standing alone.
    if (FHost != nullptr) {
        return FHost->AsSender();
    }
    return parentWidget();
}

void TvbkPlotSurface::CurvesTwoPointsAdded()
{
    // Raised once, until Clear, ClearCurves or SetContent lowers the flag. Without a listener or a
    // parent the flag stays down, so a later call can still raise the event.
    if (!FTwoPointsAdded && OnTwoPointsAdded && parentWidget() != nullptr) {
        FTwoPointsAdded = true;
        OnTwoPointsAdded(HostSender());
    }
}

// --- Canvas and picture -----------------------------------------------------

void TvbkPlotSurface::EnsureImage()
{
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    // The image is kept while the size is the same; this runs on each call of Canvas.
    if (FCanvas && FImage.width() == w && FImage.height() == h) {
        return;
    }
    // The old canvas paints on FImage and must end before that image is replaced.
    FCanvas.reset();
    FImage = QImage(w, h, QImage::Format_RGB32);
    // Millimetres as the screen measures them.
    FImage.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    FImage.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    FImage.fill(vbkToQColor(FColor));
    FCanvas = std::make_unique<TvbkQPainterCanvas>(FImage);
    FOverlay.Width = w;
    FOverlay.Height = h;
    // The new image holds nothing but the background colour, so the next ShownImage has to render
    // it.
    FImageValid = false;
}

TvbkCanvas& TvbkPlotSurface::Canvas()
{
    // May replace image and canvas after a resize; a reference taken from an earlier call is then
    // no longer valid.
    EnsureImage();
    return *FCanvas;
}

void TvbkPlotSurface::Invalidate()
{
    // Nothing is drawn here. Several calls in a row cost one rendering, because update() merely
    // asks Qt for a paint event.
    FImageValid = false;
    update();
}

void TvbkPlotSurface::RenderImage()
{
    EnsureImage();
    // A frozen plot keeps its last picture. FImageValid is left alone, so a stale image is
    // rendered by the first paint after the freeze ends.
    if (Freeze) {
        return;
    }
    // The control's background first, as erasing a window does.
    TvbkCanvas& c = *FCanvas;
    c.Brush.Style = bsSolid;
    c.Brush.Color = FColor;
    c.FillRect({0, 0, FImage.width(), FImage.height()});
    ReDraw(c);
    FImageValid = true;
}

QImage TvbkPlotSurface::ShownImage()
{
    if (!FImageValid) {
        RenderImage();
    }
    // The marks are read after the rendering, since ReDraw empties the overlay.
    const std::vector<TvbkCanvasCall> marks = OverlayMarks();
    // The marks go onto a copy. FImage stays without them, so moving a selection frame does not
    // need the plot to be drawn again.
    QImage shown = FImage.copy();
    if (!marks.empty()) {
        TvbkQPainterCanvas c(shown);
        Replay(marks, c);
    }
    return shown;
}

std::vector<TvbkCanvasCall> TvbkPlotSurface::OverlayMarks() const
{
    return Cancelled(FOverlay.Calls);
}

void TvbkPlotSurface::paintEvent(QPaintEvent*)
{
    // Created before the event boundary, so that an error box the boundary asks for is held back
    // too, and destroyed after the painter below has ended.
    THeldMessages held(this);
    vbkEventBoundary(this, [&] {
        // The picture is finished before a painter is opened on the widget, so an error while
        // rendering leaves no painter active.
        const QImage shown = ShownImage();
        QPainter p(this);
        p.drawImage(0, 0, shown);
    });
}

void TvbkPlotSurface::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::resizeEvent(Event);
        UpdateSize();
        EnsureImage();
        Invalidate();
    });
}

void TvbkPlotSurface::UpdateSize()
{
    try {
        // resize can bring another resizeEvent, and with it this method, before it returns; the
        // code after it therefore reads the size anew.
        if (width() < MinWidth) {
            resize(MinWidth, height());
        }
        if (height() < MinHeight) {
            resize(width(), MinHeight);
        }
    } catch (const std::exception&) {
        return;
    }
    // The height comes first here, then the width.
    PlotSettings().SetDrawArea(MakeDrawArea(height(), width()));
    // Before the first paint there is no geometry to keep up to date; ReDraw works it out.
    if (FirstDrawn) {
        UpdateConvFactor(Canvas());
        UpdateScaling();
        TheTexts().Update();
    }
}

// --- Geometry ---------------------------------------------------------------

void TvbkPlotSurface::UpdateConvFactor(TvbkCanvas& ACanvas)
{
    TConvFactor f{20, 20};
    try {
        // Pixels per millimetre: a canvas 800 pixels and 200 mm wide gives 4. When the division
        // fails, as for a device that reports no size, 20 is used both ways.
        f = {Divide(ACanvas.HorzRes(), ACanvas.HorzSize()), Divide(ACanvas.VertRes(), ACanvas.VertSize())};
    } catch (const std::exception&) {
        f = {20, 20};
    }
    PlotSettings().SetConvFactor(f);
    XAxis().ConvFactor = f;
    YAxis().ConvFactor = f;
    // The draw area is the widget's, whatever canvas was passed in. That is why JustPrint calls
    // UpdateScaling directly and not PrepareCanvas, which would put the screen's area in place of
    // the printer's.
    PlotSettings().SetDrawArea(MakeDrawArea(height(), width()));
}

void TvbkPlotSurface::SetAxisScale(TvbkLogLinAxis& Axis, char AType, double Pixels, double& Om)
{
    double hi = Axis.cMax().Value();
    double lo = Axis.cMin().Value();
    // Equal limits mean that the range is to be found from the curves; ResetAxes asks for this by
    // setting both to 0.
    if (std::fabs(hi - lo) < 1e-11) {
        // The curves' range, when there are curves to give one.
        const bool hasCurves =
            Curves().GetNumber() > 0 || (Curves().ExtraCurves() != nullptr && Curves().ExtraCurves()->GetNumber() > 0);
        if (hasCurves) {
            Curves().FindMaxMin(*this, hi, lo, AType);
        }
        if (std::fabs(hi - lo) < 1e-11) {
            hi = lo + 1e-11;
        }
        Axis.cMax().SetValue(hi);
        Axis.cMin().SetValue(lo);
        // Ten major steps over the range found, so 0 to 50 gets a step of 5.
        Axis.MajorTickSpace().SetValue(std::fabs(hi - lo) / 10);
        Axis.MinorTickPrMajor().SetValue(1);
    }
    // A logarithm needs both limits above zero. The axis itself is switched to linear and stays
    // so, also for the drawing that follows.
    if (Axis.AxisType().Value() == atLog && (hi <= 1e-11 || lo <= 1e-11)) {
        Axis.SetAxisType(atLinear);
    }
    if (Axis.AxisType().Value() == atLog) {
        // Pixels per decade on a log axis and per data unit on a linear one: 600 pixels from 1 to
        // 1000 give 200, and from 0 to 50 they give 12.
        Om = Divide(Pixels, vbkMath::Log10(hi) - vbkMath::Log10(lo));
    } else {
        Om = Divide(Pixels, hi - lo);
    }
}

void TvbkPlotSurface::UpdateScaling()
{
    const std::int32_t top = YTop().MarginPix();
    const std::int32_t bottom = YBottom().MarginPix();
    const std::int32_t left = XLeft().MarginPix();
    const std::int32_t right = XRight().MarginPix();
    const TDrawArea a = DrawArea();
    // The scales cover what the margins leave: an area 500 high with margins of 40 and 60 has 400
    // pixels for the y axis. Any change of margins, limits or draw area calls for this method
    // again.
    SetAxisScale(YAxis(), 'y', a.DrawAreaVert - bottom - top, FYom);
    SetAxisScale(XAxis(), 'x', a.DrawAreaHorz - right - left, FXom);
}

void TvbkPlotSurface::CoordinateToScreen(double Xc, double Yc, std::int32_t& X, std::int32_t& Y)
{
    const std::int32_t left = XLeft().MarginPix();
    const std::int32_t base = DrawArea().DrawAreaVert - YBottom().MarginPix();
    // Distances are taken from the axis minimum, in decades on a log axis. With a left margin of
    // 50, XMin = 0 and 12 pixels per unit, x = 10 lands on 50 + 120 = 170. Screen y grows
    // downwards, so y is subtracted from the lower edge of the plot.
    const double dx = XAxisType() == atLog ? vbkMath::Log10(Xc) - vbkMath::Log10(XMin()) : Xc - XMin();
    const double dy = YAxisType() == atLog ? vbkMath::Log10(Yc) - vbkMath::Log10(YMin()) : Yc - YMin();
    X = PixAdd(left, RoundHalfEven(dx * FXom));
    Y = PixSub(base, RoundHalfEven(dy * FYom));
}

void TvbkPlotSurface::ScreenToCoordinate(std::int32_t X, std::int32_t Y, double& Xc, double& Yc)
{
    const std::int32_t left = XLeft().MarginPix();
    const std::int32_t base = DrawArea().DrawAreaVert - YBottom().MarginPix();
    const double ox = Divide(X - left, FXom);
    const double oy = Divide(base - Y, FYom);
    // The inverse of CoordinateToScreen: pixel 170 in its example gives 10 again, though a pixel
    // is coarser than the value it came from. Both results are worked out before Xc and Yc are
    // written, so a failing calculation leaves the caller's values alone.
    const double xc = XAxisType() == atLog ? vbkMath::Power10(ox + vbkMath::Log10(XMin())) : ox + XMin();
    const double yc = YAxisType() == atLog ? vbkMath::Power10(oy + vbkMath::Log10(YMin())) : oy + YMin();
    Xc = xc;
    Yc = yc;
}

bool TvbkPlotSurface::CoordinatesInside(double Xc, double Yc)
{
    // The limits belong to the inside, so a point exactly on an axis counts.
    return Xc >= XMin() && Xc <= XMax() && Yc >= YMin() && Yc <= YMax();
}

void TvbkPlotSurface::GetScreenInfo(TScreenInfo& AScreenInfo)
{
    // A snapshot: margins, limits or factors changed later do not reach a structure already
    // filled.
    AScreenInfo.XLeftPix = XLeft().MarginPix();
    AScreenInfo.XRightPix = XRight().MarginPix();
    AScreenInfo.YTopPix = YTop().MarginPix();
    AScreenInfo.YBottomPix = YBottom().MarginPix();
    AScreenInfo.DrawAreaVert = DrawArea().DrawAreaVert;
    AScreenInfo.DrawAreaHorz = DrawArea().DrawAreaHorz;
    AScreenInfo.XMax = XMax();
    AScreenInfo.XMin = XMin();
    AScreenInfo.YMax = YMax();
    AScreenInfo.YMin = YMin();
    AScreenInfo.XAxisType = XAxisType();
    AScreenInfo.YAxisType = YAxisType();
    AScreenInfo.ConvX = ConvFactor()[0];
    AScreenInfo.ConvY = ConvFactor()[1];
}

void TvbkPlotSurface::GetPosition_mm(std::int32_t X, std::int32_t Y, double& XPos, double& YPos)
{
    XPos = Divide(X, ConvFactor()[0]);
    YPos = Divide(Y, ConvFactor()[1]);
}

void TvbkPlotSurface::GetPosition_pix(double XPos, double YPos, std::int32_t& X, std::int32_t& Y)
{
    X = RoundHalfEven(XPos * ConvFactor()[0]);
    Y = RoundHalfEven(YPos * ConvFactor()[1]);
}

std::int32_t TvbkPlotSurface::mmToPix_x(double dX)
{
    return RoundHalfEven(dX * GetPageSize_mm().XPixPrUnit);
}

std::int32_t TvbkPlotSurface::mmToPix_y(double dY)
{
    return RoundHalfEven(dY * ConvFactor()[1]);
}

void TvbkPlotSurface::SetMargins(const TvbkMarginValue& XL, const TvbkMarginValue& XR, const TvbkMarginValue& YT,
                                 const TvbkMarginValue& YB)
{
    PlotSettings().SetXLeft(XL);
    PlotSettings().SetXRight(XR);
    PlotSettings().SetYTop(YT);
    PlotSettings().SetYBottom(YB);
}

void TvbkPlotSurface::GetMargins(TvbkMarginValue& XL, TvbkMarginValue& XR, TvbkMarginValue& YT,
                                 TvbkMarginValue& YB)
{
    XL.Assign(XLeft());
    XR.Assign(XRight());
    YT.Assign(YTop());
    YB.Assign(YBottom());
}

// The data point under the cursor, when the first paint has happened and the
// point lies inside the axes' ranges.
bool TvbkPlotSurface::CursorCoordinatesInside(double& Xc, double& Yc)
{
    try {
        // A division or logarithm that fails counts as outside, so the coordinate readers below do
        // not throw for that reason.
        ScreenToCoordinate(CurPosX, CurPosY, Xc, Yc);
        return CoordinatesInside(Xc, Yc);
    } catch (const std::exception&) {
        return false;
    }
}

double TvbkPlotSurface::XCoordinate()
{
    if (!FirstDrawn) {
        return 0;
    }
    double xc = 0, yc = 0;
    // With the cursor outside the axes, the last value found inside is returned, not one from
    // beyond the range.
    if (CursorCoordinatesInside(xc, yc)) {
        FXCoordinate = xc;
    }
    return FXCoordinate;
}

double TvbkPlotSurface::YCoordinate()
{
    if (!FirstDrawn) {
        return 0;
    }
    double xc = 0, yc = 0;
    if (CursorCoordinatesInside(xc, yc)) {
        FYCoordinate = yc;
    }
    return FYCoordinate;
}

// --- Range and scaling ------------------------------------------------------

void TvbkPlotSurface::ResetAxes()
{
    // SetAxisScale takes equal limits as the request to find the range, so the next UpdateScaling
    // fills in the limits, the tick step and the minor ticks.
    for (TvbkLogLinAxis* a : {&XAxis(), &YAxis()}) {
        a->cMax().SetValue(0);
        a->cMin().SetValue(0);
    }
}

void TvbkPlotSurface::AutoUpdate()
{
    UpdateConvFactor(Canvas());
    UpdateScaling();
    // The texts learn of the new ranges before they are placed by them. The limits are not reset
    // here: for a full automatic range ResetAxes has to come first.
    TheTexts().NewMaxMin();
    TheTexts().Update();
    Invalidate();
}

void TvbkPlotSurface::AutoXMaxMin()
{
    UpdateConvFactor(Canvas());
    double hi = 0, lo = 0;
    Curves().FindXMaxMin(*this, hi, lo);
    XAxis().SetAutoMaxMin(hi, lo);
    UpdateScaling();
    // Other limits can need other tick labels and so other margins. The scale is then worked out a
    // second time for the changed space.
    if (CheckMargins(Canvas())) {
        UpdateScaling();
    }
}

void TvbkPlotSurface::AutoYMaxMin()
{
    UpdateConvFactor(Canvas());
    double hi = 0, lo = 0;
    Curves().FindYMaxMin(*this, hi, lo);
    YAxis().SetAutoMaxMin(hi, lo);
    UpdateScaling();
    if (CheckMargins(Canvas())) {
        UpdateScaling();
    }
}

bool TvbkPlotSurface::CheckMargins(TvbkCanvas& ACanvas)
{
    // Both axes are asked before the results are joined. Written as one || expression, a change at
    // the x axis would leave the y axis unchecked.
    const bool x = XAxis().CheckMargins(ACanvas, PlotSettings());
    const bool y = YAxis().CheckMargins(ACanvas, PlotSettings());
    return x || y;
}

void TvbkPlotSurface::NewkMaxMin(double& kMin, double& kMax, char AType)
{
    if (kMin > kMax) {
        std::swap(kMin, kMax);
    }
    std::int32_t digit = 0;
    std::int32_t e = 0;
    LeadingDigit(kMax - kMin, digit, e);
    const double p = vbkMath::Power10(e);
    // Rounds both limits to the power of ten given by the leading digit of their distance. For
    // 12.3 to 47.8 and e = 1 that makes 10 to 50; if the axis ends at 45, the upper limit is cut
    // to 45. An AType other than x or y skips the cut.
    kMax = RoundHalfEven(kMax / p) * p;
    kMin = RoundHalfEven(kMin / p) * p;
    TvbkLogLinAxis* axis = AType == 'x' ? &XAxis() : (AType == 'y' ? &YAxis() : nullptr);
    if (axis != nullptr) {
        kMax = std::min(kMax, axis->cMax().Value());
        kMin = std::max(kMin, axis->cMin().Value());
    }
}

void TvbkPlotSurface::PrepareCanvas(TvbkCanvas& ACanvas)
{
    UpdateConvFactor(ACanvas);
    // Has to follow UpdateConvFactor, which writes the widget's draw area into the same
    // PlotSettings that the page mode sets up here.
    if (WysiwygMode()) {
        PlotSettings().UpdateWysiwygMode(PrintSettings());
    }
    UpdateScaling();
    if (CheckMargins(ACanvas)) {
        UpdateScaling();
    }
    ACanvas.Brush.Color = FColor;
}

// --- Painting ---------------------------------------------------------------

void TvbkPlotSurface::PaintSteps(TvbkCanvas& ACanvas, TDrawTo DrawTo)
{
    if (OnBeforePlot) {
        OnBeforePlot(HostSender(), ACanvas, DrawTo);
    }
    // The geometry must be ready for ACanvas. What comes later covers what came before:
    // background, frame or watermark, axes, border, curves, labels, names, logo, title and at last
    // the free texts.
    PlotSettings().DrawPlotBackGround(ACanvas);
    if (DrawTo == dtPrinter) {
        DrawFrame(ACanvas, PrintSettings().FramePlot().Value());
    } else if (WysiwygMode()) {
        DrawPageFrame(ACanvas, PrintSettings().FramePlot().Value());
    } else {
        DrawWaterMark(ACanvas);
    }
    XAxis().DrawAxis(ACanvas, *this, PlotSettings());
    YAxis().DrawAxis(ACanvas, *this, PlotSettings());
    ACanvas.Brush.Color = PlotColor();
    if (DrawBorder().Value()) {
        DrawPlotBorder(ACanvas);
    }
    Curves().DrawCurves(*this, ACanvas, Scale());
    if (!TextInvisible().Value()) {
        if (Curves().AvoidLabelOverlap) {
            std::vector<TRect> placed;
            // Emptied first, so that no rectangle from an earlier paint is left when the names are
            // switched off.
            Curves().KeptOffNamesRect = TRect{};
            if (DisplayCurveNames()) {
                // The block of curve names is drawn after the labels, but its place is measured
                // now and given to them as taken, so they can keep off it.
                Curves().KeptOffNamesRect = Curves().CurveNamesRect(*this, ACanvas);
                placed.push_back(Curves().KeptOffNamesRect);
            }
            Curves().WriteLabels(*this, false, placed);
        } else {
            Curves().WriteLabels(*this, false);
        }
    }
    if (DisplayCurveNames()) {
        Curves().DisplayCurveNames(*this, ACanvas);
    }
    LogoLines().Scale = Scale();
    LogoLines().DrawLogo(*this, ACanvas);
    TitleLines().Scale = Scale();
    TitleLines().DrawTitle(*this, ACanvas);
    TheTexts().WriteText(ACanvas, Scale());
}

void TvbkPlotSurface::ReDraw(TvbkCanvas& ACanvas)
{
    if (Freeze) {
        return;
    }
    // A full paint covers every inverted mark.
    FOverlay.Clear();
    // Measures with the canvas that is painted on; the steps below read the resulting factors and
    // scales.
    PrepareCanvas(ACanvas);
    PaintSteps(ACanvas, dtScreen);
    if (SelectedCurve != nullptr) {
        // The selection is marked here and not in PaintSteps, which the printer and the picture
        // files use as well.
        SelectedCurve->IndicateSelected(*this, ACanvas, PointIndex, true);
    }
    if (SelectedText != nullptr) {
        SelectedText->IndicateSelected();
    }
    if (OnAfterPlot) {
        OnAfterPlot(HostSender(), ACanvas, dtScreen);
    }
    // Set at the end, so a first paint that throws does not count. Printing, the page mode and the
    // cursor coordinates depend on it.
    FirstDrawn = true;
}

void TvbkPlotSurface::ReDraw()
{
    if (Freeze) {
        return;
    }
    // The whole picture anew, its background first: labels and curves of
    // an earlier range or plot stay nowhere, not even in the margins.
    RenderImage();
    update();
}

void TvbkPlotSurface::PaintTo(TvbkCanvas& ACanvas, TDrawTo DrawTo)
{
    // Leaves the plot with the factors and scales of ACanvas. After painting on another canvas the
    // caller has to measure the screen's again.
    PrepareCanvas(ACanvas);
    PaintSteps(ACanvas, DrawTo);
    if (OnAfterPlot) {
        OnAfterPlot(HostSender(), ACanvas, DrawTo);
    }
}

void TvbkPlotSurface::DrawPlotBorder(TvbkCanvas& ACanvas)
{
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Style = psSolid;
    // Draws the top and the right side alone, from the axis maxima.
    MoveTo(ACanvas, XMin(), YMax());
    LineTo(ACanvas, XMax(), YMax());
    EndLine();
    MoveTo(ACanvas, XMax(), YMin());
    LineTo(ACanvas, XMax(), YMax());
    EndLine();
}

void TvbkPlotSurface::DrawWaterMark(TvbkCanvas& ACanvas)
{
    if (!FWaterMark || FWaterMark->isNull()) {
        return;
    }
    // Set within the whole widget, margins included, with one screen pixel for each pixel of the
    // picture.
    const TRect r = PlaceWaterMark(FWaterMarkPos, 0, 0, width(), height(), FWaterMark->width(),
                                   FWaterMark->height());
    ACanvas.StretchDraw(r, *FWaterMark);
}

void TvbkPlotSurface::DrawPageFrame(TvbkCanvas& ACanvas, bool DoFrame)
{
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Style = psSolid;
    const TConvFactor f = ConvFactor();
    const double s = Scale();
    // The page is shown reduced: a margin of 20 mm at scale 0.5 and 4 pixels per millimetre takes
    // 40 pixels. Unlike DrawFrame it takes off no gutter and counts from the edge of the draw
    // area.
    const std::int32_t L = RoundHalfEven(PrintSettings().XLeft().IntValue() * s * f[0]);
    const std::int32_t R = RoundHalfEven(PrintSettings().XRight().IntValue() * s * f[0]);
    const std::int32_t T = RoundHalfEven(PrintSettings().YTop().IntValue() * s * f[1]);
    const std::int32_t B = RoundHalfEven(PrintSettings().YBottom().IntValue() * s * f[1]);
    const TDrawArea a = DrawArea();
    if (FWaterMark && !FWaterMark->isNull()) {
        // The picture shrinks with the page, so it keeps its proportion to the frame.
        const TRect r = PlaceWaterMark(FWaterMarkPos, L, T, a.DrawAreaHorz - R, a.DrawAreaVert - B,
                                       s * FWaterMark->width(), s * FWaterMark->height());
        ACanvas.StretchDraw(r, *FWaterMark);
    }
    if (DoFrame) {
        ACanvas.Polyline({{L, T},
                          {L, a.DrawAreaVert - B},
                          {a.DrawAreaHorz - R, a.DrawAreaVert - B},
                          {a.DrawAreaHorz - R, T},
                          {L, T}});
    }
}

// --- Drawing primitives -----------------------------------------------------

void TvbkPlotSurface::MoveTo(TvbkCanvas& ACanvas, double Xc, double Yc)
{
    std::int32_t x = 0, y = 0;
    CoordinateToScreen(Xc, Yc, x, y);
    MoveToInt(ACanvas, x, y);
}

void TvbkPlotSurface::LineTo(TvbkCanvas& ACanvas, double Xc, double Yc)
{
    std::int32_t x = 0, y = 0;
    CoordinateToScreen(Xc, Yc, x, y);
    // The first point of a line may come without a MoveTo: it then sets the start and draws
    // nothing.
    if (HasMovedTo) {
        LineToInt(ACanvas, x, y);
    } else {
        MoveToInt(ACanvas, x, y);
    }
}

void TvbkPlotSurface::MoveToInt(TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y)
{
    ACanvas.MoveTo(X, Y);
    HasMovedTo = true;
}

void TvbkPlotSurface::LineToInt(TvbkCanvas& ACanvas, std::int32_t X, std::int32_t Y)
{
    ACanvas.LineTo(X, Y);
}

void TvbkPlotSurface::PutPixel(TvbkCanvas& ACanvas, double Xc, double Yc, TColor AColor)
{
    std::int32_t x = 0, y = 0;
    CoordinateToScreen(Xc, Yc, x, y);
    ACanvas.SetPixel(x, y, AColor);
}

void TvbkPlotSurface::DrawSymbol(TvbkCanvas& ACanvas, double Xc, double Yc, TColor AColor, std::int32_t ASize,
                                 TSymbol Symbol)
{
    std::int32_t x = 0, y = 0;
    CoordinateToScreen(Xc, Yc, x, y);
    const TvbkBrush brush = ACanvas.Brush;
    const TColor penColor = ACanvas.Pen.Color;
    ACanvas.Pen.Color = AColor;
    // Half the size, rounded down but at least 1, so a size of 7 reaches 3 pixels each way and a
    // size of 1 can still be seen.
    const std::int32_t s = std::max(Div(ASize, 2), 1);
    const bool filled = Symbol == sSquareFilled || Symbol == sCircleFilled || Symbol == sTriangleFilled;
    if (filled) {
        ACanvas.Brush.Style = bsSolid;
        ACanvas.Brush.Color = AColor;
    } else {
        // Open symbols leave their inside unpainted, so a curve running through them stays
        // visible.
        ACanvas.Brush.Style = bsClear;
    }
    switch (Symbol) {
        case sSquare:
        case sSquareFilled:
            ACanvas.Rectangle(x - s, y - s, x + s, y + s);
            break;
        case sCircle:
        case sCircleFilled:
            ACanvas.Ellipse(x - s, y - s, x + s, y + s);
            break;
        case sTriangle:
        case sTriangleFilled:
            ACanvas.Polygon({{x, y - s}, {x + s, y + s}, {x - s, y + s}});
            break;
        case sStar:
            ACanvas.MoveTo(x - s, y - s);
            ACanvas.LineTo(x + s, y + s);
            ACanvas.MoveTo(x + s, y - s);
            ACanvas.LineTo(x - s, y + s);
            ACanvas.MoveTo(x, y - s);
            ACanvas.LineTo(x, y + s);
            ACanvas.MoveTo(x - s, y);
            ACanvas.LineTo(x + s, y);
            break;
    }
    // Brush and pen colour go back to what the caller had, so the symbol does not recolour the
    // lines drawn next.
    ACanvas.Brush = brush;
    ACanvas.Pen.Color = penColor;
}

void TvbkPlotSurface::DrawPointLabel(TvbkCanvas& ACanvas, const TvbkCoordinate& ACoordinate, bool DrawPoint)
{
    std::int32_t px = 0, py = 0;
    CoordinateToScreen(ACoordinate.CoordinateSet.x, ACoordinate.CoordinateSet.y, px, py);
    if (DrawPoint) {
        // On paper the circle has a radius of 1 mm, since 3 printer pixels would hardly be seen.
        if (FPrinting) {
            ACanvas.Ellipse(px - mmToPix_x(1), py - mmToPix_y(1), px + mmToPix_x(1), py + mmToPix_y(1));
        } else {
            ACanvas.Ellipse(px - 3, py - 3, px + 3, py + 3);
        }
    }
    const TBrushStyle style = ACanvas.Brush.Style;
    const TvbkFontData font = ACanvas.Font;
    const std::int32_t escapement = ACanvas.FontEscapement;
    // In the plot's page scale, as its other texts: the point's own font
    // keeps whatever mode and scale it was stored with.
    TDvbkFont labelFont;
    labelFont.SetValue(ACoordinate.LabelFont.Value());
    labelFont.SetWysiwygMode(WysiwygMode());
    labelFont.SetScale(Scale());
    labelFont.SetFont(ACanvas);
    // Set after the font, so the label runs level whatever was drawn before.
    ACanvas.FontEscapement = 0;
    ACanvas.Brush.Style = bsSolid;
    const std::string& text = ACoordinate.LabelText.Value();
    const std::int32_t w = ACanvas.TextWidth(text);
    const std::int32_t h = ACanvas.TextHeight(text);
    // The width of an n serves as the gap to the point, so it grows with the font. For a text 14
    // high, n = 6 and a point at y = 100, the label to the north starts at 100 - 22 = 78 and ends
    // 8 pixels above the point.
    const std::int32_t n = ACanvas.TextWidth("n");
    const std::int32_t a = Div(h, 2);
    std::int32_t x = px;
    std::int32_t y = py;
    switch (ACoordinate.LabelDirection.Value()) {
        case pldNorth:
            x = px - Div(w, 2);
            y = py - (h + n + 2);
            break;
        case pldNorthEast:
            x = px + n;
            y = py - (n + a + 2);
            break;
        case pldEast:
            x = px + n;
            y = py - a;
            break;
        case pldSouthEast:
            x = px + n;
            y = py + (n - a + 2);
            break;
        case pldSouth:
            x = px - Div(w, 2);
            y = py + n + 1;
            break;
        case pldSouthWest:
            x = px - (n + w);
            y = py + (n - a + 2);
            break;
        case pldWest:
            x = px - (n + w);
            y = py - a;
            break;
        case pldNorthWest:
            x = px - (n + w);
            y = py - (n + a + 2);
            break;
    }
    ACanvas.TextOut(x, y, text);
    // Style, font and escapement are put back, because the caller goes on drawing with this
    // canvas.
    ACanvas.Brush.Style = style;
    ACanvas.Font = font;
    ACanvas.FontEscapement = escapement;
}

void TvbkPlotSurface::DrawSquare(double Xc, double Yc)
{
    std::int32_t x = 0, y = 0;
    CoordinateToScreen(Xc, Yc, x, y);
    // One millimetre to each side of the point. The square is only recorded in the overlay, so a
    // second call with the same point takes it away again.
    const std::int32_t hw = RoundHalfEven(ConvFactor()[0]);
    const std::int32_t hh = RoundHalfEven(ConvFactor()[1]);
    FOverlay.DrawFocusRect({x - hw, y - hh, x + hw, y + hh});
    update();
}

void TvbkPlotSurface::DrawTmpRect(TvbkCanvas& ACanvas, double X1, double Y1, double X2, double Y2)
{
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CoordinateToScreen(X1, Y1, x1, y1);
    CoordinateToScreen(X2, Y2, x2, y2);
    const TPenMode mode = ACanvas.Pen.Mode;
    const TPenStyle style = ACanvas.Pen.Style;
    // In this mode the same outline drawn twice restores the picture. On the overlay the pair is
    // removed by Cancelled, which needs equal points and an equal pen.
    ACanvas.Pen.Mode = pmNotXor;
    ACanvas.Pen.Style = psDot;
    ACanvas.Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    ACanvas.Pen.Mode = mode;
    ACanvas.Pen.Style = style;
    // The overlay is a list of recorded calls and shows nothing until the widget is painted again.
    if (&ACanvas == &FOverlay) {
        update();
    }
}

void TvbkPlotSurface::DrawTextBox()
{
    const TPenMode mode = FOverlay.Pen.Mode;
    const TPenStyle style = FOverlay.Pen.Style;
    // Works as a toggle as long as SelTextBox is unchanged: the second call removes the frame, so
    // it has to be made before the corners move.
    FOverlay.Pen.Mode = pmNotXor;
    FOverlay.Pen.Style = psDot;
    const TTextBox& b = SelTextBox;
    FOverlay.Polyline({{b[0].X, b[0].Y}, {b[1].X, b[1].Y}, {b[2].X, b[2].Y}, {b[3].X, b[3].Y}, {b[0].X, b[0].Y}});
    FOverlay.Pen.Mode = mode;
    FOverlay.Pen.Style = style;
    update();
}

void TvbkPlotSurface::AxisVertTitle(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& AString)
{
    TextOutRotated(X, Y, HalfPi, ACanvas, AString);
}

void TvbkPlotSurface::AxisVertText(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& AString)
{
    TextOutLeftMiddle(X, Y, ACanvas, AString);
}

void TvbkPlotSurface::AxisHorzText(std::int32_t X, std::int32_t Y, TvbkCanvas& ACanvas, const std::string& AString)
{
    TextOutBottomCenter(X, Y, ACanvas, AString);
}

void TvbkPlotSurface::TextOut(const std::string& AString, double Xc, double Yc, double Angle, TTextAlignment AAlign,
                              TTextAnchor Anchor, const TvbkFontData* AFont, std::int32_t AType)
{
    // Draws nothing itself: the text is added to TheTexts and appears when PaintSteps writes them.
    // Without AFont it keeps the font it was created with.
    TvbkTextSettings t(this);
    t.Text().SetValue(AString);
    t.TextType = AType;
    if (AFont != nullptr) {
        t.TextFont().SetValue(*AFont);
    }
    t.TextAnchor().SetValue(Anchor);
    TScreenInfo info;
    GetScreenInfo(info);
    t.SetPosition(Xc, Yc, info);
    // The angle counts for taAngular alone; with another alignment the argument has no effect.
    if (AAlign == taAngular) {
        t.Angle().SetValue(Angle);
    }
    t.TextAlignment = AAlign;
    t.SetWysiwygMode(WysiwygMode());
    t.SetScale(Scale());
    t.Update();
    TheTexts().Add(t);
}

std::int32_t TvbkPlotSurface::TextWidth(const std::string& AStr, const TvbkFontData& AFont)
{
    TvbkCanvas& c = Canvas();
    // Measured on the screen's canvas, whose own font is put back for the drawing that follows.
    const TvbkFontData before = c.Font;
    c.Font = AFont;
    const std::int32_t w = c.TextWidth(AStr);
    c.Font = before;
    return w;
}

std::int32_t TvbkPlotSurface::TextHeight(const std::string& AStr, const TvbkFontData& AFont)
{
    TvbkCanvas& c = Canvas();
    const TvbkFontData before = c.Font;
    c.Font = AFont;
    const std::int32_t h = c.TextHeight(AStr);
    c.Font = before;
    return h;
}

// --- Content ----------------------------------------------------------------

void TvbkPlotSurface::SetCurves(TvbkCurves* ACurves)
{
    // Handing in the collection already in use changes nothing and keeps the selection.
    if (ACurves == nullptr || ACurves == &Curves()) {
        return;
    }
    SelectedCurve = nullptr;
    FContent->SetCurves(ACurves);
    HookCurves();
}

TvbkCurve* TvbkPlotSurface::InsertCurve(TvbkCurve& ACurve)
{
    // The curve passed in is itself changed to the plot's mode and scale before it is inserted.
    ACurve.SetWysiwygMode(WysiwygMode());
    ACurve.SetScale(Scale());
    return Curves().InsertCurve(this, ACurve);
}

TvbkCurve* TvbkPlotSurface::DrawCurve(TvbkCurve& ACurve)
{
    try {
        TvbkCurve* stored = InsertCurve(ACurve);
        TvbkCanvas& c = Canvas();
        // Draws this one curve onto the stored picture without erasing the rest. The axes are not
        // drawn again, even when this call changes the scales.
        PrepareCanvas(c);
        ACurve.DrawCurve(*this, c);
        update();
        return stored;
    } catch (const std::exception& e) {
        qWarning("A curve could not be drawn and was removed: %s", e.what());
    } catch (...) {
        qWarning("A curve could not be drawn and was removed.");
    }
    if (Curves().GetNumber() > 0) {
        Curves().RemoveCurve(Curves().GetNumber());
    }
    return nullptr;
}

TvbkCurve* TvbkPlotSurface::AddCurve(TColor AColor, const std::string& AName, bool ShouldDraw)
{
    TvbkCurve c(this);
    c.SetColor(AColor);
    c.Name().SetValue(AName);
    c.SetShouldDraw(ShouldDraw);
    // The local curve ends here, so the caller works with the pointer that InsertCurve returns.
    return InsertCurve(c);
}

void TvbkPlotSurface::ShowCurve(std::int32_t Index, bool DoShow)
{
    if (TvbkCurve* c = Curves().GetCurve(Index)) {
        c->SetShouldDraw(DoShow);
    }
}

void TvbkPlotSurface::StepDraw()
{
    // Adds to the stored picture with the geometry of the last measurement; nothing is measured or
    // erased first.
    Curves().StepDraw(*this, Canvas());
    update();
}

void TvbkPlotSurface::ConvertOrdArrays(std::vector<double> XArray, std::vector<double> YArray, TvbkCurve& ACurve,
                                       std::int32_t CoordMax)
{
    // The arrays were taken by value, so whatever happens to them here does not reach the caller's
    // vectors.
    Curves().ConvertOrdArrays(this, XArray, YArray, ACurve, CoordMax);
}

void TvbkPlotSurface::DisplayCurveLabels(bool Value)
{
    Curves().DisplayLabels(this, Value);
}

void TvbkPlotSurface::Clear()
{
    // The selections point at curves and texts that are about to go, so they are dropped first.
    SelectedCurve = nullptr;
    SelectedText = nullptr;
    Curves().Clear();
    TheTexts().Clear();
    if (UserCurve) {
        UserCurve->Clear();
    }
    // The emptied plot counts as never painted, so until the next paint printing and copying are
    // refused.
    FirstDrawn = false;
    FTwoPointsAdded = false;
    Invalidate();
}

void TvbkPlotSurface::ClearCurves()
{
    SelectedCurve = nullptr;
    // Texts, logo and title stay, and so does FirstDrawn: the plot is still ready for the page
    // mode.
    Curves().Clear();
    Invalidate();
    FTwoPointsAdded = false;
}

void TvbkPlotSurface::ClearCurveType(std::int32_t AType)
{
    Curves().ClearCurveType(AType);
    Invalidate();
}

void TvbkPlotSurface::ClearLogo()
{
    LogoLines().Clear();
    LogoLines().LogoRect = false;
}

void TvbkPlotSurface::ClearTitle()
{
    TitleLines().Clear();
    TitleLines().LogoRect = false;
}

namespace {

void FillBlock(TvbkLogoList& List, bool DoDraw, const TvbkLogoList& Logos, TCorner ACorner, TColor BColor,
               TBrushStyle FStyle)
{
    List.LogoRect = DoDraw;
    List.LogoRectInfo.Corner = ACorner;
    List.LogoRectInfo.BorderColor = BColor;
    List.LogoRectInfo.FillStyle = FStyle;
    // Switching the block off removes its lines, though corner, colour and fill are taken over in
    // either case.
    if (!DoDraw) {
        List.Clear();
        return;
    }
    // The list counts its lines from 1 up to and including GetNumber.
    for (std::int32_t i = 1; i <= Logos.GetNumber(); ++i) {
        List.Add(Logos.Get(i));
    }
}

}  // namespace

void TvbkPlotSurface::SetLogoRect(bool DoDraw, const TvbkLogoList& Logos, TCorner ACorner, TColor BColor,
                                  TBrushStyle FStyle)
{
    FillBlock(LogoLines(), DoDraw, Logos, ACorner, BColor, FStyle);
}

void TvbkPlotSurface::SetTitleRect(bool DoDraw, const TvbkLogoList& Logos, TCorner ACorner, TColor BColor,
                                   TBrushStyle FStyle)
{
    FillBlock(TitleLines(), DoDraw, Logos, ACorner, BColor, FStyle);
}

void TvbkPlotSurface::LoadWaterMark(const std::string& FileName, TWaterMarkPos AWaterMarkPos)
{
    QString error;
    std::optional<QImage> picture = vbkReadPictureFile(FileName, error);
    if (!picture) {
        // Thrown before anything is changed, so a file that cannot be read leaves the former
        // picture and its position in place.
        throw EInOutError(error.toStdString());
    }
    FWaterMark = std::make_unique<QImage>(std::move(*picture));
    FWaterMarkPos = AWaterMarkPos;
    Invalidate();
}

void TvbkPlotSurface::ClearWaterMark()
{
    FWaterMark.reset();
    Invalidate();
}

void TvbkPlotSurface::SetWaterMark(const QImage& V)
{
    // A null image removes the watermark. Otherwise a deep copy is kept, so the plot does not
    // depend on a pixel buffer that the caller's image may merely refer to.
    FWaterMark = V.isNull() ? nullptr : std::make_unique<QImage>(V.copy());
    Invalidate();
}

void TvbkPlotSurface::SetWaterMarkPos(TWaterMarkPos V)
{
    FWaterMarkPos = V;
    Invalidate();
}

void TvbkPlotSurface::SetDisplayCurveNames(bool V)
{
    // Setting the value it already has costs no repaint.
    if (V != DisplayCurveNames()) {
        PlotSettings().SetDisplayCurveNames(V);
        Invalidate();
    }
}

void TvbkPlotSurface::SetColor(TColor V)
{
    FColor = V;
    PlotSettings().SetColor(V);
    Invalidate();
}

void TvbkPlotSurface::SetScale(double AScale)
{
    // Axes, logo, title, curves and texts each hold a scale of their own, so a part left out here
    // would be drawn at another size than the rest. No repaint is asked for.
    PlotSettings().SetScale(AScale);
    XAxis().SetScale(AScale);
    YAxis().SetScale(AScale);
    LogoLines().Scale = AScale;
    TitleLines().Scale = AScale;
    Curves().SetScale(AScale);
    TheTexts().SetScale(AScale);
}

void TvbkPlotSurface::SetWysiwygMode(bool AMode)
{
    // Before the first paint the page mode cannot be switched on: whatever AMode says, the parts
    // are set to normal mode and the scale is left alone.
    if (!FirstDrawn) {
        XAxis().SetWysiwygMode(false);
        YAxis().SetWysiwygMode(false);
        TheTexts().SetWysiwyg(false);
        Curves().SetWysiwyg(false);
        LogoLines().WysiwygMode = false;
        TitleLines().WysiwygMode = false;
        PlotSettings().SetWysiwygMode(false);
        return;
    }
    XAxis().SetWysiwygMode(AMode);
    YAxis().SetWysiwygMode(AMode);
    Curves().SetWysiwyg(AMode);
    LogoLines().WysiwygMode = AMode;
    TitleLines().WysiwygMode = AMode;
    PlotSettings().SetWysiwygMode(AMode);
    // A switch in either direction starts at scale 1, so a caller who wants another scale has to
    // set it afterwards, as RestorePlotFromPrint does.
    SetScale(1);
    if (AMode) {
        PlotSettings().UpdateWysiwygMode(PrintSettings());
    }
    // The texts follow last, when the scale and the page settings they are switched under are in
    // place.
    TheTexts().SetWysiwyg(AMode);
    Invalidate();
}
