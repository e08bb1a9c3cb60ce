// The capacity and part-load plots of the main window: compressors added to
// all plots at once, each in its own colour, with one curve per condensing
// temperature (or gas-cooler pressure) over the evaporation temperature or
// the pressure ratio, one per capacity over the heat rejected, and one per
// value over the capacity step; the list of recently used compressors, the
// removal of added compressors, the plot commands of the options panel and
// what the page changes set.
#include "MVardel.h"
#include "CvbkCheckCollapse.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkMenuBar.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "DDeleteCurve.h"
#include "DDesignCondition.h"
#include "DvbkDeltaExt.h"
#include "FvbkDesignCondition.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlotUtils.h"
#include "UvbkTranslate.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "vbkMath.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// The QString form is for widgets and messages; TrS below gives the same translation as
// std::string for the plots' titles.
QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

std::string TrS(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// RGB(255, 193, 193).
constexpr TColor GridColor = 0xC1C1FF;

// The evaluation loops of one curve set never take more steps than this;
// a range the edits would not give cannot freeze the window.
constexpr int MaxCurveSteps = 100000;

// The one spelling of a compressor's name shared by the curve names, the list of added compressors
// and the used list.
std::string Identity(const TvbkCompressorPolynomial& Comp)
{
    return Comp.Manufacturer() + " " + Comp.GetIDName();
}

// The used list: its close-up is the moment a compressor is taken from it.
// The list closes before it takes the item chosen, so the close-up is
// reported once the event that closed it is done.
class TUsedListBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called from the event loop after the popup has closed; it may be left empty.
    std::function<void()> OnCloseUp;

    void hidePopup() override
    {
        // The state is read before the base call, which hides the view. Qt may call hidePopup with
        // no list open, and that must not count as a choice.
        const bool open = view() != nullptr && view()->isVisible();
        QComboBox::hidePopup();
        // With this object as the context of the queued call, Qt drops the call if the box is
        // destroyed before it runs.
        if (open)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (OnCloseUp)
                        OnCloseUp();
                },
                Qt::QueuedConnection);
    }
};

// Shrinks one axis onto the data range Lo .. Hi along its major ticks:
// the maximum comes down by whole ticks while one more would still leave it
// above Hi, the minimum goes up likewise; it never grows.
void FitAxis(TvbkLogLinAxis& Axis, double Hi, double Lo)
{
    const double t = Axis.MajorTickSpace().Value();
    const double top = Axis.cMax().Value();
    const double bottom = Axis.cMin().Value();
    // The negated test on t also catches NaN. Together with the finite checks it keeps the step
    // search below from dividing by zero or looping without end; the axis is then left as it is.
    if (!(t > 0) || !std::isfinite(t) || !std::isfinite(top) || !std::isfinite(bottom) ||
        !std::isfinite(Hi) || !std::isfinite(Lo))
        return;
    // The largest k with top - k t > Hi, and with bottom + k t < Lo.
    const auto steps = [t](double Gap, const std::function<bool(double)>& Further) {
        // The first estimate comes from a division. For a top of 100, Hi of 63 and ticks of 10,
        // the gap is 37 and k = 4 - 1 = 3, which gives a new maximum of 70. A gap of zero or less
        // gives 0, so the limit stays.
        double k = std::max(0.0, std::ceil(Gap / t) - 1);
        // The two loops correct the estimate by a tick where rounding in the division put it off.
        // The comparison is strict: with Hi at exactly 60 and ticks of 10, the maximum stops at
        // 70, not 60.
        while (k > 0 && !Further(k))
            k -= 1;
        while (Further(k + 1))
            k += 1;
        return k;
    };
    // Both counts are worked out from the old limits before either is written, so the two ends do
    // not influence each other.
    const double down = steps(top - Hi, [&](double k) { return top - k * t > Hi; });
    const double up = steps(Lo - bottom, [&](double k) { return bottom + k * t < Lo; });
    // A limit that is zero but for rounding is zero.
    const auto tidy = [t](double Value) { return std::fabs(Value) < t * 1e-9 ? 0.0 : Value; };
    // Subtracting ticks can leave a tiny remainder: 0.3 - 3 * 0.1 gives about -5.6e-17. Anything
    // smaller than a billionth of a tick is set to 0, so the axis does not end at such a number.
    Axis.cMax().SetValue(tidy(top - down * t));
    Axis.cMin().SetValue(tidy(bottom + up * t));
}

// The Y axis from 0 to 1 with a major tick every 0.1 and one minor tick.
void FixEfficiencyAxis(TvbkPlot& Plot)
{
    TvbkLogLinAxis& axis = Plot.YAxis();
    // Automatic limits are switched off so that the fixed 0 and 1 hold. FitAxesToCurves may still
    // shrink this range afterwards by whole ticks.
    axis.AutoMaxMin().SetValue(false);
    axis.cMin().SetValue(0);
    axis.cMax().SetValue(1);
    axis.MajorTickSpace().SetValue(0.1);
    axis.MinorTickPrMajor().SetValue(1);
    Plot.AutoUpdate();
}

// Lets the plot choose both ranges from its curves. For most plots this is just the starting
// point, as FitAxesToCurves then trims the result.
void AutoScale(TvbkPlot& Plot)
{
    Plot.AutoXMaxMin();
    Plot.AutoYMaxMin();
    Plot.AutoUpdate();
}

// Curve labels shown or hidden; the editor's own labels (text and value)
// come back with their values.
void ShowCurveLabels(TvbkPlot& Plot, bool Show)
{
    Plot.DisplayCurveLabels(Show);
    if (!Show)
        return;
    TvbkCurves& curves = Plot.Curves();
    // Curves are numbered from 1, so the loop includes GetNumber() itself.
    for (std::int32_t i = 1; i <= curves.GetNumber(); ++i) {
        TvbkCurve* curve = curves.GetCurve(i);
        TvbkCurveLabel& label = curve->CurveLabel();
        // Only a label that is text-only, has front text and belongs to a curve with a DataObj is
        // switched to text with value. Other label types are left alone.
        if (curve->DataObj != nullptr && label.LabelType().Value() == ltOnlyText &&
            !label.LabelTextFront().Value().empty())
            label.LabelType().SetValue(ltTextValue);
    }
}

// The front text and value of a curve label at the curve's end, in the
// curve's colour.
void SetValueLabel(TvbkCurve& Curve, const std::string& Front, double Value)
{
    // The label reads as the front text followed by the value with one decimal, for instance "Tc =
    // 40.0".
    TvbkCurveLabel& label = Curve.CurveLabel();
    label.LabelValue().SetValue(Value);
    label.LabelTextFront().SetValue(Front);
    label.LabelLength().SetValue(10);
    label.LabelDecimals().SetValue(1);
    label.LabelType().SetValue(ltTextValue);
    TDvbkLabelPos pos;
    pos.SetValue(lpInside);
    label.SetLabelPos(pos);
    TDvbkLabelEnd end;
    end.SetValue(leLast);
    label.SetLabelEnd(end);
    TvbkFontData font = label.LabelFont().Value();
    // The colour is taken from the curve as it is now, so the curve must have its colour before
    // this is called. The Style methods set it first for that reason.
    font.Color = Curve.Color();
    label.LabelFont().SetValue(font);
}

