/*
 * Draws the log(p)-h diagram of a refrigerant, lays a rating point's cycle over it and reads out
 * the state under the pointer. PlotDiagram takes in a result list: it rebuilds the diagram when
 * the list's refrigerant differs from RNumber, and then DrawCycle fills the LT and MT lines. The
 * refrigerant calls and results are in Pa and J/kg, the axes in bar and kJ/kg, so values are
 * divided on their way into the plot. Labels and leaders keep pixel distances, so they are created
 * without a position and PlaceLabels sets them before each paint. RNumber is "N/A" while no
 * diagram stands, which makes the next PlotDiagram build one.
 */
#include "FLogPHFrame.h"

#include "CRatingpoints.h"
#include "CRefrigWrapper.h"
#include "CvbkCurves.h"
#include "CvbkLogLinAxis.h"
#include "CvbkPanel.h"
#include "CvbkPlot.h"
#include "CvbkTextSettings.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformGraphics.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Pack.Properties.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr TColor Rgb(int R, int G, int B)
{
    // Red sits in the lowest byte and blue in the third: Rgb(0, 0, 128) gives 0x800000, a dark
    // blue.
    return static_cast<TColor>(R | (G << 8) | (B << 16));
}

// The curve types of the diagram's lines, so that each family can be
// formatted and removed as one.
enum TLineType : std::int32_t { ltDome = 1, ltIsotherm, ltIsochor, ltIsentrope, ltLeader, ltCycle };

// The leader lines of the saturation labels, pixels.
constexpr std::int32_t LeaderLength = 15;

TvbkFontData Font(const char* Name, std::int32_t Height, TColor Color)
{
    TvbkFontData f;
    f.Name = Name;
    vbkSetFontHeight(f, -Height);
    f.Color = Color;
    return f;
}

TvbkFontData MarkFont(TColor Color)
{
    return Font("Arial", 9, Color);
}

// Asked anew at each call, so a text is written and read with the separator in force at that
// moment.
char DecimalSeparator()
{
    return vbkUserFormatSettings().DecimalSeparator;
}

std::string General(double Value)
{
    return vbkFormatGeneral(Value, DecimalSeparator());
}

std::string Fixed(double Value, int Decimals)
{
    return vbkFormatFixed(Value, Decimals, DecimalSeparator());
}

// Screens the results of property calls: NaN, infinities and huge negative markers such as -1e100
// fail, while a real negative value such as -40 passes.
bool Defined(double X)
{
    return std::isfinite(X) && X > -1e30;
}

void PixelMargin(TvbkMarginValue& M, std::int32_t Pixels)
{
    M.SetUnitType(utPix);
    M.SetMarginValue(Pixels);
}

// The units of the readout: fixed, whatever the program's unit system.
constexpr const char* UnitT = "\u00B0C";
constexpr const char* UnitP = "bar";
constexpr const char* UnitV = "m\u00B3/kg";
constexpr const char* UnitD = "kg/m\u00B3";
constexpr const char* UnitH = "kJ/kg";
constexpr const char* UnitS = "J/(kg\u00B7K)";

// One field of the readout: "<symbol> = <value> <unit>"; a value that is
// not known is "-" (nothing under the pointer yet) or "n/a" (no state
// there), both without unit.
void ShowReadout(QLabel& Label, const char* Symbol, const std::string& Value, const char* Unit)
{
    QString text = QString::fromLatin1(Symbol) + " = " + QString::fromStdString(Value);
    // The quality has no unit and passes an empty one; the test on its first character keeps a
    // trailing blank off its text.
    if (Value != "-" && Value != "n/a" && Unit[0] != '\0')
        text += " " + QString::fromUtf8(Unit);
    Label.setText(text);
}

// A white panel of the readout strip, as wide as the widest text of its
// field (Widest) so that no field runs into the next; the label starts
// with the "-" of an unknown value.
QLabel* ReadoutLabel(TvbkPanel* Strip, const char* Name, const char* Symbol, const char* Widest)
{
    auto* panel = new TvbkPanel(Strip);
    panel->SetColor(Qt::white);
    panel->SetParentBackground(false);
    panel->SetBevelOuter(TBevelCut::bvNone);
    auto* label = new QLabel(panel);
    label->setObjectName(Name);
    ShowReadout(*label, Symbol, "-", "");
    const QString widest = QString::fromUtf8(Widest);
    // The minimum width is measured in the label's own font. A widest text of 100 pixels gives a
    // label of 104 and a panel of 108, the extra 4 being the layout's left and right margins; one
    // of 50 pixels ends at the lower bound of 70.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 4);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 0, 2, 0);
    l->addWidget(label);
    panel->setMinimumWidth(std::max(70, label->minimumWidth() + 4));
    // The strip must already have its layout here, which is why the constructor creates it before
    // the first field.
    Strip->layout()->addWidget(panel);
    return label;
}

}  // namespace

// Gives the pressure ticks in bar: tenths up to 0.9, ones up to 9, tens up to 90, then hundreds up
// to 1000. When LeftMax lies strictly between 100 and 200, the last part runs in tens from 100 to
// 200 instead, since hundreds would leave that stretch almost bare: 150 gives 100, 110, ... 200,
// but 200 itself gives 100, 200, ... 1000. The list does not depend on the axis minimum and can
// reach beyond both ends of the axis.
std::vector<TvbkFixedTick> LogPHPressureTicks(double LeftMax, char DecimalSeparator)
{
    std::vector<TvbkFixedTick> ticks;
    for (int i = 1; i <= 9; ++i) {
        ticks.push_back({i / 10.0, vbkFormatGeneral(i / 10.0, DecimalSeparator)});
    }
    for (int i = 1; i <= 9; ++i) {
        ticks.push_back({static_cast<double>(i), std::to_string(i)});
    }
    for (int i = 1; i <= 9; ++i) {
        ticks.push_back({10.0 * i, std::to_string(10 * i)});
    }
    const bool tens = LeftMax > 100 && LeftMax < 200;
    for (int v = 100; v <= (tens ? 200 : 1000); v += tens ? 10 : 100) {
        ticks.push_back({static_cast<double>(v), std::to_string(v)});
    }
    return ticks;
}

