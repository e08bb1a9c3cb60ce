// The system frame used like a user: type buttons clicked, pages switched,
// the flooded option and the reference button clicked, the ground-water
// page typed on. The refrigeration side frames and the pack configuration
// frames come from the registered makers; most tests put recording stand-ins
// there, with the edits the system frame reads, so the order of the fan-out
// and the cross checks can be seen; the last ones use the program's own
// frames. The heat-pump frames are always the real ones.
#include "FSystem.h"

#include "CRatingpoints.h"
#include "CompressorDatabaseTestSupport.h"
#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "FDischargeSide.h"
#include "FDischargeSideHP.h"
#include "FPackConfig.h"
#include "FSuctionSide.h"
#include "FSuctionSideHP.h"
#include "FormatDialogTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "SystemTypeArt.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkColorValues.h"
#include "UvbkPlatformBalloonHint.h"
#include "UvbkSideFrameTools.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.GroundWaterCooling.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testsupport::TestMessageRecorder;

namespace {

// Runs the event loop so that page changes, new layouts and repaints caused by a click are
// finished before the next check. The second call takes what the first one has set off.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

using TLog = std::vector<std::string>;

// A side frame that writes its calls into the log under its name.
template <class TBase>
class TRecordingSide : public TBase {
public:
    TRecordingSide(QWidget* Parent, TLog& ALog, const std::string& AName) : FLog(ALog), FName(AName)
    {
        FWidget = new QWidget(Parent);
        // The object name serves as the frame's identity: the logged capacity assignments name
        // their partner by it.
        FWidget->setObjectName(QString::fromStdString(AName));
        FWidget->resize(600, 180);
        auto* label = new QLabel(QString::fromStdString(AName), FWidget);
        label->move(8, 8);
    }
    QWidget* Widget() override { return FWidget; }
    void GetValues() override { Log("GetValues"); }
    void AddWarnings(TvbkInputWarningList&, TvbkBalloonHint*) override { Log("AddWarnings"); }
    void UpdateUnits() override { Log("UpdateUnits"); }
    void UpdateOptions() override { Log("UpdateOptions"); }
    void UpdateSystem() override { Log("UpdateSystem"); }
    void UpdatePackName() override { Log("UpdatePackName"); }
    // Keeps the colour handed down, so a test can see that the side frames get the same header
    // colour as the system frame.
    void UpdateUseThemes(bool, TColor Color, bool) override
    {
        Log("UpdateUseThemes");
        HeaderColor = Color;
    }
    void CapacityChange() override { Log("CapacityChange"); }
    // Matches the height given to the widget in the constructor, because the system frame lays out
    // its panels by this answer.
    int FrameHeight() override { return 180; }

    // Writes "name.call", for example "SucMT.GetValues". Calls() takes the entries apart again and
    // relies on the single character between the two parts.
    void Log(const std::string& Call) { FLog.push_back(FName + "." + Call); }

    TColor HeaderColor = 0;

protected:
    TLog& FLog;
    std::string FName;
    QWidget* FWidget;
};

// Adds to the recording frame the three edits the system frame asks a suction side for. Capacity,
// evaporating temperature and intermediate value are real number edits, so a test can set them and
// then watch warnings and the ground-water page react.
class TRecordingSuction : public TRecordingSide<TvbkSystemSuctionFrame> {
public:
    TRecordingSuction(QWidget* Parent, TLog& ALog, const std::string& AName)
        : TRecordingSide(Parent, ALog, AName)
    {
        QeSize = NewFrameEdit(FWidget, "EditQeSize");
        QeSize->move(8, 40);
        TeSize = NewFrameEdit(FWidget, "EditTeSize");
        TeSize->move(8, 70);
        PIntermediate = NewFrameEdit(FWidget, "EditPIntermediate");
        PIntermediate->move(8, 100);
    }
    void SetValues(TvbkPackSystem&, bool IsLT, TvbkProfileStore* Store) override
    {
        // The stage goes into the logged name, so a frame that is given the wrong stage shows up
        // as a wrong entry.
        Log(IsLT ? "SetValues(LT)" : "SetValues(MT)");
        GivenStore = Store;
    }
    void UpdateReferenceSystem(bool, bool) override { Log("UpdateReferenceSystem"); }
    void AssignReferenceCoolingCap(TvbkSystemSuctionFrame& Ref, bool) override
    {
        Log("AssignReferenceCoolingCap(" + Ref.Widget()->objectName().toStdString() + ")");
    }
    void AssignZeroReferenceCoolingCap(TvbkSystemSuctionFrame& Ref, bool) override
    {
        Log("AssignZeroReferenceCoolingCap(" + Ref.Widget()->objectName().toStdString() + ")");
    }
    // Plays a side frame that sizes itself again: the capacity edit takes NextQe, chosen
    // beforehand by the test. With NextQe left at 0 a capacity change resets the edit to 0, so a
    // test that needs a capacity has to set both.
    void CapacityChange() override
    {
        TRecordingSide::CapacityChange();
        QeSize->SetValue(NextQe);
    }
    // Answers from the same edit that EditTeSize() hands out, so the number in a warning and the
    // control it points at belong together.
    double EvaporationTemperature() override { return TeSize->Value(); }
    TvbkNumInp* EditQeSize() override { return QeSize; }
    TvbkNumInp* EditTeSize() override { return TeSize; }
    TvbkNumInp* EditPIntermediate() override { return PIntermediate; }

    TvbkNumInp* QeSize;
    TvbkNumInp* TeSize;
    TvbkNumInp* PIntermediate;
    TvbkProfileStore* GivenStore = nullptr;
    double NextQe = 0.0;
};

// The discharge counterpart. The minimum subcritical condensing temperature is the one edit the
// system frame reads from it for the cross checks.
class TRecordingDischarge : public TRecordingSide<TvbkSystemDischargeFrame> {
public:
    TRecordingDischarge(QWidget* Parent, TLog& ALog, const std::string& AName)
        : TRecordingSide(Parent, ALog, AName)
    {
        TcMinSub = NewFrameEdit(FWidget, "EditTcMinSub");
        TcMinSub->move(8, 40);
    }
    void SetValues(TvbkPackSystem&, bool IsLT) override { Log(IsLT ? "SetValues(LT)" : "SetValues(MT)"); }
    void SetVariableTe(bool) override { Log("SetVariableTe"); }
    TvbkNumInp* EditTcMinSub() override { return TcMinSub; }
    TvbkNumInp* TcMinSub;
};

// Stands in for the pack configuration. It generates no compressors and changes no capacity on its
// own; a test that wants a capacity commit calls OnPackCapacityChanged itself.
class TRecordingPack : public TvbkSystemPackFrame {
public:
    TRecordingPack(QWidget* Parent, TLog& ALog, const std::string& AName) : FLog(ALog), FName(AName)
    {
        FWidget = new QLabel(QString::fromStdString(AName), Parent);
        FWidget->setObjectName(QString::fromStdString(AName));
        FWidget->setFrameShape(QFrame::Box);
        FWidget->setAlignment(Qt::AlignCenter);
    }
    QWidget* Widget() override { return FWidget; }
    void SetValues(TvbkPackSystem&, bool IsLT) override
    {
        FLog.push_back(FName + (IsLT ? ".SetValues(LT)" : ".SetValues(MT)"));
    }
    void AddWarnings(TvbkInputWarningList&, TvbkBalloonHint*) override
    {
        FLog.push_back(FName + ".AddWarnings");
    }
    void UpdateUnits() override { FLog.push_back(FName + ".UpdateUnits"); }
    void UpdatePackName() override { FLog.push_back(FName + ".UpdatePackName"); }

private:
    TLog& FLog;
    std::string FName;
    QLabel* FWidget;
};

class SystemFrame : public ::testing::Test {
protected:
    SystemFrame()
    {
        InitUnitSystem();
        SetEuropeanUnits();
        InitStandardDimValues();
        // The second frame of each kind is the LT one.
        TvbkSystemFrameMakers& makers = SystemFrameMakers();
        // The name depends on whether the list is still empty: the first frame made becomes MT,
        // the second LT. The pointer is noted before the frame is moved into the return value.
        makers.SuctionSide = [this](QWidget* Parent, TvbkProductVersionHandler&) {
            auto frame =
                std::make_unique<TRecordingSuction>(Parent, Log, Suctions.empty() ? "SucMT" : "SucLT");
            Suctions.push_back(frame.get());
            return std::unique_ptr<TvbkSystemSuctionFrame>(std::move(frame));
        };
        makers.DischargeSide = [this](QWidget* Parent, TvbkProductVersionHandler&) {
            auto frame =
                std::make_unique<TRecordingDischarge>(Parent, Log, Discharges.empty() ? "DisMT" : "DisLT");
            Discharges.push_back(frame.get());
            return std::unique_ptr<TvbkSystemDischargeFrame>(std::move(frame));
        };
        makers.PackConfig = [this](QWidget* Parent, TvbkProductVersionHandler&) {
            Packs++;
            return std::unique_ptr<TvbkSystemPackFrame>(
                std::make_unique<TRecordingPack>(Parent, Log, Packs == 1 ? "PackMT" : "PackLT"));
        };
    }
    ~SystemFrame() override
    {
        SystemFrameMakers() = DefaultSystemFrameMakers();
        SetEuropeanUnits();
    }