// The share of the data's height left free above the curves for the row
// of their names.
constexpr double CurveNameHeadroom = 0.12;

// The label of a curve at its first point.
void LabelAtStart(TvbkCurve& Curve)
{
    // SetValueLabel puts the label at the last point, so this has to run after it; the other way
    // round it would be undone.
    TDvbkLabelEnd end;
    end.SetValue(leFirst);
    Curve.CurveLabel().SetLabelEnd(end);
}

// What the capacity and Qe-Tc curves are evaluated at: the condensing
// temperatures (or gas-cooler pressures) of the table range from low to
// high, and the design condition, the rating values taken when it is the
// compressor's own. The compressor is loaded with its envelope test on.
struct TCapacityEvaluation {
    std::vector<double> Tcs;
    TTestCondition Design;
    // Filled by DesignIsRatingCondition and handed on to EvaluateCell together with Design.
    TTestCondition DesignTrans;
    // True when Design is the compressor's own rating condition; EvaluateCell receives it with
    // every point.
    bool Rating = false;
};

// Common start of AddCapacityCurves and AddQeTcCurves. It reads the edits, loads Comp into
// FDefModel and settles the design condition, so it must run before the first EvaluateCell of a
// curve set.
TCapacityEvaluation StartCapacityEvaluation(TMainVardel& W, TvbkCompressorPolynomial& Comp)
{
    TCapacityEvaluation e;
    // The two limits may be typed in either order, so the smaller is passed first and the list
    // runs upward.
    e.Tcs = TMainVardel::TableValues(std::min(W.EditTc1->Value(), W.EditTc2->Value()),
                                     std::max(W.EditTc1->Value(), W.EditTc2->Value()), W.EditDTc->Value());
    // The flag has to be set before the compressor is handed to the model, since AddPartLoadCurves
    // works with it switched off.
    Comp.SetCheckEnvelope(true);
    W.FDefModel->SetCompressorPoly(Comp);
    e.Design = TMainVardel::RecordDesignCondition(Comp, W.DesignConditionDlg->GetDesignCondition());
    // This call does two things: it returns whether Design is the rating condition and it fills
    // DesignTrans, so it must come after Design has been set.
    e.Rating = TMainVardel::DesignIsRatingCondition(Comp, e.Design, e.DesignTrans);
    return e;
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

void TMainVardel::CreatePlotActions()
{
    // Creates a named action without connecting it. The actions that work on a plot go through
    // command below, which adds the connection.
    const auto make = [this](const char* Name, const char* Caption) {
        auto* action = new QAction(Tr(Caption), this);
        action->setObjectName(Name);
        return action;
    };
    // Each plot command acts on the active plot.
    const auto command = [this, &make](const char* Name, const char* Caption,
                                       std::function<void(TvbkPlot&)> Body) {
        QAction* action = make(Name, Caption);
        // The plot is looked up each time the action is triggered, so one action serves all pages,
        // and nothing happens when there is no plot. Body is captured by value because the
        // parameter is gone once command returns.
        connect(action, &QAction::triggered, this, vbkGuarded(this, [this, Body](auto&&...) {
                    if (TvbkPlot* plot = ActivePlot())
                        Body(*plot);
                }));
        return action;
    };
    SaveImageCmd = command("SaveImageCmd", "&Save Image...", [](TvbkPlot& P) { P.SaveImage(); });
    Savecurve1 = command("Savecurve1", "Save curve", [](TvbkPlot& P) { P.SaveCurveToDisk(); });
    Saveallcurves1 =
        command("Saveallcurves1", "Save all curves...", [](TvbkPlot& P) { P.SaveCurvesToDisk(); });
    PageSetupCmd = command("PageSetupCmd", "&Page Setup...", [](TvbkPlot& P) { P.PageSetup(); });
    PrintCmd = command("PrintCmd", "Print...", [](TvbkPlot& P) { P.Print(); });
    SelectCurveCmd = command("SelectCurveCmd", "Select &Curve (Ctrl + Click)",
                             [](TvbkPlot& P) { P.SetSelectCurveMode(true); });
    SelectTextCmd = command("SelectTextCmd", "Select &Text (Shift + Click)",
                            [](TvbkPlot& P) { P.SetSelectTextMode(true); });
    DeleteCurveCmd = command("DeleteCurveCmd", "Delete Curve", [](TvbkPlot& P) { P.DeleteCurve(); });
    DeleteTextCmd = command("DeleteTextCmd", "Delete Text", [](TvbkPlot& P) { P.DeleteText(); });
    CopyToClipboardCmd =
        command("CopyToClipboardCmd", "Copy to Clipboard", [](TvbkPlot& P) { P.CopyToClipboard(); });
    CopyToClipboardCmd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    PolylineCmd = command("PolylineCmd", "&Polyline", [](TvbkPlot& P) { P.SetDrawCurveMode(true); });
    TextCmd = command("TextCmd", "&Text", [](TvbkPlot& P) { P.SetDrawTextMode(true); });
    ZoomInCmd = command("ZoomInCmd", "Zoom &In", [](TvbkPlot& P) { P.Zoom(2); });
    ZoomOutCmd = command("ZoomOutCmd", "Zoom &Out", [](TvbkPlot& P) { P.Zoom(0.5); });
    RestoreZoomCmd = command("RestoreZoomCmd", "Restore &Zoom", [](TvbkPlot& P) { P.RestoreZoom(); });
    FitToScreenCmd = command("FitToScreenCmd", "&Fit to Screen", [](TvbkPlot& P) { P.FitToScreen(); });
    RedrawCmd = command("RedrawCmd", "&Redraw", [](TvbkPlot& P) { P.ReDraw(); });
    RedrawCmd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    MeasureCmd = command("MeasureCmd", "Measure", [](TvbkPlot& P) { P.SetMeasure(true); });
    // Qt flips the check mark before it emits triggered, so isChecked already gives the new state
    // here.
    CurveNamesCmd = command("CurveNamesCmd", "&Curve Names", [this](TvbkPlot& P) {
        P.SetDisplayCurveNames(CurveNamesCmd->isChecked());
        P.ReDraw();
    });
    CurveLabelsCmd = command("CurveLabelsCmd", "Curve &Labels", [this](TvbkPlot& P) {
        ShowCurveLabels(P, CurveLabelsCmd->isChecked());
        P.ReDraw();
    });
    // Setting the check mark emits toggled but not triggered, so neither body runs here. That
    // matters because the tabs ActivePlot reads are created after these actions.
    for (QAction* toggle : {CurveNamesCmd, CurveLabelsCmd}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    // The mode belongs to each plot, so the command reverses the plot's own mode and then sets the
    // mark to what the plot reports, rather than trusting the mark.
    WysiwygCmd = command("WysiwygCmd", "&Wysiwyg mode", [this](TvbkPlot& P) {
        P.SetWysiwygMode(!P.WysiwygMode());
        WysiwygCmd->setChecked(P.WysiwygMode());
    });
    WysiwygCmd->setCheckable(true);
    FormatPlotCmd = command("FormatPlotCmd", "&Plot...", [](TvbkPlot& P) { P.FormatPlot(); });
    FormatXAxisCmd = command("FormatXAxisCmd", "&X-Axis... (Doubleclick below axis)",
                             [](TvbkPlot& P) { P.FormatXAxis(); });
    FormatYAxisCmd = command("FormatYAxisCmd", "&Y-Axis... (Doubleclick left of axis)",
                             [](TvbkPlot& P) { P.FormatYAxis(); });
    FormatCurveCmd = command("FormatCurveCmd", "&Curve... (Doubleclick on selected curve)",
                             [](TvbkPlot& P) { P.FormatCurve(); });
    FormatTextCmd = command("FormatTextCmd", "&Text... (Doubleclick on selected text)",
                            [](TvbkPlot& P) { P.FormatText(); });
    LoadCurveCmd = make("LoadCurveCmd", "Load Curve...");
    SaveCurveCmd = make("SaveCurveCmd", "Save Curve...");
    PlotExitCmd = make("PlotExitCmd", "Exit");

    // The tool bar's short captions.
    PageSetupCmd->setIconText(Tr("Page setup"));
    PrintCmd->setIconText(Tr("Print"));
    PolylineCmd->setIconText(Tr("Polyline"));
    TextCmd->setIconText(Tr("Text"));
    ZoomInCmd->setIconText(Tr("Zoom in"));
    ZoomOutCmd->setIconText(Tr("Zoom out"));
    RestoreZoomCmd->setIconText(Tr("Restore zoom"));
    FormatXAxisCmd->setIconText(Tr("X axis"));
    FormatYAxisCmd->setIconText(Tr("Y axis"));
    MeasureCmd->setIconText(Tr("Measure"));

    MainMenuPlot = new QMenu(this);
    MainMenuPlot->setObjectName("MainMenuPlot");
    // The menus hold the same QAction objects as the tool bar, so a check mark or caption changed
    // in one place shows in the other.
    const auto sub = [this](const char* Name, const char* Caption, std::initializer_list<QAction*> Items) {
        QMenu* menu = MainMenuPlot->addMenu(Tr(Caption));
        menu->setObjectName(Name);
        for (QAction* item : Items)
            menu->addAction(item);
    };
    sub("MenuPlotPlot", "&Plot", {SaveImageCmd, Savecurve1, Saveallcurves1, PageSetupCmd, PrintCmd});
    sub("MenuPlotEdit", "&Edit",
        {SelectCurveCmd, SelectTextCmd, DeleteCurveCmd, DeleteTextCmd, CopyToClipboardCmd});
    sub("MenuPlotDraw", "&Draw", {PolylineCmd, TextCmd});
    sub("MenuPlotView", "&View",
        {ZoomInCmd, ZoomOutCmd, RestoreZoomCmd, RedrawCmd, MeasureCmd, CurveNamesCmd, CurveLabelsCmd});
    sub("MenuPlotFormat", "&Format",
        {FormatPlotCmd, FormatXAxisCmd, FormatYAxisCmd, FormatCurveCmd, FormatTextCmd});

    // Ctrl+C and Ctrl+R belong to the plots page; "Add" to the window.
    for (QAction* action : {CopyToClipboardCmd, RedrawCmd}) {
        // With this context the shortcut works only while the focus is inside a widget that holds
        // the action, hence the addAction on TSPlots. Elsewhere in the window Ctrl+C keeps its
        // usual meaning for text fields.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        TSPlots->addAction(action);
    }
    AddToAllPlotsCmd = make("AddToAllPlotsCmd", "Add [Ctrl A]");
    AddToAllPlotsCmd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    AddToAllPlotsCmd->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu or tool bar, so it must be added to the window itself for Ctrl+A to
    // reach it.
    addAction(AddToAllPlotsCmd);
    connect(AddToAllPlotsCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { AddToAllPlotsCmdExecute(); }));
}

void TMainVardel::CreatePlotPages()
{
    // The actions must exist first: the menu bar, the tool bar and the Add button below all use
    // them.
    CreatePlotActions();

    // The plot options: the plot menu as a bar and the tool bar.
    auto* options = qobject_cast<QHBoxLayout*>(PanelPlotOptions->layout());
    // PanelPlotOptions must already have a QHBoxLayout, because the cast gives null for any other
    // layout.
    options->setContentsMargins(4, 2, 4, 2);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(0);
    vbkMenuBar = new TvbkMenuBar(PanelPlotOptions);
    vbkMenuBar->setObjectName("vbkMenuBar");
    vbkMenuBar->SetMenu(MainMenuPlot);
    bars->addWidget(vbkMenuBar);
    PlotToolBar = new QToolBar(PanelPlotOptions);
    PlotToolBar->setObjectName("PlotToolBar");
    PlotToolBar->setMovable(false);
    PlotToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : {PageSetupCmd, PrintCmd, PolylineCmd, TextCmd, ZoomInCmd, ZoomOutCmd,
                            RestoreZoomCmd, FormatXAxisCmd, FormatYAxisCmd, MeasureCmd})
        PlotToolBar->addAction(action);
    bars->addWidget(PlotToolBar);
    options->addLayout(bars);
    options->addStretch(1);

    // The strip above the plot pages.
    auto* page = new QVBoxLayout(TSPlots);
    page->setContentsMargins(4, 4, 4, 4);
    auto* strip = new QHBoxLayout;
    const auto button = [this, strip](const char* Name, const char* Caption) {
        auto* b = new QPushButton(Tr(Caption), TSPlots);
        b->setObjectName(Name);
        strip->addWidget(b);
        return b;
    };
    BtnAddToAllPlots = button("BtnAddToAllPlots", "Add [Ctrl A]");
    // The button triggers the action instead of calling the handler, so a click and Ctrl+A take
    // the same path.
    connect(BtnAddToAllPlots, &QPushButton::clicked, AddToAllPlotsCmd, &QAction::trigger);
    strip->addWidget(new QLabel(Tr("Recently used compressors:"), TSPlots));
    // The local pointer keeps the derived type, which is needed to set OnCloseUp before the box is
    // stored in CBUsedList.
    auto* used = new TUsedListBox(TSPlots);
    used->setObjectName("CBUsedList");
    used->setMinimumWidth(220);
    used->OnCloseUp = [this] { vbkEventBoundary(this, [this] { CBUsedListChange(); }); };
    CBUsedList = used;
    strip->addWidget(CBUsedList);
    BtnClearUsedList = button("BtnClearUsedList", "Clear list");
    BtnClearAllPlots = button("BtnClearAllPlots", "Clear all");
    DeletePlotBtn = button("DeletePlotBtn", "Delete...");
    strip->addStretch(1);
    for (QLabel** panel : {&PanelX, &PanelY}) {
        *panel = new QLabel(TSPlots);
        (*panel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        (*panel)->setMinimumWidth(110);
        strip->addWidget(*panel);
    }
    PanelX->setObjectName("PanelX");
    PanelY->setObjectName("PanelY");
    page->addLayout(strip);

    PCPlotTypes = new QTabWidget(TSPlots);
    PCPlotTypes->setObjectName("PCPlotTypes");
    const auto sheet = [this](const char* Name, const char* Caption) {
        auto* s = new QWidget(PCPlotTypes);
        s->setObjectName(Name);
        PCPlotTypes->addTab(s, Tr(Caption));
        return s;
    };
    TSCapacity = sheet("TSCapacity", "Capacity");
    TSPartLoad = sheet("TSPartLoad", "Part load");
    TS3D = sheet("TS3D", "3D");
    page->addWidget(PCPlotTypes, 1);

    // A page: the host of the options box above the plot tabs.
    const auto plotPage = [](QWidget* Sheet, const char* HostName, const char* TabsName) {
        auto* layout = new QVBoxLayout(Sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        auto* host = new QWidget(Sheet);
        host->setObjectName(HostName);
        // The host takes no room until it is given a height, so the plot tabs fill the page at
        // first.
        host->setFixedHeight(0);
        layout->addWidget(host);
        auto* tabs = new QTabWidget(Sheet);
        tabs->setObjectName(TabsName);
        layout->addWidget(tabs, 1);
        return tabs;
    };
    PCPlots = plotPage(TSCapacity, "CapacityOptionsHost", "PCPlots");
    PCCapPlots = plotPage(TSPartLoad, "PartLoadOptionsHost", "PCCapPlots");
    const auto plot = [this](QTabWidget* Tabs, const char* Name, const char* Caption) {
        auto* p = new TvbkPlot(Tabs);
        p->setObjectName(Name);
        Tabs->addTab(p, Tr(Caption));
        // The callback holds its own plot, so one handler can show the coordinates of whichever
        // plot the pointer is over.
        p->OnMouseMove = [this, p](QObject*, TShiftState, int, int) {
            vbkEventBoundary(this, [this, p] { PlotQeMouseMove(*p); });
        };
        p->OnMeasure = [this](QObject*, double X1, double Y1, double X2, double Y2) {
            vbkEventBoundary(this, [&] { PlotQeMeasure(X1, Y1, X2, Y2); });
        };
        return p;
    };
    // The order in which the plots are created is the order of their tabs. ActivePlot and the
    // page-change handlers use the tab index on CapacityPlots() and PartLoadPlots(), so a plot
    // that is added or moved here must be added or moved there too.
    PlotQe = plot(PCPlots, "PlotQe", "Qe [kW]");
    PlotW = plot(PCPlots, "PlotW", "W [kW]");
    PlotQc = plot(PCPlots, "PlotQc", "Qc [kW]");
    PlotEtaVol = plot(PCPlots, "PlotEtaVol", "eta_vol [-]");
    PlotEtaIs = plot(PCPlots, "PlotEtaIs", "eta_is [-]");
    PlotEtaVolP = plot(PCPlots, "PlotEtaVolP", "eta_vol [-] p-ratio");
    PlotEtaIsP = plot(PCPlots, "PlotEtaIsP", "eta_is [-] p-ratio");
    PlotCOP = plot(PCPlots, "PlotCOP", "COP*");
    PlotCOPP = plot(PCPlots, "PlotCOPP", "COP* p-ratio");
    PlotQeTc = plot(PCPlots, "PlotQeTc", "TSQeTc");
    PlotWPr = plot(PCPlots, "PlotWPr", "W [kW] p-ratio");
    PlotQeCap = plot(PCCapPlots, "PlotQeCap", "Qe [kW]");
    PlotWCap = plot(PCCapPlots, "PlotWCap", "W [kW]");
    PlotQcCap = plot(PCCapPlots, "PlotQcCap", "Qc [kW]");
    PlotEtaVolCap = plot(PCCapPlots, "PlotEtaVolCap", "eta_vol [-]");
    PlotEtaIsCap = plot(PCCapPlots, "PlotEtaIsCap", "eta_is [-]");
    PlotCOPCap = plot(PCCapPlots, "PlotCOPCap", "COP*");

    connect(BtnClearUsedList, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnClearUsedListClick(); }));
    connect(BtnClearAllPlots, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnClearAllPlotsClick(); }));
    connect(DeletePlotBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { DeletePlotBtnClick(); }));
    // The change signals are connected after all tabs have been added. QTabWidget emits
    // currentChanged for its first tab, which would otherwise run these handlers while plots are
    // still missing.
    connect(PCPlotTypes, &QTabWidget::currentChanged, this,
            vbkGuarded(this, [this](auto&&...) { PCPlotTypesChange(); }));
    connect(PCPlots, &QTabWidget::currentChanged, this,
            vbkGuarded(this, [this](auto&&...) { PCPlotsChange(); }));
    connect(PCCapPlots, &QTabWidget::currentChanged, this,
            vbkGuarded(this, [this](auto&&...) { PCCapPlotsChange(); }));
    Create3DPage();
}

