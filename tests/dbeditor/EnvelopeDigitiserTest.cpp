// The wizard's "Application limits": the digitiser on a synthetic envelope
// chart with known axis pixels (scales, corners, refused calibrations, the
// step table by real clicks and keys, the marks' colours, the zoom), the
// half-unit rounding, the points list both ways with its headers and long
// envelopes, the envelope store's buttons, and cancelled or unreadable
// pictures.
#include "CvbkCanvasPanel.h"
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "CvbkSortStringGrid.h"
#include "DLoadEnvelope.h"
#include "DNewCompressor.h"
#include "DSelectWindow.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UEnvelopePicture.h"
#include "UEnvelopeStore.h"
#include "UvbkPlatformPointer.h"
#include "VardelTestSupport.h"
#include "Zav.Compressor.Polynomial.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

using namespace vardeltest;

namespace {

// The pointer the arrow keys move, in screen pixels.
class TFakePointer : public TvbkPointerService {
public:
    // At is a position on the whole screen, so tests convert with mapToGlobal before setting it
    // and with mapFromGlobal before comparing it. The real cursor is not moved by SetPos.
    QPoint Pos() override { return At; }
    void SetPos(QPoint APos) override { At = APos; }
    QPoint At;
};

// Gives the pictures the test hands it; nullopt when none is left.
class TFakeSource : public TEnvelopePictureSource {
public:
    // Taken counts the calls even when no picture is left. That lets a test tell a grab that was
    // never asked for (Taken unchanged) from one that was asked for and cancelled (Taken up by
    // one, nullopt returned).
    std::optional<QImage> TakePicture(QWidget*) override
    {
        ++Taken;
        if (Pictures.empty())
            return std::nullopt;
        // The picture is copied out before the erase, because a reference to the front element
        // would dangle after it.
        QImage p = Pictures.front();
        Pictures.erase(Pictures.begin());
        return p;
    }
    std::vector<QImage> Pictures;
    int Taken = 0;
};

// An envelope chart: the Te axis along row 450 with ticks at x 100 (-40)
// and 500 (10), the Tc axis along column 50 with ticks at rows 400 (10)
// and 100 (60), and a grey envelope.
QImage Chart()
{
    // The panel shows the picture at 600 x 500, so a click position in a test is also a pixel
    // position in this picture. Moving a tick or a corner here changes the expected values in the
    // tests.
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(50, 450, 560, 450);
    p.drawLine(50, 450, 50, 60);
    for (int x : {100, 500})
        p.drawLine(x, 445, x, 455);
    for (int y : {400, 100})
        p.drawLine(45, y, 55, y);
    p.setBrush(QColor(200, 200, 200));
    // With 8 pixels per Te unit and 6 per Tc unit the corners are (-40, 15), (-40, 45), (-15, 55),
    // (5, 55) and (5, 25). For example x 460 gives -40 + (460 - 100) / 8 = 5, and y 130 gives 10 +
    // (400 - 130) / 6 = 55.
    p.drawPolygon(QPolygon({QPoint(100, 370), QPoint(100, 190), QPoint(300, 130), QPoint(460, 130),
                            QPoint(460, 310)}));
    p.drawText(90, 470, "-40");
    p.drawText(495, 470, "10");
    p.drawText(20, 404, "10");
    p.drawText(20, 104, "60");
    return image;
}

struct TStep {
    int Step;
    std::vector<QWidget*> Enabled;
};

// Fixture with a visible dialog whose outside contacts are replaced: the mouse pointer, the
// picture source, the modal dialogs and the file dialog. The tests drive it by real clicks and
// keys and then read its fields. FCurrentStep runs from 0 (no picture) over the four axis clicks
// (1 to 4), the axis values (5) and the first and further points (6 and 7) to finished (8).
class EnvelopeDigitiserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialog = std::make_unique<TNewCompressorDlg>(*Handler);
        Dialog->Pointer = &Pointer;
        auto source = std::make_unique<TFakeSource>();
        // The dialog takes over the source in the next line; the raw pointer is kept so that tests
        // can still feed pictures and read Taken. It is valid only as long as Dialog lives.
        Source = source.get();
        Dialog->PictureSource = std::move(source);
        // Each modal dialog is recorded by its object name instead of waiting for a user. An empty
        // Modal accepts it at once; a test that sets Modal can work on the dialog's controls or
        // reject it.
        Dialog->RunModal = [this](QDialog& D) {
            Modals.push_back(D.objectName().toStdString());
            return Modal ? Modal(D) : int(QDialog::Accepted);
        };
        Dialog->show();
        // The tests ask for isVisible and hasFocus and send keys, which depend on the window
        // really being shown and active, so SetUp waits for both.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        Dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
        Dialog->PCMain->setCurrentWidget(Dialog->TSCompLimits);
    }
    // The chart opened as a picture file.
    void OpenChart()
    {
        const std::string file = (Dir.path() / "chart.png").string();
        ASSERT_TRUE(Chart().save(QString::fromStdString(file)));
        // The answer must be queued before the click, because the click opens the file dialog and
        // takes it. A click without a queued answer counts as a cancelled dialog, which the last
        // test uses.
        Files.Answer(file);
        QTest::mouseClick(Dialog->OpenPictureBtn, Qt::LeftButton);
        ASSERT_EQ(Dialog->FCurrentStep, 1);
    }
    void ClickPicture(QPoint At) { QTest::mouseClick(Dialog->ImagePanel, Qt::LeftButton, {}, At); }
    // The four axis clicks of a calibration.
    void Calibrate()
    {
        // The order is fixed by the steps: Te min, Te max, Tc min, Tc max. It needs a freshly
        // opened picture at step 1, and it sets only the pixels; the values belonging to them come
        // from the four edit fields when Step5Btn is clicked.
        ClickPicture({100, 450});
        ClickPicture({500, 450});
        ClickPicture({50, 400});
        ClickPicture({50, 100});
        ASSERT_EQ(Dialog->FCurrentStep, 5);
    }
    // Reads the dialog's own copy of the picture, into which the marks are drawn. The mask drops
    // the alpha byte, so colours compare as plain 0xRRGGBB.
    QRgb PicturePixel(QPoint At) { return Dialog->FCaptureBmp->pixel(At) & 0xFFFFFF; }
    // Column 0 holds Te and column 1 Tc. Row 0 is the heading, so point n stands in row n, while
    // Points() of an envelope counts from 0.
    std::string Cell(int C, int R) { return Dialog->SGPoints->GetCells(C, R); }

    // The order of these members matters. Handler is made from Home, and Dialog comes last so that
    // it is destroyed first, while the handler, the pointer and the other helpers it was given
    // still exist.
    TVardelHome Home;
    std::unique_ptr<TvbkProductVersionHandler> Handler = Home.NewHandler();
    testsupport::TempDir Dir;
    TVardelFileDialogs Files;
    TFakePointer Pointer;
    TFakeSource* Source = nullptr;
    std::vector<std::string> Modals;
    std::function<int(QDialog&)> Modal;
    std::unique_ptr<TNewCompressorDlg> Dialog;
};

}  // namespace

