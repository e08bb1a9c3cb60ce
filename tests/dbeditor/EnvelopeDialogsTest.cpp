// The wizard's small dialogs and the envelope store: the displacement rate
// from displacement per revolution and from a reciprocating compressor's
// geometry, a text that is no number, the store's sections and keys after
// two saves, "Load envelope" listing and drawing them, a damaged store and
// a save that cannot be written.
#include "CvbkCheckGroupBox.h"
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkPlot.h"
#include "DCalcDisplacement.h"
#include "DLoadEnvelope.h"
#include "DSelectWindow.h"
#include "MVardel.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UEnvelopeStore.h"
#include "UvbkPlatformColors.h"
#include "VardelTestSupport.h"
#include "Zav.Base.BinaryIniFile.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace vardeltest;
namespace fs = std::filesystem;

namespace {

void Click(QWidget* W)
{
    QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(W->width() / 2, W->height() / 2));
}

// Replaces the text by keys, as a user would. Deleting is a step of its own because an empty Text
// sends no keys, and the old content would otherwise stay.
void Type(QLineEdit* Edit, const QString& Text)
{
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
}

// Clicks on the tick mark itself. The middle of the group box, where Click would aim, is where its
// edits lie.
void Tick(TvbkCheckGroupBox* Box)
{
    QTest::mouseClick(Box, Qt::LeftButton, {}, Box->CheckRect().center());
}

// Gives the first N of five corner points, each moved by Shift in both directions, so that
// envelopes can be told apart by size and place. N must not exceed 5, the length of the arrays.
// Polygon(4, 2) begins at (-38, 22) and ends at (12, 57).
TvbkCompressorEnvelope Polygon(int N, double Shift)
{
    TvbkCompressorEnvelope e;
    const double te[5] = {-40, -40, -10, 10, 10};
    const double tc[5] = {20, 45, 55, 55, 25};
    for (int i = 0; i < N; ++i)
        e.AddPoint(te[i] + Shift, tc[i] + Shift);
    return e;
}

}  // namespace

TEST(CalcDisplacementDialog, GivesTheRateFromEitherGroup)
{
    TCalcDisplacementDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.GBDisplacement->Checked());
    EXPECT_FALSE(dialog.GBGeometric->Checked());
    EXPECT_FALSE(dialog.EditBore->isEnabled());
    EXPECT_EQ(dialog.EditRev->text(), "2900");
    EXPECT_EQ(dialog.EditNumCyl->minimum(), 1);
    EXPECT_EQ(dialog.EditNumCyl->maximum(), 24);
    // 1000 cm³ per revolution at the preset 2900 per minute: 0.001 m³ × 2900 × 60 = 174 m³/h.
    Type(dialog.EditDisp, "1000");
    testsupport::SaveScreenshot(dialog, "displacement");
    Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_NEAR(dialog.VDisp, 174.0, 1e-9);
    EXPECT_DOUBLE_EQ(dialog.n_rev, 2900.0);

    // Ticking one group unticks the other.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Tick(dialog.GBGeometric);
    EXPECT_TRUE(dialog.GBGeometric->Checked());
    EXPECT_FALSE(dialog.GBDisplacement->Checked());
    EXPECT_TRUE(dialog.EditBore->isEnabled());
    EXPECT_FALSE(dialog.EditDisp->isEnabled());
    // Bore and stroke are in millimetres; the expected value below has them as 0.06 and 0.05 m.
    // This group has its own speed edit, and n_rev must come from that one, not from the 2900 of
    // the other group.
    Type(dialog.EditBore, "60");
    Type(dialog.EditStroke, "50");
    dialog.EditNumCyl->setValue(4);
    Type(dialog.EditRev2, "1450");
    Click(dialog.OKBtn);
    EXPECT_NEAR(dialog.VDisp, 49.2, 0.1);
    // Revolutions per second × cylinders × piston area × stroke × 3600 gives m³/h. The line before
    // checks the same result against a rounded figure, so a slip in this formula would be noticed
    // too.
    EXPECT_NEAR(dialog.VDisp, 1450.0 / 60 * 4 * M_PI / 4 * 0.06 * 0.06 * 0.05 * 3600, 1e-9);
    EXPECT_DOUBLE_EQ(dialog.n_rev, 1450.0);
    Tick(dialog.GBDisplacement);
    EXPECT_FALSE(dialog.GBGeometric->Checked());
}

