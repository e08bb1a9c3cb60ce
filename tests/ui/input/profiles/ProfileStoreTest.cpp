// The profile store and its combo boxes: the listing of a profile folder,
// choosing entries by keys on a real combo box into a suction side's load
// profile, binding and unbinding combo boxes, and BSim result files turned
// into load profiles through the column dialog, clicked like a user.
#include "CvbkProfileStore.h"

#include "CvbkBSimFile.h"
#include "DSelectBSimFileColumn.h"
#include "FormatDialogTestSupport.h"
#include "ProfileTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformWindowSystem.h"
#include "Zav.CondUnit.SuctionSide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ExpectSameProfile;
using testsupport::ProfileFolders;
using testsupport::TestMessageRecorder;
using testsupport::WriteBSimFile;
using testsupport::WriteDamagedFile;
using testsupport::WriteProfileFile;

namespace {

std::vector<std::string> Items(const QComboBox& Combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < Combo.count(); ++i) {
        items.push_back(Combo.itemText(i).toStdString());
    }
    return items;
}

// A yearly hourly profile whose values differ hour by hour.
void YearlySetup(TvbkGenericProfile& Profile)
{
    Profile.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuHour, 1, 1);
}
double YearlyValue(int Hour)
{
    return 20.0 + (Hour * 7) % 83;
}

// The folder of the listing cases: "a.qep" named "office ", "b.qep"
// "Office", the unnamed "c.qep" (yearly), the damaged "d.qep", the empty
// "g.qep" and "e.tep".
void WriteListingFolder(ProfileFolders& Folders)
{
    WriteProfileFile(Folders.File("a.qep"), "office ", [](int h) { return 50.0 + h; });
    WriteProfileFile(Folders.File("b.qep"), "Office", [](int h) { return 80.0 - h; });
    WriteProfileFile(Folders.File("c.qep"), "", YearlyValue, TProfileKind::pkCoolingCapacity, YearlySetup);
    WriteDamagedFile(Folders.File("d.qep"));
    testsupport::WriteText(Folders.File("g.qep"), "");
    WriteProfileFile(Folders.File("e.tep"), "Evaporation", nullptr, TProfileKind::pkTemperature);
}

// A combo box on a shown window whose change handler loads the choice
// into the profile, as an input frame's does.
struct TFrame {
    explicit TFrame(TvbkGenericProfile& AProfile) : Profile(AProfile)
    {
        auto* layout = new QVBoxLayout(&Window);
        Combo = new QComboBox(&Window);
        layout->addWidget(Combo);
        QObject::connect(Combo, &QComboBox::activated, Combo,
                         vbkGuarded(Combo, [this](int) { SelectComboProfile(Profile, *Combo); }));
    }
    void Show()
    {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Combo->setFocus();
    }
    void Key(Qt::Key AKey)
    {
        QTest::keyClick(Combo, AKey);
        QApplication::processEvents();
    }

    TvbkGenericProfile& Profile;
    QWidget Window;
    QComboBox* Combo;
};

}  // namespace

