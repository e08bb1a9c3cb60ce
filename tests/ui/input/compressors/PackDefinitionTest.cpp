// The compressor selection dialog over the shipped compressor database,
// loaded as the program loads it: refilling the tree by the filters,
// the capacity of the selected compressor against the compressor model,
// pages and their compressors, SetPack and GetPack against the pack model,
// and screenshots of the dialog and its data sheet.
#include "DPackDefinition.h"

#include "../CompressorDatabaseTestSupport.h"
#include "../CompressorTreeTestSupport.h"

#include "CPackCompsSheet.h"
#include "CPackFrame.h"
#include "CompRefrig.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "CvbkPageControl.h"
#include "CvbkProductVersionHandler.h"
#include "DCompressorInfo.h"
#include "DvbkAutoCompPack.h"
#include "FvbkDesignCondition.h"
#include "QtTestSupport.h"
#include "TestMainThreadDispatcher.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UVardelProcs.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using inputtest::ClickNode;
using testsupport::TestMessageRecorder;

// The second pass gives work that handlers posted during the first one a chance to run before the
// test looks at the widgets.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The iterator visits all nodes, manufacturers and series included. VardelNodeCompressor gives
// null for a node without a compressor, so just the compressors remain, in tree order; front() is
// the topmost one.
std::vector<TvbkCompressorPolynomial*> Compressors(QTreeWidget& Tree)
{
    std::vector<TvbkCompressorPolynomial*> list;
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if (TvbkCompressorPolynomial* c = VardelNodeCompressor(*it))
            list.push_back(c);
    return list;
}

// Compares addresses, not names. The pointer must therefore be the very object the tree refers to,
// as Compressors or the database returns it; another object with the same IDName is not found.
QTreeWidgetItem* NodeOf(QTreeWidget& Tree, const TvbkCompressorPolynomial* C)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if (VardelNodeCompressor(*it) == C)
            return *it;
    return nullptr;
}

// Builds the expected start of the capacity line from SI values, each converted to its own display
// unit with two decimals. The separator and units come from the current settings, so the text
// follows a change of either.
std::string Line2(double Qe, double Qc)
{
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    return "Capacity Qe/Qc = " + vbkFormatFixed(CoolingCapacityFromSI(Qe), 2, sep) + " " + CoolingCapacityUnitStr() +
           " / " + vbkFormatFixed(HeatingCapacityFromSI(Qc), 2, sep) + " " + HeatingCapacityUnitStr();
}

// Googletest makes a new fixture object for each test. A member initializer cannot stop a test, so
// the result of loading the database is kept in Loaded, and each test asserts it before anything
// else.
class PackDefinition : public ::testing::Test {
protected:
    TvbkManufacturerList& Db() { return GetManufacturerList(Handler); }

    std::unique_ptr<TPackDefinitionDlg> Open()
    {
        // The dialog has no Qt parent, so the returned pointer is its only owner. It has no pack
        // yet; the caller sets its options and then calls SetPack.
        auto d = std::make_unique<TPackDefinitionDlg>(nullptr, Handler);
        return d;
    }

    // The dialog on the pack's MT compressors, shown.
    std::unique_ptr<TPackDefinitionDlg> OpenShown(TvbkCompressorPackModel& Pack)
    {
        auto d = Open();
        // true puts the dialog on the pack's main compressors, false on the parallel list with its
        // own design condition.
        d->SetPack(Pack, true);
        d->show();
        Settle();
        return d;
    }

    // A pack of the given refrigerant with the named compressors of the database.
    void FillPack(TvbkCompressorPackModel& Pack, const std::string& RNumber, int Count)
    {
        // With a Count of 0 just the refrigerant, name, ID and design condition are set, and both
        // loops below end at once.
        Pack.SetRNumber(RNumber);
        Pack.SetPackName("MT pack");
        Pack.SetPackID(7);
        Pack.SetDesignCondition(DefaultConditionMT());
        int added = 0;
        // Both loops test the count, so the search also stops across manufacturers. If the
        // database has fewer matching compressors, the pack simply ends up smaller; a caller that
        // needs the number asserts NComp.
        for (int m = 0; m < Db().Count() && added < Count; ++m)
            for (int i = 0; i < Db().Compressors(m)->Count() && added < Count; ++i) {
                TvbkCompressorPolynomial* c = Db().Compressors(m)->Items(i);
                if (c->RNumber() != RNumber || c->Transcritical())
                    continue;
                auto model = std::make_unique<TvbkCompressorModel>();
                model->SetCompressorPoly(*c);
                // Each compressor gets its own value, 50 for the first and 100 for the second, so
                // that swapped or shared rows show up when the pack is read back.
                model->SetOffCyclePower(50.0 * (added + 1));
                Pack.AddCompressor(std::move(model));
                ++added;
            }
    }

    // Handler and Loaded are initialized from Data. Members are initialized in the order of their
    // declaration, so Data has to stay above them.
    inputtest::TCompressorDatabase Data;
    TvbkProductVersionHandler& Handler = *Data.Handler;
    const bool Loaded = Data.Loaded;
};