TEST(EnvelopeDigitiser, HalfUnitsWithTheProgramsSeparator)
{
    // The value is rounded to the nearest half: 12.3 x 2 = 24.6 becomes 25, so 12.5. The tie 12.25
    // goes up to 12.5 and not to the even 12.0, and -0.1 must give "0.0" without a minus sign.
    const std::pair<double, const char*> table[] = {{12.3, "12.5"}, {12.2, "12.0"}, {12.8, "13.0"}, {-35.3, "-35.5"},
                                                    {-0.4, "-0.5"}, {-0.1, "0.0"},  {0.0, "0.0"},   {-12.8, "-13.0"},
                                                    {12.25, "12.5"}, {12.76, "13.0"}};
    for (const auto& [value, text] : table)
        EXPECT_EQ(TNewCompressorDlg::FormatHalfUnit(value).toStdString(), text) << value;
    // The separator is a setting shared by the whole process, so it is put back; otherwise later
    // tests would read and write numbers with a comma.
    const char before = vbkUserFormatSettings().DecimalSeparator;
    vbkSetUserDecimalSeparator(',');
    EXPECT_EQ(TNewCompressorDlg::FormatHalfUnit(-35.3).toStdString(), "-35,5");
    vbkSetUserDecimalSeparator(before);
}

