/*
 * Edits, plots and fits two efficiency curves of a compressor over the pressure ratio: isentropic
 * and volumetric, each a constant or a correlation. The edits hold the model; UpdateGraphs
 * evaluates them into the two chart series, and a fit goes the other way, from plotted points back
 * into the coefficient edits. Points can also come from a compressor chosen in the browser, be
 * scaled by a percentage or be dragged with the mouse. FInternalCall suppresses redraws while code
 * fills several edits, and a drag must be ended before the points of a series are replaced.
 */
#include "FSimpleModel.h"

#include "CvbkChart.h"
#include "CvbkMathLabel.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "DVardelBrowser.h"
#include "UvbkEventBoundary.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MultiCurveFit.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "vbkChartUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// The most grid points taken from a compressor (a damaged envelope of a
// huge span would freeze the frame).
constexpr double MaxGridPoints = 1.0e6;

// A numeric edit of the frame.
TvbkNumInp* NewEdit(QWidget* Owner, const char* Name, double Value, int Width = 110)
{
    // Callers set limits and position afterwards; the given value is in place before any change
    // handler is attached.
    auto* e = new TvbkNumInp(Owner);
    e->setObjectName(Name);
    e->SetValue(Value);
    e->setFixedWidth(Width);
    return e;
}

TvbkMathLabel* NewMathLabel(QWidget* Owner, const char* Name, const QString& Caption)
{
    auto* l = new TvbkMathLabel(Caption, Owner);
    l->setObjectName(Name);
    l->SetIsMath(true);
    l->SetTransparent(true);
    return l;
}

QPushButton* NewButton(QWidget* Owner, const char* Name, const QString& Caption)
{
    auto* b = new QPushButton(Caption, Owner);
    b->setObjectName(Name);
    return b;
}

// The row below an efficiency page's plot: the increase in percent and the
// page's Fit, Update, Copy Eq. and Copy Ex. buttons, named after the page
// ("EtaIs", "EtaVol").
struct TEfficiencyRow {
    TvbkNumInp* EditInc = nullptr;
    QPushButton* Fit = nullptr;
    QPushButton* Update = nullptr;
    QPushButton* CopyEq = nullptr;
    QPushButton* CopyEx = nullptr;
};

QHBoxLayout* NewEfficiencyRow(QWidget* Page, const QString& Suffix, TEfficiencyRow& Row)
{
    // The layout has no parent yet, so the caller must add it to the page's layout. The widgets
    // already belong to Page.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(Tr("Increase:"), Page));
    Row.EditInc = NewEdit(Page, qPrintable("EditInc" + Suffix), 10.0, 60);
    buttons->addWidget(Row.EditInc);
    buttons->addWidget(new QLabel("%", Page));
    buttons->addStretch(1);
    Row.Fit = NewButton(Page, qPrintable("BtnFit" + Suffix), Tr("Fit"));
    Row.Update = NewButton(Page, qPrintable("BtnUpdate" + Suffix), Tr("Update"));
    Row.CopyEq = NewButton(Page, qPrintable("BtnCopyEq" + Suffix), Tr("Copy Eq."));
    Row.CopyEx = NewButton(Page, qPrintable("BtnCopyEx" + Suffix), Tr("Copy Ex."));
    for (QPushButton* b : {Row.Fit, Row.Update, Row.CopyEq, Row.CopyEx})
        buttons->addWidget(b);
    return buttons;
}

// The number of an edit's text as it stands (the program's format);
// EConvertError when it is none.
double TextValue(const QString& Text)
{
    double v = 0.0;
    // Only surrounding blanks are removed before the conversion; the decimal separator is the one
    // of the user's settings, so the text is read as the user typed it.
    if (!vbkTextToFloat(Text.trimmed().toStdString(), vbkUserFormatSettings().DecimalSeparator, v))
        throw EConvertError("'" + Text.toStdString() + "' is not a valid floating point value");
    return v;
}

// The formulas as math text.
const char* const EtaIsFormula[3] = {
    "eta;_;is;^; = a;_;1;^; + a;_;2;^;·;PI; + a;_;3;^;·;PI;^;1.5;_; + a;_;4;^;·;PI;^;3;_; + a;_;5;^;·;PI;^;-1.5",
    "eta;_;is;^; = (a;_;1;^; + a;_;3;^;·;PI; + a;_;5;^;·;PI;^;2;_;) / (1 + a;_;2;^;·;PI; + a;_;4;^;·;PI;^;2;_;)",
    "eta;_;is;^; = a;_;1;^; + a;_;2;^;·;PI; + a;_;3;^;·;PI;^;2;_; + a;_;4;^;·;PI;^;3;_; + a;_;5;^;·;PI;^;4",
};

// The formulas of the clipboard text.
const char* const EtaIsText[3] = {
    "eta_is = a1 + a2*PI + a3*PI^1.5 + a4*PI^3 + a5*PI^-1.5",
    "eta_is = (a1 + a3*PI + a5*PI^2) / (1 + a2*PI + a4*PI^2)",
    "eta_is = a1 + a2*PI + a3*PI^2 + a4*PI^3 + a5*PI^4",
};

}  // namespace

// Coefficients count from 0 here and from 1 in the formulas. Any Corr other than 1 or 2 selects
// the fourth-degree polynomial. Correlation 1 has a negative power, so PI must be above zero
// there.
double SimpleEtaIs(int Corr, const double (&A)[5], double PI)
{
    switch (Corr) {
        case 1:
            return A[0] + A[1] * PI + A[2] * std::pow(PI, 1.5) + A[3] * PI * PI * PI + A[4] * std::pow(PI, -1.5);
        case 2:
            // Odd-numbered coefficients form the numerator, even-numbered ones the denominator.
            // With a1 = 0.5, a2 = 0.2, a3 = 0.1, the rest 0 and PI = 3 this gives 0.8 / 1.6 = 0.5.
            return (A[0] + A[2] * PI + A[4] * PI * PI) / (1.0 + A[1] * PI + A[3] * PI * PI);
        default:
            return A[0] + A[1] * PI + A[2] * PI * PI + A[3] * PI * PI * PI + A[4] * PI * PI * PI * PI;
    }
}