TEST_F(PackDefinition, SetPackAndGetPackCarryTheCompressors)
{
    ASSERT_TRUE(Loaded);
    ASSERT_GT(Db().Count(), 0);
    TvbkCompressorPackModel pack;
    FillPack(pack, "R404A", 2);
    ASSERT_EQ(pack.NComp(), 2);
    // A hidden generated compressor is not shown.
    auto hidden = std::make_unique<TvbkCompressorModel>();
    hidden->AutoCompressorModel("Generic", ctReciprocating, false, "R404A", false, 263.15, 313.15, 0, 20000, true);
    ASSERT_TRUE(hidden->CompressorPoly().AutoHidden());
    pack.AddCompressor(std::move(hidden));
    // The pack holds three compressors, but the page shows two and GetPack writes two: the hidden
    // one is dropped on the way through the dialog.
    ASSERT_EQ(pack.NComp(), 3);

    auto d = Open();
    // This comes before SetPack, as the other options in these tests do. With one pack allowed,
    // the buttons for adding and deleting pages and the tab control are all hidden.
    d->SetOnlyOnePack(true);
    d->SetPack(pack, true);
    EXPECT_TRUE(d->AddPackBtn->isHidden());
    EXPECT_TRUE(d->DeletePackBtn->isHidden());
    EXPECT_TRUE(d->PCPacks->isHidden());  // the grid without a tab
    ASSERT_EQ(d->PageCount(), 1);
    TPackCompsSheet& page = *d->Page(0);
    EXPECT_EQ(page.CompressorCount(), 2);
    EXPECT_EQ(page.PackID(), 7);
    // Loading a pack with ID 7 must move the counter past it, or a page added later could be given
    // the same ID.
    EXPECT_GE(NextPackID(), 8);
    EXPECT_EQ(d->Refrig().Refrigerant().RNumber(), "R404A");
    EXPECT_EQ(d->CBRefrigerants->currentText(), "R404A");
    // Every compressor listed is an R404A one.
    const auto listed = Compressors(*d->TVComps);
    ASSERT_FALSE(listed.empty());
    for (const TvbkCompressorPolynomial* c : listed)
        EXPECT_EQ(c->RNumber(), "R404A");

    // An edit in the grid, then OK writes the pack back.
    page.PackFrame()->CompressorGrid->SetFloatValue(8, 1, 0.2);
    TvbkCompressorPackModel out;
    // Both values are set to something GetPack has to overwrite. On an untouched pack the checks
    // for false and None further down could pass without GetPack doing anything.
    out.SetBooster(true);
    out.SetCascadePackType(TCascadePackType::Top);
    d->GetPack(out);
    ASSERT_EQ(out.NComp(), 2);
    EXPECT_EQ(out.Compressor(0).CompressorPoly().IDName(), pack.Compressor(0).CompressorPoly().IDName());
    EXPECT_EQ(out.Compressor(1).CompressorPoly().IDName(), pack.Compressor(1).CompressorPoly().IDName());
    // The 0.2 entered in the grid comes back as 200, a factor of 1000 between the cell and the
    // model, and replaces the 50 from FillPack. The second row was not edited and keeps its 100.
    EXPECT_NEAR(out.Compressor(0).OffCyclePower(), 200, 1e-9);
    EXPECT_NEAR(out.Compressor(1).OffCyclePower(), 100, 1e-9);
    EXPECT_EQ(out.RNumber(), "R404A");
    EXPECT_EQ(out.PackID(), 7);
    EXPECT_EQ(out.PackName(), "MT pack");
    EXPECT_TRUE(out.Modified());
    EXPECT_FALSE(out.Booster());
    EXPECT_EQ(out.CascadePackType(), TCascadePackType::None);
    EXPECT_NEAR(out.DesignCondition().Te, -10, 1e-9);
    EXPECT_NEAR(out.DesignCondition().Tc, 40, 1e-9);

    // The parallel list works on the parallel compressors and their condition.
    TvbkCompressorPackModel parallel;
    FillPack(parallel, "R404A", 0);
    TTestCondition it = DefaultConditionMT();
    // -4 differs from the -10 of the main design condition, so a mix-up of the two conditions
    // would be seen in the last check.
    it.Te = -4;
    parallel.SetDesignCondition_it(it);
    parallel.AddParallelCompressor(std::make_unique<TvbkCompressorModel>());
    parallel.Compressor_it(0).SetCompressorPoly(pack.Compressor(0).CompressorPoly());
    auto p = Open();
    p->SetPack(parallel, false);
    EXPECT_EQ(p->Page(0)->CompressorCount(), 1);
    TvbkCompressorPackModel back;
    p->GetPack(back);
    EXPECT_EQ(back.NComp_it(), 1);
    EXPECT_EQ(back.NComp(), 0);
    EXPECT_NEAR(back.DesignCondition_it().Te, -4, 1e-9);
}