TEST_F(EnvelopeDigitiserTest, TheLimitsPanelShowsOnlyOnItsTab)
{
    EXPECT_TRUE(Dialog->PanelLimits->isVisible());
    EXPECT_TRUE(Dialog->LoadBtn->isVisible());
    Dialog->PCMain->setCurrentWidget(Dialog->TSCompData);
    EXPECT_FALSE(Dialog->PanelLimits->isVisible());
    Dialog->PCMain->setCurrentWidget(Dialog->TSCompLimits);
    EXPECT_TRUE(Dialog->PanelLimits->isVisible());
    EXPECT_EQ(Dialog->windowTitle(), "Compressor model");
}

TEST_F(EnvelopeDigitiserTest, ScalesAndCornersOfASyntheticChart)
{
    OpenChart();
    EXPECT_TRUE(Dialog->ImageZoom->isVisible());
    EXPECT_EQ(Dialog->ImagePanel->size(), QSize(600, 500));
    Calibrate();
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    ASSERT_EQ(Dialog->FCurrentStep, 6);
    // The scales are pixels per unit: (500 - 100) / (10 - -40) = 8 for Te and (400 - 100) / (60 -
    // 10) = 6 for Tc.
    EXPECT_DOUBLE_EQ(Dialog->FXOm, 8.0);
    EXPECT_DOUBLE_EQ(Dialog->FYOm, 6.0);
    ClickPicture({300, 250});
    // x 300 gives -40 + 200 / 8 = -15. Pixel rows count downwards, so Tc is measured up from row
    // 400: 10 + (400 - 250) / 6 = 35.
    EXPECT_EQ(Cell(0, 1), "-15.0");
    EXPECT_EQ(Cell(1, 1), "35.0");
    EXPECT_EQ(Dialog->FCurrentStep, 7);
    // The corners of the grey envelope.
    for (QPoint p : {QPoint(100, 190), QPoint(300, 130), QPoint(460, 130), QPoint(460, 310)})
        ClickPicture(p);
    // The click at (300, 250) was already the first point, so the four corners make five, and row
    // 3 holds the second corner, (300, 130).
    EXPECT_EQ(Dialog->FNPoints, 5);
    EXPECT_EQ(Cell(0, 3), "-15.0");
    EXPECT_EQ(Cell(1, 3), "55.0");
    // Values read out under the mouse.
    QTest::mouseMove(Dialog->ImagePanel, QPoint(104, 370));
    EXPECT_EQ(Dialog->PanelX->text(), " Te = -39.5");
    EXPECT_EQ(Dialog->PanelY->text(), " Tc = 15.0");
    testsupport::SaveScreenshot(*Dialog->ImageZoom, "zoom");
    testsupport::SaveScreenshot(*Dialog, "capture-step7");

    QTest::mouseClick(Dialog->FinishedBtn, Qt::LeftButton);
    EXPECT_EQ(Dialog->FCurrentStep, 8);
    EXPECT_EQ(Dialog->PCApplicationLimits->currentWidget(), Dialog->TabSheet5);
    TvbkCurves& curves = Dialog->Plot->Curves();
    ASSERT_EQ(curves.GetNumber(), 1);
    // The curve has one element more than the envelope has points, because the first point is
    // repeated at the end to close the outline.
    EXPECT_EQ(curves.GetNumElements(1), 6);
    EXPECT_EQ(curves.GetCurve(1)->Color(), clRed);
    // Pending layout events have to run first, or the geometry compared next could still be that
    // from before the page change.
    QApplication::processEvents();
    EXPECT_LE(Dialog->Plot->geometry().right(), Dialog->SGPoints->geometry().left());
    testsupport::SaveScreenshot(*Dialog, "enter-data");
    TvbkCompressorEnvelope envelope;
    Dialog->GridToEnvelope(envelope);
    ASSERT_EQ(envelope.NumPoints(), 5);
    EXPECT_DOUBLE_EQ(envelope.Points()[3].Te, 5.0);
    EXPECT_DOUBLE_EQ(envelope.Points()[3].Tc, 55.0);
}