    // Replaces system, window and frame of an earlier call, so references from that call are dead
    // afterwards unless the test has moved the window and the system out. The log is not cleared
    // here and also holds the calls made while opening.
    TFrameSystem& Open(TvbkSystemType Type)
    {
        System = std::make_unique<TvbkPackSystem>();
        System->SetSystemName("Plant");
        System->SetSystemType(Type);
        Window = std::make_unique<QWidget>();
        // Must be emptied before CreateVersion: the makers go by these lists, and with old entries
        // left in them the new MT frame would be named as LT.
        Suctions.clear();
        Discharges.clear();
        Packs = 0;
        Frame = TFrameSystem::CreateVersion(Window.get(), *Folders.Handler);
        Frame->SetValues(*System, &StoreMT, &StoreLT, &StoreHP, &StoreQc);
        Frame->resize(1400, 820);
        Window->resize(1400, 820);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->activateWindow();
        Settle();
        return *Frame;
    }

    TRecordingSuction& SucMT() { return *Suctions.at(0); }
    TRecordingSuction& SucLT() { return *Suctions.at(1); }
    TRecordingDischarge& DisMT() { return *Discharges.at(0); }

    // The log entries of one call, in order.
    std::vector<std::string> Calls(const std::string& Call) const
    {
        // Takes the entries ending in the wanted call and cuts off that call and the dot.
        // "SucMT.GetValues" has 15 characters and "GetValues" 9, so the first 5 remain: "SucMT".
        // Calls logged with arguments have to be asked for with them, as in "SetValues(MT)".
        std::vector<std::string> found;
        for (const std::string& entry : Log) {
            if (entry.size() > Call.size() &&
                entry.compare(entry.size() - Call.size(), Call.size(), Call) == 0) {
                found.push_back(entry.substr(0, entry.size() - Call.size() - 1));
            }
        }
        return found;
    }

