// The system pages of the main window with the sample project open, as a
// person sees them: each page's system frame holds the pack configuration
// frames of its packs with the chosen compressors and their capacity, and
// "Select compressors from database..." opens the compressor selection
// dialog on the pack.
#include "AppTestSupport.h"

#include "CPackCompsSheet.h"
#include "CvbkPageControl.h"
#include "DPackDefinition.h"
#include "FPackConfig.h"
#include "FSystem.h"
#include "FormatDialogTestSupport.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The project is looked up below the build directory, so the sample project has to be there before
// the test starts.
std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// Gives null both for a slot that does not exist and for a slot holding a widget of another type,
// so one ASSERT_NE in the caller covers both cases.
TFramePackConfig* PackFrame(TvbkSystemPackFrame* Slot)
{
    return Slot != nullptr ? dynamic_cast<TFramePackConfig*>(Slot->Widget()) : nullptr;
}

}  // namespace

TEST(SystemPages, TheSampleProjectsPacksAreShownAndTheirCompressorsCanBeChosen)
{
    // The recorder is declared before the home and the window and is therefore destroyed after
    // them, so it outlives everything that could report a message.
    testsupport::TestMessageRecorder recorder;
    apptest::TProgramHome home;
    std::unique_ptr<TFQuelvor> window = home.Start({SampleProject()});
    ASSERT_TRUE(window->Running());
    ASSERT_EQ(window->PCSystems->count(), 2);
    window->resize(1280, 860);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (int i = 0; i < window->PCSystems->count(); ++i) {
        TSystemTabSheet* page = window->SystemPage(i);
        // A tab page that is not current is hidden together with its children, so the page is
        // brought to the front before the isVisible checks below.
        window->PCSystems->setCurrentIndex(i);
        QApplication::processEvents();
        SCOPED_TRACE(page->System->SystemName());
        TFramePackConfig* mt = PackFrame(page->SysFrame->FFPackConfig.get());
        ASSERT_NE(mt, nullptr);
        EXPECT_TRUE(mt->isVisible());
        const TvbkCompressorPackModel& pack = page->System->Properties().Pack();
        ASSERT_GT(pack.NComp(), 0);
        ASSERT_EQ(mt->LBPackInfo->count(), pack.NComp());
        for (int c = 0; c < pack.NComp(); ++c) {
            const TvbkCompressorPolynomial& poly = pack.Compressor(c).CompressorPoly();
            const QString line = QString::fromStdString(poly.Manufacturer() + " " + poly.Name());
            // Only the start of the line is compared, manufacturer and name joined by a blank;
            // what the frame appends after that is left open.
            EXPECT_TRUE(mt->LBPackInfo->item(c)->text().startsWith(line));
        }
        EXPECT_TRUE(mt->LblCapacityHead->text().startsWith("Pack capacity Qe/Qc: "));
        EXPECT_EQ(mt->GBPackName->title().toStdString(), pack.PackName());
        TFramePackConfig* lt = PackFrame(page->SysFrame->FFLTPackConfig.get());
        ASSERT_NE(lt, nullptr);
        // The second pack frame has to exist on the page of either system, but it shows only for
        // the system types that have two packs. Its visibility is therefore compared with the type
        // and not expected to be true.
        EXPECT_EQ(lt->isVisible(), TwoPackSystemTypes.Contains(page->System->SystemType()));
        if (lt->isVisible()) {
            EXPECT_EQ(lt->LBPackInfo->count(), page->System->LTProperties().Pack().NComp());
        }
        testsupport::SaveScreenshot(*window, "system-page-" + std::to_string(i));
    }

    // The selection dialog opens on the first system's MT pack; Cancel
    // leaves the pack as it was.
    window->PCSystems->setCurrentIndex(0);
    QApplication::processEvents();
    TSystemTabSheet* page = window->SystemPage(0);
    TFramePackConfig* mt = PackFrame(page->SysFrame->FFPackConfig.get());
    ASSERT_NE(mt, nullptr);
    const int before = page->System->Properties().Pack().NComp();
    // The handler is set up before the click that opens the dialog, because it has to press Cancel
    // while the dialog is open. An ASSERT in the lambda leaves just the lambda, so the test body
    // goes on and checks with Ran() that the handler was reached.
    dialogtest::TNextModal selection([&](QDialog& Dialog) {
        auto* d = dynamic_cast<TPackDefinitionDlg*>(&Dialog);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->PageCount(), 1);
        EXPECT_EQ(d->Page(0)->CompressorCount(), before);
        testsupport::SaveScreenshot(Dialog, "selection-dialog");
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(mt->BtnSelectCompressors, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(selection.Ran());
    // The pack in the model and the list in the frame are compared separately, since either could
    // change without the other.
    EXPECT_EQ(page->System->Properties().Pack().NComp(), before);
    EXPECT_EQ(mt->LBPackInfo->count(), before);
    EXPECT_TRUE(recorder.Messages.empty());
}