TEST(ProfileStore, ListsTheFolderAndSelectsTheProfileByName)
{
    struct TCase {
        const char* What;
        bool Files;
        bool MakeFolder;
        std::string Name;
        bool Constant;
        std::vector<std::string> Expected;
        int Index;
        bool ConstantAfter;
    };
    const std::vector<TCase> cases = {
        {"named like two files, ignoring case", true, true, "OFFICE", false,
         {"Constant", "office", "Office", "Constant"}, 1, false},
        {"unnamed profile", true, true, "", false, {"Constant", "office", "Office", "Constant"}, 0, true},
        {"unknown name, not constant", true, true, "Shop", false,
         {"Constant", "office", "Office", "Constant", "Shop"}, 4, false},
        {"unknown name, constant", true, true, "Shop", true, {"Constant", "office", "Office", "Constant"}, 0, true},
        {"empty folder", false, true, "OFFICE", true, {"Constant"}, 0, true},
        {"missing folder", false, false, "", false, {"Constant"}, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ProfileFolders folders;
        if (c.Files) {
            WriteListingFolder(folders);
        }
        std::string dir = folders.Profiles();
        if (!c.MakeFolder) {
            fs::remove_all(dir);
        }
        TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
        profile.SetProfileName(c.Name);
        profile.SetConstantProfile(c.Constant);
        QComboBox combo;
        TvbkProfileFileList list;
        FillProfileCombo(profile, dir, "qep", combo, list);

        EXPECT_EQ(Items(combo), c.Expected);
        EXPECT_EQ(combo.currentIndex(), c.Index);
        EXPECT_EQ(profile.ConstantProfile(), c.ConstantAfter);
        ASSERT_EQ(list.size(), c.Expected.size());
        for (int i = 0; i < combo.count(); ++i) {
            EXPECT_EQ(ComboProfileFile(combo, i), list[static_cast<size_t>(i)].get()) << i;
        }
        EXPECT_EQ(ProfileFileName(list[0].get()), "");
        if (c.Files) {
            EXPECT_EQ(list[1]->FileName(), folders.File("a.qep").string());
            EXPECT_EQ(list[3]->FileName(), folders.File("c.qep").string());
            EXPECT_EQ(list[3]->StoredName(), "");
        }
        if (c.Name == "Shop" && !c.Constant) {
            EXPECT_EQ(list.back()->FileName(), "");
        }
        // The drop-down list fits the widest item and a scroll bar.
        int widest = 0;
        for (int i = 0; i < combo.count(); ++i) {
            widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
        }
        EXPECT_EQ(vbkComboDroppedWidth(combo), widest + vbkVScrollBarMetric() + 5);
    }
    EXPECT_EQ(ProfileFileName(nullptr), "");
}

TEST(ProfileStore, KeysOnTheComboLoadTheChosenFileIntoTheSuctionSide)
{
    ProfileFolders folders;
    WriteListingFolder(folders);
    TvbkSuctionSide side(false);
    TvbkGenericProfile& qe = side.QeProfile();
    TvbkProfileStore store;
    TFrame frame(qe);
    store.AddCB(frame.Combo);
    store.FillCombo(*frame.Combo, qe, folders.Profiles(), "qep");
    ASSERT_EQ(Items(*frame.Combo), (std::vector<std::string>{"Constant", "office", "Office", "Constant"}));
    ASSERT_EQ(frame.Combo->currentIndex(), 0);
    frame.Show();

    // Down three times: the unnamed "c.qep", listed as a second "Constant".
    frame.Key(Qt::Key_Down);
    frame.Key(Qt::Key_Down);
    frame.Key(Qt::Key_Down);
    ASSERT_EQ(frame.Combo->currentIndex(), 3);
    TvbkGenericProfile fromFile(TProfileKind::pkCoolingCapacity);
    ASSERT_TRUE(fromFile.LoadProfile(folders.File("c.qep").string()));
    fromFile.SetConstantProfile(false);
    // The unit label is the side's own, not part of the file.
    fromFile.SetNonRelativeUnit(qe.NonRelativeUnit());
    ExpectSameProfile(qe, fromFile);
    EXPECT_FALSE(qe.ConstantProfile());
    EXPECT_EQ(qe.ItemCount(), 8760);
    for (const int hour : {0, 13, 8759}) {
        EXPECT_EQ(qe.GetSIValue(hour * 3600.0), fromFile.GetSIValue(hour * 3600.0)) << hour;
        EXPECT_DOUBLE_EQ(qe.Item(hour).Value, YearlyValue(hour)) << hour;
    }

    // Back to the first entry: a constant 100 % profile of the same length.
    frame.Key(Qt::Key_Home);
    ASSERT_EQ(frame.Combo->currentIndex(), 0);
    EXPECT_TRUE(qe.ConstantProfile());
    EXPECT_EQ(qe.ProfileName(), "");
    EXPECT_EQ(qe.ItemCount(), 8760);
    for (std::int32_t i = 0; i < qe.ItemCount(); ++i) {
        ASSERT_EQ(qe.Item(i).Value, 100.0) << i;
    }

    // An absolute profile regenerates to its dimensioning value.
    frame.Key(Qt::Key_Down);
    EXPECT_FALSE(qe.ConstantProfile());
    EXPECT_EQ(qe.ProfileName(), "office ");
    qe.SetRelative(false);
    qe.DimValue().SetSIValue(12500.0);
    frame.Key(Qt::Key_Up);
    ASSERT_EQ(frame.Combo->currentIndex(), 0);
    EXPECT_TRUE(qe.ConstantProfile());
    EXPECT_FALSE(qe.Relative());
    for (std::int32_t i = 0; i < qe.ItemCount(); ++i) {
        ASSERT_EQ(qe.Item(i).Value, 12500.0) << i;
    }

    // A file deleted after the fill: the values stay, only the constant
    // flag follows the choice.
    frame.Key(Qt::Key_Down);
    const TvbkGenericProfile before = qe;
    fs::remove(folders.File("b.qep"));
    frame.Key(Qt::Key_Down);
    ASSERT_EQ(frame.Combo->currentIndex(), 2);
    EXPECT_FALSE(qe.ConstantProfile());
    EXPECT_EQ(qe.ProfileName(), before.ProfileName());
    ASSERT_EQ(qe.ItemCount(), before.ItemCount());
    for (std::int32_t i = 0; i < qe.ItemCount(); ++i) {
        ASSERT_EQ(qe.Item(i).Value, before.Item(i).Value) << i;
    }
}

TEST(ProfileStore, BindsEachComboOnceSharesEntriesAndForgetsDestroyedCombos)
{
    ProfileFolders folders;
    WriteListingFolder(folders);
    TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
    TvbkProfileStore store;
    EXPECT_FALSE(store.BSim());
    EXPECT_FALSE(store.CommonProfile());
    EXPECT_EQ(store.BSimFile().Count(), 0);

    QComboBox first;
    auto second = std::make_unique<QComboBox>();
    store.AddCB(&first);
    store.AddCB(&first);
    ASSERT_EQ(store.Combos().size(), 1u);
    store.AddCB(second.get());
    ASSERT_EQ(store.Combos().size(), 2u);

    // Without CommonProfile only the first combo box gets the list.
    store.Update(profile, folders.Profiles(), "qep");
    EXPECT_EQ(first.count(), 4);
    EXPECT_EQ(second->count(), 0);

    // An unlisted name selects entry 0 and adds nothing; the constant flag
    // stays as it was.
    profile.SetProfileName("Shop");
    profile.SetConstantProfile(false);
    store.FillCombo(*second, profile, folders.Profiles(), "qep");
    EXPECT_EQ(Items(*second), (std::vector<std::string>{"Constant", "office", "Office", "Constant"}));
    EXPECT_EQ(second->currentIndex(), 0);
    EXPECT_FALSE(profile.ConstantProfile());
    EXPECT_EQ(store.Store().size(), 4u);
    // The first of two names that differ in case only.
    profile.SetProfileName("OFFICE");
    store.FillCombo(*second, profile, folders.Profiles(), "qep");
    EXPECT_EQ(second->currentIndex(), 1);

    // With CommonProfile an update gives every combo box the same entry
    // objects; an entry dropped by a rebuild lives on in the items.
    store.SetCommonProfile(true);
    TvbkProfileFile* oldEntry = ComboProfileFile(*second, 1);
    fs::remove(folders.File("a.qep"));
    profile.SetProfileName("");
    store.Update(profile, folders.Profiles(), "qep");
    ASSERT_EQ(Items(first), (std::vector<std::string>{"Constant", "Office", "Constant"}));
    ASSERT_EQ(Items(*second), Items(first));
    for (int i = 0; i < first.count(); ++i) {
        EXPECT_EQ(ComboProfileFile(*second, i), ComboProfileFile(first, i)) << i;
        EXPECT_EQ(ComboProfileFile(first, i), store.Store()[static_cast<size_t>(i)].get()) << i;
    }
    EXPECT_NE(ComboProfileFile(*second, 1), oldEntry);

    // A destroyed combo box is unbound; the next update is clean.
    second.reset();
    ASSERT_EQ(store.Combos().size(), 1u);
    WriteProfileFile(folders.File("f.qep"), "Shop");
    store.Update(profile, folders.Profiles(), "qep");
    EXPECT_EQ(Items(first), (std::vector<std::string>{"Constant", "Office", "Constant", "Shop"}));

    // The first bound combo box gone, the next one is rebuilt.
    auto third = std::make_unique<QComboBox>();
    store.AddCB(third.get());
    {
        TvbkProfileStore other;
        QComboBox shortLived;
        other.AddCB(&shortLived);
        other.AddCB(third.get());
    }
    third.reset();
    EXPECT_EQ(store.Combos().size(), 1u);
}

TEST(ProfileStore, StoreWithoutCombosUpdatesNothing)
{
    ProfileFolders folders;
    WriteListingFolder(folders);
    TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
    profile.SetBSimProfile(true);
    TvbkProfileStore store;
    store.Update(profile, folders.Profiles(), "qep");
    EXPECT_TRUE(store.Store().empty());
    EXPECT_FALSE(store.BSim());
    // FillCombo on an empty list goes through Update: nothing is bound, so
    // nothing is filled.
    QComboBox combo;
    store.FillCombo(combo, profile, folders.Profiles(), "qep");
    EXPECT_TRUE(store.BSim());
    EXPECT_EQ(combo.count(), 0);
}

// ---------------------------------------------------------------------------
// BSim result files

namespace {

// Three columns: "Zone A" with maxima 30 (30 at hour 0, 15 at hour 1),
// "Zone B" with 50 (50 and 25), "Zone C" with 99; the other hours vary
// below the maxima.
double ThreeColumns(int Column, int Hour)
{
    if (Column == 0) {
        return Hour == 0 ? 30.0 : Hour == 1 ? 15.0 : 5.0 + Hour % 20;
    }
    if (Column == 1) {
        return Hour == 0 ? 50.0 : Hour == 1 ? 25.0 : 10.0 + Hour % 31;
    }
    return Hour == 5 ? 99.0 : 1.0;
}

// Ticks the lines by clicks on their check boxes, sets the two options by
// clicks when they are to change, and presses a button.
struct TColumnChoice {
    std::vector<int> Lines;
    bool Relative = true;
    bool Abs = true;
    const char* Button = "OKBtn";
};

void ClickLine(QListWidget* List, int Line)
{
    QListWidgetItem* item = List->item(Line);
    ASSERT_NE(item, nullptr);
    const QRect box = List->visualItemRect(item);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(box.left() + 10, box.center().y()));
}

void Choose(QDialog& Dialog, const TColumnChoice& Choice, std::vector<std::string>* Listed = nullptr)
{
    auto* list = Dialog.findChild<QListWidget*>(QStringLiteral("LBColumns"));
    auto* relative = Dialog.findChild<QCheckBox*>(QStringLiteral("CBRelative"));
    auto* abs = Dialog.findChild<QCheckBox*>(QStringLiteral("CBAbs"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(relative, nullptr);
    ASSERT_NE(abs, nullptr);
    EXPECT_TRUE(relative->isChecked());
    EXPECT_TRUE(abs->isChecked());
    if (Listed != nullptr) {
        for (int i = 0; i < list->count(); ++i) {
            Listed->push_back(list->item(i)->text().toStdString());
            EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
        }
    }
    for (const int line : Choice.Lines) {
        ClickLine(list, line);
        EXPECT_EQ(list->item(line)->checkState(), Qt::Checked) << line;
    }
    if (!Choice.Relative) {
        dialogtest::Click(relative);
    }
    if (!Choice.Abs) {
        dialogtest::Click(abs);
    }
    EXPECT_EQ(relative->isChecked(), Choice.Relative);
    EXPECT_EQ(abs->isChecked(), Choice.Abs);
    dialogtest::Click(Dialog.findChild<QPushButton*>(QString::fromLatin1(Choice.Button)));
}

bool LoadByDialog(TvbkProfileStore& Store, TvbkGenericProfile& Profile, const fs::path& File,
                  const TColumnChoice& Choice, std::vector<std::string>* Listed = nullptr)
{
    dialogtest::TNextModal dialog([&](QDialog& D) { Choose(D, Choice, Listed); });
    const bool result = Store.LoadBSimFile(Profile, File.string());
    EXPECT_TRUE(dialog.Ran());
    return result;
}

}  // namespace

TEST(ProfileStore, BSimColumnsTickedByClicksMakeAnHourlyLoadProfile)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "Office building.txt";
    WriteBSimFile(file, {"Zone A", "Zone B", "Zone C"}, ThreeColumns);
    TvbkBSimFile reference;
    reference.Load(file.string());

    // Relative: per cent of the summed maxima.
    {
        TvbkProfileStore store;
        TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
        profile.SetNonRelativeUnit("kW");
        std::vector<std::string> listed;
        ASSERT_TRUE(LoadByDialog(store, profile, file, {{0, 1}}, &listed));
        EXPECT_EQ(listed, (std::vector<std::string>{"Zone A", "Zone B", "Zone C"}));
        EXPECT_TRUE(store.BSim());
        EXPECT_TRUE(store.BSimFile().GetItem(0)->Selected());
        EXPECT_TRUE(store.BSimFile().GetItem(1)->Selected());
        EXPECT_FALSE(store.BSimFile().GetItem(2)->Selected());
        EXPECT_TRUE(profile.BSimProfile());
        EXPECT_TRUE(profile.Relative());
        EXPECT_FALSE(profile.ConstantProfile());
        EXPECT_EQ(profile.BSimFileName(), file.string());
        EXPECT_EQ(profile.ProfileName(), "Office building");
        EXPECT_EQ(profile.DurationUnit(), TDurationUnit::duYear);
        EXPECT_EQ(profile.IntervalUnit(), TIntervalUnit::iuHour);
        EXPECT_EQ(profile.NonRelativeUnit(), "kW");
        ASSERT_EQ(profile.ItemCount(), 8760);
        EXPECT_DOUBLE_EQ(profile.Item(0).Value, 100.0);
        EXPECT_DOUBLE_EQ(profile.Item(1).Value, 50.0);
        for (std::int32_t i = 0; i < profile.ItemCount(); ++i) {
            const double sum = reference.GetItem(0)->GetValues(i) + reference.GetItem(1)->GetValues(i);
            ASSERT_DOUBLE_EQ(profile.Item(i).Value, sum / 80.0 * 100.0) << i;
        }
    }
    // "Profile is relative" cleared: the hourly sums in the dimensioning
    // value's units, the dimensioning value the summed maxima.
    {
        TvbkProfileStore store;
        TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
        ASSERT_TRUE(LoadByDialog(store, profile, file, {{0, 1}, false}));
        EXPECT_FALSE(profile.Relative());
        EXPECT_DOUBLE_EQ(profile.DimValue().GetSIValue(), 80.0);
        EXPECT_DOUBLE_EQ(profile.Item(0).Value, 80.0);
        EXPECT_DOUBLE_EQ(profile.Item(1).Value, 40.0);
        profile.InitProfile(0, 1);
        EXPECT_DOUBLE_EQ(profile.GetSIValueIdx(0), 80.0);
        EXPECT_DOUBLE_EQ(profile.GetSIValueIdx(1), 40.0);
        for (std::int32_t i = 0; i < profile.ItemCount(); ++i) {
            const double sum = reference.GetItem(0)->GetValues(i) + reference.GetItem(1)->GetValues(i);
            ASSERT_DOUBLE_EQ(profile.Item(i).Value, sum) << i;
        }
    }
}

TEST(ProfileStore, BSimAbsoluteValuesOptionChoosesTheMaximaAndTheSigns)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "cooling.txt";
    // Column 0 cools with negative numbers down to -60 (largest value 10);
    // column 1 reads 40 at most. A short file wraps round over the year.
    const auto values = [](int Column, int Hour) {
        if (Column == 0) {
            return Hour == 2 ? -60.0 : Hour == 3 ? 10.0 : -20.0;
        }
        return Hour == 2 ? 40.0 : 20.0;
    };
    WriteBSimFile(file, {"Cooling", "Process"}, values, 48);
    struct TCase {
        bool Abs;
        double Maxima;
        double Hour2;
        double Hour3;
        double Hour50;
    };
    for (const TCase& c : {TCase{true, 100.0, 100.0, 30.0, 100.0}, TCase{false, 50.0, -20.0, 30.0, -20.0}}) {
        SCOPED_TRACE(c.Abs ? "absolute values" : "signed values");
        TvbkProfileStore store;
        TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
        ASSERT_TRUE(LoadByDialog(store, profile, file, {{0, 1}, true, c.Abs}));
        ASSERT_EQ(profile.ItemCount(), 8760);
        EXPECT_DOUBLE_EQ(profile.Item(2).Value, c.Hour2 / c.Maxima * 100.0);
        EXPECT_DOUBLE_EQ(profile.Item(3).Value, c.Hour3 / c.Maxima * 100.0);
        EXPECT_DOUBLE_EQ(profile.Item(50).Value, c.Hour50 / c.Maxima * 100.0);
        // Not relative, the summed maxima become the dimensioning value.
        TvbkGenericProfile absolute(TProfileKind::pkCoolingCapacity);
        ASSERT_TRUE(LoadByDialog(store, absolute, file, {{0, 1}, false, c.Abs}));
        EXPECT_DOUBLE_EQ(absolute.DimValue().GetSIValue(), c.Maxima);
        EXPECT_DOUBLE_EQ(absolute.Item(2).Value, c.Hour2);
        EXPECT_DOUBLE_EQ(absolute.Item(50).Value, c.Hour50);
    }
}

