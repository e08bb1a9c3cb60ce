// The page "3D" of the plots: seven charts of the performance surfaces of
// the added compressors, one series per compressor and chart, with the
// look options, the series-type gallery, the chart tool bar and the format
// dialog.

#include "MVardel.h"
#include "CPerformanceSurfaces.h"
#include "CvbkChart3D.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "DChart3DFormat.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tables such as ChartCaptions hold plain literals and stay constexpr; the translation is looked
// up here when a widget or title is made.
QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// Tab caption, chart title and the titles of the x and the value axis of
// the seven charts.
struct TChartCaption {
    const char* Tab;
    const char* Title;
    const char* XTitle;
    const char* YTitle;
};
// The row number is the chart number throughout: row i describes FCharts[i], tab i and the point
// set sets[i] in AddSurfaces. Moving a row alone would put a title over another chart's data. A
// missing row would compile and leave null pointers in the caption.
constexpr std::array<TChartCaption, PerformanceChartCount> ChartCaptions = {{
    {"Qe [kW]", "Qe [kW]", "Te [°C]", "Qe [kW]"},
    {"W [kW]", "W [kW]", "Te [°C]", "W [kW]"},
    {"Qc [kW]", "Qc [kW]", "Te [°C]", "Qc [kW]"},
    {"eta_vol [-]", "Volumetric efficiency [-]", "Te [°C]", "eta_vol [-]"},
    {"eta_is [-]", "Isentropic efficiency [-]", "Te [°C]", "eta_is [-]"},
    {"eta_is [-] p-ratio", "Isentropic efficiency [-]", "Pressure ratio [-]", "eta_is [-]"},
    {"COP", "COP [-]", "Te [°C]", "COP [-]"},
}};

// The zoom a chart with the light on gets from "Default view".
constexpr int LitDefaultZoom = 30;

}  // namespace

// ---------------------------------------------------------------------------
// Building

