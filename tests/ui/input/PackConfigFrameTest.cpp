// The pack configuration frame used like a user, over the shipped default
// compressor database: the generated hidden pack and its lines, the
// dimensioning capacity typed and committed by keys and by leaving the
// edit, the refrigerant choice, the compressors of the headless year run's
// R404A pack chosen in the real selection dialog and removed again, the
// auto-generated pack dialog opened from the frame, the parallel panel of
// the parallel-compression types, and the pack systems of the test builder.
#include "FPackConfig.h"

#include "CPackCompsSheet.h"
#include "CPackFrame.h"
#include "CompRefrig.h"
#include "CompressorDatabaseTestSupport.h"
#include "CompressorTreeTestSupport.h"
#include "CvbkInputWarnings.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "DPackDefinition.h"
#include "DvbkAutoCompPack.h"
#include "ExampleSystems.h"
#include "FormatDialogTestSupport.h"
#include "PackSystemBuilder.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

using testsupport::TestMessageRecorder;

namespace {

// Two passes are made so that work posted while the first one runs, such as a layout request or a
// queued slot, is also done before the caller's next expectation.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The decimal separator comes from the user settings, so the expected text follows the same
// setting as the frame: 25 gives "25.0" or "25,0".
QString Fixed1(double X)
{
    return QString::fromStdString(vbkFormatFixed(X, 1, vbkUserFormatSettings().DecimalSeparator));
}

// Builds the expected heading from capacities in watts. They are converted with the units in force
// at the moment of the call, so the same call also gives the right text after a switch to American
// units.
QString CapacityLine(const char* Head, double Qe, double Qc)
{
    return QString::fromLatin1(Head) + " " + Fixed1(CoolingCapacityFromSI(Qe)) + " " +
           QString::fromStdString(CoolingCapacityUnitStr()) + " / " + Fixed1(HeatingCapacityFromSI(Qc)) + " " +
           QString::fromStdString(HeatingCapacityUnitStr());
}

// Turns the rows into one list, so a single comparison checks their number, order and text
// together.
QStringList Lines(const QListWidget& List)
{
    QStringList lines;
    for (int i = 0; i < List.count(); ++i)
        lines << List.item(i)->text();
    return lines;
}

// Types over the edit without leaving it.
void Type(TvbkNumInp& Edit, const QString& Text)
{
    // The edit needs the focus first, since the later checks of committing by leaving it depend on
    // there being a focus to lose.
    Edit.setFocus(Qt::TabFocusReason);
    // With the old value selected, the first key replaces it; otherwise the new digits would be
    // mixed with those already there.
    Edit.selectAll();
    QTest::keyClicks(&Edit, Text);
}

// Finds the first tree node for the compressor by manufacturer and ID name, not by address, so a
// compressor of another pack or list can be used as the key. Nodes that yield no compressor are
// passed over, and the result is null if none matches.
QTreeWidgetItem* NodeOf(QTreeWidget& Tree, const TvbkCompressorPolynomial& C)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if (const TvbkCompressorPolynomial* node = VardelNodeCompressor(*it))
            if (node->Manufacturer() == C.Manufacturer() && node->IDName() == C.IDName())
                return *it;
    return nullptr;
}


// Holds one window with one frame, which the first Open creates and later calls load with other
// systems. Systems shown in the frame must outlive it, so tests hand them to Keep, directly or
// through NewSystem, and work with the plain pointer they get back.
class PackConfigFrame : public ::testing::Test {
protected:
    PackConfigFrame() { Window.resize(620, 560); }

    // A new system of the type, its MT (or LT) pack in the frame.
    TFramePackConfig& Open(TvbkPackSystem& System, bool IsLTPack = false)
    {
        // The frame is made once only, so a reference returned by an earlier Open stays valid and
        // shows whatever system was opened last.
        if (Frame == nullptr) {
            auto* layout = new QVBoxLayout(&Window);
            // Without margins the frame is exactly as high as the window, which the height checks
            // of the parallel panel rely on.
            layout->setContentsMargins(0, 0, 0, 0);
            Frame = TFramePackConfig::CreateVersion(&Window, *Data.Handler);
            layout->addWidget(Frame);
            Frame->OnPackCapacityChanged = [this](QObject*) { ++Raised; };
        }
        Frame->SetValues(System, IsLTPack);
        // Only the first call shows the window. It has to be the active one as well as visible,
        // because otherwise the edits would not get the keyboard focus that the typing tests need.
        if (!Window.isVisible()) {
            Window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
            Window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        }
        Settle();
        return *Frame;
    }