// Must keep the tab order of PCPlots, since a tab index is used directly as an index into this
// array.
std::array<TvbkPlot*, 11> TMainVardel::CapacityPlots() const
{
    return {PlotQe,     PlotW,   PlotQc,   PlotEtaVol, PlotEtaIs, PlotEtaVolP,
            PlotEtaIsP, PlotCOP, PlotCOPP, PlotQeTc,   PlotWPr};
}

// Must keep the tab order of PCCapPlots. AddPartLoadCurves relies on it as well, because it lists
// its values in the same order.
std::array<TvbkPlot*, 6> TMainVardel::PartLoadPlots() const
{
    return {PlotQeCap, PlotWCap, PlotQcCap, PlotEtaVolCap, PlotEtaIsCap, PlotCOPCap};
}

// ---------------------------------------------------------------------------
// Initialisation

void TMainVardel::InitCapacityPlot(const std::string& YTitle, TvbkPlot& Plot, const std::string& XTitle)
{
    // The plot is emptied first and its look is then set up again, so the method serves both for a
    // new plot and for clearing a used one.
    Plot.Clear();
    Plot.ClearTitle();
    // The curves of several compressors lie close: no label is written over
    // another or over the row of curve names.
    Plot.Curves().AvoidLabelOverlap = true;
    for (TvbkLogLinAxis* axis : {&Plot.XAxis(), &Plot.YAxis()}) {
        axis->GridMajor().SetValue(true);
        axis->GridStyle().Color().SetValue(GridColor);
    }
    TvbkFontData font;
    font.Name = "Liberation Sans";
    font.Size = 12;
    font.Style = fsBold;
    font.Color = clBlack;
    TvbkLogoList title;
    // The title entry takes the font by address, so font has to stay alive until SetTitleRect has
    // been called.
    title.Add({YTitle, &font});
    Plot.SetTitleRect(true, title, UpLeft, clBlack, bsClear);
    // An empty XTitle stands for the evaporation temperature, the X axis of most capacity plots.
    Plot.XAxis().Title().SetValue(XTitle.empty() ? TrS("Te [°C]") : XTitle);
    Plot.YAxis().Title().SetValue(YTitle);
    Plot.SetDisplayCurveNames(CurveNamesCmd->isChecked());
}