    // The folders, stores and system are declared before Window, so they are destroyed after it
    // and the frame can still refer to them while it is being torn down.
    testsupport::ProfileFolders Folders;
    TvbkProfileStore StoreMT, StoreLT, StoreHP, StoreQc;
    std::unique_ptr<TvbkPackSystem> System;
    std::unique_ptr<QWidget> Window;
    TFrameSystem* Frame = nullptr;
    TLog Log;
    std::vector<TRecordingSuction*> Suctions;
    std::vector<TRecordingDischarge*> Discharges;
    int Packs = 0;
};

// Not hidden by the frame, whatever page of a tab widget is current.
bool Shown(QWidget* W)
{
    // Some types have no button and their slot is null; such a slot counts as not shown.
    if (W == nullptr) {
        return false;
    }
    for (QWidget* w = W; w != nullptr && w != W->window(); w = w->parentWidget()) {
        // A tab widget keeps its pages in a stacked widget and hides those that are not current.
        // The climb through the parents stops there with true, so a frame on the suction page
        // counts as shown while the configuration page is in front. isVisible() would say no.
        if (qobject_cast<QStackedWidget*>(w->parentWidget()) != nullptr) {
            return true;
        }
        if (!FrameShown(w)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(SystemFrame, PlainConstructionIsRefused)
{
    try {
        // If this line does not throw, FAIL ends the test; the catch clause then checks the text
        // that sends the caller to CreateVersion.
        TFrameSystem frame(nullptr);
        FAIL() << "constructed";
    } catch (const ENotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Use CreateVersion instead");
    }
}

TEST_F(SystemFrame, TypeButtonsSetTheTypeUnlessTheCheckRefuses)
{
    TFrameSystem& f = Open(stOneStage);
    int changes = 0;
    // Records the types the check was asked about, while allow decides the answer. One handler
    // thus serves both halves of the test, first agreeing and then refusing.
    std::vector<TvbkSystemType> asked;
    bool allow = true;
    f.OnSystemTypeChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &f);
        ++changes;
    };
    f.OnSystemCheck = [&](QObject*, TvbkSystemType T) {
        asked.push_back(T);
        return allow;
    };
    EXPECT_TRUE(f.FSystemRBs[stOneStage]->isChecked());
    // These two types have a button object, but the frame does not show it, so the loop below
    // passes over them.
    EXPECT_FALSE(Shown(f.FSystemRBs[stTwoOneStageSubCool]));
    EXPECT_FALSE(Shown(f.FSystemRBs[stTwoOneStageSubCoolCommon]));
    int visible = 0;
    for (int t = 0; t < SystemTypeCount; ++t) {
        QRadioButton* button = f.FSystemRBs[static_cast<size_t>(t)];
        // Buttons exist for the type numbers 0 to 24. Higher types can be stored in a system but
        // not picked here, and their slots stay null.
        if (t >= 25) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr) << t;
        if (!Shown(button)) {
            continue;
        }
        ++visible;
        SCOPED_TRACE(t);
        // Find its page, then click it.
        for (int p = 0; p < f.PCSystemTypes->count(); ++p) {
            // The button's parent is the page it sits on. That page is brought to the front
            // through its tab first, since a click on a page in the background would not work.
            if (button->parentWidget() == f.PCSystemTypes->widget(p)) {
                QTest::mouseClick(f.PCSystemTypes->tabBar(), Qt::LeftButton, {},
                                  f.PCSystemTypes->tabBar()->tabRect(p).center());
            }
        }
        Settle();
        const int before = changes;
        dialogtest::Click(button);
        Settle();
        EXPECT_EQ(System->SystemType(), static_cast<TvbkSystemType>(t));
        // One click must give exactly one change notice. Unchecking the previous button is also a
        // signal, and counting it would make two.
        EXPECT_EQ(changes, before + 1);
        EXPECT_TRUE(button->isChecked());
        // The type numbers whose system has no flooded option to offer; for these the whole
        // options box has to disappear.
        const bool noOptions = t == 10 || (t >= 13 && t <= 22) || t == 24;
        EXPECT_EQ(Shown(f.GBSystemOptions), !noOptions);
    }
    // Of the 25 buttons two are hidden. The count also proves that the loop did not skip its
    // checks for a button that should have been on show.
    EXPECT_EQ(visible, 23);

    // Refused: type and buttons stay.
    allow = false;
    // The type the loop ended on. It has to survive the refused click below.
    const TvbkSystemType kept = System->SystemType();
    QTest::mouseClick(f.PCSystemTypes->tabBar(), Qt::LeftButton, {},
                      f.PCSystemTypes->tabBar()->tabRect(0).center());
    Settle();
    dialogtest::Click(f.FSystemRBs[stOneStageTrans]);
    Settle();
    EXPECT_EQ(asked.back(), stOneStageTrans);
    EXPECT_EQ(System->SystemType(), kept);
    // The click itself checks the radio button, so after a refusal the frame has to move the mark
    // back to the type still in force.
    EXPECT_FALSE(f.FSystemRBs[stOneStageTrans]->isChecked());
    EXPECT_TRUE(f.FSystemRBs[kept]->isChecked());

    // Paging the types never changes the type.
    allow = true;
    // Changing the page only shows other buttons. The type must stay as it is even when the page
    // in front does not hold the checked button.
    for (int p = 0; p < f.PCSystemTypes->count(); ++p) {
        QTest::mouseClick(f.PCSystemTypes->tabBar(), Qt::LeftButton, {},
                          f.PCSystemTypes->tabBar()->tabRect(p).center());
        Settle();
        EXPECT_EQ(System->SystemType(), kept);
    }
}

TEST_F(SystemFrame, StoredTypeWithoutButtonChecksNone)
{
    TFrameSystem& f = Open(stTwoStageTransInjectFlash);
    EXPECT_EQ(System->SystemType(), stTwoStageTransInjectFlash);
    for (QRadioButton* b : f.FSystemRBs) {
        if (b != nullptr) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
    }
    // Laid out as a two-pack refrigeration system.
    EXPECT_TRUE(Shown(SucLT().Widget()));
    EXPECT_TRUE(Shown(f.PanelLTPack));
    // No button is checked, so a GetValues that took the type from the buttons would lose it. The
    // stored type has to come through unchanged.
    f.GetValues();
    EXPECT_EQ(System->SystemType(), stTwoStageTransInjectFlash);
}

TEST_F(SystemFrame, EachTypeShowsItsFramesPanelsAndPages)
{
    struct Case {
        TvbkSystemType Type;
        bool SucMT, SucLT, HPMT, HPLT, DisHP, DisMT, Pack, LTPack, SuctionPage, GWPage;
    };
    const Case cases[] = {
        {stOneStage, true, false, false, false, false, true, true, false, true, true},
        {stOneStageHP, false, false, true, false, true, false, true, false, true, false},
        {stTwoStageCascadeHP, false, false, true, true, true, false, true, true, true, false},
        {stBoiler, false, false, false, false, true, false, false, false, false, false},
        {stTwoStageCascade, true, true, false, false, false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        TFrameSystem& f = Open(c.Type);
        EXPECT_EQ(Shown(SucMT().Widget()), c.SucMT);
        // An LT frame is on show only if the lower panel that holds it is shown too, so both are
        // asked; the frame's own state alone could say yes inside a hidden panel.
        EXPECT_EQ(Shown(SucLT().Widget()) && Shown(f.PanelSuctionPropsLT), c.SucLT);
        EXPECT_EQ(Shown(f.FFSuctionSideHP), c.HPMT);
        EXPECT_EQ(Shown(f.FFSuctionSideHPLT) && Shown(f.PanelSuctionPropsLT), c.HPLT);
        EXPECT_EQ(Shown(f.FFDischargeSideHP), c.DisHP);
        EXPECT_EQ(Shown(DisMT().Widget()), c.DisMT);
        EXPECT_EQ(Shown(f.PanelPack), c.Pack);
        EXPECT_EQ(Shown(f.PanelLTPack), c.LTPack);
        // Pages are addressed by number: 0 the configuration, 1 the suction side, 2 the discharge
        // side, 3 the ground water. The configuration and discharge pages are there for each of
        // the types in the table.
        EXPECT_EQ(f.PCSystem->isTabVisible(1), c.SuctionPage);
        EXPECT_EQ(f.PCSystem->isTabVisible(3), c.GWPage);
        EXPECT_TRUE(f.PCSystem->isTabVisible(0));
        EXPECT_TRUE(f.PCSystem->isTabVisible(2));
    }
    // The boiler adds no pack or suction warnings.
    TFrameSystem& boiler = Open(stBoiler);
    Log.clear();
    TvbkInputWarningList list;
    boiler.AddWarnings(list, nullptr);
    EXPECT_EQ(Calls("AddWarnings"), (std::vector<std::string>{"DisMT"}));
}

TEST_F(SystemFrame, TwoSeparateCondensersHaveTwoDischargePages)
{
    TFrameSystem& f = Open(stTwoOneStage);
    EXPECT_TRUE(Shown(f.PCDischarge));
    EXPECT_EQ(f.PCDischarge->count(), 2);
    EXPECT_EQ(f.PCDischarge->tabText(0), "Medium temperature discharge side");
    EXPECT_EQ(f.PCDischarge->tabText(1), "Low temperature discharge side");
    // The MT discharge panel is one widget that changes its parent: it sits in the first tab when
    // each pack has its own condenser and directly on the discharge page when the condenser is
    // shared.
    EXPECT_EQ(f.PanelDischargeProps->parentWidget(), f.TSMT);
    EXPECT_EQ(f.PCDischarge->currentIndex(), 0);
    // Going to the common condenser by a click tests the way back: the tabs vanish, the panel
    // returns to the page and the LT discharge frame is no longer shown.
    dialogtest::Click(f.FSystemRBs[stTwoOneStageCommon]);
    Settle();
    EXPECT_FALSE(Shown(f.PCDischarge));
    EXPECT_EQ(f.PanelDischargeProps->parentWidget(), f.TSDischargeSide);
    EXPECT_FALSE(Shown(Discharges.at(1)->Widget()));
}

TEST_F(SystemFrame, PackNameSuffixesOptionsCaptionAndFloodedOption)
{
    TFrameSystem& f = Open(stTwoStageCascade);
    // The system is called "Plant", and with two packs the frame appends the stage to the name of
    // each. With one pack the plain name is used, as checked after the type change below.
    EXPECT_EQ(System->Properties().Pack().PackName(), "Plant, MT");
    EXPECT_EQ(System->LTProperties().Pack().PackName(), "Plant, LT");
    EXPECT_EQ(f.GBSystemOptions->title(), "MT Options");
    EXPECT_TRUE(Shown(f.GBSystemOptionsLT));
    // QRect::bottom() is one less than y plus height, hence the + 1; the gap is 9 pixels. A box at
    // y = 10 with a height of 60 has its bottom at 69, so the LT box starts at 79.
    EXPECT_EQ(f.GBSystemOptionsLT->y(), f.GBSystemOptions->geometry().bottom() + 1 + 9);

    // A flooded click changes the option, reaches the sides and the diagram.
    Log.clear();
    dialogtest::Click(f.CBFloodedEvaporator);
    EXPECT_TRUE(System->Properties().SystemOptions().Contains(soFloodedEvap));
    // The second group of digits in the mask follows the MT option and the third the LT option,
    // each turning from 00 to 10. The mask is what the diagram file is searched by.
    EXPECT_EQ(f.DiagramMask(), "05_10_00_*.*");
    EXPECT_EQ(Calls("UpdateOptions"), (std::vector<std::string>{"SucMT", "SucLT", "DisMT", "DisLT"}));
    dialogtest::Click(f.CBFloodedEvaporatorLT);
    EXPECT_TRUE(System->LTProperties().SystemOptions().Contains(soFloodedEvap));
    EXPECT_EQ(f.DiagramMask(), "05_10_10_*.*");

    QTest::mouseClick(f.PCSystemTypes->tabBar(), Qt::LeftButton, {},
                      f.PCSystemTypes->tabBar()->tabRect(0).center());
    dialogtest::Click(f.FSystemRBs[stOneStage]);
    Settle();
    EXPECT_EQ(System->Properties().Pack().PackName(), "Plant");
    EXPECT_EQ(f.GBSystemOptions->title(), "Options");
    EXPECT_FALSE(Shown(f.GBSystemOptionsLT));
    // Leaving the two-pack type drops the LT option from the model. If it stayed, it would come
    // back unseen with the next two-pack type.
    EXPECT_FALSE(System->LTProperties().SystemOptions().Contains(soFloodedEvap));

    QTest::mouseClick(f.PCSystemTypes->tabBar(), Qt::LeftButton, {},
                      f.PCSystemTypes->tabBar()->tabRect(2).center());
    dialogtest::Click(f.FSystemRBs[stTwoStageCascade]);
    Settle();
    EXPECT_EQ(System->Properties().Pack().PackName(), "Plant, MT");
    EXPECT_EQ(System->LTProperties().Pack().PackName(), "Plant, LT");
    EXPECT_EQ(f.GBSystemOptions->title(), "MT Options");
    // The LT box returns unticked, whereas the MT option has survived both type changes: the
    // single click below takes it away, so it must still have been set.
    EXPECT_FALSE(f.CBFloodedEvaporatorLT->isChecked());
    dialogtest::Click(f.CBFloodedEvaporator);
    EXPECT_FALSE(System->Properties().SystemOptions().Contains(soFloodedEvap));
}

TEST_F(SystemFrame, FanOutOrder)
{
    TFrameSystem& f = Open(stTwoStageTrans);
    EXPECT_EQ(SucMT().GivenStore, &StoreMT);
    EXPECT_EQ(SucLT().GivenStore, &StoreLT);
    // The heat-pump frames are the real ones and log nothing. That they were given their stores is
    // seen from their combos, which are registered there: the sources' in StoreHP, the discharge
    // side's in StoreQc.
    const auto& hpCombos = StoreHP.Combos();
    EXPECT_NE(std::find(hpCombos.begin(), hpCombos.end(), f.FFSuctionSideHP->CBQeProfile), hpCombos.end());
    EXPECT_NE(std::find(hpCombos.begin(), hpCombos.end(), f.FFSuctionSideHPLT->CBQeProfile), hpCombos.end());
    const auto& qcCombos = StoreQc.Combos();
    EXPECT_NE(std::find(qcCombos.begin(), qcCombos.end(), f.FFDischargeSideHP->CBQcProfileHP),
              qcCombos.end());
    // SetValues: packs, suction sides, discharge sides.
    const std::vector<std::string> setValues = Calls("SetValues(MT)");
    // Opening may set the MT values more than once, so just the first round is compared. The
    // assertion makes sure that the three entries exist before iterators to them are formed.
    ASSERT_GE(setValues.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(setValues.begin(), setValues.begin() + 3),
              (std::vector<std::string>{"PackMT", "SucMT", "DisMT"}));

    // GetValues reaches every side frame, hidden ones too, then the ground
    // water.
    Log.clear();
    // Switched on in the model behind the frame's back, while the frame's own box is off.
    // GetValues has to write the frame's state, so the cooling is off again afterwards.
    System->GWCooling().SetEnabled(true);
    f.GetValues();
    EXPECT_EQ(Calls("GetValues"), (std::vector<std::string>{"SucMT", "SucLT", "DisMT", "DisLT"}));
    EXPECT_FALSE(System->GWCooling().Enabled());

    // An MT capacity commit: MT suction, the two heat-pump sources, MT
    // discharge, heat-pump discharge, LT suction, LT discharge.
    Log.clear();
    f.FFPackConfig->OnPackCapacityChanged();
    EXPECT_EQ(Calls("CapacityChange"), (std::vector<std::string>{"SucMT", "DisMT", "SucLT", "DisLT"}));
    Log.clear();
    f.UpdateUnits();
    EXPECT_EQ(Calls("UpdateUnits"),
              (std::vector<std::string>{"PackMT", "PackLT", "SucMT", "SucLT", "DisMT", "DisLT"}));
}

TEST_F(SystemFrame, CrossChecksOfTwoPackSystems)
{
    TFrameSystem& f = Open(stTwoStageCascade);
    // The LT stage evaporates 0.05 K below the MT stage, which is too close. The message prints
    // one decimal, so -10.05 appears as -10.1. At -10.2 the distance is 0.2 K and the warning is
    // gone.
    SucMT().TeSize->SetValue(-10.0);
    SucLT().TeSize->SetValue(-10.05);
    TvbkBalloonHint balloon;
    // Runs the checks into a new list and returns text and control of each finding. These findings
    // are warnings, not errors, so they do not mark an input as wrong.
    auto warnings = [&] {
        TvbkInputWarningList list;
        f.AddWarnings(list, &balloon);
        std::vector<std::pair<std::string, QWidget*>> found;
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_FALSE(list.Items(i)->IsError());
            found.emplace_back(list.Items(i)->Header().toStdString() + ": " +
                                   list.Items(i)->WarningDetails().join("|").toStdString(),
                               list.Items(i)->Control());
        }
        return found;
    };
    auto found = warnings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first,
              "Warning. Evaporation temperatures: The LT evaporating temperature  (-10.1 °C)  is very "
              "close to - or larger than - the MT evaporating temperature  (-10.0 °C) ");
    EXPECT_EQ(found[0].second, SucLT().TeSize);
    SucLT().TeSize->SetValue(-10.2);
    EXPECT_TRUE(warnings().empty());