// Gives the enthalpy ticks from Min in steps of Step up to the first one at or above Max, so the
// end of the axis is covered: 150 to 650 by 50 gives 11 ticks. A step that is zero, negative or
// not finite, or a limit that is not finite, gives an empty list; without these checks the loop
// might not end.
std::vector<TvbkFixedTick> LogPHEnthalpyTicks(double Min, double Max, double Step, char DecimalSeparator)
{
    std::vector<TvbkFixedTick> ticks;
    if (!std::isfinite(Step) || Step <= 0 || !std::isfinite(Min) || !std::isfinite(Max)) {
        return ticks;
    }
    // A step far below the range would give more labels than any axis shows.
    if ((Max - Min) / Step > 10000) {
        return ticks;
    }
    for (int i = 0;; ++i) {
        // Worked out from the index and not by adding up, so rounding errors do not grow along the
        // axis.
        const double v = Min + i * Step;
        ticks.push_back({std::trunc(v), vbkFormatGeneral(v, DecimalSeparator)});
        if (v >= Max) {
            break;
        }
    }
    return ticks;
}

// Widens the range outwards to whole multiples of Step, so that the ticks, which start at Min,
// fall on round values: 187 to 612 with a step of 50 becomes 150 to 650. An unusable step leaves
// both limits as they are.
void LogPHEnthalpyRange(double& Min, double& Max, double Step)
{
    if (!std::isfinite(Step) || Step <= 0) {
        return;
    }
    Max = std::ceil(Max / Step) * Step;
    Min = std::floor(Min / Step) * Step;
}

// Builds the plot, the readout strip and the set-up panel, then the two cycle lines and the looks
// that stay the same for every diagram. FLogPH is given FRefrig's pointer, so FRefrig has to be
// declared before it in the class, as the declaration order decides which member is built first.
TLogPHFrame::TLogPHFrame(QWidget* AOwner)
    : QWidget(AOwner),
      FRefrig(std::make_unique<TRefrigerantWrapper>()),
      FLogPH(std::make_unique<TLogPH>(FRefrig.get())),
      FCycleCurves(std::make_unique<TvbkCurves>())
{
    setObjectName("LogPHFrame");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    outer->addLayout(column, 1);

    Chart1 = new TvbkPlot(this);
    Chart1->setObjectName("Chart1");
    Chart1->SetAlign(alNone);
    Chart1->SetBackColor(clWhite);
    Chart1->SetPlotColor(clWhite);
    Chart1->PlotSurface()->setCursor(Qt::CrossCursor);
    column->addWidget(Chart1, 1);

    PanelReadout = new TvbkPanel(this);
    PanelReadout->setObjectName("PanelReadout");
    PanelReadout->SetBevelOuter(TBevelCut::bvNone);
    auto* strip = new QHBoxLayout(PanelReadout);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->setSpacing(2);
    LblTemperature = ReadoutLabel(PanelReadout, "LblTemperature", "T", "T = -000.0 \u00B0C");
    LblPressure = ReadoutLabel(PanelReadout, "LblPressure", "p", "p = 0000.00 bar");
    LblVolume = ReadoutLabel(PanelReadout, "LblVolume", "v", "v = 00.00000 m\u00B3/kg");
    LblDensity = ReadoutLabel(PanelReadout, "LblDensity", "d", "d = 0000.00 kg/m\u00B3");
    LblEnthalpy = ReadoutLabel(PanelReadout, "LblEnthalpy", "h", "h = 0000.00 kJ/kg");
    LblEntropy = ReadoutLabel(PanelReadout, "LblEntropy", "s", "s = 0000.0 J/(kg\u00B7K)");
    LblQuality = ReadoutLabel(PanelReadout, "LblQuality", "x", "x = 0.000");
    strip->addStretch(1);
    PanelReadout->setFixedHeight(LblTemperature->sizeHint().height() + 8);
    column->addWidget(PanelReadout);

    Panel10 = new TvbkPanel(this);
    Panel10->setObjectName("Panel10");
    auto* side = new QVBoxLayout(Panel10);
    auto edit = [&](const char* Name, const char* Caption, const char* Text) {
        side->addWidget(new QLabel(vbkTranslate(Caption), Panel10));
        auto* e = new QLineEdit(QString::fromLatin1(Text), Panel10);
        e->setObjectName(Name);
        // The validator restricts typing to digits; setText is not checked by it, so PlotDiagram
        // can still put in a value with decimals.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        side->addWidget(e);
        return e;
    };
    EdtPmax = edit("EdtPmax", "Maximum pressure [bar]", "20");
    EdtPmin = edit("EdtPmin", "Minimum pressure [bar]", "10");
    EdtTmax = edit("EdtTmax", "Maximum temperature [\xC2\xB0" "C]", "400");
    BtnLogPH = new QPushButton(vbkTranslate("&Update log(p)-h diagram"), Panel10);
    BtnLogPH->setObjectName("BtnLogPH");
    side->addWidget(BtnLogPH);
    side->addStretch(1);
    outer->addWidget(Panel10);
    // The hidden edits still matter: PlotDiagram writes the start values through them, and their
    // handlers run whether the panel shows or not.
    Panel10->setVisible(false);

    // Connected after the edits got their first texts, so 20, 10 and 400 do not reach
    // FPHDiagramVals. The signal has to be textChanged, which setText also raises; textEdited
    // would miss the values PlotDiagram puts in.
    connect(EdtPmax, &QLineEdit::textChanged,
            vbkGuarded(this, [this](const QString&) { EditChange(EdtPmax, FPHDiagramVals.PInitMax); }));
    connect(EdtPmin, &QLineEdit::textChanged,
            vbkGuarded(this, [this](const QString&) { EditChange(EdtPmin, FPHDiagramVals.PInitMin); }));
    connect(EdtTmax, &QLineEdit::textChanged,
            vbkGuarded(this, [this](const QString&) { EditChange(EdtTmax, FPHDiagramVals.TInitMax); }));
    connect(BtnLogPH, &QPushButton::clicked, vbkGuarded(this, [this](bool) { BtnLogPHClick(); }));

    // The cycle curves, drawn after every line of the diagram.
    TvbkCurve cycle(Chart1->PlotSurface());
    // One set-up serves both lines; just the colour changes between the two inserts.
    cycle.SetWidth(3);
    cycle.SetCurveType(ltCycle);
    cycle.CanDelete = false;
    cycle.SetSymbol(sCircleFilled);
    cycle.SetPointsDraw(true);
    cycle.SetPointsSize(2);
    cycle.SetColor(Rgb(0, 0, 128));
    FCycleLineSeriesLT = FCycleCurves->InsertCurve(Chart1->PlotSurface(), cycle);
    cycle.SetColor(Rgb(128, 0, 0));
    FCycleLineSeriesMT = FCycleCurves->InsertCurve(Chart1->PlotSurface(), cycle);
    // The cycle lines live in a list of their own, apart from the surface's curves. ClearDiagram
    // can therefore drop every diagram line while the two pointers to the cycle lines stay valid.
    Chart1->Curves().SetExtraCurves(FCycleCurves.get());

    // Runs before each paint because label distances are in pixels: after a resize the same
    // distance is a different step in enthalpy and pressure.
    Chart1->OnBeforePlot = [this](QObject*, TvbkCanvas& ACanvas, TDrawTo) { PlaceLabels(ACanvas); };
    Chart1->OnMouseMove = [this](QObject*, TShiftState, int X, int Y) {
        vbkEventBoundary(this, [&] { Chart1MouseMove(X, Y); });
    };

    // The axes' looks; ranges and labels come with each diagram.
    TvbkLogLinAxis& y = Chart1->YAxis();
    TvbkLogLinAxis& x = Chart1->XAxis();
    for (TvbkLogLinAxis* a : {&x, &y}) {
        a->LabelFont().SetValue(Font("Times New Roman", 13, clBlack));
        TvbkFontData title;
        title.Name = "Arial";
        vbkSetFontSize(title, 10);
        title.Color = clBlack;
        a->TitleFont().SetValue(title);
        a->AxisStyle().Color().SetValue(Rgb(64, 64, 64));
        a->GridMajor().SetValue(true);
        a->GridMinor().SetValue(false);
        a->GridStyle().Color().SetValue(Rgb(169, 169, 169));
        a->GridStyle().PenStyle().SetValue(psDot);
        a->MinorTickPrMajor().SetValue(0);
        a->LabelNumDec().SetValue(0);
    }
    y.MajorTickLength().SetUnitValue(4);
    // The enthalpy ticks run 35 pixels down between the bottom labels.
    x.MajorTickLength().SetUnitValue(35);
    x.AxisStyle().Color().SetValue(clSilver);
    TvbkPlotSettings& s = Chart1->PlotSurface()->PlotSettings();
    // The margins are fixed in pixels, so the room for labels does not shrink with the plot. The
    // bottom one has to hold the 35 pixel ticks as well as the labels and the title.
    PixelMargin(s.XLeft(), 62);
    PixelMargin(s.XRight(), 52);
    PixelMargin(s.YTop(), 30);
    PixelMargin(s.YBottom(), 84);
    Chart1->SetDrawBorder(TvbkBoolean(true));

    Translate();
}

