// The 3D performance charts of the editor drawn on a real X server: the
// whole window driven by clicks and keys with two compressors added (look,
// gallery, light, zoom, default view, legend, format dialog), the freeing
// of the series, the pictures of the charts and screenshots of the page.
#include "CvbkChart3D.h"
#include "CvbkCheckGroupBox.h"
#include "DChart3DFormat.h"
#include "DDeleteCurve.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "UvbkPlatformColors.h"
#include "VardelEvalFixture.h"
#include "XvfbTestSupport.h"

#include <Q3DCamera>
#include <Q3DScatter>
#include <Q3DScene>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScatter3DSeries>
#include <QScatterDataProxy>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QValue3DAxis>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>

using namespace vardeltest;

namespace {

// Mesa's software driver keeps a few allocations of its screen to the end
// and is unloaded before LeakSanitizer looks, which then cannot name them;
// kept loaded, they carry its name, which lsan.supp suppresses.
const bool MesaDriverKept = [] {
    // Nor does it write a shader cache into the tests' temporary homes.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // The driver's place differs between distributions; the first one that loads is enough.
    // RTLD_NODELETE keeps it in memory even after the graphics library closes its own handle.
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE) != nullptr)
            return true;
    // None of the paths fits. The tests run all the same, as nothing depends on this value.
    return false;
}();

// Whether the picture holds more than one colour.
bool Coloured(const QImage& Image)
{
    // A null picture has no pixel to read, so it is answered before the first access.
    if (Image.isNull())
        return false;
    // Every pixel looked at is compared with the corner; every third one in each direction is
    // enough to tell a drawn chart from an empty area.
    const QRgb first = Image.pixel(0, 0);
    for (int y = 0; y < Image.height(); y += 3)
        for (int x = 0; x < Image.width(); x += 3)
            if (Image.pixel(x, y) != first)
                return true;
    return false;
}

// Whether the picture shows the navy of the first compressor (shaded).
bool ShowsNavy(const QImage& Image)
{
    for (int y = 0; y < Image.height(); y += 2)
        for (int x = 0; x < Image.width(); x += 2) {
            const QRgb p = Image.pixel(x, y);
            // Blue must clearly outweigh red and green, whatever the shading. (10, 10, 80) passes,
            // since 80 is above 60 and above 2 * 10 + 20; grey (80, 80, 80) fails, since 80 is not
            // above 180.
            if (qBlue(p) > 60 && qBlue(p) > 2 * qRed(p) + 20 && qBlue(p) > 2 * qGreen(p) + 20)
                return true;
        }
    return false;
}