    // Transcritical: the minimum condensing temperature against the
    // intermediate one.
    TFrameSystem& t = Open(stTwoStageTrans);
    // The evaporating temperatures are kept 22 K apart, so the first check stays silent and the
    // one finding expected below must come from the condensing temperature.
    SucMT().TeSize->SetValue(-8.0);
    SucLT().TeSize->SetValue(-30.0);
    SucMT().PIntermediate->SetValue(-5.0);
    // 0.05 K below the intermediate temperature of -5.0. Both print as -5.0 in the message: the
    // nearest binary number to 5.05 is slightly smaller and rounds down, while that for the 10.05
    // used above is slightly larger and rounds up.
    DisMT().TcMinSub->SetValue(-5.05);
    TvbkInputWarningList list;
    t.AddWarnings(list, &balloon);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Header(), "Warning. Minimum condensing temperature");
    EXPECT_EQ(list.Items(0)->Control(), DisMT().TcMinSub);
    EXPECT_EQ(
        list.Items(0)->WarningDetails().join("").toStdString(),
        "The minimum subcritical condensing temperature  (-5.0 °C)  is very close to - or lower than - the "
        "intermediate temperature  (-5.0 °C) ");
    // 10 °C is well above the intermediate -5 °C, so the warning has to go. A second list is used
    // because the first still holds its finding.
    DisMT().TcMinSub->SetValue(10.0);
    TvbkInputWarningList none;
    t.AddWarnings(none, &balloon);
    EXPECT_EQ(none.Count(), 0);

    // Heat pumps get none of them.
    TFrameSystem& hp = Open(stTwoStageCascadeHP);
    SucMT().TeSize->SetValue(-10.0);
    SucLT().TeSize->SetValue(0.0);
    TvbkInputWarningList hpList;
    hp.AddWarnings(hpList, &balloon);
    for (int i = 0; i < hpList.Count(); ++i) {
        EXPECT_NE(hpList.Items(i)->Header(), "Warning. Evaporation temperatures");
    }
}