// Chart1 is a child widget and is deleted by the QWidget base, after this class's members are
// gone. It must therefore let go of FCycleCurves and of the handlers that capture this frame
// before the body ends. ClearDiagram still uses the cycle lines, so it comes first.
TLogPHFrame::~TLogPHFrame()
{
    FRPResultList = nullptr;
    FRPResult = nullptr;
    ClearDiagram();
    Chart1->Curves().SetExtraCurves(nullptr);
    Chart1->OnBeforePlot = nullptr;
    Chart1->OnMouseMove = nullptr;
}

void TLogPHFrame::Translate()
{
    setWindowTitle(vbkTranslate("Log(p)-h"));
}

// Shows rating point RPIdx of the list. The frame keeps plain pointers to the list and the result
// and owns neither, so both must outlive their use here; passing null lets go of them. An index
// out of range still gives the diagram, but without a cycle. A null list or a boiler, which has no
// refrigerant cycle to show, empties the plot.
void TLogPHFrame::PlotDiagram(TRPResultList* ARPResultList, std::int32_t RPIdx)
{
    FRPResultList = ARPResultList;
    FRPResult = ARPResultList != nullptr && RPIdx >= 0 && RPIdx < ARPResultList->Count()
                    ? &ARPResultList->GetItem(RPIdx)
                    : nullptr;
    if (ARPResultList == nullptr || ARPResultList->SystemType == stBoiler) {
        ClearDiagram();
        Chart1->ReDraw();
        return;
    }
    const std::string rnumber = ARPResultList->Properties().Pack().RNumber();
    // Limits typed by the user survive a change of rating point as long as the refrigerant stays
    // the same. After a build that stopped early RNumber is "N/A", so the next call comes through
    // here again and starts from the refrigerant's own set-up values.
    if (rnumber != RNumber) {
        // The refrigerant has to be selected first, as the start values are asked from the wrapper
        // without naming it.
        FRefrig->SetRNumber(rnumber);
        FPHDiagramVals = FRefrig->InitDiagramVals();
        // Each text goes back into the set-up through its edit's handler.
        const TInitDiagramVals vals = FPHDiagramVals;
        // The texts are written and read back with the same decimal separator. A text equal to the
        // one already shown raises no signal, but the set-up then holds the value already.
        EdtPmax->setText(QString::fromStdString(General(vals.PInitMax)));
        EdtPmin->setText(QString::fromStdString(General(vals.PInitMin)));
        EdtTmax->setText(QString::fromStdString(General(vals.TInitMax)));
        BuildDiagram();
    }
    DrawCycle();
}

// Rebuilds the diagram without a cycle: BuildDiagram empties both cycle lines and nothing fills
// them again here.
void TLogPHFrame::DoPlotDiagram()
{
    BuildDiagram();
    Chart1->ReDraw();
}

// Takes over the limits typed into the edits. DrawCycle has to follow because the rebuild emptied
// the cycle lines, and it also does the redraw.
void TLogPHFrame::BtnLogPHClick()
{
    BuildDiagram();
    DrawCycle();
}