void TMainVardel::InitCapacityPlots()
{
    const std::string ratio = TrS("Pressure ratio [-]");
    InitCapacityPlot(TrS("Qe [kW]"), *PlotQe, "");
    InitCapacityPlot(TrS("W [kW]"), *PlotW, "");
    InitCapacityPlot(TrS("Qc [kW]"), *PlotQc, "");
    InitCapacityPlot(TrS("eta_vol"), *PlotEtaVol, "");
    InitCapacityPlot(TrS("eta_is"), *PlotEtaIs, "");
    InitCapacityPlot(TrS("eta_vol"), *PlotEtaVolP, ratio);
    InitCapacityPlot(TrS("eta_is"), *PlotEtaIsP, ratio);
    InitCapacityPlot(TrS("COP* [-]"), *PlotCOP, "");
    InitCapacityPlot(TrS("COP* [-]"), *PlotCOPP, ratio);
    // This plot has its axes the other way round: capacity lies along X and the condensing
    // temperature along Y.
    InitCapacityPlot(TrS("Tc [°C]"), *PlotQeTc, TrS("Qe [kW]"));
    InitCapacityPlot(TrS("W [kW]"), *PlotWPr, ratio);
}

void TMainVardel::InitPartLoadPlot(const std::string& YTitle, TvbkPlot& Plot)
{
    InitCapacityPlot(YTitle, Plot, TrS("Capacity") + " [%]");
}