TEST(CalcDisplacementDialog, AnEmptyEditKeepsTheDialogOpenAndTheResults)
{
    testsupport::TestMessageRecorder messages;
    TCalcDisplacementDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Type(dialog.EditDisp, "500");
    Click(dialog.OKBtn);
    // First a good result, 0.0005 m³ × 2900 × 60 = 87, so that there is something the failed
    // attempt could spoil.
    ASSERT_NEAR(dialog.VDisp, 87.0, 1e-9);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Clears the result left by the first OK; otherwise it could be taken for an answer to the
    // second.
    dialog.setResult(0);
    // This speed is readable and is typed on purpose: n_rev still has to be 2900 afterwards, so no
    // value may be stored until all of them have been read.
    Type(dialog.EditRev, "3500");
    Type(dialog.EditDisp, "");
    Click(dialog.OKBtn);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, TvbkMsgKind::mkError);
    EXPECT_TRUE(messages.Messages[0].Text.contains("is not a valid floating point value"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.EditDisp->hasFocus());
    EXPECT_NEAR(dialog.VDisp, 87.0, 1e-9);
    EXPECT_DOUBLE_EQ(dialog.n_rev, 2900.0);
}

// Gives each test a home of its own, and with it an empty store. Home has to be declared before
// Handler, because members are initialized in that order and Handler is made from Home.
class EnvelopeStoreTest : public ::testing::Test {
protected:
    std::string File() { return GetEnvelopesFile(*Handler); }
    TVardelHome Home;
    std::unique_ptr<TvbkProductVersionHandler> Handler = Home.NewHandler();
};

TEST_F(EnvelopeStoreTest, TwoSavesGiveTwoSectionsAndLoadEnvelopeListsThem)
{
    EXPECT_EQ(fs::path(File()).filename(), "Envelopes.ini");
    testsupport::TestMessageRecorder messages;
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(5, 0), "Scroll R404A", *Handler));
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(4, 2), "Screw R134a", *Handler));
    EXPECT_TRUE(messages.Messages.empty());
    {
        // Reads the raw file instead of going through the store's own loader, which pins the names
        // in it. Sections count from 1, points from 0, and the key is spelled "NEvelope"; files
        // already saved depend on all three.
        TvbkBinaryIniFile ini(false);
        ASSERT_TRUE(ini.LoadFromFile(File()));
        EXPECT_EQ(ini.ReadInteger("General", "NumEnvelopes", 0), 2);
        EXPECT_EQ(ini.ReadString("Envelope_1", "Name", "?"), "Scroll R404A");
        EXPECT_EQ(ini.ReadInteger("Envelope_1", "NEvelope", 0), 5);
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(ini.ValueExists("Envelope_1", "Te_" + std::to_string(k))) << k;
            EXPECT_TRUE(ini.ValueExists("Envelope_1", "Tc_" + std::to_string(k))) << k;
        }
        EXPECT_FALSE(ini.ValueExists("Envelope_1", "Te_5"));
        EXPECT_EQ(ini.ReadString("Envelope_2", "Name", "?"), "Screw R134a");
        EXPECT_EQ(ini.ReadInteger("Envelope_2", "NEvelope", 0), 4);
    }

    TLoadEnvelopeDlg dialog(*Handler);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.LBEnvelopes->count(), 2);
    EXPECT_EQ(dialog.LBEnvelopes->item(0)->text(), "Scroll R404A");
    EXPECT_EQ(dialog.LBEnvelopes->item(1)->text(), "Screw R134a");
    EXPECT_EQ(dialog.LBEnvelopes->currentRow(), 0);
    // The first drawn closed, in red.
    TvbkCurves& curves = dialog.Plot->Curves();
    ASSERT_EQ(curves.GetNumber(), 1);
    // Five corners and the first one again to close the line. Curves and their elements count from
    // 1, so element 6 repeats the start at (-40, 20).
    EXPECT_EQ(curves.GetNumElements(1), 6);
    EXPECT_EQ(curves.GetCurve(1)->Color(), clRed);
    EXPECT_EQ(curves.GetCurve(1)->Width(), 3);
    EXPECT_DOUBLE_EQ(curves.GetCurve(1)->GetX(6), -40.0);
    EXPECT_DOUBLE_EQ(curves.GetCurve(1)->GetY(6), 20.0);
    // The mouse read-outs.
    QWidget* surface = dialog.Plot;
    QTest::mouseMove(surface, QPoint(surface->width() / 2, surface->height() / 2));
    EXPECT_TRUE(dialog.PanelX->text().startsWith(" Te = ")) << dialog.PanelX->text().toStdString();
    EXPECT_TRUE(dialog.PanelY->text().startsWith(" Tc = "));
    testsupport::SaveScreenshot(dialog, "two-envelopes");

    // The second selected: drawn, and handed over.
    dialog.LBEnvelopes->setCurrentRow(1);
    EXPECT_EQ(curves.GetNumElements(1), 5);
    TvbkCompressorEnvelope got;
    dialog.GetEnvelope(got);
    EXPECT_TRUE(got.SameEnvelope(Polygon(4, 2)));
    // With no row selected the caller's envelope is left as it is, not emptied.
    dialog.LBEnvelopes->setCurrentRow(-1);
    TvbkCompressorEnvelope untouched = Polygon(3, 7);
    dialog.GetEnvelope(untouched);
    EXPECT_TRUE(untouched.SameEnvelope(Polygon(3, 7)));

    // A third saved in between appears at the next show, last.
    dialog.hide();
    // (an empty name as the user left it).
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(3, 1), "", *Handler));
    // The list is read again at each show, so the dialog need not be created anew after a save.
    dialog.show();
    ASSERT_EQ(dialog.LBEnvelopes->count(), 3);
    EXPECT_EQ(dialog.LBEnvelopes->item(2)->text(), "");
    dialog.LBEnvelopes->setCurrentRow(2);
    EXPECT_EQ(curves.GetNumElements(1), 4);
}