// Copies an edit's text into one set-up value. A text that is no number throws, and Target then
// keeps its last value; the diagram itself changes with the next BuildDiagram.
void TLogPHFrame::EditChange(QLineEdit* Edit, double& Target)
{
    const std::string text = Edit->text().toStdString();
    double v = 0;
    if (!vbkTextToFloat(text, DecimalSeparator(), v)) {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    }
    Target = v;
}

// Empties the plot and every list that points into it. The cycle lines lose their points but stay
// in existence, since FCycleCurves holds them for the life of the frame. It does not redraw the
// chart; callers do that once they are done.
void TLogPHFrame::ClearDiagram()
{
    RNumber = "N/A";
    FCycleLineSeriesMT->Clear();
    FCycleLineSeriesLT->Clear();
    TvbkPlotSurface& s = *Chart1->PlotSurface();
    // The selection may point at a curve or text that is about to be deleted, so it is dropped
    // before the lists are cleared.
    s.SelectedCurve = nullptr;
    s.SelectedText = nullptr;
    s.Curves().Clear();
    s.TheTexts().Clear();
    s.Invalidate();
    // FSatList and FMarks hold pointers to the texts and leaders just removed; left filled, the
    // next paint would write through them.
    FSatList.clear();
    FMarks.clear();
}

// Builds the diagram from the set-up values in this order: enthalpy range, axes, tick labels, line
// families, labels. It clears first, so each early return leaves an empty plot with RNumber at
// "N/A". It does not redraw, which its callers do.
void TLogPHFrame::BuildDiagram()
{
    ClearDiagram();
    if (FRPResultList == nullptr || FRPResultList->SystemType == stBoiler || FPHDiagramVals.TInitStep == 0) {
        return;
    }
    const double pmin = FPHDiagramVals.PInitMin;
    const double pmax = FPHDiagramVals.PInitMax;
    // The logarithmic axis needs positive limits in rising order: 10 to 20 bar goes on, 20 to 10
    // or a minimum of 0 leaves the plot empty.
    if (!std::isfinite(pmin) || !std::isfinite(pmax) || pmin <= 0 || pmax <= pmin) {
        return;
    }
    // The enthalpy range: the bubble point at pmin to the vapour at TInitMax.
    double hmax = FRefrig->HTP(FPHDiagramVals.TInitMax + 273.15, pmin * 100000, 1, -1);
    double hmin = FRefrig->HBubP(pmin * 100000, -1, -1);
    if (!Defined(hmax) || !Defined(hmin) || hmax <= hmin) {
        return;
    }
    // From J/kg to kJ/kg before the rounding, because HInitStep counts in the unit of the axis.
    hmax /= 1000;
    hmin /= 1000;
    LogPHEnthalpyRange(hmin, hmax, FPHDiagramVals.HInitStep);

    TvbkLogLinAxis& y = Chart1->YAxis();
    y.cMin().SetValue(pmin);
    y.cMax().SetValue(pmax);
    y.AutoMaxMin().SetValue(false);
    y.SetAxisType(atLog);
    TvbkLogLinAxis& x = Chart1->XAxis();
    x.cMin().SetValue(hmin);
    x.cMax().SetValue(hmax);
    x.AutoMaxMin().SetValue(false);
    x.SetAxisType(atLinear);
    // Kept from the axes so that the ticks, the line calculation and the pointer readout all work
    // on one and the same range.
    FLeftMax = y.cMax().Value();
    FLeftMin = y.cMin().Value();
    FBottomMax = x.cMax().Value();
    FBottomMin = x.cMin().Value();

    y.Title().SetValue(vbkTranslate("Pressure").toStdString() + "[" + "bar" + "]");
    y.SetFixedTicks(LogPHPressureTicks(FLeftMax, DecimalSeparator()));
    x.Title().SetValue(vbkTranslate("Enthalpy").toStdString() + "[kJ/kg]");
    x.SetFixedTicks(LogPHEnthalpyTicks(FBottomMin, FBottomMax, FPHDiagramVals.HInitStep, DecimalSeparator()));
    // Without an enthalpy step the axis takes ten steps of its own.
    x.MajorTickSpace().SetValue((FBottomMax - FBottomMin) / 10);

    SupportLiq = FRefrig->SupportLiq();
    // RNumber takes a refrigerant's name past all the early returns, so a name other than "N/A"
    // means that the axes and limits have been set.
    RNumber = FRefrig->RNumber();
    FLogPH->setRefrigerant(RNumber);
    FLogPH->setPlotLimits(FLeftMin, FLeftMax, FBottomMin, FBottomMax, FPHDiagramVals);

    FXisoList.clear();
    FTisoList.clear();
    FVisoList.clear();
    FSisoList.clear();
    FSatList.clear();
    // Counts the builds that get as far as calculating lines; those that return early do not
    // count.
    ++FLineRuns;
    FLogPH->PlotEnvelope(FXisoList);
    FLogPH->PlotIsotherms(FTisoList);
    FLogPH->PlotIsochors(FVisoList);
    FLogPH->PlotIsentrops(FSisoList);

    DrawLines();
    DrawLabels();
}

// Puts one line into the plot, turning Pa into bar and J/kg into kJ/kg. Npoints is the last index
// and not a count: 1 draws two points, and index 200 is the highest that is read. A width below 1
// becomes 1. The pointer returned is good until ClearDiagram empties the plot's curves.
TvbkCurve* TLogPHFrame::DrawCurve(const TDoubleArray& p, const TDoubleArray& h, TColor color,
                                  std::int32_t linewidth, std::int32_t Npoints, std::int32_t CurveType)
{
    TvbkCurve c(Chart1->PlotSurface());
    for (std::int32_t k = 0; k <= Npoints && k <= 200; ++k) {
        c.AddXY(h[k] / 1000, p[k] / 100000);
    }
    c.SetColor(color);
    c.SetWidth(std::max(linewidth, 1));
    c.SetCurveType(CurveType);
    return Chart1->InsertCurve(c);
}