void TMainVardel::InitPartLoadPlots()
{
    InitPartLoadPlot(TrS("Qe [kW]"), *PlotQeCap);
    InitPartLoadPlot(TrS("W [kW]"), *PlotWCap);
    InitPartLoadPlot(TrS("Qc [kW]"), *PlotQcCap);
    InitPartLoadPlot(TrS("eta_vol"), *PlotEtaVolCap);
    InitPartLoadPlot(TrS("eta_is"), *PlotEtaIsCap);
    InitPartLoadPlot(TrS("COP* [-]"), *PlotCOPCap);
}

// ---------------------------------------------------------------------------
// Adding a compressor

void TMainVardel::AddCompressorToPlots(TvbkCompressorPolynomial& Comp)
{
    // The colour index moves on once for each compressor, and all its curves and surfaces share
    // it. It runs from 0 to 14: after 14 comes 15, which wraps to 0, so the sixteenth compressor
    // has the colour of the first.
    ++FCurveColor;
    if (FCurveColor > 14 || FCurveColor < 0)
        FCurveColor = 0;
    auto added = std::make_unique<TvbkAddedCompressor>();
    added->CompName = Identity(Comp);
    added->Color = FCurveColor;
    TvbkAddedCompressor& entry = *added;
    // The entry is stored before any curve is drawn, so what has been drawn can still be removed
    // if a later step throws. The reference stays valid when the vector grows, because the vector
    // holds pointers and the entry itself does not move.
    FPlotCompressors.push_back(std::move(added));
    AddCapacityCurves(Comp, entry);
    AddPartLoadCurves(Comp, entry);
    AddSurfaces(Comp, entry);
}

// Sets the colour and, as asked, the value label and the name. AddCapacityCurves asks for the name
// on the first drawn set only, so each plot shows one name per compressor and not one for each
// temperature.
void TMainVardel::StyleCapacityCurve(TvbkCurve& Curve, const TvbkCompressorPolynomial& Comp, double Value,
                                     bool WithLabel, bool WithName)
{
    // The clamp keeps the table index within the 15 colours whatever FCurveColor holds.
    Curve.SetColor(CurveColors[static_cast<std::size_t>(std::clamp(FCurveColor, 0, 14))]);
    if (WithLabel)
        SetValueLabel(Curve, Comp.Transcritical() ? "Pgc = " : "Tc = ", Value);
    if (WithName)
        Curve.Name().SetValue(Identity(Comp) + " (" + LblDesignCond->text().toStdString() + ")");
}

// Works like StyleCapacityCurve, but Value is the capacity in percent that the curve was evaluated
// at.
void TMainVardel::StyleQeTcCurve(TvbkCurve& Curve, const TvbkCompressorPolynomial& Comp, double Value,
                                 bool WithLabel, bool WithName)
{
    Curve.SetColor(CurveColors[static_cast<std::size_t>(std::clamp(FCurveColor, 0, 14))]);
    if (WithLabel)
        SetValueLabel(Curve, "Cap = ", Value);
    if (WithName)
        Curve.Name().SetValue(Identity(Comp) + " (" + LblDesignCond->text().toStdString() + ")");
}

// There is one curve per compressor in a part-load plot, so it gets a name but no value label. The
// name carries the condition, and with an external drive also the efficiency correlation, which
// tells curves of one compressor apart.
void TMainVardel::StylePartLoadCurve(TvbkCurve& Curve, const TvbkCompressorPolynomial& Comp)
{
    Curve.SetColor(CurveColors[static_cast<std::size_t>(std::clamp(FCurveColor, 0, 14))]);
    const TTestCondition condition =
        GBCustomDesignCap->Checked() ? FrameDesignConditionCap->DesignCondition() : Comp.TestCondition();
    TTestApplicationNameArray applications;
    TestApplicationNames(applications);
    // The enum is used as an index; a value beyond the array gives an empty application name.
    const auto app = static_cast<std::size_t>(condition.TestApplication);
    std::string name = Identity(Comp) + " (" + TestConditionTypeName(condition.TestConditionType) + "," +
                       (app < applications.size() ? applications[app] : "") + ")";
    if (CBSpeed->Checked())
        name += ". Speed, " + CBEffCorr->currentText().toStdString();
    Curve.Name().SetValue(name);
}