TEST_F(EnvelopeStoreTest, ADamagedStoreGivesTheEnvelopesThatReadWhole)
{
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(5, 0), "One", *Handler));
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(4, 0), "Two", *Handler));
    {
        TvbkBinaryIniFile ini(File(), false);
        ASSERT_TRUE(ini.LoadFromFile(File()));
        // A count beyond the sections, and a point count beyond the keys.
        ini.WriteInteger("General", "NumEnvelopes", 5);
        ini.WriteInteger("Envelope_1", "NEvelope", 9);
        ini.UpdateFile();
    }
    bool whole = true;
    std::vector<TNamedEnvelope> read = LoadEnvelopeStore(File(), &whole);
    EXPECT_FALSE(whole);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Name, "Two");
    // A save keeps those and adds the new one.
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(3, 0), "Three", *Handler));
    read = LoadEnvelopeStore(File(), &whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Name, "Three");

    // Absurd counts and bytes that are no store.
    {
        TvbkBinaryIniFile ini(File(), false);
        // The number still fits an int, so it is the loader that has to cope with it; the result
        // is an empty list.
        ini.WriteInteger("General", "NumEnvelopes", 2000000000);
        ini.UpdateFile();
    }
    EXPECT_TRUE(LoadEnvelopeStore(File()).empty());
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << "\x7f garbage \x01\x02\x03";
    }
    EXPECT_TRUE(LoadEnvelopeStore(File()).empty());
    // The dialog must also open on such a file, with nothing to choose from.
    TLoadEnvelopeDlg dialog(*Handler);
    dialog.show();
    EXPECT_EQ(dialog.LBEnvelopes->count(), 0);
}

TEST_F(EnvelopeStoreTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheStore)
{
    testsupport::TestMessageRecorder messages;
    const fs::path folder = fs::path(File()).parent_path();
    // Root may write regardless of the permission bits, so this part would not fail as intended
    // there and is left out.
    if (geteuid() != 0) {
        ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(5, 0), "One", *Handler));
        // The folder can still be read and entered, but no file can be created or replaced in it.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(SaveEnvelopeToStore(nullptr, Polygon(4, 0), "Two", *Handler));
        // Given back before the fatal checks that follow: if one of them ended the test first, the
        // folder would stay locked and could not be cleared away.
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_TRUE(messages.Messages[0].Text.contains("Envelopes.ini"));
        const std::vector<TNamedEnvelope> read = LoadEnvelopeStore(File());
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].Name, "One");
        messages.Messages.clear();
    }
    // A folder that cannot be made (a file stands in its place; also for
    // root).
    fs::remove_all(folder);
    // When the first part was skipped, nothing has been saved yet and the parent folder may not
    // exist; the file could then not be put in its place.
    fs::create_directories(folder.parent_path());
    std::ofstream(folder.string()) << "not a folder";
    EXPECT_FALSE(SaveEnvelopeToStore(nullptr, Polygon(5, 0), "One", *Handler));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, TvbkMsgKind::mkError);
    EXPECT_TRUE(messages.Messages[0].Text.contains("Envelopes.ini"));
    // The failed save must not have removed the file that is in its way.
    EXPECT_TRUE(fs::is_regular_file(folder));
}

TEST_F(EnvelopeStoreTest, TheMainWindowKeepsTheWizardsDialogs)
{
    // Saved before the window exists, because the window's dialog takes its list from the store as
    // it is created. Both handlers come from the same Home and so lead to the same file.
    ASSERT_TRUE(SaveEnvelopeToStore(nullptr, Polygon(5, 0), "Kept", *Handler));
    TMainVardel window(Home.NewHandler());
    ASSERT_NE(window.CalcDisplacementDlg, nullptr);
    ASSERT_NE(window.SelectWindowDlg, nullptr);
    ASSERT_NE(window.LoadEnvelopeDlg, nullptr);
    // As children of the window the dialogs are deleted with it by Qt; nothing else may delete
    // them afterwards.
    EXPECT_EQ(window.CalcDisplacementDlg->parent(), &window);
    EXPECT_EQ(window.SelectWindowDlg->parent(), &window);
    // Filled from the store at its creation.
    ASSERT_EQ(window.LoadEnvelopeDlg->LBEnvelopes->count(), 1);
    EXPECT_EQ(window.LoadEnvelopeDlg->LBEnvelopes->item(0)->text(), "Kept");
}