void TLogPHFrame::DrawLines()
{
    for (const TRecord& r : FXisoList) {
        // The record's value is the vapour quality here: 0 and 1 are the edges of the dome and get
        // width 2, while an inner line such as 0.5 passes 0, which DrawCurve raises to 1.
        const bool edge = !(r.I > 0.001 && r.I < 0.999);
        if (r.N > 0) {
            DrawCurve(r.p, r.h, clBlack, edge ? 2 : 0, r.N, ltDome);
        }
    }
    for (const TRecord& r : FTisoList) {
        if (r.N > 0) {
            DrawCurve(r.p, r.h, Rgb(255, 0, 0), 0, r.N, ltIsotherm);
        }
    }
    for (const TRecord& r : FVisoList) {
        // An isochor needs at least seven points to be drawn, where the other families need two.
        if (r.N > 5) {
            DrawCurve(r.p, r.h, Rgb(0, 128, 0), 0, r.N, ltIsochor);
        }
    }
    for (const TRecord& r : FSisoList) {
        if (r.N > 0) {
            DrawCurve(r.p, r.h, Rgb(0, 0, 255), 0, r.N, ltIsentrope);
        }
    }
}

// Adds a text at a dummy position; PlaceText moves it before it is painted. The new text is the
// last in the list, hence low + count - 1: with a low index of 0 and three texts, that is index 2.
TvbkTextSettings* TLogPHFrame::AddText(const std::string& Text, TColor Color)
{
    TvbkPlotSurface& s = *Chart1->PlotSurface();
    const TvbkFontData font = MarkFont(Color);
    s.TextOut(Text, 0, 0, 0, taNormal, taScreen, &font, 0);
    TvbkTextList& texts = s.TheTexts();
    return texts.Get(texts.GetLow() + texts.GetNumber() - 1);
}

// Remembers a label with its anchor in kJ/kg and bar. Callout is the distance in pixels, positive
// above the anchor and negative below it.
void TLogPHFrame::AddMark(const std::string& Text, TColor Color, double H, double P, std::int32_t Callout,
                          bool RightOf)
{
    FMarks.push_back({AddText(Text, Color), H, P, Callout, RightOf});
}

// Creates the label texts from the line records and notes their anchors; the pixel work is left to
// PlaceLabels. It must follow the line calculation, because it reads the same record lists.
void TLogPHFrame::DrawLabels()
{
    const TColor red = Rgb(255, 0, 0);
    const TColor green = Rgb(0, 128, 0);
    const TColor blue = Rgb(0, 0, 255);

    // Isentropes: the first whose entropy is a whole multiple of 100
    // J/(kg K), then every second one.
    FPlotEverySecond = true;
    bool started = false;
    for (const TRecord& r : FSisoList) {
        // The flag flips for every record, even one without a bottom label, so the choice follows
        // the entropy values and not which lines happen to reach the bottom edge.
        FPlotEverySecond = !FPlotEverySecond;
        const double q = r.I / 100;
        // With entropies of 950, 1000, 1050 and 1100, 950 is passed over (9.5 is not whole), 1000
        // starts the count and is labelled, 1050 is skipped and 1100 is labelled.
        if (!started && std::fabs(q - std::trunc(q)) <= 0.001) {
            started = true;
            FPlotEverySecond = true;
        }
        if (r.Type_lbl == TLabelTypesSet::Of(LblBottom) && FPlotEverySecond && started) {
            AddMark(General(r.I), blue, r.h_lbl / 1000, r.p_lbl / 100000, -30, false);
        }
    }

    // The dome's inner quality lines.
    for (const TRecord& r : FXisoList) {
        if (r.Type_lbl == TLabelTypesSet::Of(LblBottom)) {
            AddMark(General(r.I), clBlack, r.h_lbl / 1000, r.p_lbl / 100000, -15, false);
        }
    }

    // Isotherms: every second one at the bottom.
    FPlotEverySecond = true;
    for (const TRecord& r : FTisoList) {
        // The flip comes before the test, so the first isotherm goes without a label: of -40, -30,
        // -20 and -10, the candidates are -30 and -10.
        FPlotEverySecond = !FPlotEverySecond;
        if (r.Type_lbl == TLabelTypesSet::Of(LblBottom) && FPlotEverySecond) {
            AddMark(General(r.I), red, r.h_lbl / 1000, r.p_lbl / 100000, -15, false);
        }
    }

    // The saturation labels with their leaders; the leaders' lengths in
    // data units follow with each paint.
    for (const TRecord& r : FTisoList) {
        const bool dew = r.Type_lbl_sat == TLabelTypesSet::Of(LblDew);
        const bool bubble = r.Type_lbl_sat == TLabelTypesSet::Of(LblBubble);
        if (!dew && !bubble) {
            continue;
        }
        Tsat sat;
        sat.SatType = r.Type_lbl_sat;
        sat.AnchorH = r.h_lbl_sat / 1000;
        sat.AnchorP = r.p_lbl_sat / 100000;
        TDoubleArray p{}, h{};
        // DrawLines draws no isotherm with N of 0, so its bubble point leader gets a third point
        // for a stroke that leads down to the point.
        const std::int32_t points = bubble && r.N == 0 ? 3 : 2;
        // All points start on the anchor, which leaves the leader without length until the first
        // paint. Their number matters already: PlaceLabels tells the two bubble shapes apart by
        // it.
        for (std::int32_t k = 0; k < points; ++k) {
            p[k] = r.p_lbl_sat;
            h[k] = r.h_lbl_sat;
        }
        sat.tmpLineSeries = DrawCurve(p, h, red, 0, points - 1, ltLeader);
        sat.PointIndex = points == 3 ? 2 : 1;
        sat.LabelH = sat.AnchorH;
        sat.LabelP = sat.AnchorP;
        sat.tmpPointSeries = AddText(General(r.I), red);
        FSatList.push_back(sat);
    }

    // Isochors at the right edge and at the top edge.
    for (const TRecord& r : FVisoList) {
        if (r.Type_lbl == TLabelTypesSet::Of(LblRight)) {
            // The 0 has no effect, as PlaceText does not use Callout for a label to the right of
            // its point.
            AddMark(General(r.I), green, r.h_lbl / 1000, r.p_lbl / 100000, 0, true);
        }
    }
    for (const TRecord& r : FVisoList) {
        if (r.Type_lbl == TLabelTypesSet::Of(LblTop)) {
            AddMark(General(r.I), green, r.h_lbl / 1000, r.p_lbl / 100000, 5, false);
        }
    }
}