// Each condensing temperature gives one set of curves, one curve for each plot. A set is evaluated
// in full and then drawn or dropped as a whole, so the plots always show the same temperatures.
void TMainVardel::AddCapacityCurves(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added)
{
    // Plots 0-8 and 10, in the order of the points below.
    TvbkPlot* const plots[] = {PlotQe,      PlotW,      PlotQc,  PlotEtaVol, PlotEtaIs,
                               PlotEtaVolP, PlotEtaIsP, PlotCOP, PlotCOPP,   PlotWPr};
    constexpr std::size_t count = std::size(plots);
    const double teLo = std::min(EditTe1->Value(), EditTe2->Value());
    const double teHi = std::max(EditTe1->Value(), EditTe2->Value());
    const TCapacityEvaluation e = StartCapacityEvaluation(*this, Comp);
    const double cap = EditCap->Value();

    bool drawn = false;
    int drawnSets = 0;
    double lastTc = 0;
    for (const double tc : e.Tcs) {
        std::array<std::unique_ptr<TvbkCurve>, count> curves;
        for (std::size_t i = 0; i < count; ++i) {
            curves[i] = plots[i]->GetCurve();
            // The first set to be drawn gets the label and the name. The test is on drawn and not
            // on the loop position: if the lowest temperature gives no curve, the next one takes
            // them over.
            StyleCapacityCurve(*curves[i], Comp, tc, !drawn, !drawn);
        }
        int steps = 0;
        // Evaluates at whole-degree steps from the lower limit: -30 to 15 gives 46 points. If the
        // limits are not a whole number of degrees apart, the last point falls short of the upper
        // one.
        for (double te = teLo; te <= teHi && steps < MaxCurveSteps; te += 1, ++steps) {
            const TCellValues v = EvaluateCell(Comp, e.Rating, e.Design, e.DesignTrans, te, tc, cap);
            // A point without a positive capacity is left out of all ten curves. Written this way,
            // the test also rejects NaN.
            if (!(v.Qe > 0))
                continue;
            // FQ is the percentage of the power that does not reach the condenser. With Qe =
            // 10000, W = 3000 and FQ = 10, Qc = 10000 + 2700 = 12700, drawn as 12.7 kW, and the
            // COP is 3.33.
            const double qc = v.Qe + v.W * (1 - v.FQ / 100);
            const double cop = v.Qe / v.W;
            // The points are listed in the order of plots above; a change in one list needs the
            // same change in the other.
            const std::pair<double, double> points[count] = {
                {te, v.Qe / 1000}, {te, v.W / 1000}, {te, qc / 1000}, {te, v.EtaVol}, {te, v.EtaIs},
                {v.Pf, v.EtaVol},  {v.Pf, v.EtaIs},  {te, cop},       {v.Pf, cop},    {v.Pf, v.W / 1000}};
            for (std::size_t i = 0; i < count; ++i)
                curves[i]->AddXY(points[i].first, points[i].second);
        }
        // The ten curves receive their points together, so the first one's count stands for all. A
        // single point makes no line, and such a set is dropped.
        if (curves[0]->GetNumber() > 1) {
            for (std::size_t i = 0; i < count; ++i)
                Added.AddAndDrawCurve(*plots[i], *curves[i]);
            drawn = true;
            ++drawnSets;
            lastTc = tc;
        }
    }

    if (drawn) {
        for (TvbkPlot* plot : plots) {
            TvbkCurves& held = plot->Curves();
            if (held.GetNumber() > 0) {
                // Curves are numbered from 1, so the last number is the set drawn just now. For
                // temperatures 30, 40 and 50 the curve of 30 was labelled when it was made, 50 is
                // labelled here and 40 has no label. The name is not touched, which matters when
                // the first set is also the last.
                TvbkCurve& last = *held.GetCurve(held.GetNumber());
                StyleCapacityCurve(last, Comp, lastTc, true, false);
                // The first set is labelled at its end, the last at its
                // start: two neighbouring curves never carry their labels
                // at the same place.
                if (drawnSets > 1)
                    LabelAtStart(last);
            }
        }
        // The order counts: the automatic ranges come first, then three plots get the fixed
        // efficiency axis in their place, and last the axes are trimmed to the curves. Those three
        // may shrink but not grow.
        for (TvbkPlot* plot : plots)
            AutoScale(*plot);
        for (TvbkPlot* plot : {PlotEtaIs, PlotEtaVolP, PlotEtaIsP})
            FixEfficiencyAxis(*plot);
        for (TvbkPlot* plot : plots)
            FitAxesToCurves(*plot, plot != PlotEtaIs && plot != PlotEtaVolP && plot != PlotEtaIsP);
    }
    // Runs even if no set was drawn above, as these curves use other points and may still exist.
    AddQeTcCurves(Comp, Added);
}

// Draws one curve per capacity from 10 to 100 % at a single evaporation temperature, the rounded
// middle of the range. Limits of -30 and 15 have their middle at -7.5, which becomes -8; -10 and 5
// have it at -2.5, which becomes -2.
void TMainVardel::AddQeTcCurves(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added)
{
    // Halves go to the even neighbour.
    const double te = RoundHalfEven((EditTe1->Value() + EditTe2->Value()) / 2);
    const TCapacityEvaluation e = StartCapacityEvaluation(*this, Comp);

    bool drawn = false;
    int drawnSets = 0;
    double lastCap = 0;
    for (int step = 1; step <= 10; ++step) {
        const double cap = 10.0 * step;
        std::unique_ptr<TvbkCurve> curve = PlotQeTc->GetCurve();
        StyleQeTcCurve(*curve, Comp, cap, !drawn, !drawn);
        for (const double tc : e.Tcs) {
            const TCellValues v = EvaluateCell(Comp, e.Rating, e.Design, e.DesignTrans, te, tc, cap);
            if (v.Qe > 0)
                curve->AddXY(v.Qe / 1000, tc);
        }
        if (curve->GetNumber() > 1) {
            // The points were added in order of condensing temperature, but X is the capacity,
            // which usually falls as that temperature rises. Sorting puts them in rising X.
            curve->SortX();
            Added.AddAndDrawCurve(*PlotQeTc, *curve);
            drawn = true;
            ++drawnSets;
            lastCap = cap;
        }
    }
    if (drawn) {
        TvbkCurves& held = PlotQeTc->Curves();
        // Labels the last curve drawn with its capacity and leaves its name as it is. If more than
        // one was drawn, its label then moves to the first point, away from that of the first
        // curve.
        StyleQeTcCurve(*held.GetCurve(held.GetNumber()), Comp, lastCap, true, false);
        if (drawnSets > 1)
            LabelAtStart(*held.GetCurve(held.GetNumber()));
        AutoScale(*PlotQeTc);
    }
}