TEST_F(EnvelopeDigitiserTest, EqualCalibrationValuesOrPixelsAreRefused)
{
    testsupport::TestMessageRecorder messages;
    OpenChart();
    Calibrate();
    // Te max now equals Te min at -40, which would leave a span of 0 to divide by. The refusal
    // must keep step 5, so that the user can correct the value and click again.
    Dialog->EditTeMax->SetValue(-40);
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    EXPECT_EQ(Dialog->FCurrentStep, 5);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, "The two calibration points or values of an axis must differ");
    Dialog->EditTeMax->SetValue(10);
    Dialog->EditTcMin->SetValue(60);
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    EXPECT_EQ(Dialog->FCurrentStep, 5);
    // Valid values are restored so that the next refusal can come only from the clicked pixels.
    Dialog->EditTcMin->SetValue(10);

    // Both Te clicks in one pixel column.
    OpenChart();
    ClickPicture({100, 450});
    // The rows differ, 450 and 440, but only the column counts for Te. Both are 100, so the Te
    // scale would be 0 pixels per unit. This is the third message, after the two for equal values.
    ClickPicture({100, 440});
    ClickPicture({50, 400});
    ClickPicture({50, 100});
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    EXPECT_EQ(Dialog->FCurrentStep, 5);
    EXPECT_EQ(messages.Messages.size(), 3u);
}

TEST_F(EnvelopeDigitiserTest, EachStepEnablesItsOwnControls)
{
    const std::vector<QWidget*> step5 = {Dialog->LblStep5a, Dialog->LblStep5b, Dialog->LblStep5c, Dialog->LblTe,
                                         Dialog->LblTc,     Dialog->LblMin,    Dialog->LblMax,    Dialog->EditTeMin,
                                         Dialog->EditTeMax, Dialog->EditTcMin, Dialog->EditTcMax, Dialog->Step5Btn};
    std::vector<QWidget*> all = {Dialog->LblStep1, Dialog->LblStep2, Dialog->LblStep3,
                                 Dialog->LblStep4, Dialog->LblStep6, Dialog->LblStep7, Dialog->FinishedBtn};
    all.insert(all.end(), step5.begin(), step5.end());
    // Every control in the list is checked, those that must be disabled as well as those that must
    // be enabled. CaptureBtn is left out of the list because a new grab can be started at each
    // step checked here.
    auto check = [&](int Step, std::vector<QWidget*> Enabled) {
        ASSERT_EQ(Dialog->FCurrentStep, Step);
        for (QWidget* w : all) {
            const bool on = std::find(Enabled.begin(), Enabled.end(), w) != Enabled.end();
            EXPECT_EQ(w->isEnabled(), on) << "step " << Step << " " << w->objectName().toStdString();
        }
        EXPECT_TRUE(Dialog->CaptureBtn->isEnabled());
    };
    check(0, {});
    // Step 0: a click changes nothing.
    ClickPicture({10, 10});
    check(0, {});

    OpenChart();
    check(1, {Dialog->LblStep1});
    EXPECT_TRUE(Dialog->ImagePanel->hasFocus());
    // Space clicks at the pointer.
    Pointer.At = Dialog->ImagePanel->mapToGlobal(QPoint(100, 450));
    QTest::keyClick(Dialog->ImagePanel, Qt::Key_Space);
    EXPECT_EQ(Dialog->FTeMinPoint, QPoint(100, 450));
    check(2, {Dialog->LblStep2});
    // The marks tell the kinds of click apart: blue for the Te axis, red for the Tc axis, green
    // for envelope points.
    EXPECT_EQ(PicturePixel({100, 450}), 0x0000FF);
    ClickPicture({500, 450});
    EXPECT_EQ(PicturePixel({500, 450}), 0x0000FF);
    check(3, {Dialog->LblStep3});
    ClickPicture({50, 400});
    EXPECT_EQ(PicturePixel({50, 400}), 0xFF0000);
    check(4, {Dialog->LblStep4});
    ClickPicture({50, 100});
    EXPECT_EQ(PicturePixel({50, 100}), 0xFF0000);
    std::vector<QWidget*> five = step5;
    check(5, five);
    // Step 5: clicks are ignored.
    const QImage before = *Dialog->FCaptureBmp;
    ClickPicture({300, 300});
    EXPECT_EQ(*Dialog->FCaptureBmp, before);
    check(5, five);
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    check(6, {Dialog->LblStep6});
    ClickPicture({300, 250});
    EXPECT_EQ(PicturePixel({300, 250}), 0x00FF00);
    check(7, {Dialog->LblStep7, Dialog->FinishedBtn});
    // Step 7 repeats: further points are added without a change of step until FinishedBtn is
    // clicked.
    ClickPicture({400, 250});
    check(7, {Dialog->LblStep7, Dialog->FinishedBtn});
    QTest::mouseClick(Dialog->FinishedBtn, Qt::LeftButton);
    check(8, {});
    // Step 8: clicks are ignored.
    const QImage finished = *Dialog->FCaptureBmp;
    // The picture, the point count and the empty row 3 are all checked, since a late click could
    // add a point without drawing a mark or the other way round.
    ClickPicture({200, 200});
    EXPECT_EQ(*Dialog->FCaptureBmp, finished);
    EXPECT_EQ(Dialog->FNPoints, 2);
    EXPECT_EQ(Cell(0, 3), "");
}