// Moves a text to a pixel distance from the point (H, P), measured with the canvas that is about
// to paint. The text's size is needed because its position is given by the left and bottom pixels.
void TLogPHFrame::PlaceText(TvbkCanvas& ACanvas, TvbkTextSettings& Text, double H, double P,
                            std::int32_t Callout, bool RightOf)
{
    TvbkPlotSurface& s = *Chart1->PlotSurface();
    std::int32_t x = 0, y = 0;
    s.CoordinateToScreen(H, P, x, y);
    // The canvas carries on painting the plot afterwards, so its font is borrowed for measuring
    // and then put back.
    const TvbkFontData saved = ACanvas.Font;
    ACanvas.Font = Text.TextFont().Value();
    const TSize e = ACanvas.TextExtent(Text.Text().Value());
    ACanvas.Font = saved;
    // The left and bottom pixels of the text: centred over or under its
    // point Callout pixels away, or 6 pixels right of it and centred in
    // height.
    std::int32_t left = 0, bottom = 0;
    if (RightOf) {
        left = x + 6;
        // Screen y grows downwards: for a point at 400 and a text 12 high the bottom is 400 - 6 +
        // 12 = 406, which centres the text on the point.
        bottom = y - e.cy / 2 + e.cy;
    } else {
        left = x - e.cx / 2;
        // For a point at 400 and a text 12 high, a Callout of 5 puts the bottom at 395, above the
        // point; -15 puts it at 427, so that the top lies 15 pixels below the point.
        bottom = Callout >= 0 ? y - Callout : y - Callout + e.cy;
    }
    TScreenInfo info;
    s.GetScreenInfo(info);
    Text.SetPosition(left, bottom, info);
    Text.Update();
}

// Sets every label, and the points of every saturation leader, for the axes and size of the coming
// paint. A leader's end is found by going to the screen, moving 15 pixels and coming back to
// enthalpy and pressure.
void TLogPHFrame::PlaceLabels(TvbkCanvas& ACanvas)
{
    if (FMarks.empty() && FSatList.empty()) {
        return;
    }
    TvbkPlotSurface& s = *Chart1->PlotSurface();
    try {
        for (const TLabelMark& m : FMarks) {
            PlaceText(ACanvas, *m.Text, m.H, m.P, m.Callout, m.RightOf);
        }
        for (Tsat& sat : FSatList) {
            std::int32_t x = 0, y = 0;
            s.CoordinateToScreen(sat.AnchorH, sat.AnchorP, x, y);
            double h = 0, p = 0;
            TvbkCurve& leader = *sat.tmpLineSeries;
            const std::int32_t low = leader.GetLow();
            if (sat.SatType == TLabelTypesSet::Of(LblDew)) {
                // From 15 pixels left of the dew point to it; the label at
                // 0.4 of the way.
                s.ScreenToCoordinate(x - LeaderLength, y, h, p);
                // Put overwrites the points DrawLabels laid down, so their number stays the same.
                // The pressure is taken from the anchor and not from the pixel converted back,
                // which keeps the leader exactly level.
                leader.Put(low, {h, sat.AnchorP});
                leader.Put(low + 1, {sat.AnchorH, sat.AnchorP});
                // With the left end at 400 and the dew point at 420 kJ/kg, the label sits at 408.
                sat.LabelH = h + 0.4 * (sat.AnchorH - h);
            } else if (leader.GetNumber() == 2) {
                // From the bubble point 15 pixels to the right; the label
                // in the middle.
                s.ScreenToCoordinate(x + LeaderLength, y, h, p);
                leader.Put(low, {sat.AnchorH, sat.AnchorP});
                leader.Put(low + 1, {h, sat.AnchorP});
                sat.LabelH = (sat.AnchorH + h) / 2;
            } else {
                // Down to the bubble point from 15 pixels above it, then 15
                // pixels to the right; the label in the middle of that.
                double hAbove = 0, pAbove = 0;
                s.ScreenToCoordinate(x, y - LeaderLength, hAbove, pAbove);
                s.ScreenToCoordinate(x + LeaderLength, y, h, p);
                // Each conversion gives a pair of which one half is used: the pressure of the
                // point above and the enthalpy of the point to the right. The anchor supplies the
                // rest, so the strokes stay upright and level.
                leader.Put(low, {sat.AnchorH, pAbove});
                leader.Put(low + 1, {sat.AnchorH, sat.AnchorP});
                leader.Put(low + 2, {h, sat.AnchorP});
                sat.LabelH = (sat.AnchorH + h) / 2;
            }
            sat.LabelP = sat.AnchorP;
            PlaceText(ACanvas, *sat.tmpPointSeries, sat.LabelH, sat.LabelP, -12, false);
        }
    } catch (const std::exception&) {
        // A plot without room maps no pixel: the labels stay where they were.
    }
}