// Evaluates the compressor at one condition over a range of capacities and gives each of the six
// plots one curve. It changes the envelope flag and the drive settings of FDefModel for the loop
// and puts them back afterwards.
void TMainVardel::AddPartLoadCurves(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added)
{
    const std::array<TvbkPlot*, 6> plots = PartLoadPlots();
    TTestCondition condition;
    // Without a custom design condition the record's own rating condition.
    if (GBCustomDesignCap->Checked())
        ResolveCondition(condition, Comp.TestCondition(), FrameDesignConditionCap->DesignCondition());
    else
        condition = Comp.TestCondition();
    const double lo = std::min(EditCapFrom->Value(), EditCapTo->Value());
    const double hi = std::max(EditCapFrom->Value(), EditCapTo->Value());

    std::array<std::unique_ptr<TvbkCurve>, 6> curves;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i] = plots[i]->GetCurve();
        StylePartLoadCurve(*curves[i], Comp);
    }

    // The envelope test is off while the curves are evaluated, so a condition outside the envelope
    // still gives points. It has to be off before the compressor is handed to the model.
    Comp.SetCheckEnvelope(false);
    FDefModel->SetCompressorPoly(Comp);
    FDefModel->SetExternalDrive(CBSpeed->Checked());
    FDefModel->SetExternalDriveMinFreq(EditSpeedMin->Value());
    FDefModel->SetExternalDriveMaxFreq(EditSpeedMax->Value());
    FDefModel->SetExternalDriveLossPercent(EditDriveLossPct->Value());
    // A box with no selection has index -1, which the clamp turns into 0, so the cast gets a value
    // from 0 to 3.
    FDefModel->SetExternalDriveEffCorr(
        static_cast<TEfficiencyCorrelation>(std::clamp(CBEffCorr->currentIndex(), 0, 3)));
    // The envelope test and the external drive come back whatever happens.
    const auto restore = [this, &Comp] {
        // The flag is reset on Comp and on the model's compressor, because both were used with the
        // test off. The capacity curves expect it on.
        Comp.SetCheckEnvelope(true);
        FDefModel->CompressorPoly().SetCheckEnvelope(true);
        FDefModel->SetExternalDrive(false);
    };
    // The settings are restored on both ways out: before an exception is passed on and after a
    // normal end.
    try {
        int steps = 0;
        // Goes up in steps of 1 % from the lower limit: 10 to 100 gives 91 points, while 12.5 to
        // 100 ends at 99.5.
        for (double cap = lo; cap <= hi && steps < MaxCurveSteps; cap += 1, ++steps) {
            // This call computes the state that GetEssential then reads, so the two must stay in
            // this order.
            FDefModel->CapacityAtCondition(cap, condition);
            double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
            FDefModel->GetEssential(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
            if (!(qe > 0))
                continue;
            // The values follow the order of PartLoadPlots(): Qe, W, Qc, the two efficiencies and
            // the COP.
            const double values[] = {qe / 1000, w / 1000, (qe + w * (1 - fq / 100)) / 1000,
                                     etaVol,    etaIs,    qe / w};
            for (std::size_t i = 0; i < curves.size(); ++i)
                curves[i]->AddXY(cap, values[i]);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();

    // With fewer than two points nothing is drawn and the curves are freed on return. The axes
    // below are set in either case.
    if (curves[0]->GetNumber() > 1)
        for (std::size_t i = 0; i < curves.size(); ++i)
            Added.AddAndDrawCurve(*plots[i], *curves[i]);
    for (TvbkPlot* plot : plots)
        AutoScale(*plot);
    FixEfficiencyAxis(*PlotEtaIsCap);
    for (TvbkPlot* plot : plots)
        FitAxesToCurves(*plot, plot != PlotEtaIsCap);
}

// Trims both axes to the curves plus a margin at the top for the names. MayGrow lets the Y axis be
// extended to make that margin; it is false for plots with the fixed efficiency axis.
void TMainVardel::FitAxesToCurves(TvbkPlot& Plot, bool MayGrow)
{
    Plot.XAxis().AutoMaxMin().SetValue(false);
    Plot.YAxis().AutoMaxMin().SetValue(false);
    double xHi = 10, xLo = 0, yHi = 10, yLo = 0;
    Plot.Curves().FindXMaxMin(*Plot.PlotSurface(), xHi, xLo);
    Plot.Curves().FindYMaxMin(*Plot.PlotSurface(), yHi, yLo);
    // Room above the curves for the row of curve names and the labels
    // beneath it.
    if (Plot.PlotSurface()->DisplayCurveNames() && yHi > yLo) {
        // Curves from 0 to 50 need 50 * 0.12 = 6 more, so yHi becomes 56.
        yHi += (yHi - yLo) * CurveNameHeadroom;
        // The axis grows by whole ticks to make that room (not the fixed
        // 0 .. 1 of the efficiencies).
        TvbkLogLinAxis& y = Plot.YAxis();
        const double t = y.MajorTickSpace().Value();
        const double top = y.cMax().Value();
        // Extends the maximum by the fewest whole ticks that reach yHi. With a maximum of 50,
        // ticks of 10 and yHi at 56, one tick is added and the axis ends at 60.
        if (MayGrow && t > 0 && std::isfinite(t) && std::isfinite(top) && top < yHi)
            y.cMax().SetValue(top + std::ceil((yHi - top) / t) * t);
    }
    // yHi already contains the margin, so the trimming cannot take it away again: a maximum of 60
    // with yHi at 56 stays at 60.
    FitAxis(Plot.XAxis(), xHi, xLo);
    FitAxis(Plot.YAxis(), yHi, yLo);
    Plot.AutoUpdate();
    Plot.ReDraw();
}

// ---------------------------------------------------------------------------
// The used list and the removal

void TMainVardel::AddToAllPlotsCmdExecute()
{
    // The flag is shared with CBUsedListChange and stops a second addition from starting while one
    // is still running. It is cleared on the exception path too, otherwise no compressor could be
    // added any more.
    if (FPlotCommandRunning)
        return;
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr)
        return;
    FPlotCommandRunning = true;
    try {
        AddCompressorToPlots(*comp);
        // Comes after the drawing, so a compressor whose curves failed with an exception does not
        // enter the list.
        AddToUsedList(*comp);
    } catch (...) {
        FPlotCommandRunning = false;
        throw;
    }
    FPlotCommandRunning = false;
}

// Appends the compressor and selects it, without looking for an earlier entry, so adding it twice
// gives two. The selection does not start CBUsedListChange, which runs only when the popup closes.
void TMainVardel::AddToUsedList(const TvbkCompressorPolynomial& Comp)
{
    // The manufacturer and the ID are stored apart as the item's data. The displayed text could
    // not be split again, as "A B" with "C" reads the same as "A" with "B C".
    CBUsedList->addItem(
        QString::fromStdString(Identity(Comp)),
        QStringList{QString::fromStdString(Comp.Manufacturer()), QString::fromStdString(Comp.GetIDName())});
    CBUsedList->setCurrentIndex(CBUsedList->count() - 1);
    FitComboDropDownWidth(*CBUsedList, true);
}

// Keeps the list usable after a compressor has been renamed: the entries are found by their old
// key and get the new text and key. Without it, CBUsedListChange would look for the old name and
// report the compressor as gone.
void TMainVardel::RenameInUsedList(const std::string& OldManufacturer, const std::string& OldIDName,
                                   const TvbkCompressorPolynomial& Comp)
{
    const QStringList oldKey{QString::fromStdString(OldManufacturer), QString::fromStdString(OldIDName)};
    const QStringList newKey{QString::fromStdString(Comp.Manufacturer()),
                             QString::fromStdString(Comp.GetIDName())};
    if (oldKey == newKey)
        return;
    // The loop goes on after a match because the same compressor may be in the list several times.
    for (int i = 0; i < CBUsedList->count(); ++i)
        if (CBUsedList->itemData(i).toStringList() == oldKey) {
            CBUsedList->setItemText(i, QString::fromStdString(Identity(Comp)));
            CBUsedList->setItemData(i, newKey);
        }
    FitComboDropDownWidth(*CBUsedList, true);
}

// Draws the chosen compressor again from the database. The entry holds only a key, so the record's
// present data are used, and nothing is added to the list as the entry is already there.
void TMainVardel::CBUsedListChange()
{
    const int index = CBUsedList->currentIndex();
    if (FPlotCommandRunning || index < 0 || FManList == nullptr)
        return;
    const QStringList key = CBUsedList->itemData(index).toStringList();
    TvbkCompressorPolynomial* comp =
        key.size() == 2 ? FManList->FindCompPolyID(key[0].toStdString(), key[1].toStdString(), false)
                        : nullptr;
    // A compressor that cannot be found is reported and its entry removed. The message comes first
    // because it needs the entry's text.
    if (comp == nullptr) {
        vbkShowInformation(this, Tr("%1 is no longer in the database").arg(CBUsedList->itemText(index)));
        CBUsedList->removeItem(index);
        FitComboDropDownWidth(*CBUsedList, true);
        return;
    }
    FPlotCommandRunning = true;
    try {
        AddCompressorToPlots(*comp);
    } catch (...) {
        FPlotCommandRunning = false;
        throw;
    }
    FPlotCommandRunning = false;
}

// Empties only the list; curves already drawn stay in the plots.
void TMainVardel::BtnClearUsedListClick()
{
    CBUsedList->clear();
}

// Resets the plots through the same methods that set them up, so titles, grid and axis captions
// come back after the clearing. The redraw follows once both groups are ready.
void TMainVardel::BtnClearAllPlotsClick()
{
    InitCapacityPlots();
    InitPartLoadPlots();
    for (TvbkPlot* plot : CapacityPlots())
        plot->ReDraw();
    for (TvbkPlot* plot : PartLoadPlots())
        plot->ReDraw();
    Clear3DCharts();
}

void TMainVardel::DeletePlotBtnClick()
{
    DeleteCurveDlg->SetCompressors(FPlotCompressors);
    if (DeleteCurveDlg->exec() != QDialog::Accepted)
        return;
    // Runs from the end because erasing moves the later entries down, while the dialog answers by
    // the original positions. With 1 and 3 checked, 3 goes first and 1 is still in its place.
    for (int i = static_cast<int>(FPlotCompressors.size()) - 1; i >= 0; --i) {
        if (!DeleteCurveDlg->Checked(i))
            continue;
        // The curves and surfaces must be taken out before the entry is erased, since the entry is
        // what knows them. Surfaces are freed through the callback.
        FPlotCompressors[static_cast<std::size_t>(i)]->ClearCurves(
            [this](const TvbkAddedSurface& Surface) { FreeSurface(Surface); });
        FPlotCompressors.erase(FPlotCompressors.begin() + i);
    }
    // All eleven capacity plots: the Qe-Tc plot loses curves too.
    for (TvbkPlot* plot : PartLoadPlots())
        plot->ReDraw();
    for (TvbkPlot* plot : CapacityPlots())
        plot->ReDraw();
}

// ---------------------------------------------------------------------------
// The active plot and the page changes

TvbkPlot* TMainVardel::ActivePlot() const
{
    if (PCPlotTypes->currentWidget() == TSCapacity) {
        // A tab widget without pages gives -1, which becomes a null plot; the commands test for
        // that before they act.
        const int page = PCPlots->currentIndex();
        return page >= 0 && page < 11 ? CapacityPlots()[static_cast<std::size_t>(page)] : nullptr;
    }
    const int page = PCCapPlots->currentIndex();
    return page >= 0 && page < 6 ? PartLoadPlots()[static_cast<std::size_t>(page)] : nullptr;
}

// Brings a plot into line with the menu when its page is shown. Names and labels are one choice
// for all plots and are pushed to the plot, while the Wysiwyg mode is the plot's own and is read
// back into the menu.
void TMainVardel::ShowActivePlotSettings(TvbkPlot& Plot)
{
    Plot.SetDisplayCurveNames(CurveNamesCmd->isChecked());
    ShowCurveLabels(Plot, CurveLabelsCmd->isChecked());
    WysiwygCmd->setChecked(Plot.WysiwygMode());
    Plot.ReDraw();
}

// Called when the tab changes and also from PCPlotTypesChange, because returning to the capacity
// page does not change the inner tab and sends no signal of its own.
void TMainVardel::PCPlotsChange()
{
    const int page = PCPlots->currentIndex();
    if (page >= 0 && page < 11)
        ShowActivePlotSettings(*CapacityPlots()[static_cast<std::size_t>(page)]);
}

void TMainVardel::PCCapPlotsChange()
{
    const int page = PCCapPlots->currentIndex();
    if (page >= 0 && page < 6)
        ShowActivePlotSettings(*PartLoadPlots()[static_cast<std::size_t>(page)]);
}

// Moves the shared options panel to the page now shown and then refreshes that page's active plot.
// For the 3D page nothing is done here.
void TMainVardel::PCPlotTypesChange()
{
    if (PCPlotTypes->currentWidget() == TSCapacity) {
        PlaceOptionsPanel(TSCapacity, true, false, true);
        PCPlotsChange();
    } else if (PCPlotTypes->currentWidget() == TSPartLoad) {
        PlaceOptionsPanel(TSPartLoad, true, true, false);
        PCCapPlotsChange();
    }
}

// ---------------------------------------------------------------------------
// Pointer and measurement

void TMainVardel::PlotQeMouseMove(TvbkPlot& Plot)
{
    PanelX->setText(" X = " + QString::fromStdString(FormatFixedUser(Plot.XCoordinate(), 2)));
    PanelY->setText(" Y = " + QString::fromStdString(FormatFixedUser(Plot.YCoordinate(), 3)));
}

void TMainVardel::PlotQeMeasure(double X1, double Y1, double X2, double Y2)
{
    TvbkDeltaExtDlg dlg(this);
    // The dialog takes both X values first and then both Y values, unlike this method's own
    // parameters, which come point by point.
    dlg.SetValues(X1, X2, Y1, Y2);
    dlg.exec();
}