// With b1 = 0.9, b2 = -0.05, b3 = 0 and PI = 4 the result is 0.9 - 0.2 = 0.7.
double SimpleEtaVol(const double (&B)[3], double PI)
{
    return B[0] + B[1] * PI + B[2] * PI * PI;
}

// ---------------------------------------------------------------------------
// Building

TSimpleCompModelFrame::TSimpleCompModelFrame(QWidget* Owner, TvbkProductVersionHandler* Handler)
    : QWidget(Owner), FProductVersionHandler(Handler)
{
    // BtnCompClick dereferences the handler later, so a null one is refused before any widget is
    // built. Only the pointer is kept: the handler must outlive the frame.
    if (Handler == nullptr)
        throw Exception("Use CreateVersion instead");
    setObjectName("SimpleCompModelFrame");
    // The default editor can be replaced or cleared from outside; NewChart's double-click handler
    // looks it up at the time of the click.
    ChartEditor = [](TvbkChart& Chart) { ShowChartEditor(Chart, false); };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* lblFq = new QLabel(Tr("Heat rejection from compressor in percent of power:"), this);
    EditFq = NewEdit(this, "EditFq", 5.0, 70);
    EditFq->SetDecimals(2);
    EditFq->SetNumericType(ntFixed);
    EditFq->SetValue(5.0);
    auto* lblMaxPr = new QLabel(Tr("Max pressure ratio on plots:"), this);
    EditMaxPr = NewEdit(this, "EditMaxPr", 8.0, 70);
    auto* lblNPoints = new QLabel(Tr("Number of points on curves:"), this);
    EditNPoints = new QSpinBox(this);
    EditNPoints->setObjectName("EditNPoints");
    // The lower limit also keeps the divisor in UpdateGraphs above zero.
    EditNPoints->setRange(2, 1000);
    EditNPoints->setValue(20);
    EditNPoints->setFixedWidth(70);
    BtnComp = NewButton(this, "BtnComp", Tr("Base model on Compressor..."));
    top->addWidget(lblFq, 0, 0);
    top->addWidget(EditFq, 0, 1);
    top->addWidget(lblMaxPr, 1, 0);
    top->addWidget(EditMaxPr, 1, 1);
    top->addWidget(lblNPoints, 2, 0);
    top->addWidget(EditNPoints, 2, 1);
    top->addWidget(BtnComp, 2, 3);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    TSEtaIs = new QWidget(PageControl);
    TSEtaIs->setObjectName("TSEtaIs");
    TSEtaVol = new QWidget(PageControl);
    TSEtaVol->setObjectName("TSEtaVol");
    PageControl->addTab(TSEtaIs, Tr("Isentropic efficiency"));
    PageControl->addTab(TSEtaVol, Tr("Volumetric efficiency"));
    layout->addWidget(PageControl, 1);
    // Both pages must be built before the handlers below are attached, because the wiring
    // dereferences the edits, buttons and radio buttons they create.
    BuildEtaIsPage();
    BuildEtaVolPage();

    // Never shown: CopyEquations passes its text through this memo on the way to the clipboard.
    MemoCopy = new QPlainTextEdit(this);
    MemoCopy->setObjectName("MemoCopy");
    MemoCopy->setVisible(false);

    // The generic parameter list accepts whatever arguments the edits' OnChange passes, and
    // ignores them.
    auto redraw = [this](auto&&...) { EfficiencyChange(); };
    for (TvbkNumInp* e : {EditEtaIs, EditEtaVol, EditIncEtaIs, EditIncEtaVol})
        e->OnChange = redraw;
    for (TvbkNumInp* e : EditA)
        e->OnChange = redraw;
    for (TvbkNumInp* e : EditB)
        e->OnChange = redraw;
    EditMaxPr->OnChange = [this](auto&&...) { PlotRangeChange(); };
    connect(EditNPoints, &QSpinBox::valueChanged, this, vbkGuarded(this, [this](int) { PlotRangeChange(); }));
    connect(CBEtaIsCorrelation, &QComboBox::currentIndexChanged, this,
            vbkGuarded(this, [this](int) { CorrelationChange(); }));
    // Switching between the two radio buttons emits toggled twice, once for the one going off and
    // once for the one going on. Acting only on the latter runs the handler once per switch.
    for (QRadioButton* rb : {RBEtaIsCst, RBEtaIsCorrelation})
        connect(rb, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool On) {
                    if (On)
                        EtaIsKindClick();
                }));
    for (QRadioButton* rb : {RBEtaVolCst, RBEtaVolCorrelation})
        connect(rb, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool On) {
                    if (On)
                        EtaVolKindClick();
                }));
    connect(BtnFitEtaIs, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { FitEtaIs(); }));
    connect(BtnFitEtaVol, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { FitEtaVol(); }));
    connect(BtnUpdateEtaIs, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { UpdateClick(true); }));
    connect(BtnUpdateEtaVol, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { UpdateClick(false); }));
    for (QPushButton* b : {BtnCopyEqEtaIs, BtnCopyEqEtaVol})
        connect(b, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { CopyEquations(false); }));
    for (QPushButton* b : {BtnCopyExEtaIs, BtnCopyExEtaVol})
        connect(b, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { CopyEquations(true); }));
    connect(BtnComp, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnCompClick(); }));

    // Nothing has been toggled yet, so the initial enabled states, the visible formula and the
    // first curves are set by calling the handlers directly.
    EtaIsKindClick();
    EtaVolKindClick();
    CorrelationChange();
}

// The frame belongs to Owner as its Qt parent; without an Owner the caller has to delete it.
TSimpleCompModelFrame* TSimpleCompModelFrame::CreateVersion(QWidget* Owner, TvbkProductVersionHandler& Handler)
{
    return new TSimpleCompModelFrame(Owner, &Handler);
}