TEST_F(PackDefinition, TreeRefillsByFiltersAndTheRefrigerant)
{
    ASSERT_TRUE(Loaded);
    // Collects the messages raised while it lives, so that the test can check both that a box came
    // and that none did.
    TestMessageRecorder recorder;
    TvbkCompressorPackModel pack;
    FillPack(pack, "R404A", 0);
    auto d = OpenShown(pack);
    const std::size_t all = Compressors(*d->TVComps).size();
    ASSERT_GT(all, 3u);

    // Ticking the range alone does not refill; "Update" does, with kW.
    d->EditFromCap->SetValue(100);
    d->EditToCap->SetValue(10);
    d->CBCapRangeCap->SetChecked(true);
    Settle();
    // The full count shows that neither the edits nor the tick refilled the tree: the reversed
    // range of 100 to 10 would have emptied it.
    EXPECT_EQ(Compressors(*d->TVComps).size(), all);
    QTest::mouseClick(d->UpdateBtn, Qt::LeftButton);
    EXPECT_EQ(Compressors(*d->TVComps).size(), 0u);  // from above to: nothing, no error
    EXPECT_TRUE(recorder.Messages.empty());
    // A range around one compressor's rating capacity.
    TvbkCompressorPolynomial* one = nullptr;
    d->CBCapRangeCap->SetChecked(false);
    Settle();
    d->UpdateCompressorTree();
    one = Compressors(*d->TVComps).front();
    // The envelope check is off just while the capacity is read, so that the envelope cannot
    // interfere with the figure. It is switched on again because this is the object the tree
    // itself uses.
    one->SetCheckEnvelope(false);
    const double capacity = one->DefaultCompCapacity() / 1000.0;
    one->SetCheckEnvelope(true);
    // The edits work in kW and the capacity was divided by 1000 to match. The window of 0.005 to
    // each side is 5 W, enough to absorb small rounding in the edits.
    d->EditFromCap->SetValue(capacity - 0.005);
    d->EditToCap->SetValue(capacity + 0.005);
    d->CBCapRangeCap->SetChecked(true);
    QTest::mouseClick(d->UpdateBtn, Qt::LeftButton);
    const auto inRange = Compressors(*d->TVComps);
    EXPECT_NE(std::find(inRange.begin(), inRange.end(), one), inRange.end());
    EXPECT_LT(inRange.size(), all);
    // Unticking refills at once.
    d->CBCapRangeCap->SetChecked(false);
    // The handler is called directly, as the test does not rely on SetChecked from code to run it.
    // Unlike ticking, unticking must refill without "Update".
    if (d->CBCapRangeCap->OnCheck)
        d->CBCapRangeCap->OnCheck(d->CBCapRangeCap);
    EXPECT_EQ(Compressors(*d->TVComps).size(), all);

    // Bad input in "from:": the edit's box, the tree stays.
    d->CBCapRangeCap->SetChecked(true);
    d->EditFromCap->setFocus();
    d->EditFromCap->selectAll();
    QApplication::clipboard()->setText("abc");
    {
        // The caller owns the menu that CreateContextMenu returns. The block ends its life before
        // the focus moves on. The action is looked up by object name, which does not depend on the
        // caption's wording.
        std::unique_ptr<QMenu> menu(d->EditFromCap->CreateContextMenu());
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
    }
    const std::size_t before = Compressors(*d->TVComps).size();
    // Leaving the edit is what triggers its check. The count was taken just before, so a refill
    // caused by the bad text would show as a difference.
    QTest::keyClick(d->EditFromCap, Qt::Key_Tab);
    Settle();
    Settle();
    EXPECT_FALSE(recorder.Messages.empty());
    EXPECT_EQ(Compressors(*d->TVComps).size(), before);
    // A valid number goes back in first, so that the edit has nothing to complain about when the
    // clicks below take the focus away.
    d->EditFromCap->SetValue(0);
    d->CBCapRangeCap->SetChecked(false);
    d->UpdateCompressorTree();

    // The other mains frequency and another refrigerant refill.
    QTest::mouseClick(d->RB60Hz, Qt::LeftButton);
    // A compressor that ignores the frequency is listed under both settings, so a 50 Hz record may
    // appear here only if it has that mark.
    for (const TvbkCompressorPolynomial* c : Compressors(*d->TVComps))
        EXPECT_TRUE(c->IgnoreFrequency() || c->Frequency() == f60) << c->IDName();
    QTest::mouseClick(d->RB50Hz, Qt::LeftButton);
    EXPECT_EQ(Compressors(*d->TVComps).size(), all);
    const int r134a = d->CBRefrigerants->findText("R134a");
    ASSERT_GE(r134a, 0);
    d->CBRefrigerants->setFocus();
    // The choice is made with key presses because Qt emits activated for a user's choice, not for
    // setCurrentIndex. The direction is worked out again before each press.
    while (d->CBRefrigerants->currentIndex() != r134a)
        QTest::keyClick(d->CBRefrigerants, d->CBRefrigerants->currentIndex() < r134a ? Qt::Key_Down : Qt::Key_Up);
    Settle();
    EXPECT_EQ(d->Refrig().Refrigerant().RNumber(), "R134a");
    for (const TvbkCompressorPolynomial* c : Compressors(*d->TVComps))
        EXPECT_EQ(c->RNumber(), "R134a");

    // A pack refrigerant the database has no compressor for: the first listed
    // refrigerant, and the tree filled for it.
    TvbkCompressorPackModel other;
    FillPack(other, "R290", 0);
    auto e = Open();
    e->SetPack(other, true);
    ASSERT_GT(e->CBRefrigerants->count(), 0);
    EXPECT_EQ(e->CBRefrigerants->currentIndex(), 0);
    const std::string first = e->CBRefrigerants->itemText(0).toStdString();
    EXPECT_EQ(e->Refrig().Refrigerant().RNumber(), first);
    const auto filled = Compressors(*e->TVComps);
    ASSERT_FALSE(filled.empty());
    for (const TvbkCompressorPolynomial* c : filled)
        EXPECT_EQ(c->RNumber(), first);
}