    // A system without compressors whose packs have a dimensioning
    // capacity of 25 kW; it lives as long as the frame.
    TvbkPackSystem* NewSystem(TvbkSystemType Type)
    {
        auto system = std::make_unique<TvbkPackSystem>();
        system->SetSystemName("Plant");
        system->SetSystemType(Type);
        // Both packs get both capacities, so the same system setup serves cooling types, sized by
        // Qe, and heat pumps, sized by Qc.
        for (TvbkPackProperties* p : {&system->Properties(), &system->LTProperties()}) {
            p->Pack().AutoQeDim().SetSIValue(25000.0);
            p->Pack().AutoQcDimHP().SetSIValue(25000.0);
        }
        return Keep(std::move(system));
    }
    TvbkPackSystem* Keep(std::unique_ptr<TvbkPackSystem> System)
    {
        // The vector owns the systems through pointers, so when it grows the systems themselves
        // stay where they are and pointers given out earlier remain valid.
        Systems.push_back(std::move(System));
        return Systems.back().get();
    }

    // The order of these members matters, as they are destroyed from last to first: the window
    // goes with its child frame, then the systems the frame shows, and the database with its
    // handler last.
    inputtest::TCompressorDatabase Data;
    std::vector<std::unique_ptr<TvbkPackSystem>> Systems;
    QWidget Window;
    TFramePackConfig* Frame = nullptr;
    // Counts the frame's capacity announcements. Opening a system may raise it too, so tests set
    // it to zero just before the action they measure.
    int Raised = 0;
};

}  // namespace

TEST_F(PackConfigFrame, TheTestBuilderSizesEveryPackOfEveryType)
{
    ASSERT_TRUE(Data.Loaded);
    for (int t = 0; t < SystemTypeCount; ++t) {
        const auto type = static_cast<TvbkSystemType>(t);
        SCOPED_TRACE(t);
        // The figures ask for 30 kW on the main pack, 12 kW on the LT pack, two compressors per
        // pack and one parallel compressor; the checks below expect just these.
        auto system = testsupport::MakePackSystem(type, Data.Db(), {"Plant", 30000.0, 12000.0, 2, 1});
        if (type == stBoiler) {
            EXPECT_EQ(system->Properties().Pack().NComp(), 0);
            continue;
        }
        const bool heatPump = HeatPumpSystemTypes.Contains(type);
        // Heat pumps are measured by the heat they give off and the other types by their cooling
        // capacity, so the requested figure is compared with a different result depending on the
        // type.
        auto check = [&](const TvbkCompressorPackModel& Pack, double Capacity) {
            EXPECT_EQ(Pack.NComp(), 2);
            EXPECT_FALSE(Pack.AutoHidden());
            EXPECT_NEAR_REL(heatPump ? Pack.DimensioningQc() : Pack.DimensioningQe(), Capacity, 1e-6);
            // The heat given off contains the compressor power on top of the cooling capacity, so
            // Qc has to be the larger of the two.
            EXPECT_GT(Pack.DimensioningQc(), Pack.DimensioningQe());
        };
        check(system->Properties().Pack(), 30000.0);
        if (TwoPackSystemTypes.Contains(type))
            check(system->LTProperties().Pack(), 12000.0);
        EXPECT_EQ(system->Properties().Pack().NComp_it(), ParallelSystemTypes.Contains(type) ? 1 : 0);
    }
}