TEST_F(SystemFrame, DiagramFromTheFolderByMask)
{
    testsupport::TempDir dir;
    TFrameSystem& f = Open(stTwoStageCascade);
    dialogtest::Click(f.CBFloodedEvaporator);
    ASSERT_EQ(f.DiagramMask(), "05_10_00_*.*");
    // Three pictures that differ in size and colour, so the one loaded can be recognised. Two fit
    // the mask and the one ending in b must be taken; the third has other digits and must be
    // passed over.
    QImage a(40, 30, QImage::Format_RGB32);
    a.fill(Qt::red);
    QImage b(50, 20, QImage::Format_RGB32);
    b.fill(Qt::blue);
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::green);
    ASSERT_TRUE(a.save(QString::fromStdString((dir.path() / "05_10_00_a.png").string())));
    ASSERT_TRUE(b.save(QString::fromStdString((dir.path() / "05_10_00_b.png").string())));
    ASSERT_TRUE(other.save(QString::fromStdString((dir.path() / "05_00_00_a.png").string())));
    f.LoadSystemDiagram(dir.path().string());
    ASSERT_FALSE(f.SystemPicture().isNull());
    EXPECT_EQ(f.SystemPicture().size(), QSize(50, 20));
    EXPECT_EQ(QColor(f.SystemPicture().pixel(0, 0)), QColor(Qt::blue));
    // Drawn centred at scale 1.
    const QImage shown = f.ImageSystem->grab().toImage();
    // The picture is 50 pixels wide and so reaches 25 to each side of the centre. A point 30 to
    // the left lies outside it and shows the white background, which also proves that the picture
    // was not stretched.
    const QPoint centre((f.ImageSystem->width()) / 2, f.ImageSystem->height() / 2);
    EXPECT_EQ(QColor(shown.pixel(centre)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shown.pixel(centre.x() - 30, centre.y())), QColor(Qt::white));

    // A picture taller than the room left for it is scrolled, not cut: its
    // first and last rows are both drawn.
    testsupport::TempDir tallDir;
    QImage tall(300, 2000, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    for (int x = 0; x < tall.width(); ++x) {
        // The first row is red and the last green on a blue picture, so a row cut off at either
        // end is noticed by its colour.
        tall.setPixel(x, 0, qRgb(255, 0, 0));
        tall.setPixel(x, tall.height() - 1, qRgb(0, 255, 0));
    }
    ASSERT_TRUE(tall.save(QString::fromStdString((tallDir.path() / "05_10_00_tall.png").string())));
    f.LoadSystemDiagram(tallDir.path().string());
    // The frame is far lower than the 2000 pixels of the picture. The new size has to reach the
    // layout before the height of the image widget is read.
    f.resize(1200, 700);
    QCoreApplication::processEvents();
    // The widget must have grown to the full height of the picture; otherwise the row positions
    // worked out below would lie outside the grabbed image.
    ASSERT_GE(f.ImageSystem->height(), tall.height());
    const QImage whole = f.ImageSystem->grab().toImage();
    // The picture is centred, so its first row lies half the spare height down: in a widget 2010
    // high at row 5, with the last row at 2004.
    const int top = (f.ImageSystem->height() - tall.height()) / 2;
    const int middle = f.ImageSystem->width() / 2;
    EXPECT_EQ(QColor(whole.pixel(middle, top)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(whole.pixel(middle, top + tall.height() - 1)), QColor(0, 255, 0));

    // A missing folder, or a file that is no picture: empty, no message.
    TestMessageRecorder recorder;
    // A picture was loaded before, so an empty one now shows that a failed search clears the old
    // diagram instead of leaving it up. The same holds for a file that fits the mask but cannot be
    // decoded.
    f.LoadSystemDiagram((dir.path() / "missing").string());
    EXPECT_TRUE(f.SystemPicture().isNull());
    testsupport::TempDir bad;
    testsupport::WriteText(bad.path() / "05_10_00_broken.png", "no picture");
    f.LoadSystemDiagram(bad.path().string());
    EXPECT_TRUE(f.SystemPicture().isNull());
    EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(SystemFrame, ReferenceButtonAssignmentsAndHeaderColour)
{
    TFrameSystem& f = Open(stTwoStageCascade);
    int changed = 0;
    f.OnReferenceSystemChanged = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &f);
        ++changed;
    };
    // The flags decide whether the button can be used. A click makes this system the reference and
    // sends one notice, and a second update keeps the mark. With the first flag false the button
    // is disabled and unmarked.
    f.UpdateReferenceSystem(nullptr, true, true, false);
    ASSERT_TRUE(f.RBReferenceSystem->isEnabled());
    dialogtest::Click(f.RBReferenceSystem);
    EXPECT_TRUE(System->ReferenceSystem());
    EXPECT_EQ(changed, 1);
    f.UpdateReferenceSystem(nullptr, true, true, false);
    EXPECT_TRUE(f.RBReferenceSystem->isChecked());
    f.UpdateReferenceSystem(nullptr, false, true, false);
    EXPECT_FALSE(f.RBReferenceSystem->isEnabled());
    EXPECT_FALSE(f.RBReferenceSystem->isChecked());

    // The assignment table.
    struct Case {
        TvbkSystemType Own, Ref;
        std::vector<std::string> Expected;
    };
    // Two packs against two go stage by stage. Against a single-pack reference the LT side takes
    // its capacity and the MT side gets zero. A single pack takes the LT capacity of a two-pack
    // reference, and two single packs are paired directly. The name in brackets is the reference's
    // frame.
    const std::vector<Case> cases = {
        {stTwoStageCascade,
         stTwoStageTrans,
         {"SucMT.AssignReferenceCoolingCap(SucMT)", "SucLT.AssignReferenceCoolingCap(SucLT)"}},
        {stTwoStageCascade,
         stOneStage,
         {"SucMT.AssignZeroReferenceCoolingCap(SucMT)", "SucLT.AssignReferenceCoolingCap(SucMT)"}},
        {stOneStage, stTwoStageCascade, {"SucMT.AssignReferenceCoolingCap(SucLT)"}},
        {stOneStage, stOneStageTrans, {"SucMT.AssignReferenceCoolingCap(SucMT)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Own) * 100 + static_cast<int>(c.Ref));
        Open(c.Ref);
        // The next Open replaces the fixture's window and system. Moving them out keeps the
        // reference frame alive until the assignment is done.
        std::unique_ptr<QWidget> refWindow = std::move(Window);
        std::unique_ptr<TvbkPackSystem> refSystem = std::move(System);
        TFrameSystem* ref = Frame;
        TFrameSystem& own = Open(c.Own);
        Log.clear();
        own.AssignReferenceCoolingCap(*ref, true);
        std::vector<std::string> assigned;
        for (const std::string& entry : Log) {
            if (entry.find("Assign") != std::string::npos) {
                assigned.push_back(entry);
            }
        }
        EXPECT_EQ(assigned, c.Expected);
    }

    // Header colour: the frame's colour at lightness 230 without themes.
    TFrameSystem& g = Open(stOneStage);
    // Three cases in turn: without themes the frame's own colour is lightened to 230, with themes
    // it is used as it is, and with the second flag set as well the colour passed in takes over.
    // The lightened colour must also reach the side frame and the ground-water group.
    g.SetColor(0x3060C0);
    g.UpdateUseThemes(false, false, 0, false);
    EXPECT_EQ(g.HeaderColor(), SetColorLightness(0x3060C0, 230.0f));
    EXPECT_EQ(SucMT().HeaderColor, SetColorLightness(0x3060C0, 230.0f));
    EXPECT_EQ(g.CGBGWCooling->HeaderColor(), SetColorLightness(0x3060C0, 230.0f));
    g.UpdateUseThemes(true, false, 0, false);
    EXPECT_EQ(g.HeaderColor(), 0x3060C0u);
    g.UpdateUseThemes(true, true, 0x00FF00, false);
    EXPECT_EQ(g.HeaderColor(), 0x00FF00u);
}

TEST_F(SystemFrame, GroundWaterPage)
{
    // Shown only for the single-pack refrigeration types.
    for (int t = 0; t <= 24; ++t) {
        const auto type = static_cast<TvbkSystemType>(t);
        TFrameSystem& f = Open(type);
        const bool shown = t == 0 || t == 1 || t == 14 || t == 16 || t == 21;
        EXPECT_EQ(f.PCSystem->isTabVisible(3), shown) << t;
        // Type 5 has no ground-water page. Even with the model switched on and the hidden group
        // ticked, GetValues has to store the cooling as off, so a setting the user cannot see has
        // no effect.
        if (!shown && t == 5) {
            System->GWCooling().SetEnabled(true);
            f.CGBGWCooling->SetChecked(true);
            f.GetValues();
            EXPECT_FALSE(System->GWCooling().Enabled());
        }
    }

    // A stored dimensioning capacity of 0 takes the MT cooling capacity.
    System = std::make_unique<TvbkPackSystem>();
    System->SetSystemType(stOneStage);
    System->GWCooling().QeDim().SetSIValue(0.0);
    System->GWCooling().SetEnabled(true);
    System->GWCooling().SetGW_Month(4, true);
    Window = std::make_unique<QWidget>();
    Suctions.clear();
    Discharges.clear();
    Packs = 0;
    TFrameSystem* frame = TFrameSystem::CreateVersion(Window.get(), *Folders.Handler);
    Suctions[0]->QeSize->SetValue(42.5);
    Suctions[0]->NextQe = 42.5;
    frame->SetValues(*System, &StoreMT, &StoreLT, &StoreHP, &StoreQc);
    frame->resize(1400, 820);
    Window->resize(1400, 820);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->activateWindow();
    TFrameSystem& f = *frame;
    EXPECT_DOUBLE_EQ(f.EditQeDimGW->Value(), 42.5);
    f.GetValues();
    EXPECT_NEAR(System->GWCooling().QeDim().GetSIValue(), CoolingCapacityToSI(42.5), 1e-9);
    EXPECT_TRUE(System->GWCooling().Enabled());

    // It follows the MT capacity until the user types another.
    Suctions[0]->NextQe = 50.0;
    f.FFPackConfig->OnPackCapacityChanged();
    EXPECT_DOUBLE_EQ(f.EditQeDimGW->Value(), 50.0);
    // The page has to be in front, since the edit takes typed input only while it is visible.
    f.PCSystem->setCurrentIndex(3);
    Settle();
    dialogtest::TypeOver(f.EditQeDimGW, "30");
    Suctions[0]->NextQe = 60.0;
    f.FFPackConfig->OnPackCapacityChanged();
    EXPECT_DOUBLE_EQ(f.EditQeDimGW->Value(), 30.0);

    // Quarter buttons.
    EXPECT_TRUE(f.FHRScheduleGUI[4]->isChecked());
    // The buttons count from 0, so button 1 stands for months 4 to 6. The first click clears the
    // quarter, in which April was ticked from the start; the second sets all three months.
    QTest::mouseClick(f.BtnQ[1], Qt::LeftButton);
    for (int m = 4; m <= 6; ++m) {
        EXPECT_FALSE(f.FHRScheduleGUI[static_cast<size_t>(m)]->isChecked()) << m;
    }
    QTest::mouseClick(f.BtnQ[1], Qt::LeftButton);
    for (int m = 4; m <= 6; ++m) {
        EXPECT_TRUE(f.FHRScheduleGUI[static_cast<size_t>(m)]->isChecked()) << m;
    }
    f.GetValues();
    EXPECT_TRUE(System->GWCooling().GW_Month(5));
    // Months run from 1 to 12 in both the model and the row of boxes, so they can be compared by
    // the same index.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(System->GWCooling().GW_Month(m), f.FHRScheduleGUI[static_cast<size_t>(m)]->isChecked())
            << m;
    }

    // The custom temperature needs both boxes.
    EXPECT_FALSE(f.EditCustomTGround->isEnabled());
    // The edit is enabled while the group and this box are both ticked. Unticking the group closes
    // it although the box stays ticked, and ticking the group again opens it without a further
    // click. The group stays expanded meanwhile, so the disabled edit remains in view.
    dialogtest::Click(f.CBUseCustomTGround);
    EXPECT_TRUE(f.EditCustomTGround->isEnabled());
    QTest::mouseClick(f.CGBGWCooling, Qt::LeftButton, {}, f.CGBGWCooling->CheckBoxRect().center());
    Settle();
    EXPECT_FALSE(f.CGBGWCooling->Checked());
    EXPECT_FALSE(f.EditCustomTGround->isEnabled());
    EXPECT_TRUE(f.CGBGWCooling->Expanded());
    QTest::mouseClick(f.CGBGWCooling, Qt::LeftButton, {}, f.CGBGWCooling->CheckBoxRect().center());
    Settle();
    EXPECT_TRUE(f.EditCustomTGround->isEnabled());

    // "abc" is no number: the edit's box, nothing stored. Typed letters are
    // filtered; pasted ones reach the edit.
    {
        TestMessageRecorder recorder;
        const double before = f.EditT_gw_cool_out->Value();
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        f.EditT_gw_cool_out->setFocus(Qt::TabFocusReason);
        f.EditT_gw_cool_out->selectAll();
        // The caller owns the menu, hence the unique_ptr. The paste action is found by its object
        // name, which does not depend on the language of the menu.
        std::unique_ptr<QMenu> menu(f.EditT_gw_cool_out->CreateContextMenu());
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        ASSERT_EQ(f.EditT_gw_cool_out->text(), "abc");
        // Leaving the edit is what checks the text. The message appears and Value() still gives
        // the last valid number.
        QTest::keyClick(f.EditT_gw_cool_out, Qt::Key_Tab);
        Settle();
        ASSERT_FALSE(recorder.Messages.empty());
        EXPECT_NE(recorder.Messages[0].Text.toStdString().find("is not a valid numeric input"),
                  std::string::npos);
        EXPECT_DOUBLE_EQ(f.EditT_gw_cool_out->Value(), before);
        // Replaces the pasted letters, so that the next change of focus does not raise the message
        // again after the recorder is gone.
        f.EditT_gw_cool_out->SetValue(before);
    }
    testsupport::SaveScreenshot(f, "ground-water");

    // Units: the capacity, temperatures, rise and pressure drop convert.
    const double qe = CoolingCapacityToSI(f.EditQeDimGW->Value());
    const double eta = f.EditEta_storage->Value();
    SavePreviousUnits();
    SetAmericanUnits();
    f.UpdateUnits();
    SavePreviousUnits();
    EXPECT_NEAR(f.EditQeDimGW->Value(), CoolingCapacityFromSI(qe), 1e-9 * f.EditQeDimGW->Value());
    EXPECT_EQ(f.LblQeDimGWUnit->text().toStdString(), CoolingCapacityUnitStr());
    EXPECT_DOUBLE_EQ(f.EditEta_storage->Value(), eta);
}

TEST_F(SystemFrame, PageVisitsAndScreenshotsOfATwoStageSystem)
{
    TFrameSystem& f = Open(stTwoStageTrans);
    std::vector<int> pages;
    f.OnSystemPageChanged = [&](QObject*, int Index) { pages.push_back(Index); };
    EXPECT_EQ(f.PCSystem->tabBar()->tabRect(0).height(), 40);
    EXPECT_FALSE(f.PCSystem->tabIcon(0).isNull());
    EXPECT_TRUE(f.FSystemRBs[stTwoStageTrans]->isChecked());
    EXPECT_EQ(f.PCSystemTypes->currentIndex(), 3);
    testsupport::SaveScreenshot(f, "configuration");
    // SetActivePage has no effect until the pages have been visited: here page 0 stays in front,
    // and after the visit to page 1 that one does. Once the discharge page has been seen too,
    // AllVisited() is true and the last call goes through.
    f.SetActivePage(2);
    EXPECT_EQ(f.PCSystem->currentIndex(), 0);
    QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(1).center());
    Settle();
    testsupport::SaveScreenshot(f, "suction");
    f.SetActivePage(0);
    EXPECT_EQ(f.PCSystem->currentIndex(), 1);
    QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(2).center());
    Settle();
    testsupport::SaveScreenshot(f, "discharge");
    // The two clicks are reported and the ignored calls are not. The check stands before the last
    // SetActivePage, whose change of page is therefore not part of it.
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_TRUE(f.AllVisited());
    f.SetActivePage(0);
    EXPECT_EQ(f.PCSystem->currentIndex(), 0);
}