TEST_F(PackDefinition, CapacityOfTheSelectedCompressorAndTwoAddedToThePack)
{
    ASSERT_TRUE(Loaded);
    TestMessageRecorder recorder;
    // Answers are queued before the question is asked, since the dialog asks in the middle of the
    // click that is being tested.
    recorder.InputAnswers.push_back(std::nullopt);  // the first name asked: Cancel
    TvbkCompressorPackModel pack;
    FillPack(pack, "R404A", 0);
    auto d = Open();
    d->SetPack(pack, true);
    // SetPack has made a page for the pack. It is removed so that the first double click finds no
    // page to add to.
    d->PCPacks->ClearPages();
    // With this on, a new page asks for its name. Further down it is turned off, and "Add Pack"
    // takes the proposed name without asking.
    d->SetEditPackCaption(true);
    d->resize(1024, 599);
    d->show();
    Settle();
    const auto listed = Compressors(*d->TVComps);
    ASSERT_GE(listed.size(), 2u);

    ClickNode(*d->TVComps, NodeOf(*d->TVComps, listed[0]));
    TTestCondition resolved;
    // The dialog rates a compressor at the design condition resolved against that compressor's own
    // test condition. The expected figure has to be worked out at this resolved condition too, not
    // at the plain values of the frame.
    ResolveConditionTrans(resolved, listed[0]->TestCondition(), d->FrameDesignCondition().DesignCondition(),
                          listed[0]->Transcritical());
    TvbkCompressorModel model;
    model.SetCompressorPoly(*listed[0]);
    // The line shows a capacity outside the envelope as well, with a warning behind it, so the
    // reference model must not let the envelope limit the result.
    model.CompressorPoly().SetCheckEnvelope(false);
    const double qe = model.CapacityAtCondition(100.0, resolved);
    // Qc belongs to the calculation just made, so it must be read after CapacityAtCondition.
    const double qc = model.Qc();
    ASSERT_GT(qe, 0);
    const QString line = d->LblCap->text();
    // Only the start is compared, because the warning may follow the figures. The next check
    // demands the warning exactly when the resolved point lies outside the envelope.
    EXPECT_TRUE(line.startsWith(QString::fromStdString(Line2(qe, qc)))) << line.toStdString();
    EXPECT_EQ(line.contains("Outside envelope"), !listed[0]->Envelope().PointInEnvelope(resolved.Te, resolved.Tc));

    // A double click without page asks for the name; Cancel adds nothing.
    ClickNode(*d->TVComps, NodeOf(*d->TVComps, listed[0]), true);
    EXPECT_EQ(d->PageCount(), 0);
    ASSERT_EQ(recorder.Inputs.size(), 1u);
    EXPECT_EQ(recorder.Inputs[0].Caption, "New Pack");
    EXPECT_EQ(recorder.Inputs[0].Prompt, "Pack name");
    EXPECT_EQ(recorder.Inputs[0].Value, "Pack A");
    // The single queued answer is used up. Without one the question is accepted with the proposed
    // name, so the page is called "Pack A" and receives the compressor.
    ClickNode(*d->TVComps, NodeOf(*d->TVComps, listed[0]), true);
    ASSERT_EQ(d->PageCount(), 1);
    EXPECT_EQ(d->Page(0)->Caption(), "Pack A");
    ClickNode(*d->TVComps, NodeOf(*d->TVComps, listed[1]), true);
    ASSERT_EQ(d->Page(0)->CompressorCount(), 2);
    // A double click on a manufacturer does nothing.
    ClickNode(*d->TVComps, d->TVComps->topLevelItem(0), true);
    EXPECT_EQ(d->Page(0)->CompressorCount(), 2);

    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    TvbkCompressorPackModel out;
    d->GetPack(out);
    ASSERT_EQ(out.NComp(), 2);
    // The dimensioning figures are read only after UpdateDimensioning, on this pack and on the
    // reference pack alike.
    out.UpdateDimensioning();
    // The reference is built from the same two compressors without the dialog, at the condition
    // the dialog's frame holds. Equal sums show that GetPack carried over both the compressors and
    // the condition.
    TvbkCompressorPackModel sum;
    sum.SetDesignCondition(d->FrameDesignCondition().DesignCondition());
    for (int i = 0; i < 2; ++i) {
        auto m = std::make_unique<TvbkCompressorModel>();
        m->SetCompressorPoly(*listed[static_cast<std::size_t>(i)]);
        sum.AddCompressor(std::move(m));
    }
    sum.UpdateDimensioning();
    // The tolerance is relative: for a sum of 20000 W it allows 0.02 W.
    EXPECT_NEAR(out.DimensioningQe(), sum.DimensioningQe(), 1e-6 * sum.DimensioningQe());
    EXPECT_NEAR(out.DimensioningQc(), sum.DimensioningQc(), 1e-6 * sum.DimensioningQc());

    // Pages: "Add Pack" and "Delete Pack" with its question.
    d->SetPackStr("rack");
    EXPECT_EQ(d->AddPackBtn->text(), "Add Rack");
    EXPECT_EQ(d->DeletePackBtn->text(), "Delete Rack");
    EXPECT_EQ(d->windowTitle(), "Rack Definition");
    d->SetEditPackCaption(false);
    QTest::mouseClick(d->AddPackBtn, Qt::LeftButton);
    ASSERT_EQ(d->PageCount(), 2);
    EXPECT_EQ(d->Page(1)->Caption(), "Rack B");
    // "No" has to leave both pages in place; the same click with "Yes" then removes the current
    // one.
    recorder.Answers.push_back(TvbkMsgAnswer::maNo);
    QTest::mouseClick(d->DeletePackBtn, Qt::LeftButton);
    EXPECT_EQ(d->PageCount(), 2);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation).back(), "Delete Rack:\nRack B");
    recorder.Answers.push_back(TvbkMsgAnswer::maYes);
    QTest::mouseClick(d->DeletePackBtn, Qt::LeftButton);
    EXPECT_EQ(d->PageCount(), 1);
}