// Drives the editor's main window through real clicks and keys. The helpers go through the same
// widgets as a user and then read the window's state, so the tests also cover the wiring between
// controls and charts.
class Charts3DXvfb : public VardelEval {
protected:
    void SetUp() override
    {
        // Both conditions are tested before the window is created, as it cannot draw its charts
        // without them.
        QUELVOR_REQUIRE_X_SERVER();
        if (!TvbkChart3D::OpenGLAvailable())
            GTEST_SKIP() << "the X server offers no OpenGL (scripts/install-deps.sh installs Mesa's)";
        VardelEval::SetUp();
        // A fixed size and place, so that pictures taken from the screen do not depend on where a
        // window manager puts the window.
        Window->resize(1240, 960);
        Window->move(0, 0);
    }
    // Also called after a skip in SetUp. The base class has then not been set up and there is no
    // window to take down.
    void TearDown() override
    {
        if (Window)
            VardelEval::TearDown();
    }
    // Clicks the middle of the tab and checks that the page has changed. A failed check leaves
    // this helper but not the test that called it.
    void ClickTab(QTabWidget& Tabs, int Index)
    {
        QTabBar* bar = Tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Index).center());
        ASSERT_EQ(Tabs.currentIndex(), Index);
    }
    // The plots page, "3D", and two compressors added by their button.
    void AddTwo()
    {
        // The pages are looked up by widget, so a changed order of the tabs does not matter here.
        ClickTab(*Window->PCMain, Window->PCMain->indexOf(Window->TSPlots));
        ClickTab(*Window->PCPlotTypes, Window->PCPlotTypes->indexOf(Window->TS3D));
        // The order decides the colours: the tests expect the first compressor in navy, which
        // GrabWhenDrawn looks for, and the second in red.
        for (const char* name : {"2GSL-3K-4SU", "2CSL-6K-4SU"}) {
            Select("Bitzer", name);
            QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton);
        }
        ASSERT_EQ(Window->FPlotCompressors.size(), 2u);
    }
    TvbkChart3D& Chart(int Index) { return *Window->FCharts[static_cast<std::size_t>(Index)]; }
    // The keys identify the series of a chart in its surfaces and in its points alike; the first
    // belongs to the compressor added first.
    std::vector<std::int64_t> Keys(int Index) { return Chart(Index).SeriesKeys(); }
    // Row 0 is the surface, row 1 the points. The click goes to the viewport, because that is the
    // widget which receives the mouse in a list.
    void ClickGallery(int Row)
    {
        QListWidget& gallery = *Window->ChartGalleryPanel;
        QTest::mouseClick(gallery.viewport(), Qt::LeftButton, {},
                          gallery.visualItemRect(gallery.item(Row)).center());
    }
    void ClickOpenGL()
    {
        TvbkCheckGroupBox& box = *Window->CGBOpenGL;
        // An empty rectangle has no useful centre, and the click would land beside the check mark
        // without a sign of it.
        ASSERT_FALSE(box.CheckRect().isEmpty());
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.CheckRect().center());
    }
    // The screen's picture of the widget.
    static QImage Grab(QWidget& Widget)
    {
        // Taken from the screen and not from the widget: the graph draws with OpenGL in a window
        // of its own, which a picture rendered by the widget would not contain.
        const QPoint at = Widget.mapToGlobal(QPoint(0, 0));
        return Widget.screen()->grabWindow(0, at.x(), at.y(), Widget.width(), Widget.height()).toImage();
    }
    // Turns the loop until the chart's graph shows the first compressor on
    // the screen, and another picture than Before (what was there).
    QImage GrabWhenDrawn(QWidget& Container, const QImage& Before = {})
    {
        // Filled anew on each turn, so the last picture is returned even when the wait runs out;
        // the failure is then recorded and the test goes on.
        QImage image;
        EXPECT_TRUE(PumpUntil(
            [&] {
                image = Grab(Container);
                // Navy alone is not enough after a change of chart, as the previous one was navy
                // too. With Before given, the picture must also differ from it.
                return ShowsNavy(image) && (Before.isNull() || image != Before);
            },
            30));
        return image;
    }
    QImage GrabWindow()
    {
        // The frame is included, so the screenshots show the title bar where a window manager
        // draws one.
        const QRect frame = Window->frameGeometry();
        return Window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    }
};

// The opacity of the surface, 1 minus the transparency: 40 on the scroll bar gives 0.6.
float Alpha(const QSurface3DSeries& Series)
{
    return static_cast<float>(Series.baseColor().alphaF());
}

}  // namespace