TEST_F(SystemFrame, HeatPumpPagesHostTheHeatPumpFrames)
{
    TFrameSystem& f = Open(stTwoStageCascadeHP);
    QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(1).center());
    Settle();
    ASSERT_TRUE(f.FFSuctionSideHP->isVisible());
    ASSERT_TRUE(f.FFSuctionSideHPLT->isVisible());
    // The LT source side right below the MT one, the scroll range both.
    EXPECT_EQ(f.PanelSuctionProps->height(), f.FFSuctionSideHP->FrameHeight());
    EXPECT_EQ(f.PanelSuctionPropsLT->y(), f.PanelSuctionProps->height());
    EXPECT_EQ(f.PanelSuctionPropsLT->height(), f.FFSuctionSideHPLT->FrameHeight());
    EXPECT_EQ(f.SBSuctionSide->widget()->height(),
              f.PanelSuctionProps->height() + f.PanelSuctionPropsLT->height());
    EXPECT_EQ(f.FFSuctionSideHP->GBSuctionSideHP->Caption(), "Plant, MT");
    EXPECT_EQ(f.FFSuctionSideHPLT->GBSuctionSideHP->Caption(), "Plant, LT");
    testsupport::SaveScreenshot(f, "heat-pump-suction");
    QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(2).center());
    Settle();
    ASSERT_TRUE(f.FFDischargeSideHP->isVisible());
    // The scrolled widget has the size of the frame itself, so the scroll bars cover the frame and
    // nothing beyond it.
    EXPECT_EQ(f.PanelDischargeProps->widget()->size(), f.FFDischargeSideHP->size());
    testsupport::SaveScreenshot(f, "heat-pump-discharge");
}