TEST_F(PackDefinition, ScreenshotOfATranscriticalPackOutsideItsEnvelopeAndTheDataSheet)
{
    ASSERT_TRUE(Loaded);
    TvbkCompressorPackModel pack;
    FillPack(pack, "R744", 0);
    pack.SetPackName("MT pack");
    pack.SetDesignCondition(DefaultConditionMTTrans());
    auto d = Open();
    // Set before SetPack, so that the tree is already limited to transcritical compressors when it
    // is filled.
    d->SetOnlyTranscritical(true);
    d->SetPack(pack, true);
    d->resize(1024, 599);
    d->show();
    Settle();
    const auto listed = Compressors(*d->TVComps);
    ASSERT_FALSE(listed.empty());
    for (const TvbkCompressorPolynomial* c : listed)
        EXPECT_TRUE(c->Transcritical());
    // A condition outside every envelope: far too cold.
    TTestCondition cold = DefaultConditionMTTrans();
    cold.Te = -60;
    d->FrameDesignCondition().SetDesignCondition(cold);
    // The frame was changed from code, so the dialog's handler is called by hand to take over the
    // new condition.
    d->DesignConditionChanged();
    d->CBCapRangeCap->SetChecked(true);
    d->EditFromCap->SetValue(0);
    d->EditToCap->SetValue(1000);
    QTest::mouseClick(d->UpdateBtn, Qt::LeftButton);
    // The double click adds the compressor to the page, and the single click after it selects the
    // node so that its capacity line is shown. front() is read afresh because "Update" has
    // refilled the tree.
    ClickNode(*d->TVComps, NodeOf(*d->TVComps, Compressors(*d->TVComps).front()), true);
    ClickNode(*d->TVComps, NodeOf(*d->TVComps, Compressors(*d->TVComps).front()));
    EXPECT_TRUE(d->LblCap->text().endsWith(". Warning: Outside envelope")) << d->LblCap->text().toStdString();
    EXPECT_TRUE(d->LblCap->font().bold());
    Settle();
    testsupport::SaveScreenshot(*d, "pack-definition-transcritical");
    QTest::mouseClick(d->BtnInfo, Qt::LeftButton);
    Settle();
    TCompressorInfoDlg* info = CompressorInfoDlg();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->Plot->YAxis().Title().Value(), "Pgc [" + PressureUnitStr() + "]");
    testsupport::SaveScreenshot(*info, "pack-definition-data-sheet");
    QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    // Closing the dialog hides the data sheet but does not free it, so the pointer can still be
    // asked here.
    EXPECT_FALSE(info->isVisible());
}