void TMainVardel::Create3DPage()
{
    auto* page = new QVBoxLayout(TS3D);
    page->setContentsMargins(2, 2, 2, 2);

    // The options in two rows, the light group beside them.
    auto* options = new QGridLayout;
    options->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const char* Caption) { return new QLabel(Tr(Caption), TS3D); };
    options->addWidget(label("Capacity [%]:"), 0, 0);
    // AddSurfaces reads this percentage when a compressor is added. Nothing in this function
    // reacts to a later change of the field.
    EditCap3D = new TvbkNumInp(TS3D);
    EditCap3D->setObjectName("EditCap3D");
    EditCap3D->SetMin(0);
    EditCap3D->SetMax(1000);
    EditCap3D->SetValue(100);
    EditCap3D->setFixedWidth(60);
    options->addWidget(EditCap3D, 0, 1);
    options->addWidget(label("Transparency:"), 0, 2);
    SBTransparency = new QScrollBar(Qt::Horizontal, TS3D);
    SBTransparency->setObjectName("SBTransparency");
    SBTransparency->setRange(0, 100);
    SBTransparency->setSingleStep(2);
    SBTransparency->setPageStep(10);
    SBTransparency->setValue(0);
    SBTransparency->setFixedWidth(140);
    options->addWidget(SBTransparency, 0, 3);
    CBWireframe = new QCheckBox(Tr("Wireframe"), TS3D);
    CBWireframe->setObjectName("CBWireframe");
    CBWireframe->setChecked(true);
    options->addWidget(CBWireframe, 0, 4);
    options->addWidget(label("Zoom:"), 0, 5);
    TBZoom3D = new QSlider(Qt::Horizontal, TS3D);
    TBZoom3D->setObjectName("TBZoom3D");
    TBZoom3D->setRange(0, 100);
    TBZoom3D->setValue(60);
    TBZoom3D->setFixedWidth(120);
    options->addWidget(TBZoom3D, 0, 6);

    // The chart tool bar and the buttons.
    TeeCommander = new QToolBar(TS3D);
    TeeCommander->setObjectName("TeeCommander");
    TeeCommander->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The handler is a member function without arguments, so the lambda swallows the checked flag
    // that triggered sends. The action belongs to the window, the tool bar only shows it.
    const auto command = [this](const char* Name, const char* Caption, void (TMainVardel::*Handler)()) {
        auto* action = new QAction(Tr(Caption), this);
        action->setObjectName(Name);
        connect(action, &QAction::triggered, this,
                vbkGuarded(this, [this, Handler](auto&&...) { (this->*Handler)(); }));
        TeeCommander->addAction(action);
        return action;
    };
    Copy3DCmd = command("Copy3DCmd", "Copy", &TMainVardel::Copy3DChartCmdExecute);
    Save3DPictureCmd = command("Save3DPictureCmd", "Save picture...", &TMainVardel::Save3DPictureCmdExecute);
    // Shares its handler with FormatBtn below and with a double click on a chart, so all three
    // open the same dialog.
    Format3DCmd = command("Format3DCmd", "Format", &TMainVardel::FormatBtnClick);
    // The tool bar's commands look like the buttons beside them.
    for (QAction* action : TeeCommander->actions())
        if (auto* button = qobject_cast<QToolButton*>(TeeCommander->widgetForAction(action)))
            button->setAutoRaise(false);
    options->addWidget(TeeCommander, 1, 0, 1, 4);
    FormatBtn = new QPushButton(Tr("Format"), TS3D);
    FormatBtn->setObjectName("FormatBtn");
    options->addWidget(FormatBtn, 1, 4);
    DefViewBtn = new QPushButton(Tr("Default view"), TS3D);
    DefViewBtn->setObjectName("DefViewBtn");
    options->addWidget(DefViewBtn, 1, 5, 1, 2, Qt::AlignLeft);

    CGBOpenGL = new TvbkCheckGroupBox(Tr("OpenGL"), TS3D);
    CGBOpenGL->setObjectName("CGBOpenGL");
    CGBOpenGL->SetCollapsable(false);
    auto* light = new QHBoxLayout(CGBOpenGL);
    light->setContentsMargins(8, 20, 8, 4);
    light->addWidget(new QLabel(Tr("Ambient light:"), CGBOpenGL));
    TBLight = new QSlider(Qt::Horizontal, CGBOpenGL);
    TBLight->setObjectName("TBLight");
    TBLight->setRange(0, 100);
    TBLight->setValue(80);
    TBLight->setFixedWidth(120);
    light->addWidget(TBLight);
    // The tick ends up off. OnCheck is assigned only further down, so neither call can reach
    // CGBOpenGLCheck while there are no charts yet.
    CGBOpenGL->SetChecked(true);
    CGBOpenGL->SetChecked(false);
    options->addWidget(CGBOpenGL, 0, 7, 2, 1);
    // Column 8 holds no widget; it takes the spare width and so keeps the options together on the
    // left.
    options->setColumnStretch(8, 1);
    page->addLayout(options);

    // The gallery beside the charts.
    auto* body = new QHBoxLayout;
    ChartGalleryPanel = new QListWidget(TS3D);
    ChartGalleryPanel->setObjectName("ChartGalleryPanel");
    // The order is fixed by the code below: row 0 is the surface, row 1 the points mode.
    ChartGalleryPanel->addItems({Tr("Surface"), Tr("Points")});
    ChartGalleryPanel->setCurrentRow(0);
    ChartGalleryPanel->setFixedWidth(90);
    // Just high enough for the two entries: with rows of 18 pixels and a frame of 1 this gives 36
    // + 2 + 4 = 42.
    ChartGalleryPanel->setFixedHeight(ChartGalleryPanel->sizeHintForRow(0) * 2 +
                                      2 * ChartGalleryPanel->frameWidth() + 4);
    body->addWidget(ChartGalleryPanel, 0, Qt::AlignTop);
    PC3D = new QTabWidget(TS3D);
    PC3D->setObjectName("PC3D");
    body->addWidget(PC3D, 1);
    page->addLayout(body, 1);

    // Must run before the view is read from FCharts[0]. The charts get whatever FView3DOptions
    // holds at this point, which the loop below replaces.
    Init3DCharts();
    // The default view is the first chart's at the zoom bar's start value;
    // every chart opens with it.
    FView3DOptions = FCharts[0]->View();
    FView3DOptions.Zoom = static_cast<float>(TBZoom3D->value());
    for (TvbkChart3D* chart : FCharts)
        chart->SetView(FView3DOptions);
    // The zoom bar shows the zoom of the chart shown.
    TBZoom3D->setValue(FCharts[0]->Zoom());

    // The signals are connected last, so that setting the start values above runs no handler. The
    // handlers go through Active3DChart and need PC3D and FCharts filled.
    connect(SBTransparency, &QScrollBar::valueChanged, this,
            vbkGuarded(this, [this](auto&&...) { SBTransparencyChange(); }));
    // The clicked signal comes only from the user, not from setChecked in code. Transparency and
    // wireframe share a handler because ApplyLook takes both at once.
    connect(CBWireframe, &QCheckBox::clicked, this,
            vbkGuarded(this, [this](auto&&...) { SBTransparencyChange(); }));
    connect(TBLight, &QSlider::valueChanged, this, vbkGuarded(this, [this](auto&&...) { TBLightChange(); }));
    connect(TBZoom3D, &QSlider::valueChanged, this,
            vbkGuarded(this, [this](auto&&...) { TBZoom3DChange(); }));
    // A plain callback and not a Qt signal, hence the explicit event boundary in place of
    // vbkGuarded.
    CGBOpenGL->OnCheck = [this](QObject*) { vbkEventBoundary(this, [this] { CGBOpenGLCheck(); }); };
    connect(FormatBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { FormatBtnClick(); }));
    connect(DefViewBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { DefViewBtnClick(); }));
    // QTabWidget already reports a change when its first tab is added; connected here, after
    // Init3DCharts, PC3DChange does not run during building.
    connect(PC3D, &QTabWidget::currentChanged, this, vbkGuarded(this, [this](auto&&...) { PC3DChange(); }));
    connect(ChartGalleryPanel, &QListWidget::currentRowChanged, this,
            vbkGuarded(this, [this](auto&&...) { ChartGalleryPanelChangeChart(); }));
}