TEST_F(SystemFrame, RefrigerationSidesAndPacksAreTheProgramsFrames)
{
    // The pack frames generate their hidden packs: the global database
    // exists (empty).
    inputtest::TCompressorDatabase database(false);
    SystemFrameMakers() = DefaultSystemFrameMakers();
    TFrameSystem& f = Open(stTwoOneStage);
    ASSERT_NE(f.FFDischargeSide, nullptr);
    ASSERT_NE(f.FFDischargeSideLT, nullptr);
    ASSERT_NE(f.FFSuctionSide, nullptr);
    ASSERT_NE(f.FFSuctionSideLT, nullptr);
    ASSERT_NE(f.FFPackConfig, nullptr);
    ASSERT_EQ(f.FLTPackConfig(), f.FFLTPackConfig.get());
    auto* packMT = dynamic_cast<TFramePackConfig*>(f.FFPackConfig->Widget());
    auto* packLT = dynamic_cast<TFramePackConfig*>(f.FFLTPackConfig->Widget());
    ASSERT_NE(packMT, nullptr);
    ASSERT_NE(packLT, nullptr);
    EXPECT_EQ(packMT->parentWidget(), f.PanelPack);
    EXPECT_EQ(packLT->parentWidget(), f.PanelLTPack);
    // The pack frames must work on the packs of this very system, not on copies, or a typed
    // capacity would not reach the other frames.
    EXPECT_EQ(packMT->Pack(), &System->Properties().Pack());
    EXPECT_EQ(packLT->Pack(), &System->LTProperties().Pack());
    EXPECT_EQ(packMT->GBPackName->title(), "Plant, MT");
    EXPECT_EQ(packLT->GBPackName->title(), "Plant, LT");
    // Each fills its panel; a capacity typed and committed makes the MT
    // pack generic and reaches the suction side.
    EXPECT_TRUE(packMT->isVisible());
    EXPECT_TRUE(packLT->isVisible());
    EXPECT_EQ(packMT->size(), f.PanelPack->size());
    EXPECT_EQ(packLT->size(), f.PanelLTPack->size());
    packMT->EditDimQe->setFocus(Qt::TabFocusReason);
    packMT->EditDimQe->selectAll();
    // The typed text counts once Return commits it. 20 is read in kW and becomes 20000 W in the
    // pack, which is then a generated one, as AutoHidden() tells.
    QTest::keyClicks(packMT->EditDimQe, "20");
    QTest::keyClick(packMT->EditDimQe, Qt::Key_Return);
    EXPECT_TRUE(System->Properties().Pack().AutoHidden());
    EXPECT_NEAR_REL(System->Properties().Pack().DimensioningQe(), 20000.0, 1e-6);
    EXPECT_TRUE(packMT->LblCapacityHead->text().startsWith("Generic pack capacity Qe/Qc: 20.0 kW / "));
    auto* sucMTFrame = dynamic_cast<TFrameSuctionSide*>(f.FFSuctionSide->Widget());
    ASSERT_NE(sucMTFrame, nullptr);
    // The suction side has taken the new capacity by the time the key press returns: no GetValues
    // and no event loop lies in between.
    EXPECT_NEAR(sucMTFrame->EditQeSize->Value(), 20.0, 1e-9);
    auto* sucMT = dynamic_cast<TFrameSuctionSide*>(f.FFSuctionSide->Widget());
    auto* sucLT = dynamic_cast<TFrameSuctionSide*>(f.FFSuctionSideLT->Widget());
    ASSERT_NE(sucMT, nullptr);
    ASSERT_NE(sucLT, nullptr);
    EXPECT_FALSE(sucMT->IsLTPack());
    EXPECT_TRUE(sucLT->IsLTPack());
    // The interface hands out the frame's own edit, so the cross checks and their balloons work on
    // the control the user sees.
    EXPECT_EQ(f.FFSuctionSide->EditTeSize(), sucMT->EditTeSize);
    QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(1).center());
    Settle();
    EXPECT_TRUE(sucMT->isVisible());
    EXPECT_TRUE(sucLT->isVisible());
    EXPECT_EQ(f.PanelSuctionProps->height(), sucMT->FrameHeight());
    EXPECT_EQ(f.PanelSuctionPropsLT->y(), f.PanelSuctionProps->height());
    testsupport::SaveScreenshot(f, "suction-mt-lt");
    auto* mt = dynamic_cast<TFrameDischargeSide*>(f.FFDischargeSide->Widget());
    auto* lt = dynamic_cast<TFrameDischargeSide*>(f.FFDischargeSideLT->Widget());
    ASSERT_NE(mt, nullptr);
    ASSERT_NE(lt, nullptr);
    EXPECT_EQ(mt->System(), System.get());
    EXPECT_FALSE(mt->IsLTPack());
    EXPECT_TRUE(lt->IsLTPack());
    EXPECT_EQ(f.FFDischargeSide->EditTcMinSub(), mt->EditTcMinSub);
    QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(2).center());
    Settle();
    EXPECT_TRUE(mt->isVisible());
    EXPECT_EQ(f.PanelDischargeProps->widget()->size(), mt->size());
    testsupport::SaveScreenshot(f, "discharge-mt");
    // The LT condenser has its own tab inside the discharge page. Its frame becomes visible with
    // that tab, which is why it is checked after the switch.
    f.PCDischarge->setCurrentIndex(1);
    Settle();
    EXPECT_TRUE(lt->isVisible());
    testsupport::SaveScreenshot(f, "discharge-lt");
    // The discharge side's questions are answered from the suction side of
    // its stage, in SI.
    double cooling = -1.0;
    mt->OnGetReferenceCooling(mt, cooling);
    EXPECT_NEAR(cooling, CoolingCapacityToSI(sucMT->EditQeSize->Value()), 1e-9);
    double te = 0.0;
    // The LT discharge side must get the temperature of the LT suction side. Taking it from the MT
    // stage would size the LT condenser for the wrong evaporation. The frame answers in display
    // units, hence the conversion.
    lt->OnGetEvapTemp(lt, te);
    EXPECT_NEAR(te, TemperatureToSI(sucLT->EvaporationTemperature()), 1e-9);
    // Writes the frames back and collects their warnings once without a balloon hint. No result is
    // compared; the step shows that the program's frames get through both calls together.
    f.GetValues();
    TvbkInputWarningList list;
    f.AddWarnings(list, nullptr);
}

TEST_F(SystemFrame, AHeatPumpsCapacityTypedIntoItsPackReachesTheHeatPumpFrames)
{
    inputtest::TCompressorDatabase database(false);
    SystemFrameMakers() = DefaultSystemFrameMakers();
    TFrameSystem& f = Open(stOneStageHP);
    auto* pack = dynamic_cast<TFramePackConfig*>(f.FFPackConfig->Widget());
    ASSERT_NE(pack, nullptr);
    pack->EditDimQe->setFocus(Qt::TabFocusReason);
    pack->EditDimQe->selectAll();
    QTest::keyClicks(pack->EditDimQe, "50");
    QTest::keyClick(pack->EditDimQe, Qt::Key_Return);
    const TvbkCompressorPackModel& model = System->Properties().Pack();
    // The typed capacity has made the pack generate its compressors. For a heat pump the number
    // typed is the heating capacity, so 50 gives a Qc of 50000 W and the cooling capacity follows
    // from it.
    ASSERT_GT(model.NComp(), 0);
    EXPECT_TRUE(model.AutoHidden());
    EXPECT_NEAR_REL(model.DimensioningQc(), 50000.0, 1e-6);
    // The source side suggests the pack's cooling, the heat-pump discharge
    // side its heating, both to one decimal.
    const double qe = std::round(CoolingCapacityFromSI(model.DimensioningQe()) * 10.0) / 10.0;
    EXPECT_NEAR(f.FFSuctionSideHP->EditQeSize->Value(), qe, 1e-9);
    EXPECT_NEAR(f.FFDischargeSideHP->EditQcSizeHP->Value(), 50.0, 1e-9);
    // A second capacity: both follow again.
    pack->EditDimQe->setFocus(Qt::TabFocusReason);
    pack->EditDimQe->selectAll();
    QTest::keyClicks(pack->EditDimQe, "80");
    // Leaving the edit with Tab commits the text just as Return did for the first capacity.
    QTest::keyClick(pack->EditDimQe, Qt::Key_Tab);
    EXPECT_NEAR_REL(model.DimensioningQc(), 80000.0, 1e-6);
    EXPECT_NEAR(f.FFDischargeSideHP->EditQcSizeHP->Value(), 80.0, 1e-9);
    EXPECT_NEAR(f.FFSuctionSideHP->EditQeSize->Value(),
                std::round(CoolingCapacityFromSI(model.DimensioningQe()) * 10.0) / 10.0, 1e-9);
    // Compares with the first suggestion, so a source frame that kept its old number would be
    // found even if the rounding check were met by chance.
    EXPECT_GT(f.FFSuctionSideHP->EditQeSize->Value(), qe);
}

TEST_F(SystemFrame, EveryTypeAndFloodedChoiceFindsOneShippedPicture)
{
    const std::string folder =
        std::unique_ptr<TFrameSystem>(TFrameSystem::CreateVersion(nullptr, *Folders.Handler))
            ->DiagramFolder();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int pictures = 0;
    for (int t = 0; t <= 24; ++t) {
        TFrameSystem& f = Open(static_cast<TvbkSystemType>(t));
        const bool mt = Shown(f.GBSystemOptions);
        const bool lt = Shown(f.GBSystemOptionsLT);
        // The two low bits choose the flooded options: 0 neither, 1 MT, 2 LT, 3 both. A choice
        // that needs a box the type does not show is skipped, so a type has one, two or four
        // pictures to check.
        for (int choice = 0; choice < 4; ++choice) {
            const bool floodMT = (choice & 1) != 0;
            const bool floodLT = (choice & 2) != 0;
            if ((floodMT && !mt) || (floodLT && !lt)) {
                continue;
            }
            SCOPED_TRACE(std::to_string(t) + (floodMT ? " flooded MT" : "") + (floodLT ? " flooded LT" : ""));
            // A click toggles the box and the state carries over from the choice before, so a box
            // is clicked only when it differs from the wanted state.
            if (f.CBFloodedEvaporator->isChecked() != floodMT) {
                dialogtest::Click(f.CBFloodedEvaporator);
            }
            if (f.CBFloodedEvaporatorLT->isChecked() != floodLT) {
                dialogtest::Click(f.CBFloodedEvaporatorLT);
            }
            int matches = 0;
            ScanFiles(
                folder, f.DiagramMask(), false, [&](const std::string&, const TvbkSearchRec&) { ++matches; },
                nullptr);
            // No match would leave the type without a diagram, and more than one would make the
            // picture depend on the search.
            EXPECT_EQ(matches, 1) << f.DiagramMask();
            EXPECT_FALSE(f.SystemPicture().isNull());
            EXPECT_EQ(f.SystemPicture().size(),
                      QSize(sysdiagrams::SystemPictureWidth, sysdiagrams::SystemPictureHeight));
            ++pictures;
        }
    }
    int shipped = 0;
    ScanFiles(
        folder, "*.png", false, [&](const std::string&, const TvbkSearchRec&) { ++shipped; }, nullptr);
    // Compares the files in the folder with the combinations that were checked. One file more than
    // that is a picture no choice on the frame asks for.
    EXPECT_EQ(shipped, pictures);
    TFrameSystem& cascade = Open(stTwoStageCascade);
    dialogtest::Click(cascade.CBFloodedEvaporator);
    testsupport::SaveScreenshot(cascade, "cascade-flooded-mt");
}