TEST_F(PackDefinition, NodeColoursAndTheStoredWindowPosition)
{
    ASSERT_TRUE(Loaded);
    // Four listed compressors: discontinued, a user one, both, neither.
    std::vector<TvbkCompressorPolynomial*> marked;
    for (int m = 0; m < Db().Count() && marked.size() < 4; ++m)
        for (int i = 0; i < Db().Compressors(m)->Count() && marked.size() < 4; ++i) {
            TvbkCompressorPolynomial* c = Db().Compressors(m)->Items(i);
            // Repeats the filters the dialog starts with: the pack's refrigerant, not
            // transcritical, and 50 Hz or any frequency. A compressor outside them would have no
            // node to look up below.
            if (c->RNumber() == "R404A" && !c->Transcritical() && (c->IgnoreFrequency() || c->Frequency() == f50))
                marked.push_back(c);
        }
    ASSERT_EQ(marked.size(), 4u);
    // The marks are set before the dialog opens, so that they are in place when the nodes are
    // coloured.
    marked[0]->SetDiscontinued(true);
    marked[1]->SetUserComp(true);
    marked[2]->SetDiscontinued(true);
    marked[2]->SetUserComp(true);
    TvbkCompressorPackModel pack;
    FillPack(pack, "R404A", 0);
    auto d = OpenShown(pack);
    // The third entry carries both marks and is expected in green: the user mark wins over the red
    // of a discontinued compressor.
    const QColor expected[] = {Qt::red, QColor(0, 128, 0), QColor(0, 128, 0), Qt::black};
    for (int k = 0; k < 4; ++k) {
        QTreeWidgetItem* node = NodeOf(*d->TVComps, marked[static_cast<std::size_t>(k)]);
        ASSERT_NE(node, nullptr) << k;
        EXPECT_EQ(node->foreground(0).color(), expected[k]) << k;
    }
    // Manufacturer and series nodes keep the default drawing.
    EXPECT_EQ(d->TVComps->topLevelItem(0)->foreground(0).style(), Qt::NoBrush);

    // The position of a closed dialog comes back on the next one that loads
    // it, the left panel's width included; one that does not load it opens
    // at its own size.
    EXPECT_EQ(d->size(), QSize(1024, 599));
    EXPECT_EQ(d->PanelLeft->width(), 326);
    d->move(60, 40);
    d->resize(900, 560);
    // The two panels and the handle between them must fill the width of 900, so the right panel
    // gets what is left after 400 and the handle.
    d->Splitter->setSizes({400, 900 - 400 - d->Splitter->handleWidth()});
    Settle();
    ASSERT_EQ(d->PanelLeft->width(), 400);
    const QPoint at = d->pos();
    QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    // Storing is a separate call after closing, and LoadPosition is called before the next dialog
    // is shown. Neither happens by itself, which the third dialog relies on.
    d->StorePosition();
    auto e = Open();
    e->SetPack(pack, true);
    e->LoadPosition();
    e->show();
    Settle();
    EXPECT_EQ(e->pos(), at);
    EXPECT_EQ(e->size(), QSize(900, 560));
    EXPECT_EQ(e->PanelLeft->width(), 400);
    auto g = Open();
    g->SetPack(pack, true);
    g->show();
    Settle();
    EXPECT_EQ(g->size(), QSize(1024, 599));
    EXPECT_EQ(g->PanelLeft->width(), 326);
}

TEST_F(PackDefinition, TheLeftPanelShowsEveryCaptionWhole)
{
    ASSERT_TRUE(Loaded);
    TvbkCompressorPackModel pack;
    FillPack(pack, "R404A", 0);
    // Both unit systems are tried because unit texts differ in length. The dialog is opened anew
    // in each round, after the units are set, so that its captions are made with them.
    for (const bool american : {false, true}) {
        SCOPED_TRACE(american);
        if (american)
            SetAmericanUnits();
        auto d = OpenShown(pack);
        ASSERT_EQ(d->PanelLeft->width(), 326);
        int checked = 0;
        for (QWidget* w : d->PanelLeft->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(w);
            // Labels that wrap are left out: they can break their text over several lines, so the
            // width of the size hint says nothing about whether it fits.
            const bool caption = (label != nullptr && !label->wordWrap()) || qobject_cast<QAbstractButton*>(w);
            if (!caption || !w->isVisible())
                continue;
            // A push button's hint carries the style's minimum width; its
            // caption needs the text and the button margins.
            auto* push = qobject_cast<QPushButton*>(w);
            const int needed = push != nullptr ? push->fontMetrics().horizontalAdvance(push->text()) +
                                                     2 * push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push)
                                               : w->sizeHint().width();
            EXPECT_GE(w->width(), needed) << w->objectName().toStdString();
            // A caption may have enough width and still stick out of the panel, so its right edge
            // is checked too, in the panel's coordinates.
            EXPECT_LE(w->mapTo(d->PanelLeft, QPoint(w->width(), 0)).x(), d->PanelLeft->width())
                << w->objectName().toStdString();
            ++checked;
        }
        // Guards against a loop that found next to nothing to check and would pass for that
        // reason.
        EXPECT_GT(checked, 15);
        EXPECT_TRUE(d->FrameDesignCondition().RBDTshCap->isVisible());
        EXPECT_TRUE(d->FrameDesignCondition().RBT1Cap->isVisible());
    }
    SetEuropeanUnits();
}

}  // namespace

// ---- the auto-generated pack dialog --------------------------------------------------