TSimpleCompModelFrame::~TSimpleCompModelFrame() = default;

// Returns the chart and hands its single line series back through Series. The visible square marks
// are what the user grabs when dragging a point.
TvbkChart* TSimpleCompModelFrame::NewChart(QWidget* Owner, const char* Name, const QString& LeftTitle,
                                           const QString& SeriesTitle, TvbkChartSeries*& Series)
{
    auto* chart = new TvbkChart(Owner);
    chart->setObjectName(Name);
    chart->setMinimumSize(300, 180);
    chart->SetLegendVisible(false);
    chart->BottomAxis().SetTitle(Tr("Pressure ratio [-]"));
    chart->LeftAxis().SetTitle(LeftTitle);
    Series = chart->AddSeries(cskLine, SeriesTitle);
    Series->SetPenWidth(3);
    Series->SetPointerVisible(true);
    Series->SetPointerStyle(cpsRectangle);
    Series->SetPointerSize(7);
    Series->SetShowInLegend(false);
    chart->OnDblClick = [this](TvbkChart* Sender) {
        if (ChartEditor)
            ChartEditor(*Sender);
    };
    // Mouse events go to the child that draws the plot, not to the chart around it, so the filter
    // must sit on that child for eventFilter to see a drag.
    if (QWidget* surface = chart->findChild<QWidget*>(QStringLiteral("ChartSurface")))
        surface->installEventFilter(this);
    return chart;
}

void TSimpleCompModelFrame::BuildEtaIsPage()
{
    auto* page = new QVBoxLayout(TSEtaIs);
    // Radio buttons exclude each other among siblings of one parent. A panel per page therefore
    // keeps this choice independent of the one on the other page.
    auto* panel = new QWidget(TSEtaIs);
    panel->setObjectName("PanelEtaIs");
    panel->setMinimumSize(560, 225);
    RBEtaIsCst = new QRadioButton(Tr("Constant:"), panel);
    RBEtaIsCst->setObjectName("RBEtaIsCst");
    RBEtaIsCst->setGeometry(8, 8, 100, 22);
    RBEtaIsCst->setChecked(true);
    EditEtaIs = NewEdit(panel, "EditEtaIs", 0.85);
    // The constant stays above zero and at most 1; the volumetric page allows up to 1.1.
    EditEtaIs->SetMin(1e-6);
    EditEtaIs->SetMax(1.0);
    EditEtaIs->move(110, 8);
    RBEtaIsCorrelation = new QRadioButton(Tr("Correlation:"), panel);
    RBEtaIsCorrelation->setObjectName("RBEtaIsCorrelation");
    RBEtaIsCorrelation->setGeometry(8, 32, 100, 22);
    LblCorrelation = new QLabel(Tr("Use correlation:"), panel);
    LblCorrelation->setObjectName("LblCorrelation");
    LblCorrelation->setGeometry(24, 57, 100, 20);
    CBEtaIsCorrelation = new QComboBox(panel);
    CBEtaIsCorrelation->setObjectName("CBEtaIsCorrelation");
    CBEtaIsCorrelation->addItems({"1", "2", "3"});
    CBEtaIsCorrelation->setGeometry(124, 55, 48, 24);
    // The three formulas share one position, and CorrelationChange leaves only the selected one
    // visible.
    LblEtaIs1 = NewMathLabel(panel, "LblEtaIs1", EtaIsFormula[0]);
    LblEtaIs2 = NewMathLabel(panel, "LblEtaIs2", EtaIsFormula[1]);
    LblEtaIs3 = NewMathLabel(panel, "LblEtaIs3", EtaIsFormula[2]);
    for (TvbkMathLabel* l : {LblEtaIs1, LblEtaIs2, LblEtaIs3})
        l->move(180, 55);
    for (int i = 0; i < 5; ++i) {
        // Names and captions count from 1 while the arrays count from 0, so EditA[0] is named
        // EditA1 and holds a1. The rows are 26 pixels apart.
        const QString n = QString::number(i + 1);
        LblA[i] = NewMathLabel(panel, qPrintable("LblA" + n), "a;_;" + n + ";^;:");
        LblA[i]->move(24, 92 + 26 * i);
        EditA[i] = NewEdit(panel, qPrintable("EditA" + n), 0.0, 140);
        EditA[i]->move(60, 89 + 26 * i);
    }
    page->addWidget(panel);
    ChartEtaIs = NewChart(TSEtaIs, "ChartEtaIs", Tr("Eta_is"), Tr("EtaIs"), SeriesEtaIs);
    page->addWidget(ChartEtaIs, 1);

    // The row struct only carries pointers out of NewEfficiencyRow. The widgets are children of
    // the page, so they live on after the struct is gone.
    TEfficiencyRow row;
    page->addLayout(NewEfficiencyRow(TSEtaIs, "EtaIs", row));
    EditIncEtaIs = row.EditInc;
    BtnFitEtaIs = row.Fit;
    BtnUpdateEtaIs = row.Update;
    BtnCopyEqEtaIs = row.CopyEq;
    BtnCopyExEtaIs = row.CopyEx;
}