namespace {

// One drawn point of a cycle: the state point whose enthalpy and the one
// whose pressure it takes.
struct TCyclePoint {
    int H;
    int P;
    // Implicit, so that a sequence can list plain numbers. A pair such as {12, 13} takes the
    // enthalpy of 12 at the pressure of 13; after a plain 12 this draws an upright line, a change
    // of pressure at constant enthalpy.
    TCyclePoint(int N) : H(N), P(N) {}  // NOLINT(google-explicit-constructor)
    TCyclePoint(int AH, int AP) : H(AH), P(AP) {}
};
using TCycleSequence = std::vector<TCyclePoint>;

// The numbers index the H and P arrays of the pack results and are joined in this order as one
// unbroken line. This sequence returns to its first point, 4; LTStandard stops at 3 and is carried
// on by the MT point that DrawCycle adds.
const TCycleSequence LTOpenIntercooler{4, 5, 6, 7, 8, 9, 1, 2, 3, 4};
const TCycleSequence LTStandard{4, 5, 6, 7, 8, 9, 1, 2, 3};
const TCycleSequence MTStandard{1, 2, 3, 10, 4, 5, 6, 7, 8, 9, 11, 1};
const TCycleSequence MTTranscritical{10, 12, {12, 13}, 13, 14, 1, 2, 3, 4, 5, 10, 11, 6, 7, 8, 9, 13};
// One line has to cover all the branches, so it runs back over itself where they part: from 12 to
// 10 and back to 12 before it goes on to 15 and 16.
const TCycleSequence MTParallel{14, 1, 2, 3, 16, 4, 5, 10, 11, 6, 7, 8, 9, 13, 14, {12, 14}, 12, 10, 12, 15, 16};
const TCycleSequence MTEjectorActive{10, 12, {12, 13}, 13, 14, 1, 2, 3, 4, 5, 10, 11, 6, 7, 8, 9, 10};
// This sequence and the next differ in how 9, 13 and 17 are joined: here the line runs 9, 13, 17,
// while the other opens with 9, 13 and later goes from 9 straight to 17.
const TCycleSequence MTEjectorParallelA{13, 14, 1,  2,  3, 16, 4,        5,  10, 11, 6,
                                        7,  8,  9, 13, 17, 10, 12, {12, 13}, 12, 15, 16};
const TCycleSequence MTEjectorParallelB{9, 13, 14, 1,  2,  3,  16,       4,  5,  10, 11,
                                        6, 7,  8,  9, 17, 10, 12, {12, 13}, 12, 15, 16};

// The state point unset by the cycle (-1e100), or no pressure at all.
bool IsCyclePointSet(double H, double P)
{
    // A NaN fails both comparisons and so counts as unset too.
    return P >= 1 && H > -1e99;
}

}  // namespace

// Adds one point to the MT or LT line, from J/kg and Pa to kJ/kg and bar. An unset point is left
// out, and the line then joins its neighbours directly.
void TLogPHFrame::AddCyclePoint(bool Mt, double H, double P)
{
    if (!IsCyclePointSet(H, P)) {
        return;
    }
    (Mt ? FCycleLineSeriesMT : FCycleLineSeriesLT)->AddXY(H / 1000, P / 100000);
}

// Fills the two cycle lines for the current rating point: the system type picks the sequences, the
// LT sequence reads the LT results and the MT sequence the MT results. Both lines are emptied
// first, and each way out redraws the chart, so no earlier cycle stays visible.
void TLogPHFrame::DrawCycle()
{
    FCycleLineSeriesMT->Clear();
    FCycleLineSeriesLT->Clear();
    // The flooded point below is calculated with FRefrig, so the wrapper has to be on the
    // refrigerant the diagram was drawn for.
    if (FRPResult == nullptr || FRPResultList == nullptr || !FRefrig->IsSelectedRNumber(RNumber)) {
        Chart1->ReDraw();
        return;
    }
    const TvbkPackResults& w = FRPResult->WeightCalc();
    const TvbkPackResults& wl = FRPResult->WeightCalcLT();
    const TvbkSystemType type = FRPResultList->SystemType;

    // The LT line and the MT state points that open and close it.
    const TCycleSequence* lt = nullptr;
    // An ltFirst of 0 means that no MT point opens the LT line. ltLast has no such check further
    // down, so every case that sets lt must set ltLast as well.
    int ltFirst = 0;
    int ltLast = 0;
    const TCycleSequence* mt = nullptr;
    const bool ejectorLifts =
        w.PLift <= FRPResultList->Properties().SuctionSide().EjectorPmin.GetSIValue();
    // With PLift at or below EjectorPmin the cycle takes the plain transcritical sequence, above
    // it the one for the active ejector.
    const TCycleSequence& ejector = ejectorLifts ? MTTranscritical : MTEjectorActive;
    // The mass flows at points 17 and 9 decide which sequence is taken; equal flows take B.
    const TCycleSequence& ejectorParallel = w.mDot[17] > w.mDot[9] ? MTEjectorParallelA : MTEjectorParallelB;
    switch (type) {
        case stOneStage:
        case stOneStageHP:
            mt = &MTStandard;
            break;
        case stTwoStageOpenIntercooler:
            lt = &LTOpenIntercooler;
            ltLast = 1;
            mt = &MTStandard;
            break;
        case stTwoStageClosedIntercooler:
            // This type's LT line opens at MT point 4, ahead of the sequence's own first point.
            ltFirst = 4;
            lt = &LTStandard;
            ltLast = 1;
            mt = &MTStandard;
            break;
        case stTwoStageLiquidInjection:
            lt = &LTStandard;
            ltLast = 1;
            mt = &MTStandard;
            break;
        case stOneStageTrans:
        case stOneStageTransHP:
            mt = &MTTranscritical;
            break;
        case stTwoStageTrans:
            lt = &LTStandard;
            ltLast = 14;
            mt = &MTTranscritical;
            break;
        case stTwoStageTransOpenIntercooler:
            lt = &LTOpenIntercooler;
            ltLast = 14;
            mt = &MTTranscritical;
            break;
        case stOneStageTransParallel:
            mt = &MTParallel;
            break;
        case stTwoStageTransParallel:
            lt = &LTStandard;
            ltLast = 14;
            mt = &MTParallel;
            break;
        case stTwoStageTransOpenIntercoolerParallel:
            lt = &LTOpenIntercooler;
            ltLast = 14;
            mt = &MTParallel;
            break;
        case stOneStageTransEjector:
            mt = &ejector;
            break;
        case stTwoStageTransEjector:
            lt = &LTStandard;
            ltLast = 14;
            mt = &ejector;
            break;
        case stOneStageTransEjectorParallel:
            mt = &ejectorParallel;
            break;
        case stTwoStageTransEjectorParallel:
            lt = &LTStandard;
            ltLast = 14;
            mt = &ejectorParallel;
            break;
        case stTwoStageTransInjectEcon:
        case stTwoStageTransInjectFlash:
            lt = &LTStandard;
            ltLast = 14;
            break;
        // A type without a sequence leaves both pointers null, so the two lines stay empty and the
        // chart is still redrawn.
        default:
            break;
    }

    // The points of a sequence, with the saturated liquid at the
    // evaporating pressure after the first position that takes pressure 7
    // when the evaporator is flooded.
    auto addSequence = [this](bool Mt, const TCycleSequence& Sequence, const TvbkPackResults& R, bool Flooded) {
        bool floodedDone = false;
        for (const TCyclePoint& c : Sequence) {
            AddCyclePoint(Mt, R.H[c.H], R.P[c.P]);
            // For a flooded LTStandard the line runs 4, 5, 6, 7, saturated liquid, 8, 9 and so on.
            // The flag keeps the extra point to one per sequence.
            if (Flooded && !floodedDone && c.P == 7) {
                floodedDone = true;
                const double p = R.P[7];
                // An unset pressure must not reach the property call.
                if (p >= 1) {
                    AddCyclePoint(Mt, FRefrig->HBubP(p, -1, -1), p);
                }
            }
        }
    };
    if (lt != nullptr) {
        TvbkCurve& s = *FCycleLineSeriesLT;
        s.SetColor(Rgb(0, 0, 128));
        // The points that open and close the LT line come from the MT results w, while those
        // between them come from wl; this is what ties the two lines together.
        if (ltFirst > 0) {
            AddCyclePoint(false, w.H[ltFirst], w.P[ltFirst]);
        }
        addSequence(false, *lt, wl, FRPResultList->HasFloodedLT);
        AddCyclePoint(false, w.H[ltLast], w.P[ltLast]);
    }
    if (mt != nullptr) {
        FCycleLineSeriesMT->SetColor(Rgb(128, 0, 0));
        addSequence(true, *mt, w, FRPResultList->HasFloodedMT);
    }
    Chart1->ReDraw();
}