// Adds the tabs in the order of FCharts, so that the tab index equals the chart index.
// Active3DChart relies on this.
void TMainVardel::Init3DCharts()
{
    for (std::size_t i = 0; i < FCharts.size(); ++i) {
        const TChartCaption& caption = ChartCaptions[i];
        auto* chart = new TvbkChart3D(Tr(caption.Title), Tr(caption.XTitle), Tr(caption.YTitle), PC3D);
        chart->setObjectName(QStringLiteral("Chart3D%1").arg(i));
        // Only the start value: AddSurfaces sets the title again for each compressor it adds.
        chart->SetDepthTitle(Tr("Tc [°C]"));
        chart->SetView(FView3DOptions);
        // The dialog opens for the chart of the current tab, which is the one clicked, since the
        // other pages are hidden.
        chart->OnDoubleClick = [this] { vbkEventBoundary(this, [this] { FormatBtnClick(); }); };
        PC3D->addTab(chart, Tr(caption.Tab));
        FCharts[i] = chart;
    }
}

// ---------------------------------------------------------------------------
// Series

void TMainVardel::AddSurfaces(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added)
{
    // The points of all charts are computed in one call, at the capacity entered now. FDefModel is
    // dereferenced and must be set before a compressor is added.
    const TPerformanceSurfaces sets = PerformanceSurfacePoints(*FDefModel, Comp, EditCap3D->Value());
    const QString name = QString::fromStdString(Comp.Manufacturer() + " " + Comp.GetIDName());
    // Colour numbers outside 0 to 14 are pulled to the nearest end, so -1 takes entry 0 and 20
    // takes entry 14.
    const TColor color = CurveColors[static_cast<std::size_t>(std::clamp(Added.Color, 0, 14))];
    // The depth axis has one title per chart, not per series, so the compressor added last decides
    // between pressure and temperature.
    const QString depth = Comp.Transcritical() ? Tr("Pgc [bar]") : Tr("Tc [°C]");
    for (std::size_t i = 0; i < FCharts.size(); ++i) {
        TvbkChart3D& chart = *FCharts[i];
        // The compressor keeps the chart number together with the series; FreeSurface needs both
        // to remove it again.
        Added.AddSurface(static_cast<int>(i), chart.AddSeries(name, color, sets[i]));
        chart.SetDepthTitle(depth);
    }
}

// Works on the charts only; the surface records held by the added compressors are not touched
// here.
void TMainVardel::Clear3DCharts()
{
    for (TvbkChart3D* chart : FCharts)
        chart->Clear();
}

// A surface with a chart number out of range is ignored. The test comes before the cast, which
// would turn a negative number into a huge index.
void TMainVardel::FreeSurface(const TvbkAddedSurface& Surface)
{
    if (Surface.Chart >= 0 && Surface.Chart < PerformanceChartCount)
        FCharts[static_cast<std::size_t>(Surface.Chart)]->RemoveSeries(Surface.Series);
}

// Gives null while there is no current tab (index -1), so callers have to test the result.
TvbkChart3D* TMainVardel::Active3DChart() const
{
    const int page = PC3D->currentIndex();
    return page >= 0 && page < PerformanceChartCount ? FCharts[static_cast<std::size_t>(page)] : nullptr;
}

// ---------------------------------------------------------------------------
// Look, light and view

void TMainVardel::SBTransparencyChange()
{
    // Changes the shown chart only. The others catch up when their tab is opened, because
    // PC3DChange ends with this call.
    if (TvbkChart3D* chart = Active3DChart())
        chart->ApplyLook(SBTransparency->value(), CBWireframe->isChecked());
}

void TMainVardel::TBLightChange()
{
    // Passes the chart's own OpenGL state back, so moving the light bar cannot switch it on or
    // off.
    if (TvbkChart3D* chart = Active3DChart())
        chart->SetOpenGL(chart->OpenGL(), TBLight->value());
}