TEST_F(SystemFrame, TheBoostersRatingPointsStayWhenEveryPageIsOpened)
{
    inputtest::TCompressorDatabase database;
    ASSERT_TRUE(database.Loaded);
    SystemFrameMakers() = DefaultSystemFrameMakers();
    // Two boosters are built from the same database. Only one of them is given to a frame, so each
    // later difference between them comes from the frame.
    const std::unique_ptr<TvbkPackSystem> untouched = MakeR744Booster(database.Db());
    System = MakeR744Booster(database.Db());
    Window = std::make_unique<QWidget>();
    // The frame gets the handler that belongs to the database, instead of the one from the
    // fixture's folders that Open would pass.
    Frame = TFrameSystem::CreateVersion(Window.get(), *database.Handler);
    Frame->SetValues(*System, &StoreMT, &StoreLT, &StoreHP, &StoreQc);
    Frame->resize(1400, 820);
    Window->resize(1400, 820);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->activateWindow();
    Settle();
    TFrameSystem& f = *Frame;

    // Both pack frames show the booster's own dimensioning capacities.
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    // Writes the header line as the pack frame should show it, with one decimal and the user's
    // decimal separator. The numbers come from the untouched booster, so a pack that was sized
    // again on opening would show a different line.
    auto line = [&](const TvbkCompressorPackModel& Pack) {
        return QString::fromStdString("Pack capacity Qe/Qc: " +
                                      vbkFormatFixed(CoolingCapacityFromSI(Pack.DimensioningQe()), 1, sep) + " " +
                                      CoolingCapacityUnitStr() + " / " +
                                      vbkFormatFixed(HeatingCapacityFromSI(Pack.DimensioningQc()), 1, sep) + " " +
                                      HeatingCapacityUnitStr());
    };
    auto* packMT = dynamic_cast<TFramePackConfig*>(f.FFPackConfig->Widget());
    auto* packLT = dynamic_cast<TFramePackConfig*>(f.FFLTPackConfig->Widget());
    ASSERT_NE(packMT, nullptr);
    ASSERT_NE(packLT, nullptr);
    const TvbkCompressorPackModel& mt = untouched->Properties().Pack();
    const TvbkCompressorPackModel& lt = untouched->LTProperties().Pack();
    EXPECT_NEAR_REL(System->Properties().Pack().DimensioningQe(), mt.DimensioningQe(), 1e-9);
    EXPECT_NEAR_REL(System->LTProperties().Pack().DimensioningQe(), lt.DimensioningQe(), 1e-9);
    EXPECT_EQ(packMT->LblCapacityHead->text(), line(mt));
    EXPECT_EQ(packLT->LblCapacityHead->text(), line(lt));
    EXPECT_EQ(packMT->LBPackInfo->count(), mt.NComp());
    EXPECT_EQ(packLT->LBPackInfo->count(), lt.NComp());
    EXPECT_TRUE(packMT->isVisible());
    EXPECT_TRUE(packLT->isVisible());
    EXPECT_TRUE(packMT->LblRefrigerant->isVisible());  // both R744, locked
    EXPECT_TRUE(packLT->LblRefrigerant->isVisible());
    testsupport::SaveScreenshot(f, "booster-configuration");

    // Every type page, every page of the frame.
    for (int p = 0; p < f.PCSystemTypes->count(); ++p) {
        QTest::mouseClick(f.PCSystemTypes->tabBar(), Qt::LeftButton, {},
                          f.PCSystemTypes->tabBar()->tabRect(p).center());
        Settle();
    }
    // Names of the screenshots by page number. The first is not used, as page 0 was saved above,
    // and the last is empty because a type with two packs hides the ground-water page.
    const char* names[] = {"booster-configuration-paged", "booster-suction", "booster-discharge", ""};
    for (int p = 0; p < f.PCSystem->count(); ++p) {
        if (!f.PCSystem->isTabVisible(p)) {
            continue;
        }
        QTest::mouseClick(f.PCSystem->tabBar(), Qt::LeftButton, {}, f.PCSystem->tabBar()->tabRect(p).center());
        Settle();
        EXPECT_EQ(f.PCSystem->currentIndex(), p);
        if (p > 0) {
            testsupport::SaveScreenshot(f, names[p]);
        }
    }
    EXPECT_EQ(System->SystemType(), stTwoStageTrans);
    // The decisive step: the frame writes its edits back into the system. A value that was rounded
    // for display or replaced by a default would enter the model here and show up in the results
    // below.
    f.GetValues();

    // The rating points of the system as the frame left it and of the
    // untouched copy.
    // The default points (the first at the dimensioning ambient) with the
    // booster's loads at part load and at colder and warmer ambients.
    TRatingPointsInfoList points;
    TRatingPointsInfoListHP pointsHP;
    // The array below holds one ambient temperature per point, so the count has to be exactly
    // four. The first point keeps its own ambient.
    ASSERT_EQ(points.Count(), 4);
    const double ambient[] = {points.Items(0)->Tamb().GetSIValue(), 273.15 + 20.0, 273.15 + 5.0, 273.15 - 5.0};
    for (int i = 0; i < points.Count(); ++i) {
        // The load falls by a fifth per point, giving 1.0, 0.8, 0.6 and 0.4 of the booster's
        // loads. The comparison so covers part load in both stages and not just the dimensioning
        // point.
        const double share = 1.0 - 0.2 * i;
        points.Items(i)->Tamb().SetSIValue(ambient[i]);
        points.Items(i)->CapLoad().SetSIValue(share * kBoosterLoadMT);
        points.Items(i)->CapLoadLT().SetSIValue(share * kBoosterLoadLT);
    }
    // Both systems are rated at the same points with the same arguments. The calculator is
    // returned because the results live in it, and the references taken in the loop below need it
    // alive.
    auto rate = [&](TvbkPackSystem& S) {
        auto calc = std::make_unique<TRatingPointsCalculator>(S);
        calc->CalcSystem(nullptr, nullptr, points, pointsHP, true);
        return calc;
    };
    const auto edited = rate(*System);
    const auto reference = rate(*untouched);
    ASSERT_TRUE(edited->Done());
    ASSERT_TRUE(reference->Done());
    ASSERT_GT(reference->SysResults().Count(), 0);
    // Equal counts are required before the results are compared pair by pair, and the check before
    // it keeps an empty list from passing as a match.
    ASSERT_EQ(edited->SysResults().Count(), reference->SysResults().Count());
    for (int i = 0; i < reference->SysResults().Count(); ++i) {
        SCOPED_TRACE(i);
        const TvbkSystemResultsStore& a = *edited->SysResults().GetItem(i);
        const TvbkSystemResultsStore& b = *reference->SysResults().GetItem(i);
        // A capacity of zero on both sides would also count as equal, so the reference has to show
        // a real one first. The same is asked of the LT stage below.
        ASSERT_GT(b.WeightCalc().Qe, 0.0);
        EXPECT_NEAR_REL(a.WeightCalc().Qe, b.WeightCalc().Qe, 1e-9);
        EXPECT_NEAR_REL(a.WeightCalc().Qc, b.WeightCalc().Qc, 1e-9);
        EXPECT_NEAR_REL(a.WeightCalc().WComp, b.WeightCalc().WComp, 1e-9);
        EXPECT_NEAR_REL(a.WeightCalc().WCondFan, b.WeightCalc().WCondFan, 1e-9);
        EXPECT_NEAR_REL(a.WAdditional(), b.WAdditional(), 1e-9);
        // The LT results are handed out as a pointer. Both are checked for null before they are
        // read, and the assertion ends the test instead of letting it crash.
        ASSERT_NE(a.WeightCalcLT(), nullptr);
        ASSERT_NE(b.WeightCalcLT(), nullptr);
        ASSERT_GT(b.WeightCalcLT()->Qe, 0.0);
        EXPECT_NEAR_REL(a.WeightCalcLT()->Qe, b.WeightCalcLT()->Qe, 1e-9);
        EXPECT_NEAR_REL(a.WeightCalcLT()->Qc, b.WeightCalcLT()->Qc, 1e-9);
        EXPECT_NEAR_REL(a.WeightCalcLT()->WComp, b.WeightCalcLT()->WComp, 1e-9);
        EXPECT_NEAR_REL(a.WAdditionalLT(), b.WAdditionalLT(), 1e-9);
    }
}