TEST_F(PackConfigFrame, ANewPackIsGenericWithItsCapacityAndCondition)
{
    ASSERT_TRUE(Data.Loaded);
    // Locked marks a type whose refrigerant cannot be chosen: the frame then shows it as a plain
    // label in place of the combo box.
    struct TCase {
        TvbkSystemType Type;
        bool HeatPump;
        bool Locked;
    };
    // The cases cover a free refrigerant choice, a fixed refrigerant, and a pack sized by heating
    // capacity.
    for (const TCase c : {TCase{stOneStage, false, false}, TCase{stOneStageTrans, false, true},
                          TCase{stOneStageHP, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        auto system = NewSystem(c.Type);
        TvbkCompressorPackModel& pack = system->Properties().Pack();
        ASSERT_EQ(pack.NComp(), 0);
        TFramePackConfig& f = Open(*system);
        EXPECT_EQ(f.Pack(), &pack);
        // A hidden generated pack, no lines, the generated capacities.
        EXPECT_GT(pack.NComp(), 0);
        EXPECT_TRUE(pack.AutoHidden());
        EXPECT_EQ(f.LBPackInfo->count(), 0);
        EXPECT_EQ(f.GBPackName->title(), "Plant");
        EXPECT_EQ(f.LblCapacityHead->text(),
                  CapacityLine("Generic pack capacity Qe/Qc:", pack.DimensioningQe(), pack.DimensioningQc()));
        EXPECT_EQ(f.RefrigCombo->isHidden(), c.Locked);
        EXPECT_EQ(f.LblRefrigerant->isHidden(), !c.Locked);
        // The label carries the refrigerant in every case, even where it is hidden behind the
        // combo box.
        EXPECT_EQ(f.LblRefrigerant->text().toStdString(), pack.RNumber());
        if (!c.Locked) {
            EXPECT_EQ(f.RefrigCombo->currentText().toStdString(), pack.RNumber());
        }
        // A heat pump is dimensioned by its heating capacity.
        EXPECT_EQ(f.LblDimQeUnit->text().toStdString(),
                  c.HeatPump ? HeatingCapacityUnitStr() : CoolingCapacityUnitStr());
        EXPECT_NEAR(f.EditDimQe->Value(),
                    c.HeatPump ? HeatingCapacityFromSI(pack.DimensioningQc())
                               : CoolingCapacityFromSI(pack.DimensioningQe()),
                    1e-9);
        // The capacity asked for and the one the generated pack reaches must agree, each read from
        // the field that sizes this type.
        const double written = c.HeatPump ? pack.AutoQcDimHP().GetSIValue() : pack.AutoQeDim().GetSIValue();
        EXPECT_NEAR_REL(written, c.HeatPump ? pack.DimensioningQc() : pack.DimensioningQe(), 1e-9);
        EXPECT_FALSE(f.PanelParallel->isVisibleTo(&Window));
    }
    auto system = NewSystem(stOneStage);
    TFramePackConfig& f = Open(*system);
    EXPECT_EQ(f.LblCapAt->text(), QString::fromUtf8("At Custom, MBP (Te/Tc = -10.0 / 40.0 °C)"));
    // A transcritical condition shows the gas-cooler pressure, in the unit
    // system's units.
    auto trans = NewSystem(stOneStageTrans);
    TTestCondition condition = DefaultConditionMTTrans();
    condition.Tc = 90;
    trans->Properties().Pack().SetDesignCondition(condition);
    // The generated pack is rated at the generation's gas-cooler pressure.
    trans->Properties().Pack().AutoPcDim().SetSIValue(90e5);
    // This loads the same frame again, so f now shows the transcritical system. The condition and
    // pressure had to be set before, since loading is what generates the hidden pack from them.
    Open(*trans);
    // The name part of the caption is taken from the library, so only the bracketed values are
    // fixed here.
    const QString caption = "At " + QString::fromStdString(TestConditionCaption(condition));
    EXPECT_EQ(f.LblCapAt->text(), caption + QString::fromUtf8(" (Te/Pgc = -10.0 °C / 90.0 bar)"));
    SavePreviousUnits();
    SetAmericanUnits();
    // The unit switch alone does not reach the texts; this call rewrites them without loading the
    // system again. The same state then reads differently: -10 °C is 14 °F, and 90 bar times
    // 14.504 is 1305.3 psi.
    f.UpdateUnits();
    EXPECT_EQ(f.LblCapAt->text(), caption + QString::fromUtf8(" (Te/Pgc = 14.0 °F / 1305.3 psi)"));
    EXPECT_EQ(f.LblDimQeUnit->text().toStdString(), CoolingCapacityUnitStr());
    const TvbkCompressorPackModel& pack = trans->Properties().Pack();
    EXPECT_EQ(f.LblCapacityHead->text(),
              CapacityLine("Generic pack capacity Qe/Qc:", pack.DimensioningQe(), pack.DimensioningQc()));
    EXPECT_NEAR(f.EditDimQe->Value(), CoolingCapacityFromSI(pack.DimensioningQe()), 1e-9);
}

TEST_F(PackConfigFrame, CapacityTypedIsCommittedByKeysAndByLeavingTheEdit)
{
    ASSERT_TRUE(Data.Loaded);
    TestMessageRecorder recorder;
    auto system = NewSystem(stOneStage);
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    TFramePackConfig& f = Open(*system);

    // Every change goes into the pack at once; nothing is regenerated yet.
    const double before = pack.DimensioningQe();
    Type(*f.EditDimQe, "50");
    // The edit works in kW and the pack in W, so 50 typed is stored as 50000, while the
    // compressors still have the capacity from before.
    EXPECT_NEAR(pack.AutoQeDim().GetSIValue(), 50000.0, 1e-6);
    EXPECT_NEAR(pack.DimensioningQe(), before, 1e-9);
    // Releasing Enter regenerates the hidden pack; the pack and the
    // parallel display both announce it.
    Raised = 0;
    QTest::keyClick(f.EditDimQe, Qt::Key_Return);
    EXPECT_EQ(Raised, 2);
    EXPECT_TRUE(pack.AutoHidden());
    EXPECT_NEAR_REL(pack.DimensioningQe(), 50000.0, 1e-6);
    EXPECT_EQ(f.LblCapacityHead->text(),
              CapacityLine("Generic pack capacity Qe/Qc:", pack.DimensioningQe(), pack.DimensioningQc()));

    // Escape and Backspace commit too (Backspace what is left).
    struct TKey {
        const char* Typed;
        Qt::Key Key;
        double Expected;
    };
    // Escape does not bring back the old value: 35 is committed as 35000 W. Backspace first
    // deletes the last digit, so 45 becomes 4 and 4000 W is committed.
    for (const TKey k : {TKey{"35", Qt::Key_Escape, 35000.0}, TKey{"45", Qt::Key_Backspace, 4000.0}}) {
        Type(*f.EditDimQe, k.Typed);
        Raised = 0;
        QTest::keyClick(f.EditDimQe, k.Key);
        EXPECT_EQ(Raised, 2) << k.Typed;
        EXPECT_NEAR_REL(pack.DimensioningQe(), k.Expected, 1e-6);
    }
    // Leaving the edit commits.
    Type(*f.EditDimQe, "40");
    Raised = 0;
    QTest::keyClick(f.EditDimQe, Qt::Key_Tab);
    Settle();
    EXPECT_FALSE(f.EditDimQe->hasFocus());
    // Only a lower bound is asked for here: leaving the edit must announce the change at least as
    // often as a key does, and more calls are accepted.
    EXPECT_GE(Raised, 2);
    EXPECT_NEAR_REL(pack.DimensioningQe(), 40000.0, 1e-6);
    // A new list is used for each query, so the counts below hold only what that one call added.
    TvbkInputWarningList none;
    f.AddWarnings(none, nullptr);
    EXPECT_EQ(none.Count(), 0);

    // Below 1 W there is no pack to generate: the compressor error.
    Type(*f.EditDimQe, "0");
    QTest::keyClick(f.EditDimQe, Qt::Key_Return);
    EXPECT_EQ(pack.NComp(), 0);
    EXPECT_EQ(f.LBPackInfo->count(), 0);
    TvbkInputWarningList warnings;
    f.AddWarnings(warnings, nullptr);
    ASSERT_EQ(warnings.Count(), 1);
    const TvbkInputWarning& w = *warnings.Items(0);
    EXPECT_EQ(w.Header(), "Compressor error");
    EXPECT_TRUE(w.IsError());
    EXPECT_EQ(w.Control(), f.LBPackInfo);
    EXPECT_EQ(w.WarningDetails(), QStringList{"No compressors specified for Plant"});
    // The empty pack is reported through the warning list alone; no message was recorded during
    // the whole test.
    EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(PackConfigFrame, RefrigerantChoice)
{
    ASSERT_TRUE(Data.Loaded);
    auto system = NewSystem(stOneStage);
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    pack.SetRNumber("R404A");
    TFramePackConfig& f = Open(*system);
    ASSERT_EQ(f.RefrigCombo->currentText(), "R404A");
    // Another refrigerant picked by keys: the pack takes it and its hidden
    // pack is generated anew for it.
    const int r134a = f.RefrigCombo->findText("R134a");
    ASSERT_GE(r134a, 0);
    f.RefrigCombo->setFocus();
    // The arrow keys are pressed until the wanted row is reached, in the direction it lies. Each
    // step is a real selection, so the pack may take other refrigerants on the way and only the
    // final state is checked.
    while (f.RefrigCombo->currentIndex() != r134a)
        QTest::keyClick(f.RefrigCombo, f.RefrigCombo->currentIndex() < r134a ? Qt::Key_Down : Qt::Key_Up);
    Settle();
    EXPECT_EQ(pack.RNumber(), "R134a");
    ASSERT_GT(pack.NComp(), 0);
    EXPECT_EQ(pack.Compressor(0).CompressorPoly().RNumber(), "R134a");
    EXPECT_TRUE(pack.AutoHidden());

    // A refrigerant the database does not list: the first listed one.
    auto other = NewSystem(stOneStage);
    other->Properties().Pack().SetRNumber("R290");
    Open(*other);
    // An empty combo box has the index -1, so this guard makes sure that row 0 exists before it is
    // read.
    ASSERT_GT(f.RefrigCombo->count(), 0);
    EXPECT_EQ(f.RefrigCombo->currentIndex(), 0);
    // The fallback is written into the pack as well, so the frame and the pack do not disagree
    // about the refrigerant.
    EXPECT_EQ(other->Properties().Pack().RNumber(), f.RefrigCombo->itemText(0).toStdString());
}

TEST(PackConfigFrameWithoutDatabase, AnEmptyRefrigerantListKeepsThePacksRefrigerant)
{
    inputtest::TCompressorDatabase data(false);
    ASSERT_TRUE(data.Loaded);
    // The empty list is the precondition of the test: with any entry in it, the frame would fall
    // back to the first one instead.
    ASSERT_EQ(data.Db().RefrigList().Count(), 0);
    TvbkPackSystem system;
    system.SetSystemName("Plant");
    system.SetSystemType(stOneStage);
    system.Properties().Pack().SetRNumber("R134a");
    system.Properties().Pack().AutoQeDim().SetSIValue(25000.0);
    // The frame has no parent window, so the pointer owns it. It is declared after the system and
    // the database and is therefore destroyed before them.
    std::unique_ptr<TFramePackConfig> f(TFramePackConfig::CreateVersion(nullptr, *data.Handler));
    f->SetValues(system, false);
    EXPECT_EQ(system.Properties().Pack().RNumber(), "R134a");
    EXPECT_EQ(f->RefrigCombo->currentText(), "R134a");
    // The single entry is the refrigerant of the pack itself, put in because the database has none
    // to offer.
    EXPECT_EQ(f->RefrigCombo->count(), 1);
    // A commit keeps it too, and the generic pack is generated for it.
    f->CommitCapacity();
    EXPECT_EQ(system.Properties().Pack().RNumber(), "R134a");
    ASSERT_GT(system.Properties().Pack().NComp(), 0);
    EXPECT_EQ(system.Properties().Pack().Compressor(0).CompressorPoly().RNumber(), "R134a");
}

TEST_F(PackConfigFrame, CompressorsOfTheR404APackChosenInTheSelectionDialog)
{
    ASSERT_TRUE(Data.Loaded);
    TestMessageRecorder recorder;
    // The reference pack serves twice: it says which compressors to click, and its capacities are
    // the expected results.
    const std::unique_ptr<TvbkPackSystem> reference = MakeR404APack(Data.Db());
    TvbkCompressorPackModel& expected = reference->Properties().Pack();
    auto system = NewSystem(stOneStage);
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    pack.SetRNumber("R404A");
    // Capacities depend on the design condition, so both packs need the same one for the
    // comparison to 1e-9 to hold.
    pack.SetDesignCondition(expected.DesignCondition());
    TFramePackConfig& f = Open(*system);
    ASSERT_TRUE(pack.AutoHidden());

    // This has to be set up before the button is clicked, as the click opens a modal dialog and
    // does not return until the steps given here have closed it.
    dialogtest::TNextModal choose([&](QDialog& Dialog) {
        // The cast to a reference throws if another kind of dialog opens, so the steps cannot run
        // on the wrong one.
        auto& d = dynamic_cast<TPackDefinitionDlg&>(Dialog);
        EXPECT_TRUE(d.OnlyOnePack());
        EXPECT_FALSE(d.DisableRNumberSelection());
        ASSERT_EQ(d.PageCount(), 1);
        EXPECT_EQ(d.Page(0)->CompressorCount(), 0);  // the hidden ones are not offered
        // The frequency decides which compressors the tree offers, so it is set and settled before
        // any node is looked up.
        dialogtest::Click(d.RB60Hz);
        Settle();
        for (int i = 0; i < expected.NComp(); ++i)
            inputtest::ClickNode(*d.TVComps, NodeOf(*d.TVComps, expected.Compressor(i).CompressorPoly()), true);
        EXPECT_EQ(d.Page(0)->CompressorCount(), expected.NComp());
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnSelectCompressors, Qt::LeftButton);
    Settle();
    // If no dialog had opened, none of the expectations inside the steps would have run and they
    // could not fail; this check catches that.
    ASSERT_TRUE(choose.Ran());
    ASSERT_EQ(pack.NComp(), expected.NComp());
    EXPECT_FALSE(pack.AutoHidden());
    // Both packs are calculated anew, so the comparison does not depend on when either was last
    // brought up to date.
    pack.UpdateDimensioning();
    expected.UpdateDimensioning();
    EXPECT_NEAR_REL(pack.DimensioningQe(), expected.DimensioningQe(), 1e-9);
    EXPECT_NEAR_REL(pack.DimensioningQc(), expected.DimensioningQc(), 1e-9);
    EXPECT_NEAR_REL(pack.DimensioningW(), expected.DimensioningW(), 1e-9);
    EXPECT_EQ(f.LblCapacityHead->text(),
              CapacityLine("Pack capacity Qe/Qc:", expected.DimensioningQe(), expected.DimensioningQc()));
    // The edit now follows the chosen compressors and no longer shows the 25 kW the system started
    // with.
    EXPECT_NEAR(f.EditDimQe->Value(), CoolingCapacityFromSI(expected.DimensioningQe()), 1e-9);
    QStringList lines;
    for (int i = 0; i < expected.NComp(); ++i) {
        const TvbkCompressorPolynomial& poly = expected.Compressor(i).CompressorPoly();
        lines << QString::fromStdString(poly.Manufacturer() + " " + poly.Name());
    }
    EXPECT_EQ(Lines(*f.LBPackInfo), lines);
    TvbkInputWarningList none;
    f.AddWarnings(none, nullptr);
    EXPECT_EQ(none.Count(), 0);

    // A speed drive is marked (SC), else a built-in capacity control (CC).
    pack.Compressor(0).SetExternalDrive(true);
    pack.Compressor(1).SetBuildInCapacityControlled(true);
    // The third compressor gets both properties, to show that the speed drive wins and only one
    // mark is added.
    pack.Compressor(2).SetExternalDrive(true);
    pack.Compressor(2).SetBuildInCapacityControlled(true);
    // The properties were set directly on the pack, behind the frame's back, so the frame has to
    // be told to write its lines again.
    f.UpdateUnits();
    // The fourth line stays unmarked as the control case, so the reference pack must have at least
    // four compressors.
    EXPECT_EQ(Lines(*f.LBPackInfo),
              (QStringList{lines[0] + " (SC)", lines[1] + " (CC)", lines[2] + " (SC)", lines[3]}));

    // All removed again: the pack stays empty, which is the compressor error.
    auto removeAll = [&] {
        // The helper is returned on the heap because it must stay alive until the dialog has run;
        // the caller keeps it and clicks the button only afterwards.
        return std::make_unique<dialogtest::TNextModal>([&](QDialog& Dialog) {
            auto& d = dynamic_cast<TPackDefinitionDlg&>(Dialog);
            TPackFrame& grid = *d.Page(0)->PackFrame();
            // The limit of ten rounds ends the loop if a delete has no effect, so the test fails
            // at the expectation below and does not hang.
            for (int guard = 0; d.Page(0)->CompressorCount() > 0 && guard < 10; ++guard) {
                // Row 1 is selected anew in each round, because the remaining compressors move up
                // after a delete.
                grid.CompressorGrid->Grid().SetRow(1);
                QTest::mouseClick(grid.DeleteCompBtn, Qt::LeftButton);
            }
            EXPECT_EQ(d.Page(0)->CompressorCount(), 0);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
    };
    auto removed = removeAll();
    QTest::mouseClick(f.BtnSelectCompressors, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(removed->Ran());
    // No hidden pack takes the place of the removed compressors here, because this pack had chosen
    // ones when the dialog opened. The generic pack further down behaves differently.
    EXPECT_EQ(pack.NComp(), 0);
    EXPECT_EQ(f.LBPackInfo->count(), 0);
    TvbkInputWarningList warnings;
    f.AddWarnings(warnings, nullptr);
    ASSERT_EQ(warnings.Count(), 1);
    EXPECT_EQ(warnings.Items(0)->Header(), "Compressor error");

    // A generic pack whose compressors are chosen and removed again in the
    // dialog is generic again.
    auto generic = NewSystem(stOneStage);
    generic->Properties().Pack().SetRNumber("R404A");
    Open(*generic);
    dialogtest::TNextModal chooseAndRemove([&](QDialog& Dialog) {
        auto& d = dynamic_cast<TPackDefinitionDlg&>(Dialog);
        dialogtest::Click(d.RB60Hz);
        Settle();
        inputtest::ClickNode(*d.TVComps, NodeOf(*d.TVComps, expected.Compressor(0).CompressorPoly()), true);
        TPackFrame& grid = *d.Page(0)->PackFrame();
        // One compressor must be in the grid before row 1 is selected and deleted, or the removal
        // would prove nothing.
        ASSERT_EQ(d.Page(0)->CompressorCount(), 1);
        grid.CompressorGrid->Grid().SetRow(1);
        QTest::mouseClick(grid.DeleteCompBtn, Qt::LeftButton);
        EXPECT_EQ(d.Page(0)->CompressorCount(), 0);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnSelectCompressors, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(chooseAndRemove.Ran());
    // The pack had only hidden compressors when the dialog opened, so confirming an empty
    // selection leaves it with a generated pack and not with the compressor error.
    EXPECT_GT(generic->Properties().Pack().NComp(), 0);
    EXPECT_TRUE(generic->Properties().Pack().AutoHidden());
    EXPECT_EQ(f.LBPackInfo->count(), 0);
    EXPECT_TRUE(f.LblCapacityHead->text().startsWith("Generic pack capacity Qe/Qc:"));

    // Cancel changes nothing.
    const double qe = generic->Properties().Pack().DimensioningQe();
    dialogtest::TNextModal cancel([&](QDialog& Dialog) {
        auto& d = dynamic_cast<TPackDefinitionDlg&>(Dialog);
        dialogtest::Click(d.RB60Hz);
        Settle();
        inputtest::ClickNode(*d.TVComps, NodeOf(*d.TVComps, expected.Compressor(0).CompressorPoly()), true);
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnSelectCompressors, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(cancel.Ran());
    EXPECT_TRUE(generic->Properties().Pack().AutoHidden());
    EXPECT_NEAR(generic->Properties().Pack().DimensioningQe(), qe, 1e-9);
    EXPECT_TRUE(recorder.Messages.empty());
}

// The Carlyle compressors of the default database (no mains frequency
// stated) are offered at either frequency for an R507A pack, each
// temperature class of a model as a record of its own, and chosen by a
// click.
TEST_F(PackConfigFrame, TheCarlyleCompressorsAreOfferedForAnR507APack)
{
    ASSERT_TRUE(Data.Loaded);
    TestMessageRecorder recorder;
    TvbkCompressorPolynomial* low = Data.Db().FindCompPolyID("Carlyle", "06DR820 (low temperature), R507A", false);
    TvbkCompressorPolynomial* med = Data.Db().FindCompPolyID("Carlyle", "06DR820 (medium temperature), R507A", false);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(med, nullptr);
    auto system = NewSystem(stOneStage);
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    pack.SetRNumber("R507A");
    TFramePackConfig& f = Open(*system);
    dialogtest::TNextModal choose([&](QDialog& Dialog) {
        auto& d = dynamic_cast<TPackDefinitionDlg&>(Dialog);
        // The loop ends on 60 Hz, so the compressor below is chosen from the tree for that
        // frequency.
        for (QRadioButton* frequency : {d.RB50Hz, d.RB60Hz}) {
            dialogtest::Click(frequency);
            Settle();
            EXPECT_NE(NodeOf(*d.TVComps, *low), nullptr) << frequency->text().toStdString();
            EXPECT_NE(NodeOf(*d.TVComps, *med), nullptr) << frequency->text().toStdString();
        }
        // The node is looked up again after the last frequency change, since nodes found earlier
        // may belong to a tree that has been filled anew.
        QTreeWidgetItem* node = NodeOf(*d.TVComps, *med);
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->text(0).toStdString().find("06DR820 (medium temperature)"), std::string::npos)
            << node->text(0).toStdString();
        inputtest::ClickNode(*d.TVComps, node, true);
        EXPECT_EQ(d.Page(0)->CompressorCount(), 1);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnSelectCompressors, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(choose.Ran());
    ASSERT_EQ(pack.NComp(), 1);
    EXPECT_EQ(pack.Compressor(0).CompressorPoly().IDName(), med->IDName());
    // The line shows the manufacturer and the name, without the refrigerant that ends the ID name
    // used for the lookup above.
    EXPECT_EQ(Lines(*f.LBPackInfo), QStringList{"Carlyle 06DR820 (medium temperature)"});
    EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(PackConfigFrame, ParallelPanelOnTheMTPackOfParallelCompressionTypes)
{
    ASSERT_TRUE(Data.Loaded);
    Window.resize(620, 625);
    for (int t = 0; t < SystemTypeCount; ++t) {
        const auto type = static_cast<TvbkSystemType>(t);
        if (type == stBoiler)
            continue;
        SCOPED_TRACE(t);
        // The systems are kept beyond their round of the loop, because the frame still refers to
        // the last one until the next is opened.
        auto* system = Keep(testsupport::MakePackSystem(type, Data.Db()));
        TFramePackConfig& f = Open(*system, false);
        const bool parallel = ParallelSystemTypes.Contains(type);
        EXPECT_EQ(f.PanelParallel->isVisibleTo(&Window), parallel);
        // The panel belongs to the main pack alone, so the LT pack must hide it again even when
        // the same system has just shown it.
        if (TwoPackSystemTypes.Contains(type)) {
            Open(*system, true);
            EXPECT_FALSE(f.PanelParallel->isVisibleTo(&Window));
        }
    }
    auto* system = Keep(testsupport::MakePackSystem(stOneStageTransParallel, Data.Db()));
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    TFramePackConfig& f = Open(*system);
    EXPECT_EQ(f.height(), 625);
    // The panel takes half of what is left after a fixed 25 pixels: (625 - 25) / 2 is 300. After
    // the later resize to 700 the integer division gives 337.
    EXPECT_EQ(f.PanelParallel->height(), (625 - 25) / 2);
    // The parallel compressors with their own capacity and condition.
    ASSERT_EQ(pack.NComp_it(), 1);
    EXPECT_EQ(f.LBPackInfo_PC->count(), 1);
    EXPECT_EQ(f.LblCapacityHead_PC->text(),
              CapacityLine("Pack capacity Qe/Qc:", pack.DimensioningQe_it(), pack.DimensioningQc_it()));
    EXPECT_TRUE(f.LblCapAt_PC->text().contains("(Te/Pgc = -4.0 "));
    // The parallel compressor is listed only in its own panel, so the main list holds just the two
    // main ones.
    EXPECT_EQ(f.LBPackInfo->count(), 2);
    Type(*f.EditMinParallelCap, "12.5");
    // The share is in the pack as soon as it is typed, before the Tab that leaves the edit.
    EXPECT_DOUBLE_EQ(pack.MinParallelCap(), 12.5);
    QTest::keyClick(f.EditMinParallelCap, Qt::Key_Tab);
    Settle();
    Window.resize(620, 700);
    Settle();
    EXPECT_EQ(f.PanelParallel->height(), (700 - 25) / 2);
    f.LBPackInfo->setCurrentRow(0);
    testsupport::SaveScreenshot(Window, "parallel-mt-pack");
}

TEST_F(PackConfigFrame, AutoGeneratedPackSettingsFromTheFrame)
{
    ASSERT_TRUE(Data.Loaded);
    auto system = NewSystem(stOneStage);
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    pack.SetRNumber("R404A");
    TFramePackConfig& f = Open(*system);
    dialogtest::TNextModal settings([&](QDialog& Dialog) {
        auto& d = dynamic_cast<TvbkAutoCompPackDlg&>(Dialog);
        EXPECT_EQ(d.LblRefrigerant->text(), "R404A");
        d.EditNComp->setValue(3);
        Settle();
        testsupport::SaveScreenshot(d, "auto-pack-dialog");
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnAutoPack, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(settings.Ran());
    // Three visible generated compressors, listed.
    ASSERT_EQ(pack.NComp(), 3);
    // Confirming the settings turns the generic pack into a real one: its compressors are listed
    // and the heading loses the word "Generic".
    EXPECT_FALSE(pack.AutoHidden());
    EXPECT_EQ(f.LBPackInfo->count(), 3);
    EXPECT_EQ(f.LblCapacityHead->text(),
              CapacityLine("Pack capacity Qe/Qc:", pack.DimensioningQe(), pack.DimensioningQc()));
    // Cancel leaves them.
    dialogtest::TNextModal cancel([&](QDialog& Dialog) {
        auto& d = dynamic_cast<TvbkAutoCompPackDlg&>(Dialog);
        // The value differs from the three compressors present, so a cancel that still took effect
        // would show in the count.
        d.EditNComp->setValue(1);
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnAutoPack, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(cancel.Ran());
    EXPECT_EQ(pack.NComp(), 3);
}