TEST(ProfileStore, BSimCancelNoColumnNoLoadAndBadFilesLeaveTheProfile)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "load.txt";
    WriteBSimFile(file, {"Zone A", "Zone B", "Zone C"}, ThreeColumns, 72);
    const fs::path zero = dir / "zero.txt";
    WriteBSimFile(zero, {"Idle", "Off"}, [](int, int) { return 0.0; }, 24);

    TvbkGenericProfile profile(TProfileKind::pkCoolingCapacity);
    profile.SetProfileName("Shop");
    profile.SetConstantProfile(false);
    profile.SetSIProfileValueIdx(5, 42.0);
    const TvbkGenericProfile original = profile;
    TvbkProfileStore store;

    // Cancel, even with columns ticked: false, untouched; the file stays
    // and the ticks reach the columns.
    EXPECT_FALSE(LoadByDialog(store, profile, file, {{1}, true, true, "CancelBtn"}));
    ExpectSameProfile(profile, original);
    EXPECT_TRUE(store.BSim());
    ASSERT_EQ(store.BSimFile().Count(), 3);
    EXPECT_TRUE(store.BSimFile().GetItem(1)->Selected());

    // OK with nothing ticked: false, no BSim, the file forgotten.
    EXPECT_FALSE(LoadByDialog(store, profile, file, {{}}));
    ExpectSameProfile(profile, original);
    EXPECT_FALSE(store.BSim());
    EXPECT_EQ(store.BSimFile().Count(), 0);

    // Columns without any load: the box, false, forgotten as above.
    {
        TestMessageRecorder recorder;
        EXPECT_FALSE(LoadByDialog(store, profile, zero, {{0, 1}}));
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
                  (std::vector<std::string>{"The selected columns contain no load."}));
        EXPECT_EQ(recorder.Messages.size(), 1u);
    }
    ExpectSameProfile(profile, original);
    EXPECT_FALSE(store.BSim());
    EXPECT_EQ(store.BSimFile().Count(), 0);

    // A data line with more fields than the header: one error box at the
    // command, no dialog, the profile untouched.
    const fs::path bad = dir / "bad.txt";
    testsupport::WriteText(bad, "Time\tMonth\tDay\tHour\tA\r\n1\t1\t1\t1\t5\r\n2\t1\t1\t2\t5\t7\r\n");
    {
        TestMessageRecorder recorder;
        bool returned = false;
        vbkEventBoundary(nullptr, [&] {
            store.LoadBSimFile(profile, bad.string());
            returned = true;
        });
        EXPECT_FALSE(returned);
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        EXPECT_TRUE(recorder.Messages[0].Text.startsWith(
            QStringLiteral("The BSim file \"%1\" could not be read: ").arg(QString::fromStdString(bad.string()))))
            << recorder.Messages[0].Text.toStdString();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ExpectSameProfile(profile, original);
    EXPECT_FALSE(store.BSim());
    EXPECT_EQ(store.BSimFile().Count(), 0);

    // A file that is not there: the same.
    {
        TestMessageRecorder recorder;
        vbkEventBoundary(nullptr, [&] { store.LoadBSimFile(profile, (dir / "missing.txt").string()); });
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError).size(), 1u);
    }
    ExpectSameProfile(profile, original);
}