// Turns the pointer's pixel into enthalpy and pressure by interpolating between the pixels of the
// diagram's corners, then asks the refrigerant for the state there. It relies on the limits
// BuildDiagram stored.
void TLogPHFrame::Chart1MouseMove(std::int32_t X, std::int32_t Y)
{
    TvbkPlotSurface& s = *Chart1->PlotSurface();
    std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0, dummy = 0;
    double h = 0, p = 0;
    if (FLeftMin > 0 && FLeftMax > FLeftMin && FBottomMax > FBottomMin) {
        s.CoordinateToScreen(FBottomMax, FLeftMin, xmax, dummy);
        s.CoordinateToScreen(FBottomMin, FLeftMin, xmin, ymin);
        s.CoordinateToScreen(FBottomMin, FLeftMax, dummy, ymax);
        if (xmin != 0 && xmax != 0 && xmin != xmax) {
            // Linear between the left and right edges: with pixels 62 to 562 for 100 to 600 kJ/kg,
            // X = 312 gives 350. The result is rounded to hundredths.
            h = std::nearbyint((static_cast<double>(X - xmin) / (xmax - xmin) * (FBottomMax - FBottomMin) +
                                FBottomMin) *
                               100) /
                100;
        }
        if (ymin != 0 && ymax != 0 && ymin != ymax) {
            // The pressure axis is logarithmic, so the interpolation runs on logarithms: halfway
            // between 1 and 100 bar lies 10 bar. ymin is the bottom pixel and the larger number,
            // but both differences change sign together, so the fraction runs from 0 at the bottom
            // to 1 at the top.
            p = std::nearbyint(std::exp(static_cast<double>(Y - ymin) / (ymax - ymin) *
                                            (std::log(FLeftMax) - std::log(FLeftMin)) +
                                        std::log(FLeftMin)) *
                               100) /
                100;
        }
    }
    if (!(FLeftMin > 0 && FLeftMax > FLeftMin && FBottomMax > FBottomMin)) {
        // No diagram: nothing lies under the pointer.
        for (const auto& [label, symbol] : {std::pair{LblTemperature, "T"}, {LblPressure, "p"}, {LblVolume, "v"},
                                            {LblDensity, "d"}, {LblEnthalpy, "h"}, {LblEntropy, "s"},
                                            {LblQuality, "x"}})
            ShowReadout(*label, symbol, "-", "");
        return;
    }
    ShowReadout(*LblEnthalpy, "h", General(h), UnitH);
    ShowReadout(*LblPressure, "p", General(p), UnitP);

    double T = 0, x = 0, v = 0;
    FRefrig->TXPH(p * 100000, h * 1000, T, x, -1);
    // A quality within 0.00001 of 0 or 1 counts as single phase, so the edges of the dome are
    // treated like the states outside it.
    const bool twoPhase = Defined(x) && x > 1e-5 && x < 1 - 1e-5;
    if (twoPhase) {
        // Inside the dome temperature and pressure are tied together, so the volume comes from the
        // pressure and the quality.
        v = FRefrig->VPX(p * 100000, x, -1);
    } else {
        FRefrig->TVHP(h * 1000, p * 100000, T, v, 1, -1, -1);
    }
    // T is in kelvin and v is divided by for the density, so both must be above zero: 0.05 m3/kg
    // gives 20.00 kg/m3.
    if (Defined(T) && Defined(v) && T > 0 && v > 0) {
        ShowReadout(*LblTemperature, "T", Fixed(T - 273.15, 1), UnitT);
        ShowReadout(*LblVolume, "v", Fixed(v, 5), UnitV);
        ShowReadout(*LblDensity, "d", Fixed(1 / v, 2), UnitD);
        double entropy = 0;
        // The entropy follows the same split as the volume: from pressure and quality inside the
        // dome, from temperature and volume outside it, where the quality has no meaning and reads
        // "n/a".
        if (twoPhase) {
            ShowReadout(*LblQuality, "x", Fixed(x, 3), "");
            entropy = FRefrig->SPX(p * 100000, x, -1);
        } else {
            ShowReadout(*LblQuality, "x", "n/a", "");
            entropy = FRefrig->STV(T, v, 1);
        }
        ShowReadout(*LblEntropy, "s", Defined(entropy) ? Fixed(entropy, 1) : "n/a", UnitS);
    } else {
        // Enthalpy and pressure keep their values, as they come from the pointer's position alone
        // and need no valid state.
        for (const auto& [label, symbol] : {std::pair{LblTemperature, "T"}, {LblVolume, "v"}, {LblQuality, "x"},
                                            {LblEntropy, "s"}, {LblDensity, "d"}})
            ShowReadout(*label, symbol, "n/a", "");
    }
}