void TSimpleCompModelFrame::BuildEtaVolPage()
{
    auto* page = new QVBoxLayout(TSEtaVol);
    auto* panel = new QWidget(TSEtaVol);
    panel->setObjectName("PanelEtaVol");
    panel->setMinimumSize(560, 225);
    RBEtaVolCst = new QRadioButton(Tr("Constant:"), panel);
    RBEtaVolCst->setObjectName("RBEtaVolCst");
    RBEtaVolCst->setGeometry(8, 8, 100, 22);
    RBEtaVolCst->setChecked(true);
    EditEtaVol = NewEdit(panel, "EditEtaVol", 0.7);
    EditEtaVol->SetMin(1e-6);
    EditEtaVol->SetMax(1.1);
    EditEtaVol->move(110, 8);
    RBEtaVolCorrelation = new QRadioButton(Tr("Correlation:"), panel);
    RBEtaVolCorrelation->setObjectName("RBEtaVolCorrelation");
    RBEtaVolCorrelation->setGeometry(8, 32, 100, 22);
    LblEtaVol = NewMathLabel(panel, "LblEtaVol", "eta;_;vol;^; = b;_;1;^; + b;_;2;^;·;PI; + b;_;3;^;·;PI;^;2");
    LblEtaVol->move(180, 55);
    // The definition of the pressure ratio, condensing over evaporating pressure, stands beside
    // the formula on this page.
    LblPI = NewMathLabel(panel, "LblPI", Tr("where") + " ;PI; = P;_;c;^;/P;_;e");
    LblPI->move(360, 55);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        LblB[i] = NewMathLabel(panel, qPrintable("LblB" + n), "b;_;" + n + ";^;:");
        LblB[i]->move(24, 92 + 26 * i);
        EditB[i] = NewEdit(panel, qPrintable("EditB" + n), 0.0, 140);
        EditB[i]->move(60, 89 + 26 * i);
    }
    page->addWidget(panel);
    ChartEtaVol = NewChart(TSEtaVol, "ChartEtaVol", Tr("Eta_vol"), Tr("EtaVol"), SeriesEtaVol);
    page->addWidget(ChartEtaVol, 1);

    TEfficiencyRow row;
    page->addLayout(NewEfficiencyRow(TSEtaVol, "EtaVol", row));
    EditIncEtaVol = row.EditInc;
    BtnFitEtaVol = row.Fit;
    BtnUpdateEtaVol = row.Update;
    BtnCopyEqEtaVol = row.CopyEq;
    BtnCopyExEtaVol = row.CopyEx;
}

// ---------------------------------------------------------------------------
// The record

void TSimpleCompModelFrame::SetValues(const TvbkCompressorPolynomial& Comp)
{
    // The previous flag is saved and restored rather than cleared, so a call made while the flag
    // is already set does not re-enable redraws too early. While it is set, change handlers cannot
    // plot a half-loaded record.
    const bool internal = FInternalCall;
    FInternalCall = true;
    EditEtaVol->SetValue(Comp.EtaVolSimple());
    EditEtaIs->SetValue(Comp.EtaIsSimple());
    EditFq->SetValue(Comp.fQSimple());
    // The record counts correlations from 1, the combo box from 0. A number out of range goes to
    // the nearest entry: 0 selects the first, 5 the third.
    CBEtaIsCorrelation->setCurrentIndex(std::clamp(Comp.EtaIsCorrNum() - 1, 0, 2));
    (Comp.EtaIsSimpleCorr() ? RBEtaIsCorrelation : RBEtaIsCst)->setChecked(true);
    (Comp.EtaVolSimpleCorr() ? RBEtaVolCorrelation : RBEtaVolCst)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        EditB[i]->SetValue(Comp.GetEtaVolCoeff(i + 1));
    for (int i = 0; i < 5; ++i)
        EditA[i]->SetValue(Comp.GetEtaIsCoeff(i + 1));
    FInternalCall = internal;
    // Called explicitly because a radio button or combo box that already had the wanted state
    // emits no signal, and because the redraws were suppressed above.
    EtaIsKindClick();
    EtaVolKindClick();
    CorrelationChange();
    PageControl->setCurrentIndex(0);
}

void TSimpleCompModelFrame::GetValues(TvbkCompressorPolynomial& Comp) const
{
    // Constants and coefficients are both stored whichever kind is selected, so the values of the
    // unselected kind survive a round trip through SetValues.
    Comp.SetEtaVolSimple(EditEtaVol->Value());
    Comp.SetEtaIsSimple(EditEtaIs->Value());
    Comp.SetfQSimple(EditFq->Value());
    // Adds back the 1 that SetValues subtracts; index 2 is stored as correlation 3.
    Comp.SetEtaIsCorrNum(CBEtaIsCorrelation->currentIndex() + 1);
    Comp.SetEtaIsSimpleCorr(RBEtaIsCorrelation->isChecked());
    Comp.SetEtaVolSimpleCorr(RBEtaVolCorrelation->isChecked());
    for (int i = 0; i < 3; ++i)
        Comp.SetEtaVolCoeff(i + 1, EditB[i]->Value());
    for (int i = 0; i < 5; ++i)
        Comp.SetEtaIsCoeff(i + 1, EditA[i]->Value());
}

// ---------------------------------------------------------------------------
// Curves

double TSimpleCompModelFrame::EtaIsAt(double PI) const
{
    // The edits are read anew on each call, so a curve always shows their present content and no
    // copy of the model has to be kept in step.
    if (RBEtaIsCst->isChecked())
        return EditEtaIs->Value();
    double a[5];
    for (int i = 0; i < 5; ++i)
        a[i] = EditA[i]->Value();
    return SimpleEtaIs(CBEtaIsCorrelation->currentIndex() + 1, a, PI);
}

double TSimpleCompModelFrame::EtaVolAt(double PI) const
{
    if (RBEtaVolCst->isChecked())
        return EditEtaVol->Value();
    double b[3];
    for (int i = 0; i < 3; ++i)
        b[i] = EditB[i]->Value();
    return SimpleEtaVol(b, PI);
}