TEST_F(EnvelopeDigitiserTest, TheZoomMagnifiesTheSquareAroundThePointer)
{
    OpenChart();
    // Arrow keys move the pointer by one pixel; the zoom follows.
    Pointer.At = Dialog->ImagePanel->mapToGlobal(QPoint(99, 450));
    QTest::keyClick(Dialog->ImagePanel, Qt::Key_Right);
    EXPECT_EQ(Dialog->ImagePanel->mapFromGlobal(Pointer.At), QPoint(100, 450));
    // The four moves cancel out, so the pointer is back on (100, 450) and each arrow key has been
    // used at least once. The zoom read below belongs to this position.
    QTest::keyClick(Dialog->ImagePanel, Qt::Key_Up);
    QTest::keyClick(Dialog->ImagePanel, Qt::Key_Down);
    QTest::keyClick(Dialog->ImagePanel, Qt::Key_Left);
    QTest::keyClick(Dialog->ImagePanel, Qt::Key_Right);
    EXPECT_EQ(Dialog->ImagePanel->mapFromGlobal(Pointer.At), QPoint(100, 450));
    const QImage zoom = Dialog->ImageZoom->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = zoom.width(), h = zoom.height();
    ASSERT_EQ(w, Dialog->ImageZoom->width());
    const QImage picture = *Dialog->FCaptureBmp;
    // Outside the bars each zoom pixel is the stretched picture pixel.
    int compared = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            // The two bars are 7 pixels thick and leave a margin at the ends. In a zoom of 200 x
            // 200 the vertical one covers x 100 to 106 and y 47 to 159, the horizontal one x 47 to
            // 159 and y 100 to 106.
            const bool vertical = x >= w / 2 && x < w / 2 + 7 && y >= h / 5 + 7 && y < h - h / 5;
            const bool horizontal = x >= w / 5 + 7 && x < w - w / 5 && y >= h / 2 && y < h / 2 + 7;
            if (vertical || horizontal) {
                EXPECT_EQ(zoom.pixel(x, y) & 0xFFFFFF, 0x00FF00u) << x << "," << y;
                continue;
            }
            // The zoom shows 20 x 20 picture pixels from (90, 440) on. The integer division
            // repeats each one: at a width of 200, x 50 to 59 all show column 95.
            const QPoint source(100 - 10 + x * 20 / w, 450 - 10 + y * 20 / h);
            EXPECT_EQ(zoom.pixel(x, y) & 0xFFFFFF, picture.pixel(source) & 0xFFFFFF) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 1000);
    // The axis line through the middle of the square shows magnified.
    EXPECT_EQ(zoom.pixel(5, h / 2 + 2) & 0xFFFFFF, 0x000000u);
}