namespace {

void SelectKind(QComboBox& Combo, int Index)
{
    // One key press per step, as a user would; a refused choice ends elsewhere.
    Combo.setFocus();
    // The start is read once, so the number of presses is fixed: from 1 to 3 it is two presses
    // down. If a choice is refused and the box jumps back, the loop does not chase the target
    // again.
    const int from = Combo.currentIndex();
    for (int i = 0; i < std::abs(Index - from); ++i)
        QTest::keyClick(&Combo, from < Index ? Qt::Key_Down : Qt::Key_Up);
    Settle();
}

// With all the text selected, the first key replaces the old value. The focus stays in the edit,
// so the check made on leaving it has not run when this returns.
void TypeOver(TvbkNumInp& Edit, const QString& Text)
{
    Edit.setFocus();
    Edit.selectAll();
    QTest::keyClicks(&Edit, Text);
    Settle();
}

TEST_F(PackDefinition, AutoPackOpensOnTheSystemsPack)
{
    ASSERT_TRUE(Loaded);
    TvbkPackSystem system;
    system.SetSystemType(stOneStage);
    TvbkCompressorPackModel& pack = system.Properties().Pack();
    pack.SetRNumber("R134a");
    const double critical = pack.Refrig().TToSI()(pack.Refrig().TCK());
    TTestCondition hot = DefaultConditionMT();
    // critical is in kelvin and the condition in degrees Celsius, hence the 273.15. R134a has its
    // critical point near 101 °C, so the dialog must bring this value down to 5 K below it, about
    // 96 °C.
    hot.Tc = critical - 273.15 - 0.05;  // within 0.1 K of the critical temperature
    pack.SetDesignCondition(hot);
    pack.SetAutoCompType(ctScrew);  // not generated for R134a
    // A precondition of the test: if this kind were allowed, the reset to ctUndefined would have
    // no reason to happen.
    ASSERT_FALSE(TvbkCompressorPackModel::AllowedAutoCompType(ctScrew, "R134a", false));
    {
        // The block destroys the dialog before the pack is examined, so the checks after it see
        // what is left once the dialog is gone.
        TvbkAutoCompPackDlg d(nullptr, Handler);
        d.SetSystem(system, false);
        EXPECT_EQ(d.LblRefrigerant->text(), "R134a");
        EXPECT_EQ(d.LblDimTc->text(), "Dimensioning condensing temp.:");
        EXPECT_NEAR(d.EditDimTc->Value(), critical - 5.0 - 273.15, 1e-9);
        EXPECT_NEAR(d.EditDimTe->Value(), -10, 1e-9);
        EXPECT_EQ(d.LblDimTcUnit->text().toStdString(), TemperatureUnitStr());
        EXPECT_EQ(d.CBCompressorType->currentIndex(), 0);
        d.show();
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    }
    // The refused kind was reset at once, also after Cancel; nothing else changed.
    EXPECT_EQ(pack.AutoCompType(), ctUndefined);
    EXPECT_EQ(pack.NComp(), 0);

    TvbkPackSystem trans;
    trans.SetSystemType(stOneStageTrans);
    trans.Properties().Pack().SetDesignCondition(DefaultConditionMTTrans());
    TvbkAutoCompPackDlg t(nullptr, Handler);
    t.SetSystem(trans, false);
    EXPECT_TRUE(t.TransCrit());
    EXPECT_EQ(t.LblDimTc->text(), "Dimensioning gas cooler pressure:");
    EXPECT_EQ(t.LblDimTcUnit->text().toStdString(), PressureUnitStr());
    // 95e5 Pa is 95 bar, the pressure of the default transcritical condition. The same edit that
    // otherwise holds a temperature shows it in the display unit of pressure.
    EXPECT_NEAR(t.EditDimTc->Value(), PressureFromSI(95e5), 1e-9);
    // Its LT pack asks for a condensing temperature.
    TvbkAutoCompPackDlg lt(nullptr, Handler);
    lt.SetSystem(trans, true);
    EXPECT_FALSE(lt.TransCrit());
    EXPECT_EQ(lt.LblDimTc->text(), "Dimensioning condensing temp.:");
}

TEST_F(PackDefinition, AutoPackRefusesWhatTheRefrigerantCannotDo)
{
    ASSERT_TRUE(Loaded);
    TestMessageRecorder recorder;
    TvbkPackSystem system;
    system.SetSystemType(stOneStage);
    TvbkCompressorPackModel& pack = system.Properties().Pack();
    pack.SetRNumber("R134a");
    pack.SetDesignCondition(DefaultConditionMT());
    TvbkAutoCompPackDlg d(nullptr, Handler);
    d.SetSystem(system, false);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The check on leaving an edit depends on focus changes, and Qt delivers these to the widgets
    // of an active window.
    d.activateWindow();
    SelectKind(*d.CBCompressorType, 1);
    EXPECT_TRUE(recorder.Messages.empty());  // reciprocating is fine
    // Two presses pass index 2 on the way to 3. One message in all means that only the last kind
    // was refused, and the box then falls back to 0.
    SelectKind(*d.CBCompressorType, 3);
    ASSERT_EQ(recorder.Messages.size(), 1u);
    EXPECT_EQ(recorder.Messages.back().Text,
              "Auto-generating \"Screw\" compressor type not available with refrigerant \"R134a\".");
    EXPECT_EQ(d.CBCompressorType->currentIndex(), 0);
    SelectKind(*d.CBCompressorType, 1);
    SelectKind(*d.CBCompressorType, 0);
    EXPECT_EQ(recorder.Messages.size(), 1u);  // "Generic" never asks

    // An over-critical condensing temperature: no box while typing, one when
    // the edit is left, and OK waits for a lower one.
    const double critical = pack.Refrig().TToSI()(pack.Refrig().TCK());
    // 105 °C lies above the critical temperature of R134a, about 101 °C.
    TypeOver(*d.EditDimTc, "105");
    EXPECT_EQ(recorder.Messages.size(), 1u);
    QTest::keyClick(d.EditDimTc, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(recorder.Messages.size(), 2u);
    const std::string shown = vbkFormatFixed(critical - 273.15, 2, vbkUserFormatSettings().DecimalSeparator);
    EXPECT_EQ(recorder.Messages.back().Text.toStdString(),
              "Dimensioning condensing temperature cannot be above critical temperature " + shown +
                  " \u00B0C for subcritical cycle.");
    // OK runs the check again, which gives the third message, and the dialog stays open without
    // touching the pack. With 45 the same button accepts.
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    Settle();
    EXPECT_EQ(recorder.Messages.size(), 3u);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(pack.NComp(), 0);  // nothing stored
    TypeOver(*d.EditDimTc, "45");
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    Settle();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PackDefinition, AutoPackGeneratesTheCompressorsOfThePackModel)
{
    ASSERT_TRUE(Loaded);
    // HP says which of the two sets of automatic settings in the pack the dialog is expected to
    // write for this system type.
    struct Case {
        TvbkSystemType Type;
        bool HP;
    };
    for (const Case c : {Case{stOneStageHP, true}, Case{stTwoStageCascadeHP, true}, Case{stOneStageTransHP, true},
                         Case{stBoiler, false}, Case{stOneStage, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        TvbkPackSystem system;
        system.SetSystemType(c.Type);
        TvbkCompressorPackModel& pack = system.Properties().Pack();
        // Both demands are set for every system type, with different values, so that a pack sized
        // from the wrong one would differ from the reference.
        pack.AutoQeDim().SetSIValue(30000);
        pack.AutoQcDimHP().SetSIValue(40000);
        TvbkAutoCompPackDlg d(nullptr, Handler);
        d.SetSystem(system, false);
        d.EditNComp->setValue(3);
        d.CBSpeedCtrlComp->setChecked(true);
        d.CBCompressorType->setCurrentIndex(1);
        // Read before GetSystem: these are the values the dialog offered from the system, and they
        // must arrive in the pack unchanged.
        const double te = d.EditDimTe->Value();
        const double tc = d.EditDimTc->Value();
        d.GetSystem(system);
        EXPECT_EQ(pack.AutoHP(), c.HP);
        if (c.HP) {
            EXPECT_NEAR(pack.AutoTeDimHP().GetValue(), te, 1e-9);
            // One edit serves two quantities. In a transcritical cycle it holds a pressure and is
            // stored in AutoPcDimHP, otherwise a temperature stored in AutoTcDimHP.
            EXPECT_NEAR(d.TransCrit() ? pack.AutoPcDimHP().GetValue() : pack.AutoTcDimHP().GetValue(), tc, 1e-9);
            EXPECT_EQ(pack.AutoCompTypeHP(), ctReciprocating);
            EXPECT_TRUE(pack.AutoSpeedCompHP());
            EXPECT_EQ(pack.AutoRefrigHP(), pack.RNumber());
        } else {
            EXPECT_NEAR(pack.AutoTeDim().GetValue(), te, 1e-9);
            EXPECT_NEAR(pack.AutoTcDim().GetValue(), tc, 1e-9);
            EXPECT_EQ(pack.AutoCompType(), ctReciprocating);
            EXPECT_TRUE(pack.AutoSpeedComp());
            EXPECT_EQ(pack.AutoRefrig(), pack.RNumber());
        }
        ASSERT_EQ(pack.NComp(), 3);
        EXPECT_FALSE(pack.AutoHidden());
        // The same as the pack model makes from the same settings.
        TvbkCompressorPackModel code;
        code.SetRNumber(pack.RNumber());
        code.SetDesignCondition(pack.DesignCondition());
        code.AutoQeDim().SetSIValue(30000);
        code.AutoQcDimHP().SetSIValue(40000);
        code.AutoTeDim().Assign(pack.AutoTeDim());
        code.AutoTcDim().Assign(pack.AutoTcDim());
        code.AutoPcDim().Assign(pack.AutoPcDim());
        code.AutoTeDimHP().Assign(pack.AutoTeDimHP());
        code.AutoTcDimHP().Assign(pack.AutoTcDimHP());
        code.AutoPcDimHP().Assign(pack.AutoPcDimHP());
        code.SetAutoCompType(pack.AutoCompType());
        code.SetAutoCompTypeHP(pack.AutoCompTypeHP());
        code.SetAutoSpeedComp(pack.AutoSpeedComp());
        code.SetAutoSpeedCompHP(pack.AutoSpeedCompHP());
        code.SetAutoTransCritical(pack.AutoTransCritical());
        code.SetAutoRefrig(pack.AutoRefrig());
        code.SetAutoRefrigHP(pack.AutoRefrigHP());
        code.SetAutoHP(pack.AutoHP());
        code.SetAutoHidden(false);
        // Must come after all the settings above, since it sizes the three compressors from them.
        // A setting added to the dialog later has to be copied here as well, or the two packs may
        // drift apart.
        code.AutoDimensionPack(3, Db());
        ASSERT_EQ(code.NComp(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(pack.Compressor(i).CompressorPoly().AutoHidden());
            EXPECT_EQ(pack.Compressor(i).CompressorPoly().IDName(), code.Compressor(i).CompressorPoly().IDName());
            // The displacement is in m³/s and therefore small: 30 m³/h is about 0.0083. The
            // tolerance has to be far below that to mean anything.
            EXPECT_NEAR(pack.Compressor(i).CompressorPoly().V_disp_cat(), code.Compressor(i).CompressorPoly().V_disp_cat(),
                        1e-12);
            EXPECT_EQ(pack.Compressor(i).ExternalDrive(), code.Compressor(i).ExternalDrive());
        }
    }
}

}  // namespace