void TSimpleCompModelFrame::UpdateGraphs()
{
    // The points are about to be replaced, which would leave a drag in progress with an index into
    // the old ones.
    EndDrag();
    const double pMax = EditMaxPr->Value();
    const int n = EditNPoints->value();
    // Plots start at a ratio of 1.1. With a maximum of 8 and 20 points the step is 6.9 / 20 =
    // 0.345, giving 1.1, 1.445, 1.79 and so on up to 7.655.
    const double step = (pMax - 1.1) / n;
    std::vector<double> x, yIs, yVol;
    // A maximum at or below 1.1, or one that is not finite, gives empty curves. A zero or negative
    // step would never reach the end condition of the loop.
    if (std::isfinite(step) && step > 0.0)
        for (int k = 0;; ++k) {
            // Computed from the index instead of by repeated addition, so rounding errors do not
            // pile up along the curve.
            const double pi = 1.1 + k * step;
            if (!(pi < pMax))
                break;
            x.push_back(pi);
            yIs.push_back(EtaIsAt(pi));
            yVol.push_back(EtaVolAt(pi));
        }
    // Both series are replaced together, whichever edit changed, and points placed by a drag give
    // way to the curves of the edits.
    SeriesEtaIs->SetPoints(x, yIs);
    SeriesEtaVol->SetPoints(x, yVol);
}

void TSimpleCompModelFrame::EfficiencyChange()
{
    // Code that fills several edits sets the flag and redraws once itself when it is done.
    if (!FInternalCall)
        UpdateGraphs();
}

void TSimpleCompModelFrame::PlotRangeChange()
{
    if (!FInternalCall)
        UpdateGraphs();
}

void TSimpleCompModelFrame::CorrelationChange()
{
    // The coefficients are not converted: the same five numbers are plotted under the newly
    // selected formula until a fit or the user changes them.
    const int index = CBEtaIsCorrelation->currentIndex();
    LblEtaIs1->setVisible(index == 0);
    LblEtaIs2->setVisible(index == 1);
    LblEtaIs3->setVisible(index == 2);
    EfficiencyChange();
}

void TSimpleCompModelFrame::EtaIsKindClick()
{
    // Exactly one side accepts input, the constant or the coefficients. A fit writes only
    // coefficients, so its button follows the correlation side.
    const bool corr = RBEtaIsCorrelation->isChecked();
    for (int i = 0; i < 5; ++i) {
        EditA[i]->setEnabled(corr);
        LblA[i]->setEnabled(corr);
    }
    LblCorrelation->setEnabled(corr);
    CBEtaIsCorrelation->setEnabled(corr);
    BtnFitEtaIs->setEnabled(corr);
    EditEtaIs->setEnabled(!corr);
    EfficiencyChange();
}

void TSimpleCompModelFrame::EtaVolKindClick()
{
    const bool corr = RBEtaVolCorrelation->isChecked();
    for (int i = 0; i < 3; ++i)
        EditB[i]->setEnabled(corr);
    LblB[0]->setEnabled(corr);
    LblB[1]->setEnabled(corr);
    EditEtaVol->setEnabled(!corr);
    EfficiencyChange();
}

// ---------------------------------------------------------------------------
// Fits

TSimpleCompModelFrame::TPoints TSimpleCompModelFrame::SeriesPoints(const TvbkChartSeries& Series)
{
    // Null points are skipped, so gaps in a curve do not enter a fit. The result is a copy and
    // stays valid when the series is replaced later.
    TPoints points;
    for (int i = 0; i < Series.Count(); ++i)
        if (!Series.IsNull(i))
            points.emplace_back(Series.XValue(i), Series.YValue(i));
    return points;
}