TEST_F(EnvelopeDigitiserTest, ThePointsListBothWaysWithItsHeaders)
{
    EXPECT_EQ(Cell(0, 0), "Te");
    EXPECT_EQ(Cell(1, 0), "Tc");
    EXPECT_EQ(Dialog->SGPoints->RowCount(), 50);
    // One point encloses no area and leaves TabSheet1 in front; the triangle below switches to
    // TabSheet5 and is drawn.
    TvbkCompressorEnvelope one;
    one.AddPoint(-10, 40);
    Dialog->EnvelopeToGrid(one);
    EXPECT_EQ(Dialog->PCApplicationLimits->currentWidget(), Dialog->TabSheet1);
    TvbkCompressorEnvelope triangle;
    triangle.AddPoint(-30, 20);
    triangle.AddPoint(0, 50);
    triangle.AddPoint(10, 25.26);
    Dialog->EnvelopeToGrid(triangle);
    EXPECT_EQ(Dialog->PCApplicationLimits->currentWidget(), Dialog->TabSheet5);
    EXPECT_EQ(Cell(0, 1), "-30.0");
    // 25.26 becomes 25.3, so a stored envelope is written to one decimal and not to the half unit
    // of FormatHalfUnit, which would give 25.5.
    EXPECT_EQ(Cell(1, 3), "25.3");
    TvbkCurves& curves = Dialog->Plot->Curves();
    ASSERT_EQ(curves.GetNumber(), 1);
    EXPECT_EQ(curves.GetNumElements(1), 4);
    EXPECT_DOUBLE_EQ(curves.GetCurve(1)->GetX(4), -30.0);

    // A row that does not convert is left out.
    Dialog->SGPoints->SetCells(0, 2, "abc");
    TvbkCompressorEnvelope back;
    Dialog->GridToEnvelope(back);
    // The rows after the unreadable one move up: index 1 is now the third point, with Te 10.
    ASSERT_EQ(back.NumPoints(), 2);
    EXPECT_DOUBLE_EQ(back.Points()[1].Te, 10.0);

    // 60 points go in and come back (more rows than the 49).
    TvbkCompressorEnvelope many;
    for (int i = 0; i < 60; ++i)
        many.AddPoint(-40 + i * 0.5, 20 + (i % 7));
    Dialog->EnvelopeToGrid(many);
    EXPECT_GE(Dialog->SGPoints->RowCount(), 61);
    Dialog->GridToEnvelope(back);
    // back still held two points from the read before; 60 and not 62 shows that GridToEnvelope
    // replaces what the envelope contained.
    ASSERT_EQ(back.NumPoints(), 60);
    EXPECT_DOUBLE_EQ(back.Points()[59].Te, -40 + 59 * 0.5);

    // Transcritical texts.
    Dialog->SetTranscriticalLabels(true);
    EXPECT_EQ(Cell(1, 0), "Pgc");
    EXPECT_EQ(Dialog->LblStep3->text(), "Step 3: Click on Pgc-axis on Pgc min");
    EXPECT_EQ(Dialog->LblTc->text(), "Pgc:");
    Dialog->DrawEnvelopePlot();
    EXPECT_EQ(Dialog->Plot->YAxis().Title().Value(), "Pgc [bar]");
    Dialog->SetTranscriticalLabels(false);
    EXPECT_EQ(Cell(1, 0), "Tc");
    EXPECT_EQ(Dialog->LblStep4->text(), "Step 4: Click on Tc-axis on Tc max");
}

TEST_F(EnvelopeDigitiserTest, DigitisingAddsRowsBeyondTheFortyNine)
{
    OpenChart();
    Calibrate();
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    // An arc over its chord: an envelope whose edges do not cross.
    for (int i = 0; i < 55; ++i)
        ClickPicture({100 + 5 * i, 300 - i * (54 - i) / 4});
    EXPECT_EQ(Dialog->FNPoints, 55);
    QTest::mouseClick(Dialog->FinishedBtn, Qt::LeftButton);
    TvbkCompressorEnvelope back;
    Dialog->GridToEnvelope(back);
    EXPECT_EQ(back.NumPoints(), 55);
}