TEST(ProfileStore, ColumnDialogWritesTicksBackWhateverClosedIt)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "load.txt";
    WriteBSimFile(file, {"Zone A", "Zone B", "Zone C"}, ThreeColumns, 24);
    TvbkBSimFile bsim;
    bsim.Load(file.string());
    TSelectBSimFileColumnDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "BSim file setup");
    dialog.SetValues(bsim);
    ASSERT_EQ(dialog.LBColumns->count(), 3);
    dialogtest::Open(dialog);
    ClickLine(dialog.LBColumns, 2);
    ClickLine(dialog.LBColumns, 0);
    ClickLine(dialog.LBColumns, 0);
    dialogtest::Click(dialog.CBAbs);
    dialogtest::Click(dialog.CancelBtn);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    bool relative = false;
    bool abs = true;
    dialog.GetValues(relative, abs);
    EXPECT_TRUE(relative);
    EXPECT_FALSE(abs);
    EXPECT_FALSE(bsim.GetItem(0)->Selected());
    EXPECT_FALSE(bsim.GetItem(1)->Selected());
    EXPECT_TRUE(bsim.GetItem(2)->Selected());

    // A file without columns lists nothing.
    TvbkBSimFile empty;
    TSelectBSimFileColumnDlg none;
    none.SetValues(empty);
    EXPECT_EQ(none.LBColumns->count(), 0);
    none.GetValues(relative, abs);
    EXPECT_TRUE(relative);
    EXPECT_TRUE(abs);
}