// Follows one chart from surface to points and back. The look set on the bars must reach the
// active chart only, must not touch the points, and must be taken up again when the surface
// returns.
TEST_F(Charts3DXvfb, TheOptionsActOnTheActiveChartAndTheGalleryKeepsDataKeysAndColours)
{
    AddTwo();
    TvbkChart3D& qe = Chart(0);
    ASSERT_NE(qe.SurfaceGraph(), nullptr);
    // Turns the event loop until the surface is on the screen, so the properties read below are
    // those of a drawn graph.
    GrabWhenDrawn(*qe.SurfaceContainer());
    const std::vector<std::int64_t> keys = Keys(0);
    ASSERT_EQ(keys.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        QSurface3DSeries* s = qe.SurfaceSeries(keys[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(vbkFromQColor(s->baseColor()), i == 0 ? clNavy : clRed);
        EXPECT_EQ(s->drawMode(), QSurface3DSeries::DrawSurfaceAndWireframe);
        EXPECT_FLOAT_EQ(Alpha(*s), 1);
    }
    EXPECT_EQ(qe.SurfaceGraph()->seriesList().size(), 2);
    const QSurfaceDataProxy& proxy = *qe.SurfaceSeries(keys[0])->dataProxy();
    // Row count and corner are copied now. Later the chart changes to points and its surface
    // series are gone, so the proxy must not be used after that.
    const int rows = proxy.rowCount();
    const QVector3D corner = proxy.itemAt(0, 0)->position();
    // Makes sure there is a real grid, or the comparison after the way back would prove little.
    ASSERT_GT(rows, 10);
    EXPECT_EQ(qe.SurfaceGraph()->axisZ()->title().toStdString(), "Tc [°C]");
    EXPECT_EQ(qe.SurfaceGraph()->axisX()->title().toStdString(), "Te [°C]");
    EXPECT_EQ(qe.SurfaceGraph()->activeTheme()->font().pointSize(), 14);
    EXPECT_TRUE(qe.SurfaceGraph()->activeTheme()->font().bold());
    // Titles and labels face the camera, readable from above.
    EXPECT_FALSE(qe.SurfaceGraph()->axisZ()->isTitleFixed());
    EXPECT_EQ(qe.SurfaceGraph()->axisX()->labelAutoRotation(), 90);

    // Transparency 40 by keys on the scroll bar, the wireframe off by a
    // click: the active chart only.
    QScrollBar& bar = *Window->SBTransparency;
    // Four pages of 10 each take the bar from 0 to 40.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&bar, Qt::Key_PageDown);
    ASSERT_EQ(bar.value(), 40);
    QTest::mouseClick(Window->CBWireframe, Qt::LeftButton);
    ASSERT_FALSE(Window->CBWireframe->isChecked());
    for (const std::int64_t key : keys) {
        EXPECT_NEAR(Alpha(*qe.SurfaceSeries(key)), 0.6f, 0.01f);
        EXPECT_EQ(qe.SurfaceSeries(key)->drawMode(), QSurface3DSeries::DrawSurface);
    }
    // The second chart keeps its defaults, which shows that the controls act on the chart in front
    // and not on the whole row.
    EXPECT_EQ(Chart(1).Transparency(), 0);
    EXPECT_TRUE(Chart(1).Wireframe());

    // "Points": the same keys and colours as scatter series; the look no
    // longer reaches the chart.
    ClickGallery(1);
    ASSERT_TRUE(qe.PointsMode());
    ASSERT_NE(qe.ScatterGraph(), nullptr);
    GrabWhenDrawn(*qe.ScatterContainer());
    // The keys must survive the change, because the window finds the series of a compressor by
    // them when it deletes it.
    EXPECT_EQ(Keys(0), keys);
    EXPECT_EQ(qe.ScatterGraph()->seriesList().size(), 2);
    // The surface graph still exists but has handed over its series; otherwise each would be held
    // twice.
    EXPECT_EQ(qe.SurfaceGraph()->seriesList().size(), 0);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(qe.SurfaceSeries(keys[i]), nullptr);
        QScatter3DSeries* s = qe.ScatterSeries(keys[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(vbkFromQColor(s->baseColor()), i == 0 ? clNavy : clRed);
        // One item for each point the chart stores, so none is lost on the way to the scatter
        // series.
        EXPECT_EQ(s->dataProxy()->itemCount(), static_cast<int>(qe.SeriesPoints(keys[i])->size()));
    }
    // The first entry of AddedSurfaces belongs to the first chart; the window's own record must
    // still find its series.
    for (const auto& added : Window->FPlotCompressors)
        EXPECT_TRUE(qe.HasSeries(added->AddedSurfaces[0].Series));
    // The scroll bar's keys run as on a scroll bar: Left adds.
    QTest::keyClick(&bar, Qt::Key_Left);
    ASSERT_EQ(bar.value(), 42);
    QTest::mouseClick(Window->CBWireframe, Qt::LeftButton);
    // The controls have moved to 42 and to a ticked wireframe, while the chart keeps 40 and no
    // wireframe as long as it shows points.
    EXPECT_EQ(qe.Transparency(), 40);
    EXPECT_FALSE(qe.Wireframe());

    // "Surface" brings back the same data in the bar's look.
    ClickGallery(0);
    ASSERT_FALSE(qe.PointsMode());
    for (std::size_t i = 0; i < 2; ++i) {
        QSurface3DSeries* s = qe.SurfaceSeries(keys[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(vbkFromQColor(s->baseColor()), i == 0 ? clNavy : clRed);
        // 1 - 42 / 100 = 0.58: the look comes from the bar as it stands now, not from the 40 the
        // surface had before.
        EXPECT_NEAR(Alpha(*s), 0.58f, 0.01f);
        EXPECT_EQ(s->drawMode(), QSurface3DSeries::DrawSurfaceAndWireframe);
    }
    // Compared with the values copied at the start: the data went through the points and came back
    // unchanged.
    EXPECT_EQ(qe.SurfaceSeries(keys[0])->dataProxy()->rowCount(), rows);
    EXPECT_EQ(qe.SurfaceSeries(keys[0])->dataProxy()->itemAt(0, 0)->position(), corner);

    // Unticking a legend entry (click, space) hides that series only.
    QListWidget& legend = *qe.Legend;
    // The click makes the entry current and gives the list the focus; the space bar then toggles
    // the mark of the current entry.
    QTest::mouseClick(legend.viewport(), Qt::LeftButton, {}, legend.visualItemRect(legend.item(1)).center());
    QTest::keyClick(legend.viewport(), Qt::Key_Space);
    EXPECT_EQ(legend.item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(qe.SurfaceSeries(keys[0])->isVisible());
    EXPECT_FALSE(qe.SurfaceSeries(keys[1])->isVisible());
    QTest::keyClick(legend.viewport(), Qt::Key_Space);
    EXPECT_TRUE(qe.SurfaceSeries(keys[1])->isVisible());
}

// Checks which settings belong to a single chart. Light and zoom are changed on two charts in
// turn, and each time the controls must follow the chart that comes to the front.
TEST_F(Charts3DXvfb, OpenGLIsKeptPerChartAndTheDefaultViewResetsAllCameras)
{
    AddTwo();
    // The zoom bar shows the zoom of the chart shown from the start: 60,
    // on every chart's camera.
    EXPECT_EQ(Window->TBZoom3D->value(), Chart(0).Zoom());
    EXPECT_EQ(Window->TBZoom3D->value(), 60);
    EXPECT_FLOAT_EQ(Chart(0).SurfaceGraph()->scene()->activeCamera()->zoomLevel(), 60);
    // Asked of each chart, also of those whose tab has not been opened yet.
    for (int i = 0; i < PerformanceChartCount; ++i)
        EXPECT_EQ(Chart(i).Zoom(), 60) << i;
    ClickTab(*Window->PC3D, 2);
    GrabWhenDrawn(*Chart(2).SurfaceContainer());
    ClickOpenGL();
    ASSERT_TRUE(Window->CGBOpenGL->Checked());
    EXPECT_TRUE(Chart(2).OpenGL());
    // The light brings shadows, and the ambient strength is the light bar divided by 100: 80 gives
    // 0.8.
    EXPECT_EQ(Chart(2).SurfaceGraph()->shadowQuality(), QAbstract3DGraph::ShadowQualityLow);
    EXPECT_FLOAT_EQ(Chart(2).SurfaceGraph()->activeTheme()->ambientLightStrength(), 0.8f);
    // The light bar by a key.
    QTest::keyClick(Window->TBLight, Qt::Key_PageDown);
    // One page of 10 down from 80.
    ASSERT_EQ(Window->TBLight->value(), 70);
    EXPECT_FLOAT_EQ(Chart(2).SurfaceGraph()->activeTheme()->ambientLightStrength(), 0.7f);

    ClickTab(*Window->PC3D, 3);
    // The box follows the chart now in front, which has no light of its own, although the one
    // before it has.
    EXPECT_FALSE(Window->CGBOpenGL->Checked());
    EXPECT_FALSE(Chart(3).OpenGL());
    GrabWhenDrawn(*Chart(3).SurfaceContainer());
    EXPECT_EQ(Chart(3).SurfaceGraph()->shadowQuality(), QAbstract3DGraph::ShadowQualityNone);
    // The zoom bar: at least 10.
    QTest::keyClick(Window->TBZoom3D, Qt::Key_Home);
    // The bar itself goes down to 0 while the camera stops at 10, so a chart cannot shrink to
    // nothing.
    ASSERT_EQ(Window->TBZoom3D->value(), 0);
    EXPECT_FLOAT_EQ(Chart(3).SurfaceGraph()->scene()->activeCamera()->zoomLevel(), 10);
    QTest::keyClick(Window->TBZoom3D, Qt::Key_End);
    EXPECT_FLOAT_EQ(Chart(3).SurfaceGraph()->scene()->activeCamera()->zoomLevel(), 100);
    QTest::keyClick(Window->TBZoom3D, Qt::Key_PageDown);
    // One page of 10 below the 100 reached by the End key.
    EXPECT_EQ(Chart(3).Zoom(), 90);

    ClickTab(*Window->PC3D, 2);
    EXPECT_TRUE(Window->CGBOpenGL->Checked());
    EXPECT_TRUE(Chart(2).OpenGL());
    // The bar must show the zoom of the chart it returns to, not the 90 left on the other one.
    EXPECT_EQ(Window->TBZoom3D->value(), Chart(2).Zoom());

    // A camera turned by hand, then "Default view": all seven as at the
    // start, zoom 30 on the one with the light.
    Chart(4).SetView({10, 50, 70});
    QTest::mouseClick(Window->DefViewBtn, Qt::LeftButton);
    for (int i = 0; i < PerformanceChartCount; ++i) {
        // A copy, so that the zoom of the lit chart can be replaced without changing the window's
        // own default.
        TvbkChart3D::TView expected = Window->FView3DOptions;
        if (i == 2)
            expected.Zoom = 30;
        EXPECT_EQ(Chart(i).View(), expected) << i;
    }
    // The stored view was compared above; this looks at the graph's camera, to see that the view
    // has really reached it.
    const Q3DCamera& camera = *Chart(2).SurfaceGraph()->scene()->activeCamera();
    EXPECT_FLOAT_EQ(camera.zoomLevel(), 30);
    EXPECT_FLOAT_EQ(camera.xRotation(), Window->FView3DOptions.XRotation);
    EXPECT_EQ(Window->TBZoom3D->value(), 30);
}

TEST_F(Charts3DXvfb, TheFormatDialogEditsTitlesSeriesAndLight)
{
    AddTwo();
    TvbkChart3D& qe = Chart(0);
    GrabWhenDrawn(*qe.SurfaceContainer());
    const std::vector<std::int64_t> keys = Keys(0);
    // Has to be in place before the click on the button, as a modal dialog does not return from
    // that click until it is closed. The actions below run while it is open.
    dialogtest::TNextModal format([](QDialog& Dialog) {
        auto& dlg = static_cast<TChart3DFormatDlg&>(Dialog);
        EXPECT_EQ(dlg.EditTitle->text().toStdString(), "Qe [kW]");
        ASSERT_EQ(dlg.LBSeries->count(), 2);
        dlg.EditTitle->setText("Capacity");
        dlg.EditDepthTitle->setText("Tc");
        // Stands in for the colour dialog, which would otherwise open as a second modal window.
        // Returning true means that a colour was chosen.
        dlg.ChooseColor = [](TColor& Color) {
            Color = clTeal;
            return true;
        };
        // Selects the second series. The colour and the space bar that follow apply to it, and the
        // first must still be navy at the end.
        QTest::mouseClick(dlg.LBSeries->viewport(), Qt::LeftButton, {},
                          dlg.LBSeries->visualItemRect(dlg.LBSeries->item(1)).center());
        QTest::mouseClick(dlg.BtnColor, Qt::LeftButton);
        QTest::keyClick(dlg.LBSeries->viewport(), Qt::Key_Space);
        QTest::mouseClick(dlg.CBOpenGL, Qt::LeftButton);
        dlg.EditAmbient->setFocus();
        // Selects the old text, so that 55 replaces it and is not added to it.
        QTest::keyClick(dlg.EditAmbient, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg.EditAmbient, "55");
        auto* buttons = dlg.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // The tool bar's "Format".
    QToolButton* button =
        qobject_cast<QToolButton*>(Window->TeeCommander->widgetForAction(Window->Format3DCmd));
    // The tool bar has no widget for an action that was not added to it.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // Shows that the dialog was opened at all; without it the checks below would fail for a reason
    // hard to recognise.
    ASSERT_TRUE(format.Ran());
    EXPECT_EQ(qe.TitleLabel->text().toStdString(), "Capacity");
    EXPECT_EQ(qe.SurfaceGraph()->axisZ()->title().toStdString(), "Tc");
    EXPECT_EQ(qe.SeriesColor(keys[0]), clNavy);
    EXPECT_EQ(qe.SeriesColor(keys[1]), clTeal);
    EXPECT_EQ(vbkFromQColor(qe.SurfaceSeries(keys[1])->baseColor()), clTeal);
    // The space bar in the dialog took the mark off this series, and the legend of the chart must
    // agree.
    EXPECT_FALSE(qe.SurfaceSeries(keys[1])->isVisible());
    EXPECT_EQ(qe.Legend->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(qe.OpenGL());
    EXPECT_TRUE(Window->CGBOpenGL->Checked());
    // The 55 typed in the dialog has to arrive in the window's light bar and, as 0.55, in the
    // graph.
    EXPECT_EQ(Window->TBLight->value(), 55);
    EXPECT_FLOAT_EQ(qe.SurfaceGraph()->activeTheme()->ambientLightStrength(), 0.55f);

    // A double click on the graph opens it too.
    dialogtest::TNextModal again([](QDialog& Dialog) { Dialog.reject(); });
    QTest::mouseDClick(qe.SurfaceGraph(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(again.Ran());
}

TEST_F(Charts3DXvfb, DeleteFreesTheSeriesAlsoAfterTheGalleryAndClearAllEmptiesTheCharts)
{
    AddTwo();
    GrabWhenDrawn(*Chart(0).SurfaceContainer());
    ClickGallery(1);
    GrabWhenDrawn(*Chart(0).ScatterContainer());
    // Copies, because deleting the first compressor removes the entry they come from, and its keys
    // are needed afterwards to show that they are gone.
    const std::vector<TvbkAddedSurface> first = Window->FPlotCompressors[0]->AddedSurfaces;
    const std::vector<TvbkAddedSurface> second = Window->FPlotCompressors[1]->AddedSurfaces;
    // Chart 5 drawn as surfaces as well.
    ClickTab(*Window->PC3D, 5);
    GrabWhenDrawn(*Chart(5).SurfaceContainer());

    // Ticks the first compressor in the list and confirms. Like the format dialog, it must be
    // prepared before the button is clicked.
    dialogtest::TNextModal tick([](QDialog& Dialog) {
        auto& dlg = static_cast<TDeleteCurveDlg&>(Dialog);
        dlg.CLBCurves->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Window->DeletePlotBtn, Qt::LeftButton);
    ASSERT_TRUE(tick.Ran());
    EXPECT_EQ(Chart(0).ScatterGraph()->seriesList().size(), 1);
    // The series left is the second compressor's; the count alone would not tell which of the two
    // was removed.
    EXPECT_EQ(Chart(0).ScatterGraph()->seriesList().front(), Chart(0).ScatterSeries(second[0].Series));
    EXPECT_EQ(Chart(5).SurfaceGraph()->seriesList().size(), 1);
    EXPECT_EQ(Chart(5).SurfaceGraph()->seriesList().front(), Chart(5).SurfaceSeries(second[5].Series));
    // Each chart loses the series, whether it shows points, surfaces or has not been opened.
    for (int i = 0; i < PerformanceChartCount; ++i) {
        EXPECT_FALSE(Chart(i).HasSeries(first[static_cast<std::size_t>(i)].Series)) << i;
        EXPECT_EQ(Chart(i).SeriesCount(), 1) << i;
    }
    // Back to surfaces, the kept compressor alone.
    ClickTab(*Window->PC3D, 0);
    // Builds the surfaces again after the deletion; a leftover of the first compressor would
    // appear here as a second series.
    ClickGallery(0);
    EXPECT_EQ(Chart(0).SurfaceGraph()->seriesList().size(), 1);

    QTest::mouseClick(Window->BtnClearAllPlots, Qt::LeftButton);
    for (int i = 0; i < PerformanceChartCount; ++i) {
        EXPECT_EQ(Chart(i).SeriesCount(), 0) << i;
        // A graph can be absent in a chart that was not shown in that form, so each kind is asked
        // for first.
        if (Chart(i).SurfaceGraph() != nullptr) {
            EXPECT_TRUE(Chart(i).SurfaceGraph()->seriesList().isEmpty()) << i;
        }
        if (Chart(i).ScatterGraph() != nullptr) {
            EXPECT_TRUE(Chart(i).ScatterGraph()->seriesList().isEmpty()) << i;
        }
    }
}

TEST_F(Charts3DXvfb, EveryChartRendersAPictureAndSavePictureWritesItAsPng)
{
    AddTwo();
    // No tab of the 3D page has been changed yet, so charts that are not in front must render as
    // well.
    for (int i = 0; i < PerformanceChartCount; ++i) {
        const QImage image = Chart(i).RenderImage(QSize(400, 300));
        EXPECT_EQ(image.size(), QSize(400, 300)) << i;
        // The size alone would be right for an empty picture too.
        EXPECT_TRUE(Coloured(image)) << i;
    }
    ClickTab(*Window->PC3D, 1);
    // "Copy" puts the picture on the clipboard.
    QGuiApplication::clipboard()->clear();
    QToolButton* copy = qobject_cast<QToolButton*>(Window->TeeCommander->widgetForAction(Window->Copy3DCmd));
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_TRUE(Coloured(QGuiApplication::clipboard()->image()));
    testsupport::TempDir out;
    const std::filesystem::path file = out.path() / "w-chart.png";
    // Answers the next file dialog with the path, so no real dialog waits for a user.
    TVardelFileDialogs dialogs;
    dialogs.Answer(file.string());
    QToolButton* button =
        qobject_cast<QToolButton*>(Window->TeeCommander->widgetForAction(Window->Save3DPictureCmd));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one dialog, and its entry is read on the next lines.
    ASSERT_EQ(dialogs.Seen.size(), 1u);
    EXPECT_TRUE(dialogs.Seen[0].Save);
    EXPECT_EQ(dialogs.Seen[0].DefaultExt, "png");
    ASSERT_TRUE(std::filesystem::exists(file));
    QImage saved;
    // The format is named, so the file must really hold a PNG and not just carry the extension.
    ASSERT_TRUE(saved.load(QString::fromStdString(file.string()), "PNG"));
    EXPECT_TRUE(Coloured(saved));
}

TEST_F(Charts3DXvfb, ScreenshotsOfTheQeAndPressureRatioChartsAndOfPoints)
{
    AddTwo();
    // A window wider than the screen would be cut off in the pictures.
    EXPECT_LE(Window->frameGeometry().width(), Window->screen()->geometry().width());
    // Kept to compare with: the next chart is navy too, and without this the picture of the first
    // could be taken for it.
    const QImage qe = GrabWhenDrawn(*Chart(0).SurfaceContainer());
    testsupport::SaveScreenshot(GrabWindow(), "qe-surfaces");
    ClickTab(*Window->PC3D, 5);
    GrabWhenDrawn(*Chart(5).SurfaceContainer(), qe);
    testsupport::SaveScreenshot(GrabWindow(), "etais-pratio-surfaces");
    ClickTab(*Window->PC3D, 0);
    const QImage surfaces = GrabWhenDrawn(*Chart(0).SurfaceContainer());
    ClickGallery(1);
    // Waits for the points in place of the surface just seen, so the screenshot does not show the
    // old picture.
    GrabWhenDrawn(*Chart(0).ScatterContainer(), surfaces);
    testsupport::SaveScreenshot(GrabWindow(), "qe-points");
}

TEST_F(Charts3DXvfb, ATranscriticalRecordsChartHasRoundStepsALitSurfaceAndButtons)
{
    ClickTab(*Window->PCMain, Window->PCMain->indexOf(Window->TSPlots));
    ClickTab(*Window->PCPlotTypes, Window->PCPlotTypes->indexOf(Window->TS3D));
    const TvbkCompressorPolynomial* trans = nullptr;
    // Takes the first transcritical record of the list. The outer loop ends through its condition,
    // as the break leaves the inner one only.
    for (int m = 0; m < List.Count() && trans == nullptr; ++m)
        for (int i = 0; i < List.GetCompressors(m)->Count(); ++i)
            if (List.GetCompressors(m)->GetItem(i)->Transcritical()) {
                trans = List.GetCompressors(m)->GetItem(i);
                break;
            }
    ASSERT_NE(trans, nullptr);
    Select(trans->Manufacturer(), trans->Name());
    QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton);
    TvbkChart3D& qe = Chart(0);
    // The surface's own pixels: clearly blue.
    const auto bluish = [](const QImage& Image, double& Mean) {
        // Counts the pixels that are bluer than red and green by more than 20, and gives the mean
        // of their blue. This is milder than ShowsNavy, so dark shades count too and pull the mean
        // down.
        double sum = 0;
        int count = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                const QRgb p = Image.pixel(x, y);
                if (qBlue(p) > qRed(p) + 20 && qBlue(p) > qGreen(p) + 20) {
                    sum += qBlue(p);
                    ++count;
                }
            }
        // Without any such pixel the mean is 0 and not a division by zero.
        Mean = count > 0 ? sum / count : 0;
        return count;
    };
    QImage picture;
    double mean = 0;
    // Waits for more than 1000 blue pixels, so that a few at the edge of the drawing do not end
    // it. The picture and the mean stay as the last turn left them.
    EXPECT_TRUE(PumpUntil(
        [&] {
            picture = Grab(*qe.SurfaceContainer());
            return bluish(picture, mean) > 1000;
        },
        30));
    testsupport::SaveScreenshot(GrabWindow(), "transcritical-qe");
    // Every axis in whole round steps (1, 2, 2.5 or 5 times a power of ten),
    // its labels with the decimals the step needs.
    for (QValue3DAxis* axis :
         {qe.SurfaceGraph()->axisX(), qe.SurfaceGraph()->axisY(), qe.SurfaceGraph()->axisZ()}) {
        const double step = (axis->max() - axis->min()) / axis->segmentCount();
        ASSERT_GT(step, 0) << axis->title().toStdString();
        EXPECT_LE(axis->segmentCount(), 8) << axis->title().toStdString();
        // Brings the step to a number from 1 to below 10: 0.25 gives 0.25 / 0.1 = 2.5. The small
        // addition keeps a power of ten, whose logarithm is rounded slightly low, from becoming
        // 10.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-4 || std::fabs(mantissa - 2) < 1e-4 ||
                    std::fabs(mantissa - 2.5) < 1e-4 || std::fabs(mantissa - 5) < 1e-4)
            << axis->title().toStdString() << " step " << step;
        // The axis must begin on a multiple of its step. With a step of 2.5, a minimum of -10 is
        // -4 steps.
        const double first = axis->min() / step;
        EXPECT_NEAR(first, std::round(first), 1e-3) << axis->title().toStdString();
        // Each label, read back as a number, must be a whole number of steps. At a step of 2.5,
        // "7.5" gives 3; rounded to "8" it would give 3.2 and fail.
        for (const QString& label : axis->labels())
            EXPECT_EQ(label.toDouble() / step - std::round(label.toDouble() / step), 0.0)
                << axis->title().toStdString() << " " << label.toStdString();
    }
    // This record's axis carries a pressure where the other compressors have Tc.
    EXPECT_EQ(qe.SurfaceGraph()->axisZ()->title().toStdString(), "Pgc [bar]");
    // The navy surface shows its colour under the default light, not
    // hidden under black wires: the mean blue of its pixels is far from
    // black.
    EXPECT_GT(mean, 120) << "the surface is nearly black";
    // The chart's commands look like buttons.
    for (QAction* action : {Window->Copy3DCmd, Window->Save3DPictureCmd, Window->Format3DCmd}) {
        auto* button = qobject_cast<QToolButton*>(Window->TeeCommander->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->autoRaise()) << action->text().toStdString();
    }
}