namespace {

// A least-squares fit of Nterms parameters from Start; false unless it
// converged.
bool FitCorrelation(const std::vector<std::pair<double, double>>& Points, std::vector<double>& A,
                    const TCurveFitFunc& Func, const TCurveFitDeriv& Deriv)
{
    // A holds the start values on entry and the solution on success. Its size sets the number of
    // parameters. An empty point list is refused before the solver is called.
    const int n = static_cast<int>(Points.size());
    const int nTerms = static_cast<int>(A.size());
    if (n == 0)
        return false;
    std::vector<TCurveFitPoint> x(Points.size());
    // Equal weights: each point counts the same, so a region with many points pulls the curve
    // harder than a sparse one.
    std::vector<double> y(Points.size()), w(Points.size(), 1.0), yFit(Points.size());
    for (std::size_t i = 0; i < Points.size(); ++i) {
        // The solver's point type has room for several variables; only the first, the pressure
        // ratio, is used by the functions passed in.
        x[i] = TCurveFitPoint{Points[i].first, 0, 0, 0, 0, 0};
        y[i] = Points[i].second;
    }
    std::vector<double> sigma(A.size(), 0.0);
    double chi = 0.0;
    int nIter = 0, exitCode = 0;
    TvbkStringList log;
    const bool ok = CurveFit(x, y, w, n, nTerms, A, sigma, chi, yFit, nIter, exitCode, 1e-10, 1e-7, false, true,
                             nullptr, nullptr, Func, Deriv, log);
    // Returning without an error is not enough: the solver must also have stopped because the
    // parameters or the error sum settled. An exit for another reason counts as a failed fit.
    if (!ok || (exitCode != CurveFitParamsConverged && exitCode != CurveFitChiSqConverged))
        return false;
    // Keeps infinities and NaN out of the coefficient edits.
    return std::all_of(A.begin(), A.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

bool TSimpleCompModelFrame::FitEtaIsTo(const TPoints& Points)
{
    // The correlation is captured once, so model function and derivatives use the same formula
    // throughout the fit. On failure the edits and the plot stay as they were.
    const int corr = CBEtaIsCorrelation->currentIndex() + 1;
    std::vector<double> a(5, 0.0);
    if (corr == 2 && !Points.empty()) {
        // From all zeros the quotient depends on neither denominator
        // coefficient and no step can be formed: the numerator starts at the
        // points' mean.
        double sum = 0.0;
        for (const auto& p : Points)
            sum += p.second;
        // Efficiencies of 0.6, 0.7 and 0.8 start a1 at 0.7. The check for an empty list above also
        // prevents a division by zero.
        a[0] = sum / static_cast<double>(Points.size());
    }
    auto func = [corr](const TCurveFitPoint& X, std::span<const double> A) {
        // SimpleEtaIs takes a fixed array of five, so the solver's span is copied into one.
        // Sharing that function keeps the fitted and the plotted formula identical.
        const double c[5] = {A[0], A[1], A[2], A[3], A[4]};
        return SimpleEtaIs(corr, c, X[0]);
    };
    // D[i] is the derivative with respect to A[i]. These expressions must be changed together with
    // SimpleEtaIs, or the solver steps in the wrong direction.
    auto deriv = [corr](const TCurveFitPoint& X, std::span<const double> A, int, std::span<double> D) {
        const double p = X[0];
        if (corr == 1) {
            D[0] = 1.0;
            D[1] = p;
            D[2] = std::pow(p, 1.5);
            D[3] = p * p * p;
            D[4] = std::pow(p, -1.5);
        } else if (corr == 2) {
            // Quotient rule. For a1 = 0.5, a2 = 0.2, a3 = 0.1, the rest 0 and p = 3, num is 0.8
            // and den 1.6: D[0] = 0.625, D[2] = 1.875 and D[1] = -0.8 * 3 / 2.56 = -0.9375.
            const double num = A[0] + A[2] * p + A[4] * p * p;
            const double den = 1.0 + A[1] * p + A[3] * p * p;
            D[0] = 1.0 / den;
            D[2] = p / den;
            D[4] = p * p / den;
            D[1] = -num * p / (den * den);
            D[3] = -num * p * p / (den * den);
        } else {
            D[0] = 1.0;
            D[1] = p;
            D[2] = p * p;
            D[3] = p * p * p;
            D[4] = p * p * p * p;
        }
    };
    if (!FitCorrelation(Points, a, func, deriv))
        return false;
    // Without the flag each of the five assignments could redraw a curve mixing old and new
    // coefficients. One redraw follows when all are in.
    const bool internal = FInternalCall;
    FInternalCall = true;
    for (int i = 0; i < 5; ++i)
        EditA[i]->SetValue(a[static_cast<std::size_t>(i)]);
    FInternalCall = internal;
    UpdateGraphs();
    return true;
}

bool TSimpleCompModelFrame::FitEtaVolTo(const TPoints& Points)
{
    // Zeros are a usable start here: the polynomial is linear in its coefficients, so the
    // derivatives below do not depend on them.
    std::vector<double> b(3, 0.0);
    auto func = [](const TCurveFitPoint& X, std::span<const double> B) {
        const double c[3] = {B[0], B[1], B[2]};
        return SimpleEtaVol(c, X[0]);
    };
    auto deriv = [](const TCurveFitPoint& X, std::span<const double>, int, std::span<double> D) {
        D[0] = 1.0;
        D[1] = X[0];
        D[2] = X[0] * X[0];
    };
    if (!FitCorrelation(Points, b, func, deriv))
        return false;
    const bool internal = FInternalCall;
    FInternalCall = true;
    for (int i = 0; i < 3; ++i)
        EditB[i]->SetValue(b[static_cast<std::size_t>(i)]);
    FInternalCall = internal;
    UpdateGraphs();
    return true;
}

bool TSimpleCompModelFrame::FitEtaIs()
{
    // Fits what is plotted now, including dragged or scaled points. A successful fit then replaces
    // these points by the fitted curve.
    return FitEtaIsTo(SeriesPoints(*SeriesEtaIs));
}

bool TSimpleCompModelFrame::FitEtaVol()
{
    return FitEtaVolTo(SeriesPoints(*SeriesEtaVol));
}

void TSimpleCompModelFrame::UpdateClick(bool EtaIsPage)
{
    TvbkChartSeries& series = EtaIsPage ? *SeriesEtaIs : *SeriesEtaVol;
    // An increase of 10 gives the factor 1.1, which lifts an efficiency of 0.70 to 0.77; a
    // negative entry lowers the curve.
    const double factor = 1.0 + (EtaIsPage ? EditIncEtaIs : EditIncEtaVol)->Value() / 100.0;
    std::vector<double> x = series.XValues(), y = series.YValues();
    // Null points go back as NaN instead of as a scaled number, and the list keeps its length so
    // it still matches x.
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = series.IsNull(static_cast<int>(i)) ? std::numeric_limits<double>::quiet_NaN() : y[i] * factor;
    EndDrag();
    series.SetPoints(x, y);
    // With a correlation selected the scaled points are fitted at once, so the coefficients follow
    // the increase. With a constant only the plotted points change.
    if (EtaIsPage && RBEtaIsCorrelation->isChecked())
        FitEtaIs();
    else if (!EtaIsPage && RBEtaVolCorrelation->isChecked())
        FitEtaVol();
}

void TSimpleCompModelFrame::CreateFitFromComp(TvbkCompressorPolynomial* Comp)
{
    {
        // Both pages switch to their correlations without redrawing in between; the enabled states
        // are then set by the two calls below.
        const bool internal = FInternalCall;
        FInternalCall = true;
        RBEtaIsCorrelation->setChecked(true);
        RBEtaVolCorrelation->setChecked(true);
        FInternalCall = internal;
    }
    EtaIsKindClick();
    EtaVolKindClick();
    // Without a compressor only the switch to the correlations remains; nothing is sampled or
    // fitted.
    if (Comp == nullptr)
        return;
    const double teMin = Comp->TeMin(), teMax = Comp->TeMax();
    const double tcMin = Comp->TcMin(), tcMax = Comp->TcMax();
    TPoints etaIs, etaVol;
    double maxPf = 0.0;
    // Checked before sampling, because the grid has one point per degree in both directions.
    // Evaporating from -30 to 10 and condensing from 20 to 60 count as 41 * 41 = 1681. Limits that
    // are not finite give no points at all.
    const bool sane = std::isfinite(teMin) && std::isfinite(teMax) && std::isfinite(tcMin) &&
                      std::isfinite(tcMax) && (teMax - teMin + 1.0) * (tcMax - tcMin + 1.0) <= MaxGridPoints;
    // Whole-degree steps from the lower limits, with the upper limits left out: evaporating limits
    // of -10 and 10 give -10 to 9, which is 20 values.
    if (sane)
        for (int k = 0; tcMin + k < tcMax; ++k)
            for (int j = 0; teMin + j < teMax; ++j) {
                const double te = teMin + j, tc = tcMin + k;
                double dtSh = 0.0, qe = 0, w = 0, fq = 0, speed = 0, current = 0, cosPhi = 0, eIs = 0, eVol = 0,
                       eVolInj = 0, vDisp = 0, pf = 0, mSuc = 0, mInj = 0;
                Comp->CompEfficiency(te, tc, dtSh, 0.0, qe, w, fq, speed, current, cosPhi, eIs, eVol, eVolInj, vDisp,
                                     pf, mSuc, mInj);
                // Points without positive capacity or with a result that is not finite are dropped
                // from both lists together, so one bad value cannot spoil either fit.
                if (qe > 0.0 && std::isfinite(pf) && std::isfinite(eIs) && std::isfinite(eVol)) {
                    etaIs.emplace_back(pf, eIs);
                    etaVol.emplace_back(pf, eVol);
                    maxPf = std::max(maxPf, pf);
                }
            }
    // Neighbours in the temperature grid are not neighbours in pressure ratio. A line series
    // connects its points in order, so they are sorted by ratio first.
    auto byX = [](const auto& A, const auto& B) { return A.first < B.first; };
    std::stable_sort(etaIs.begin(), etaIs.end(), byX);
    std::stable_sort(etaVol.begin(), etaVol.end(), byX);
    auto fill = [](TvbkChartSeries& Series, const TPoints& Points) {
        std::vector<double> x, y;
        for (const auto& p : Points) {
            x.push_back(p.first);
            y.push_back(p.second);
        }
        Series.SetPoints(x, y);
    };
    EndDrag();
    fill(*SeriesEtaIs, etaIs);
    fill(*SeriesEtaVol, etaVol);
    // The plot range follows the compressor, rounded to one decimal: a largest ratio of 7.46 gives
    // 7.5. The flag keeps this change from drawing curves over the compressor's points.
    if (!etaIs.empty()) {
        const bool internal = FInternalCall;
        FInternalCall = true;
        EditMaxPr->SetValue(std::round(maxPf * 10.0) / 10.0);
        FInternalCall = internal;
    }
    // The fits take the local lists, not the series: a successful first fit redraws both charts
    // and would replace the volumetric points before they are used. If both fits fail, the
    // compressor's points stay on the plots.
    FitEtaIsTo(etaIs);
    FitEtaVolTo(etaVol);
}

void TSimpleCompModelFrame::BtnCompClick()
{
    TVardelBrowserDlg browser(this);
    browser.BrowseExisting(GetManufacturerList(*FProductVersionHandler));
    // RunModal, when set, stands in for showing the dialog and supplies its result.
    const int answer = RunModal ? RunModal(browser) : browser.exec();
    // The selection is used while the browser still exists; an accepted dialog without a selection
    // is handled as a null compressor.
    if (answer == QDialog::Accepted)
        CreateFitFromComp(browser.SelectedComp());
}

// ---------------------------------------------------------------------------
// Copying

void TSimpleCompModelFrame::CopyEquations(bool WithNumbers)
{
    // Numbers are copied as the edits show them, not reformatted from their values, so the
    // clipboard has the same digits as the screen.
    auto t = [](const TvbkNumInp* Edit) { return Edit->text(); };
    // The signed text (raises on a text that is no number).
    auto s = [&](const TvbkNumInp* Edit) {
        // A negative number brings its own sign, others get a plus: 0.5 followed by 0.2 becomes
        // "0.5 +0.2", followed by -0.2 it becomes "0.5 -0.2".
        return TextValue(Edit->text()) < 0.0 ? " " + t(Edit) : " +" + t(Edit);
    };
    QStringList lines;
    lines << "PI = Pc/Pe"
          << ""
          << "Isentropic efficiency:";
    if (RBEtaIsCst->isChecked()) {
        lines << "eta_is = " + t(EditEtaIs);
    } else {
        const int corr = CBEtaIsCorrelation->currentIndex() + 1;
        if (!WithNumbers)
            lines << EtaIsText[corr - 1];
        else if (corr == 1)
            lines << "eta_is = " + t(EditA[0]) + s(EditA[1]) + "*PI " + s(EditA[2]) + "*PI^1.5 " + s(EditA[3]) +
                         "*PI^3 " + s(EditA[4]) + "*PI^-1.5";
        else if (corr == 2)
            lines << "eta_is = (" + t(EditA[0]) + s(EditA[2]) + "*PI " + s(EditA[4]) + "*PI^2) / (1 " +
                         s(EditA[1]) + "*PI " + s(EditA[3]) + "*PI^2)";
        else
            lines << "eta_is = " + t(EditA[0]) + s(EditA[1]) + "*PI " + s(EditA[2]) + "*PI^2 " + s(EditA[3]) +
                         "*PI^3 " + s(EditA[4]) + "*PI^4";
        // The coefficient list follows in both modes; without it the symbolic equation would carry
        // no numbers.
        for (int i = 0; i < 5; ++i)
            lines << "a" + QString::number(i + 1) + " = " + t(EditA[i]);
    }
    lines << ""
          << "Volumetric efficiency:";
    if (RBEtaVolCst->isChecked()) {
        lines << "eta_vol = " + t(EditEtaVol);
    } else {
        if (WithNumbers)
            lines << "eta_vol = " + QString(" ") + t(EditB[0]) + " " + s(EditB[1]) + "*PI " + s(EditB[2]) + "*PI^2";
        else
            lines << "eta_vol = b1 + b2*PI + b3*PI^2";
        for (int i = 0; i < 3; ++i)
            lines << "b" + QString::number(i + 1) + " = " + t(EditB[i]);
    }
    // Reached only after the whole text is built, so a coefficient that is no number raises
    // earlier and leaves the clipboard as it was.
    MemoCopy->setPlainText(lines.join('\n'));
    QApplication::clipboard()->setText(MemoCopy->toPlainText());
}

// ---------------------------------------------------------------------------
// Dragging points

bool TSimpleCompModelFrame::eventFilter(QObject* Watched, QEvent* Event)
{
    const QEvent::Type type = Event->type();
    // Only these three types pass, which is what allows DragMouse to cast the event to a mouse
    // event.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(Watched, Event);
    for (const auto& pair : {std::pair{ChartEtaIs, SeriesEtaIs}, std::pair{ChartEtaVol, SeriesEtaVol}})
        if (Watched->parent() == pair.first || Watched == pair.first) {
            bool handled = false;
            vbkEventBoundary(this, [&] { handled = DragMouse(*pair.first, *pair.second, *Event); });
            // True keeps the event from the chart. If the drag code raises, handled is still false
            // and the chart processes the event as usual.
            return handled;
        }
    return QWidget::eventFilter(Watched, Event);
}

void TSimpleCompModelFrame::EndDrag()
{
    // May be called with no drag active; then it only resets the fields. Otherwise the axes that
    // were automatic before the drag become so again, while axes with fixed limits are left alone.
    if (FDragSeries != nullptr) {
        TvbkChart& chart = FDragSeries->ParentChart();
        if (FDragAutoX)
            chart.BottomAxis().SetAutomatic(true);
        if (FDragAutoY)
            chart.LeftAxis().SetAutomatic(true);
    }
    FDragSeries = nullptr;
    FDragIndex = -1;
    FDragAutoX = FDragAutoY = false;
}

bool TSimpleCompModelFrame::DragMouse(TvbkChart& Chart, TvbkChartSeries& Series, QEvent& Event)
{
    auto& mouse = static_cast<QMouseEvent&>(Event);
    auto* surface = qobject_cast<QWidget*>(Chart.findChild<QWidget*>(QStringLiteral("ChartSurface")));
    // The position is mapped from the drawing child to the chart, since it is compared below with
    // the axes' pixel positions.
    const QPoint at = surface != nullptr ? surface->mapTo(&Chart, mouse.position().toPoint())
                                         : mouse.position().toPoint();
    if (Event.type() == QEvent::MouseButtonPress) {
        if (mouse.button() != Qt::LeftButton)
            return false;
        // The point under the mouse (within its mark), the nearest one.
        const int reach = std::max(6, Series.PointerSize());
        // NewChart sets a mark size of 7, so a press up to 7 pixels from a mark's centre takes the
        // point and one 8 pixels away does not. At equal distance the earlier point wins.
        int best = -1;
        double bestDist = 0.0;
        for (int i = 0; i < Series.Count(); ++i) {
            if (Series.IsNull(i))
                continue;
            const int px = Chart.BottomAxis().CalcPosValue(Series.XValue(i));
            const int py = Chart.LeftAxis().CalcPosValue(Series.YValue(i));
            const double d = std::hypot(px - at.x(), py - at.y());
            if (d <= reach && (best < 0 || d < bestDist)) {
                best = i;
                bestDist = d;
            }
        }
        // A press on empty plot area is not consumed, so the chart can still use it.
        if (best < 0)
            return false;
        // Closes a drag that never saw its release. This must come before the axis states are
        // read, or the frozen state would be recorded as the original one.
        EndDrag();
        FDragSeries = &Series;
        FDragIndex = best;
        // The axes hold still while the point moves.
        FDragAutoX = Chart.BottomAxis().Automatic();
        FDragAutoY = Chart.LeftAxis().Automatic();
        // With automatic limits the scale would follow the moved point, and the same mouse
        // position would mean another value at each step.
        if (FDragAutoX)
            Chart.BottomAxis().SetAutomatic(false);
        if (FDragAutoY)
            Chart.LeftAxis().SetAutomatic(false);
        return true;
    }
    // Moves and releases matter only for the series being dragged, and the index must still fit
    // the number of its points.
    if (FDragSeries != &Series || FDragIndex < 0 || FDragIndex >= Series.Count())
        return false;
    if (Event.type() == QEvent::MouseButtonRelease) {
        EndDrag();
        return true;
    }
    // A move without the left button held is left to the chart.
    if (!(mouse.buttons() & Qt::LeftButton))
        return false;
    const double x = Chart.BottomAxis().CalcPosPoint(at.x());
    const double y = Chart.LeftAxis().CalcPosPoint(at.y());
    // The event is still consumed, but the point keeps its last usable position.
    if (!std::isfinite(x) || !std::isfinite(y))
        return true;
    // The point moves; the series keeps its x values ascending.
    struct TEntry {
        double X, Y;
        bool Dragged;
    };
    std::vector<TEntry> entries;
    for (int i = 0; i < Series.Count(); ++i) {
        const bool dragged = i == FDragIndex;
        // Null points are carried along as NaN, so the rebuilt series has as many entries as
        // before.
        const double yi = Series.IsNull(i) ? std::numeric_limits<double>::quiet_NaN() : Series.YValue(i);
        entries.push_back({dragged ? x : Series.XValue(i), dragged ? y : yi, dragged});
    }
    // Dragging the first of 1.1, 1.445 and 1.79 to 1.6 gives 1.445, 1.6, 1.79. Points with equal x
    // keep their order.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& A, const TEntry& B) { return A.X < B.X; });
    std::vector<double> xs, ys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        xs.push_back(entries[i].X);
        ys.push_back(entries[i].Y);
        // The dragged point may have passed a neighbour; in the example its index goes from 0 to
        // 1. Without this update the next move would pull the neighbour instead.
        if (entries[i].Dragged)
            FDragIndex = static_cast<int>(i);
    }
    // Only the plotted points change here; the coefficients follow when a fit is run.
    Series.SetPoints(xs, ys);
    return true;
}