TEST_F(EnvelopeDigitiserTest, AnEnvelopeWhoseEdgesCrossIsRefusedWithAMessage)
{
    testsupport::TestMessageRecorder boxes;
    OpenChart();
    Calibrate();
    QTest::mouseClick(Dialog->Step5Btn, Qt::LeftButton);
    // A bow tie: the corners taken crosswise.
    for (QPoint at : {QPoint(100, 370), QPoint(460, 130), QPoint(460, 310), QPoint(100, 190)})
        ClickPicture(at);
    QTest::mouseClick(Dialog->FinishedBtn, Qt::LeftButton);
    const std::vector<std::string> errors = boxes.Texts(TvbkMsgKind::mkError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("edge from point 1 to point 2 and the edge from point 3 to point 4"),
              std::string::npos)
        << errors[0];
    // The points stay for the user to put in order; OK refuses them.
    TvbkCompressorEnvelope back;
    Dialog->GridToEnvelope(back);
    ASSERT_EQ(back.NumPoints(), 4);
    // Cleared so that the next count covers only what OKBtn reports. The name, maker, displacement
    // and speed are filled in so that the envelope is the one thing left to refuse.
    boxes.Messages.clear();
    Dialog->EditCompName->setText("Bow");
    Dialog->CBManufacturer->setEditText("Maker");
    Dialog->EditVDisp->SetValue(20);
    Dialog->EditSpeed->SetValue(2900);
    QTest::mouseClick(Dialog->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(Dialog->isVisible());
    ASSERT_EQ(boxes.Texts(TvbkMsgKind::mkError).size(), 1u);
    EXPECT_NE(boxes.Texts(TvbkMsgKind::mkError)[0].find("The edges of the application envelope cross"),
              std::string::npos);
    EXPECT_EQ(Dialog->PCMain->currentWidget(), Dialog->TSCompLimits);

    // In order round the envelope (the second and third point swapped) the
    // points are taken.
    const std::string te2 = Cell(0, 2), tc2 = Cell(1, 2);
    Dialog->SGPoints->SetCells(0, 2, Cell(0, 3));
    Dialog->SGPoints->SetCells(1, 2, Cell(1, 3));
    Dialog->SGPoints->SetCells(0, 3, te2);
    Dialog->SGPoints->SetCells(1, 3, tc2);
    // Only cells were changed since the refusal, so an empty message shows that the check follows
    // the grid as it stands.
    EXPECT_TRUE(Dialog->EnvelopeCrossingMessage().isEmpty());
}

TEST(CompressorEnvelope, EdgesThatCrossOrTouchAreFound)
{
    const auto envelope = [](std::initializer_list<std::pair<double, double>> Points) {
        TvbkCompressorEnvelope e;
        for (const auto& [te, tc] : Points)
            e.AddPoint(te, tc);
        return e;
    };
    // Edge i runs from point i to the next one, the last edge back to point 0, and A and B are the
    // two edges reported. Neighbouring edges share a corner and do not count. In the flat case
    // edges 0 and 2 lie apart (0 to 10 and 20 to 30), but edge 3 runs back over edge 1, hence 1
    // and 3.
    const struct {
        TvbkCompressorEnvelope Envelope;
        bool Cross;
        int A, B;
    } cases[] = {
        {envelope({{-40, 20}, {-40, 50}, {5, 55}, {5, 20}}), false, 0, 0},   // a plain quadrilateral
        {envelope({{-40, 20}, {5, 55}, {5, 20}, {-40, 50}}), true, 0, 2},    // a bow tie
        {envelope({{-40, 20}, {-40, 50}, {5, 20}}), false, 0, 0},             // three points never cross
        {envelope({{0, 0}, {10, 0}, {10, 10}, {5, 0}}), true, 0, 2},          // a corner on another edge
        {envelope({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), true, 1, 3},          // flat: no inside
        {envelope({{0, 0}, {10, 0}, {10, 10}, {6, 4}, {4, 6}, {0, 10}}), false, 0, 0},  // concave
    };
    for (const auto& c : cases) {
        int a = -1, b = -1;
        EXPECT_EQ(c.Envelope.EdgesCross(a, b), c.Cross);
        // The indexes are compared only when a crossing is expected; the zeros in the other rows
        // are fillers.
        if (c.Cross) {
            EXPECT_EQ(a, c.A);
            EXPECT_EQ(b, c.B);
        }
    }
}

TEST_F(EnvelopeDigitiserTest, LoadAndSaveGoThroughTheStore)
{
    TvbkCompressorEnvelope stored;
    stored.AddPoint(-35, 25);
    stored.AddPoint(-35, 50);
    stored.AddPoint(5, 50);
    stored.AddPoint(5, 30);
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, stored, "Stored", *Handler));
    Modal = [](QDialog& D) {
        // The cast to a reference throws if a different dialog is opened, so the test fails
        // instead of working on the wrong controls.
        auto& load = dynamic_cast<TLoadEnvelopeDlg&>(D);
        load.show();
        load.LBEnvelopes->setCurrentRow(0);
        load.hide();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(Dialog->LoadBtn, Qt::LeftButton);
    ASSERT_EQ(Modals, std::vector<std::string>{"LoadEnvelopeDlg"});
    EXPECT_TRUE(Dialog->CurPoly().Envelope().SameEnvelope(stored));
    EXPECT_EQ(Cell(0, 4), "5.0");
    EXPECT_EQ(Dialog->PCApplicationLimits->currentWidget(), Dialog->TabSheet5);

    // Saved under the typed name; Cancel saves nothing.
    testsupport::TestMessageRecorder messages;
    // Only the cell is changed, from 30 to 33. Reading 33 back from the file shows that SaveBtn
    // stores the grid and not the envelope loaded before.
    Dialog->SGPoints->SetCells(1, 4, "33");
    messages.InputAnswers.push_back(QString("LT scroll"));
    QTest::mouseClick(Dialog->SaveBtn, Qt::LeftButton);
    ASSERT_EQ(messages.Inputs.size(), 1u);
    EXPECT_EQ(messages.Inputs[0].Caption, "New Envelope");
    EXPECT_EQ(messages.Inputs[0].Prompt, "Envelope name:");
    std::vector<TNamedEnvelope> read = LoadEnvelopeStore(GetEnvelopesFile(*Handler));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Name, "LT scroll");
    EXPECT_DOUBLE_EQ(read[1].Envelope.Points()[3].Tc, 33.0);
    messages.InputAnswers.push_back(std::nullopt);
    QTest::mouseClick(Dialog->SaveBtn, Qt::LeftButton);
    EXPECT_EQ(LoadEnvelopeStore(GetEnvelopesFile(*Handler)).size(), 2u);
}