void TMainVardel::TBZoom3DChange()
{
    if (TvbkChart3D* chart = Active3DChart())
        chart->SetZoom(TBZoom3D->value());
}

void TMainVardel::CGBOpenGLCheck()
{
    if (TvbkChart3D* chart = Active3DChart())
        chart->SetOpenGL(CGBOpenGL->Checked(), TBLight->value());
}

// Brings chart and controls together in both directions: light, transparency and wireframe go from
// the controls to the chart, while the OpenGL tick, zoom and gallery row are read from the chart.
void TMainVardel::PC3DChange()
{
    TvbkChart3D* chart = Active3DChart();
    if (chart == nullptr)
        return;
    // The light is shared, the tick the chart's own.
    chart->SetOpenGL(chart->OpenGL(), TBLight->value());
    // Not blocked: should this reach CGBOpenGLCheck, it hands the chart the state and light it
    // already has.
    CGBOpenGL->SetChecked(chart->OpenGL());
    {
        // Without the block TBZoom3DChange would write the bar's value back to the chart. The bar
        // ends at 100, so a chart at zoom 130 would drop to 100 merely by being shown.
        const QSignalBlocker block(TBZoom3D);
        TBZoom3D->setValue(chart->Zoom());
    }
    {
        // Here the block keeps ChartGalleryPanelChangeChart from setting the mode that was just
        // read.
        const QSignalBlocker block(ChartGalleryPanel);
        ChartGalleryPanel->setCurrentRow(chart->PointsMode() ? 1 : 0);
    }
    SBTransparencyChange();
}

// Resets all charts, not only the one shown. Each keeps its OpenGL state, which decides the zoom
// it ends with.
void TMainVardel::DefViewBtnClick()
{
    for (TvbkChart3D* chart : FCharts) {
        chart->SetView(FView3DOptions);
        // Has to follow SetView, which brings the stored zoom with it: an unlit chart ends at the
        // stored 60, a lit one at 30.
        if (chart->OpenGL())
            chart->SetZoom(LitDefaultZoom);
    }
    if (TvbkChart3D* chart = Active3DChart()) {
        const QSignalBlocker block(TBZoom3D);
        TBZoom3D->setValue(chart->Zoom());
    }
}

void TMainVardel::ChartGalleryPanelChangeChart()
{
    TvbkChart3D* chart = Active3DChart();
    // The row is -1 when the list has no current entry; the chart then keeps its mode.
    if (chart == nullptr || ChartGalleryPanel->currentRow() < 0)
        return;
    chart->SetPointsMode(ChartGalleryPanel->currentRow() == 1);
    // Gives the chart its transparency and wireframe again after the change of mode.
    SBTransparencyChange();
}

// The dialog is filled from the chart and writes to it only after Accepted; any other result
// returns before ApplyTo. Afterwards the light bar and the tick follow the chart.
void TMainVardel::FormatBtnClick()
{
    TvbkChart3D* chart = Active3DChart();
    if (chart == nullptr)
        return;
    TChart3DFormatDlg dialog(this);
    dialog.LoadFrom(*chart);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    dialog.ApplyTo(*chart);
    {
        // Keeps TBLightChange from sending the light straight back to the chart it came from.
        const QSignalBlocker block(TBLight);
        TBLight->setValue(chart->AmbientLight());
    }
    CGBOpenGL->SetChecked(chart->OpenGL());
}

// ---------------------------------------------------------------------------
// The chart tool bar

void TMainVardel::Copy3DChartCmdExecute()
{
    if (TvbkChart3D* chart = Active3DChart()) {
        const QImage image = chart->RenderImage({});
        // When rendering yields no image, the clipboard keeps its former content.
        if (!image.isNull())
            QGuiApplication::clipboard()->setImage(image);
    }
}

void TMainVardel::Save3DPictureCmdExecute()
{
    TvbkChart3D* chart = Active3DChart();
    if (chart == nullptr)
        return;
    TvbkSaveDialog dialog(this);
    dialog.Title = Tr("Save picture").toStdString();
    dialog.Filter = Tr("PNG pictures (*.png)|*.png").toStdString();
    dialog.DefaultExt = "png";
    dialog.OverwritePrompt = true;
    if (!dialog.Execute())
        return;
    // Rendered only after the file is chosen, so a cancelled dialog costs no drawing.
    const QImage image = chart->RenderImage({});
    const QString file = QString::fromStdString(dialog.FileName);
    // The format is named explicitly, so the content is PNG whatever extension the user types. A
    // failed rendering and a failed write give the same message.
    if (image.isNull() || !image.save(file, "PNG"))
        vbkShowError(this, Tr("The picture could not be written to %1").arg(file));
}