TEST_F(EnvelopeDigitiserTest, ACancelledOrUnreadablePictureKeepsTheStateThereWas)
{
    testsupport::TestMessageRecorder messages;
    // A grab: the window list first, then the picture.
    Source->Pictures.push_back(Chart());
    QTest::mouseClick(Dialog->CaptureBtn, Qt::LeftButton);
    ASSERT_EQ(Modals, std::vector<std::string>{"SelectWindowDlg"});
    ASSERT_EQ(Dialog->FCurrentStep, 1);
    ClickPicture({100, 450});
    ClickPicture({500, 450});
    // Taken after two axis clicks, so it includes their marks. A failed attempt must keep the
    // marks and step 3, not just the bare chart.
    const QImage picture = *Dialog->FCaptureBmp;
    auto unchanged = [&] {
        EXPECT_EQ(Dialog->FCurrentStep, 3);
        ASSERT_NE(Dialog->FCaptureBmp, nullptr);
        EXPECT_EQ(*Dialog->FCaptureBmp, picture);
        EXPECT_TRUE(Dialog->ImageZoom->isVisible());
    };
    // The window list cancelled: no grab.
    Modal = [](QDialog&) { return int(QDialog::Rejected); };
    QTest::mouseClick(Dialog->CaptureBtn, Qt::LeftButton);
    EXPECT_EQ(Source->Taken, 1);
    unchanged();
    // The selection cancelled.
    Modal = nullptr;
    QTest::mouseClick(Dialog->CaptureBtn, Qt::LeftButton);
    EXPECT_EQ(Source->Taken, 2);
    unchanged();
    EXPECT_TRUE(messages.Messages.empty());
    // A damaged file, a file too large, the file dialog cancelled.
    const std::string damaged = (Dir.path() / "damaged.png").string();
    {
        // The file starts with a valid PNG signature but has no usable chunks after it, so it
        // looks like a picture until it is decoded.
        std::string bytes = "\x89PNG\r\n\x1a\n";
        bytes += std::string(200, '\x07');
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    Files.Answer(damaged);
    QTest::mouseClick(Dialog->OpenPictureBtn, Qt::LeftButton);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Text.contains("could not be read as a picture"));
    unchanged();
    const std::string wide = (Dir.path() / "wide.png").string();
    // One side over the limit is enough for the refusal; a height of 2 keeps the test picture
    // small in memory.
    QImage huge(MaxPictureSide + 1, 2, QImage::Format_RGB32);
    huge.fill(Qt::white);
    ASSERT_TRUE(huge.save(QString::fromStdString(wide)));
    Files.Answer(wide);
    QTest::mouseClick(Dialog->OpenPictureBtn, Qt::LeftButton);
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_TRUE(messages.Messages[1].Text.contains("too large"));
    unchanged();
    // No answer is queued, so the file dialog counts as cancelled and the number of messages stays
    // at two.
    QTest::mouseClick(Dialog->OpenPictureBtn, Qt::LeftButton);
    EXPECT_EQ(messages.Messages.size(), 2u);
    unchanged();
}
