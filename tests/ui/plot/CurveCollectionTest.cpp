/*
 * Drives a collection of curves, optionally chained to a second collection, against a target that
 * records drawing calls. Inserting copies a curve, so tests build their sources with small helpers
 * and then look at the copies. Positions run through the own curves first and go on into the
 * chain, while counting, saving and loading concern the own curves alone. The export tests answer
 * a modal dialog from a timer, because the export call does not return before the dialog closes.
 */
#include "CurveTestTarget.h"
#include "CvbkCurves.h"
#include "DvbkSeperatorDlg.h"
#include "PlotTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>


using plottest::TCurveTarget;
using testsupport::TempDir;
using testsupport::TestMessageRecorder;

namespace {

// Both axes run from 0 to 10, which is also the range reported when no curve can supply one. In
// this target one unit of y is 20 pixels: y = 1 lies at 230 and y = 6 at 130.
TCurveTarget Target()
{
    return TCurveTarget(400, 300, 0, 10, 0, 10);
}

// The caller owns the curve and can still change it, for example hide it or label it, before
// inserting a copy.
std::unique_ptr<TvbkCurve> NewCurve(const std::string& Name, std::int32_t Type,
                                    const std::vector<std::pair<double, double>>& P)
{
    auto c = std::make_unique<TvbkCurve>();
    c->Name().SetValue(Name);
    c->SetCurveType(Type);
    for (const auto& [x, y] : P) {
        c->AddXY(x, y);
    }
    return c;
}

// For curves that are used as they are. The static vector keeps them until the program ends, so
// the reference outlives the statement it is used in. When the vector grows, it moves the pointers
// and not the curves, so earlier references stay valid.
const TvbkCurve& Curve(const std::string& Name, std::int32_t Type, const std::vector<std::pair<double, double>>& P)
{
    static std::vector<std::unique_ptr<TvbkCurve>> made;
    made.push_back(NewCurve(Name, Type, P));
    return *made.back();
}

// Follows the own list's links, so curves of a chained collection do not appear.
std::vector<std::string> Names(const TvbkCurves& L)
{
    std::vector<std::string> out;
    for (const TvbkCurve* c = L.CurveList(); c != nullptr; c = c->Next) {
        out.push_back(c->Name().Value());
    }
    return out;
}

// Answers the export dialog once it is shown: the separator, the name, OK.
class TExportAnswer {
public:
    // Must be constructed before the export is called, since that call blocks in the dialog's
    // event loop and the timer fires inside it. The callback keeps a reference to the dialog, so
    // the dialog has to be declared first and thereby be destroyed last.
    TExportAnswer(TvbkSeperatorDlg& Dlg, QRadioButton* TvbkSeperatorDlg::*Radio, const QString& Name)
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this, &Dlg, Radio, Name] {
            // Ticks that arrive before the dialog is up do nothing, and the timer tries again 5 ms
            // later.
            if (QApplication::activeModalWidget() == nullptr) {
                return;
            }
            // Stopped ahead of the clicks, so a further tick cannot answer a second time.
            FTimer.stop();
            // Clicks near the left edge, where the button's circle is. The middle of a wide radio
            // button can lie outside the area that reacts to a click.
            QTest::mouseClick(Dlg.*Radio, Qt::LeftButton, {}, QPoint(6, (Dlg.*Radio)->height() / 2));
            Dlg.EditFileName->setText(Name);
            QTest::mouseClick(Dlg.OKBtn, Qt::LeftButton);
        });
        FTimer.start();
    }

private:
    // Destroying the timer with this object also ends the connection, so the callback cannot run
    // on a dead object.
    QTimer FTimer;
};

}  // namespace

TEST(CurveCollection, CopiesCombinedIndexesAndNames)
{
    TestMessageRecorder boxes;
    TCurveTarget t = Target();
    auto ap = NewCurve("Alpha", 1, {{1, 1}, {2, 2}});
    TvbkCurve& a = *ap;
    TvbkCurves own;
    TvbkCurve* first = own.InsertCurve(&t, a);
    TvbkCurve* second = own.InsertCurve(&t, a);
    // Changing one copy must leave the other copy and the source as they were; the count and name
    // checks below cover all three.
    first->AddXY(3, 3);
    second->Name().SetValue("Beta");
    EXPECT_EQ(first->GetNumber(), 3);
    EXPECT_EQ(second->GetNumber(), 2);
    EXPECT_EQ(a.GetNumber(), 2);
    EXPECT_EQ(a.Name().Value(), "Alpha");
    EXPECT_EQ(first->Next, second);

    TvbkCurves chain;
    chain.InsertCurve(&t, Curve("Gamma", 1, {{5, 5}}));
    chain.InsertCurve(&t, Curve("Delta", 1, {}));
    EXPECT_EQ(own.IndexOf("gamma"), -1);
    // The own curves keep 1 and 2, and the chain's two follow as 3 and 4. Name searches ignore
    // case and now reach the chain as well, where "gamma" gave -1 a moment ago.
    own.SetExtraCurves(&chain);
    EXPECT_EQ(own.GetCurve(3), chain.GetCurve(1));
    EXPECT_EQ(own.IndexOf(own.GetCurve(3)), 3);
    EXPECT_EQ(own.IndexOf("gAMMA"), 3);
    EXPECT_EQ(own.IndexOf("BETA"), 2);
    EXPECT_EQ(own.FindCurve("delta"), 4);
    EXPECT_EQ(own.IndexOf("Epsilon"), -1);
    // The source object itself is not part of the list, because inserting made copies; the pointer
    // search compares identity, not content.
    EXPECT_EQ(own.IndexOf(&a), -1);
    EXPECT_EQ(own.GetNumber(), 2);
    EXPECT_EQ(own.GetNumElements(3), 1);
    EXPECT_EQ(own.Get(3, 1).x, 5);
    EXPECT_EQ(own.GetLastY(1), 3);
    EXPECT_TRUE(boxes.Messages.empty());

    // Position 9 is beyond the 2 + 2 curves. From here on each call shows one box and returns a
    // neutral value: null, zero or a zero point.
    EXPECT_EQ(own.GetCurve(9), nullptr);
    EXPECT_EQ(own.GetNumElements(9), 0);
    const TCoordinateSet none = own.Get(9, 1);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_EQ(own.GetLastY(9), 0);
    own.RemoveCurve(9);
    // Five calls give five boxes in call order. Get and GetLastY use the same text, so that line
    // appears twice.
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"Error in getting curve: 9", "Error getting number of elements in array: 9",
                                        "Error in getting data from array: 9", "Error in getting data from array: 9",
                                        "Error in removing data from array: 9"}));
    // Taken out through the combined position 4, so it is the chain that shrinks. Doing this
    // before removing curve 1 matters, as that removal moves the later positions down.
    own.RemoveCurve(4);  // the chain's second
    EXPECT_EQ(chain.GetNumber(), 1);
    own.RemoveCurve(1);
    EXPECT_EQ(Names(own), (std::vector<std::string>{"Beta"}));
}

TEST(CurveCollection, FeedingPointsAndTheTwoPointsEvent)
{
    TCurveTarget t = Target();
    TvbkCurves list;
    // Position 3 in an empty list creates all curves up to it, and each of them starts with the
    // given point.
    EXPECT_TRUE(list.AddToCurve(&t, 3, {4, 5}));
    ASSERT_EQ(list.GetNumber(), 3);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(list.GetNumElements(i), 1);
        EXPECT_EQ(list.Get(i, 1).y, 5);
    }
    int events = 0;
    list.OnTwoPointsAdded = [&](TvbkCurves& Sender) {
        EXPECT_EQ(&Sender, &list);
        ++events;
    };
    // Curve 2 gets its second point while hidden, which raises no event. The same step on the
    // drawable curve 1 raises one.
    list.GetCurve(2)->SetShouldDraw(false);
    EXPECT_TRUE(list.AddToCurveXY(&t, 2, 6, 7));
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(list.AddToCurveXY(&t, 1, 6, 7));
    EXPECT_EQ(events, 1);

    // Beyond the own list with a chain: the chain's curve takes the point.
    TvbkCurves chain;
    chain.InsertCurve(&t, Curve("C", 1, {}));
    list.SetExtraCurves(&chain);
    // Three own curves make position 4 the first of the chain. Without a chain such a position
    // would create own curves, as in the first call of this test.
    EXPECT_TRUE(list.AddToCurveXY(&t, 4, 1, 1));
    EXPECT_EQ(chain.GetCurve(1)->GetNumber(), 1);
    EXPECT_EQ(list.GetNumber(), 3);

    // Put beyond both lists fills the own list with curves of that point.
    TvbkCurves put;
    // Curve 2, point 3: two curves are created, and the second is filled with copies of the point
    // until it holds three.
    put.Put(&t, 2, 3, {8, 9});
    ASSERT_EQ(put.GetNumber(), 2);
    EXPECT_EQ(put.GetNumElements(2), 3);

    std::vector<double> xs = {1, 2, 3, 4};
    std::vector<double> ys = {5, 6, 7};
    TvbkCurve target;
    // The arrays differ in length, and the shorter one decides: four x and three y values give
    // three points.
    put.ConvertOrdArrays(&t, xs, ys, target, 0);
    EXPECT_EQ(target.GetNumber(), 3);
    EXPECT_EQ(target.GetY(3), 7);
}

TEST(CurveCollection, RangesOfTheDrawableCurvesWithTheChain)
{
    TCurveTarget t = Target();
    TvbkCurves list;
    // Start values that match no expected result, so the checks show that both outputs were
    // written.
    double hi = -1, lo = -1;
    list.FindXMaxMin(t, hi, lo);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(lo, 0);
    list.InsertCurve(&t, Curve("one point", 1, {{50, 50}}));
    // A single point does not count as a range, so the axis limits of the target are still
    // returned and 50 is ignored.
    list.FindXMaxMin(t, hi, lo);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(lo, 0);
    list.InsertCurve(&t, Curve("A", 1, {{1, 3}, {4, 2}}));
    auto hiddenp = NewCurve("hidden", 1, {{-100, -100}, {100, 100}});
    TvbkCurve& hidden = *hiddenp;
    hidden.SetShouldDraw(false);
    list.InsertCurve(&t, hidden);
    // Curve A alone decides with x from 1 to 4. The hidden curve would have widened the range to
    // 100 on both sides.
    list.FindXMaxMin(t, hi, lo);
    EXPECT_EQ(hi, 4);
    EXPECT_EQ(lo, 1);
    TvbkCurves chain;
    chain.InsertCurve(&t, Curve("B", 1, {{-2, 9}, {3, 8}}));
    list.SetExtraCurves(&chain);
    // The chained curve lowers the minimum to -2, and the maximum of 4 still comes from the own
    // list.
    list.FindXMaxMin(t, hi, lo);
    EXPECT_EQ(hi, 4);
    EXPECT_EQ(lo, -2);
    list.FindYMaxMin(t, hi, lo);
    EXPECT_EQ(hi, 9);
    EXPECT_EQ(lo, 2);
    // The event decides instead of the curves' own flag.
    list.OnShouldDraw = [](TvbkCurves&, TvbkPlotTarget*, std::int32_t Index) { return Index == 3; };
    list.FindXMaxMin(t, hi, lo);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(lo, -100);
}

TEST(CurveCollection, RemovalSelectionAndFormatting)
{
    TCurveTarget t = Target();
    TvbkCurves list;
    list.InsertCurve(&t, Curve("a1", 1, {{1, 1}, {2, 2}}));
    list.InsertCurve(&t, Curve("b2", 2, {{1, 1}, {2, 2}}));
    list.InsertCurve(&t, Curve("c3", 3, {{1, 1}, {2, 2}}));
    list.InsertCurve(&t, Curve("d1", 1, {{1, 1}, {2, 2}}));
    list.InsertCurve(&t, Curve("e2", 2, {{1, 1}, {2, 2}}));
    TvbkCurves back;
    // Takes out every curve of type 2 or higher, not just type 2, and hands them over in their old
    // order. RemoveCurveType below matches the type exactly and leaves c3.
    list.RemoveCurves(&t, 2, back);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a1", "d1"}));
    EXPECT_EQ(Names(back), (std::vector<std::string>{"b2", "c3", "e2"}));
    back.RemoveCurveType(2);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"c3"}));

    // Selection: the nearest matching curve, however far; type 0 is never
    // selected.
    TvbkCurves sel;
    sel.InsertCurve(&t, Curve("far", 1, {{1, 1}, {9, 1}}));    // y pixel 230
    sel.InsertCurve(&t, Curve("near", 0, {{1, 5}, {9, 5}}));   // y pixel 150
    TvbkCurves chain;
    chain.InsertCurve(&t, Curve("chained", 2, {{1, 6}, {9, 6}}));  // y pixel 130
    std::int32_t index = -1, point = -1;
    // Type 5 does not occur, and the only type below 1 is 0, which is excluded. Both searches
    // therefore end without a curve.
    EXPECT_EQ(sel.SetSelection(t, t.Recorder, 200, 152, 5, legEqual, index, point), nullptr);
    EXPECT_EQ(sel.SetSelection(t, t.Recorder, 200, 152, 1, legLess, index, point), nullptr);
    // The curve at pixel 150 is 2 pixels away but has type 0. The one at 230 is chosen although it
    // is 78 pixels away.
    EXPECT_EQ(sel.SetSelection(t, t.Recorder, 200, 152, 1, legEqual, index, point)->Name().Value(), "far");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(point, 1);
    sel.SetExtraCurves(&chain);
    // Only the chained curve has a type above 1. Its index is reported in the combined count: two
    // own curves, then 3.
    TvbkCurve* picked = sel.SetSelection(t, t.Recorder, 200, 100, 1, legGreater, index, point);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name().Value(), "chained");
    EXPECT_EQ(index, 3);

    // Formatting one type: every curve restyled; only labelled ones take the
    // label, each keeping its own value.
    TvbkCurves fmt;
    // Three curves of type 4 in different label states: a front text without a label type, a label
    // type with a value but no text, and neither. A fourth curve of type 5 shows that other types
    // are left alone.
    auto frontp = NewCurve("front", 4, {{1, 1}});
    TvbkCurve& front = *frontp;
    front.CurveLabel().LabelTextFront().SetValue("F");
    front.CurveLabel().LabelValue().SetValue(11);
    auto valuedp = NewCurve("valued", 4, {{1, 1}});
    TvbkCurve& valued = *valuedp;
    valued.CurveLabel().LabelType().SetValue(ltTextValue);
    valued.CurveLabel().LabelValue().SetValue(22);
    auto plainp = NewCurve("plain", 4, {{1, 1}});
    TvbkCurve& plain = *plainp;
    auto otherp = NewCurve("other", 5, {{1, 1}});
    TvbkCurve& other = *otherp;
    for (const TvbkCurve* c : {&front, &valued, &plain, &other}) {
        fmt.InsertCurve(&t, *c);
    }
    TvbkLineStyle style;
    style.Color().SetValue(clRed);
    TvbkCurveLabel label;
    label.LabelTextFront().SetValue("new");
    label.LabelType().SetValue(ltOnlyText);
    // The lambda is called at once. It starts from the default font data and changes the name
    // alone, which makes the font easy to recognise later.
    label.LabelFont().SetValue([] {
        TvbkFontData f = TDvbkFont().Value();
        f.Name = "Courier";
        return f;
    }());
    fmt.FormatCurves(4, style, label, false, true);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(fmt.GetCurve(i)->Color(), clRed) << i;
    }
    // Type 5 was not asked for, so this curve keeps its black.
    EXPECT_EQ(fmt.GetCurve(4)->Color(), clBlack);
    const TvbkCurveLabel& f1 = fmt.GetCurve(1)->CurveLabel();
    EXPECT_EQ(f1.LabelTextFront().Value(), "new");
    EXPECT_EQ(f1.LabelValue().Value(), 11);
    EXPECT_EQ(f1.LabelType().Value(), ltNone);  // the type stays
    const TvbkCurveLabel& f2 = fmt.GetCurve(2)->CurveLabel();
    EXPECT_EQ(f2.LabelFont().Value().Name, "Courier");
    // The new text goes only to a curve that already had a front text. This one had none and takes
    // the font, while its value 22 and label type stay.
    EXPECT_EQ(f2.LabelTextFront().Value(), "");
    EXPECT_EQ(f2.LabelValue().Value(), 22);
    EXPECT_EQ(f2.LabelType().Value(), ltTextValue);
    // Without text and label type the curve does not count as labelled, so it was recoloured but
    // got no font.
    EXPECT_NE(fmt.GetCurve(3)->CurveLabel().LabelFont().Value().Name, "Courier");

    bool labelled = false;
    // A curve with a label type is preferred, so curve 2 is returned although curve 1 also has
    // type 4. Where no such curve exists, the first of the type comes back and the flag is false.
    EXPECT_EQ(fmt.GetCurveSettings(4, labelled), fmt.GetCurve(2));
    EXPECT_TRUE(labelled);
    EXPECT_EQ(fmt.GetCurveSettings(5, labelled), fmt.GetCurve(4));
    EXPECT_FALSE(labelled);
    EXPECT_EQ(fmt.GetCurveSettings(7, labelled), nullptr);
    // Labelled curves have a width of their own. Setting it to 3 leaves the width of type 4 at 1.
    fmt.SetCurveTypeLabeledWidth(4, 3);
    EXPECT_EQ(fmt.GetCurveTypeLabeledWidth(4), 3);
    EXPECT_EQ(fmt.GetCurveTypeWidth(4), 1);
    EXPECT_EQ(fmt.GetCurveTypeColor(4), clRed);
    // There is no curve of type 9, so the result is 0, which a caller cannot tell from a real
    // colour of that value.
    EXPECT_EQ(fmt.GetCurveTypeColor(9), 0);

    // Switching on gives a label type to curves without one and keeps an existing type. Switching
    // off sets the type to ltNone, so the earlier choice of curve 2 is gone afterwards.
    fmt.DisplayLabels(&t, true);
    EXPECT_EQ(fmt.GetCurve(3)->CurveLabel().LabelType().Value(), ltOnlyText);
    EXPECT_EQ(fmt.GetCurve(2)->CurveLabel().LabelType().Value(), ltTextValue);
    fmt.DisplayLabels(&t, false);
    EXPECT_EQ(fmt.GetCurve(2)->CurveLabel().LabelType().Value(), ltNone);
}

TEST(CurveCollection, ExportsOfAllCurvesAndOfTheDrawableOnes)
{
    TempDir dir;
    TCurveTarget t = Target();
    TvbkCurves list;
    list.InsertCurve(&t, Curve("A", 1, {{1, 2}, {3, 4}, {5, 6}}));
    list.InsertCurve(&t, Curve("Bé", 1, {{7, 8}}));
    {
        TvbkSeperatorDlg dlg;
        // Root and start folder are both the temporary one, so the bare file name typed by the
        // answer ends up there.
        dlg.SetRootDirectory(dir.path().string());
        dlg.SetDirectory(dir.path().string());
        TExportAnswer answer(dlg, &TvbkSeperatorDlg::RadioComma, "all.dat");
        EXPECT_TRUE(list.SaveAllToDisk(&t, dlg));
    }
    // Each curve gives an x and a y column, and the longest one sets the number of rows. The
    // shorter curve leaves empty fields, which keeps the columns aligned. The accented letter is
    // written as the single byte E9.
    EXPECT_EQ(testsupport::ReadText(dir / "all.dat"),
              "\"A.x\",\"A.y\",\"B\xE9.x\",\"B\xE9.y\"\r\n"
              "1.00000,2.00000,7.00000,8.00000\r\n"
              "3.00000,4.00000,,\r\n"
              "5.00000,6.00000,,\r\n");

    TvbkCurves drawn;
    drawn.InsertCurve(&t, Curve("three", 1, {{1, 2}, {3, 4}, {5, 6}}));
    auto hiddenp = NewCurve("hidden", 1, {{0, 0}, {0, 0}, {0, 0}});
    TvbkCurve& hidden = *hiddenp;
    hidden.SetShouldDraw(false);
    drawn.InsertCurve(&t, hidden);
    drawn.InsertCurve(&t, Curve("five", 1, {{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}}));
    {
        TvbkSeperatorDlg dlg;
        dlg.SetRootDirectory(dir.path().string());
        dlg.SetDirectory(dir.path().string());
        TExportAnswer answer(dlg, &TvbkSeperatorDlg::RadioSemicolon, "drawn.dat");
        EXPECT_TRUE(drawn.SaveToDisk(&t, dlg));
    }
    // Only the first drawable curve supplies x; the next one adds its y in the same row, matched
    // by position and not by x. Three rows come out, so the last two points of "five" are not
    // written. The hidden curve leaves no column, and each row ends with a separator.
    EXPECT_EQ(testsupport::ReadText(dir / "drawn.dat"),
              "1.00000;2.00000;10.00000;\r\n3.00000;4.00000;11.00000;\r\n5.00000;6.00000;12.00000;\r\n");
}

TEST(CurveCollection, AFailedExportKeepsThePreviousFile)
{
    TempDir dir;
    const testsupport::ScopedReadOnlyFolder readOnly(dir / "ro");
    // The test needs a folder that really refuses writing. Where the system cannot provide one, it
    // is skipped and reports the reason.
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Why();
    const std::filesystem::path& folder = readOnly.path();
    // The old file has to be written while the folder still accepts it, so this comes before
    // MakeReadOnly.
    testsupport::WriteText(folder / "all.dat", "old");
    ASSERT_TRUE(readOnly.MakeReadOnly());
    TestMessageRecorder boxes;  // replace: Yes
    TCurveTarget t = Target();
    TvbkCurves list;
    list.InsertCurve(&t, Curve("A", 1, {{1, 2}, {3, 4}}));
    {
        TvbkSeperatorDlg dlg;
        dlg.SetRootDirectory(folder.string());
        dlg.SetDirectory(folder.string());
        TExportAnswer answer(dlg, &TvbkSeperatorDlg::RadioComma, "all.dat");
        // The two exports report the same failure differently: this one throws, while SaveToDisk
        // below returns false. In both cases the old content must survive.
        EXPECT_THROW(list.SaveAllToDisk(&t, dlg), EInOutError);
    }
    {
        TvbkSeperatorDlg dlg;
        dlg.SetRootDirectory(folder.string());
        dlg.SetDirectory(folder.string());
        TExportAnswer answer(dlg, &TvbkSeperatorDlg::RadioComma, "all.dat");
        EXPECT_FALSE(list.SaveToDisk(&t, dlg));
    }
    EXPECT_EQ(testsupport::ReadText(folder / "all.dat"), "old");
}

TEST(CurveCollection, RecordsRoundTripWithoutTheChain)
{
    TCurveTarget t = Target();
    TvbkCurves list;
    list.InsertCurve(&t, Curve("A", 2, {{1, 2}, {3, 4}}));
    list.InsertCurve(&t, Curve("B", 3, {{5, 6}}));
    TvbkCurves chain;
    chain.InsertCurve(&t, Curve("chained", 1, {{0, 0}}));
    list.SetExtraCurves(&chain);

    auto check = [](const TvbkCurves& L) {
        EXPECT_EQ(Names(L), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(L.GetCurve(1)->GetNumber(), 2);
        EXPECT_EQ(L.GetCurve(1)->GetY(2), 4);
        EXPECT_EQ(L.GetCurve(2)->CurveType(), 3);
        EXPECT_EQ(L.GetCurve(2)->GetNumber(), 1);
    };
    TvbkBinaryIniFile ini(false);
    list.SaveToIni("Plot", ini);
    // Two curves are counted and two numbered sections written. A third would mean that the
    // chained curve had been saved too.
    EXPECT_EQ(ini.ReadInteger("Plot", "NC", 0), 2);
    EXPECT_TRUE(ini.SectionExists("Plot_1"));
    EXPECT_TRUE(ini.SectionExists("Plot_2"));
    EXPECT_FALSE(ini.SectionExists("Plot_3"));
    TvbkCurves fromIni;
    // A curve that is already there shows that loading a collection replaces its content, whereas
    // loading a single curve appends points.
    fromIni.InsertCurve(&t, Curve("stale", 1, {}));
    fromIni.LoadFromIni(&t, "Plot", ini);
    check(fromIni);

    const std::string bytes = plottest::RecordOf(list);
    TvbkCurves fromFile;
    fromFile.InsertCurve(&t, Curve("stale", 1, {}));
    std::istringstream in(bytes, std::ios::binary);
    fromFile.LoadFromFile(&t, in);
    check(fromFile);

    std::ostringstream damaged(std::ios::binary);
    // The announced number of curves cannot fit into 100 bytes, so the load throws. The two curves
    // from the load before are gone by then: after a failure the collection is empty, not
    // restored.
    vbkWriteI32(damaged, std::numeric_limits<std::int32_t>::max());
    damaged << std::string(100, '\0');
    std::istringstream din(damaged.str(), std::ios::binary);
    EXPECT_THROW(fromFile.LoadFromFile(&t, din), EInOutError);
    EXPECT_TRUE(fromFile.Empty());
}

TEST(CurveCollection, TheLegendFillsRowsOfColumns)
{
    // The frame is 300 pixels wide; at 4 pixels a millimetre the sample
    // line is 40 pixels, and names of 7 characters (49 pixels) make columns
    // of 89 pixels: three to a row.
    TCurveTarget t = Target();
    TvbkCurves list;
    for (const char* name : {"curve 1", "curve 2", "", "curve 3", "curve 4"}) {
        list.InsertCurve(&t, Curve(name, 1, {{1, 1}, {2, 2}}));
    }
    // Drawing points makes this entry carry a symbol as well as its line, in the curve's colour.
    list.GetCurve(2)->SetPointsDraw(true);
    list.GetCurve(2)->SetColor(clRed);
    list.DisplayCurveNames(t, t.Recorder);
    std::vector<std::string> texts;
    for (const TvbkCanvasCall& c : t.Recorder.CallsNamed("TextOut")) {
        texts.push_back(c.Str());
    }
    // Left edge at x, centred on y (14-pixel cells): top at y - 7.
    EXPECT_EQ(texts, (std::vector<std::string>{"TextOut 90 57 curve 1", "TextOut 179 57 curve 2",
                                               "TextOut 268 57 curve 3", "TextOut 90 71 curve 4"}));
    std::vector<std::string> lines;
    for (const TvbkCanvasCall& c : t.Recorder.CallsNamed("LineTo")) {
        lines.push_back(c.Str());
    }
    // Four entries with two parallel lines each, one pixel apart. Index 6 is the first line of the
    // fourth entry, at 71 + 7 = 78.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "LineTo 88 64 70 64");
    EXPECT_EQ(lines[1], "LineTo 88 65 70 65");
    EXPECT_EQ(lines[6], "LineTo 88 78 70 78");
    ASSERT_EQ(t.Symbols.size(), 1u);
    // The middle of the sample line, which runs from 20 to 2 pixels left of the text at 179: (159
    // + 177) / 2 = 168.
    EXPECT_EQ(t.Symbols[0].At.X, (2 * 179 - 20 - 2) / 2);
    EXPECT_EQ(t.Symbols[0].At.Y, 64);
    EXPECT_EQ(t.Symbols[0].Color, clRed);
    EXPECT_EQ(t.Symbols[0].Size, 8);  // 2 mm

    // No names and no length: nothing to place.
    TCurveTarget z = Target();
    // With a factor of 0 the sample line has no length, and the empty name adds none. The column
    // width is then 0 and cannot be used to divide the frame into columns.
    z.Settings.SetConvFactor({0, 0});
    TvbkCurves unnamed;
    unnamed.InsertCurve(&z, Curve("", 1, {{1, 1}, {2, 2}}));
    unnamed.DisplayCurveNames(z, z.Recorder);
    EXPECT_TRUE(z.Recorder.Calls.empty());

    // Names wider than the frame: one to a row.
    TCurveTarget n = Target();
    TvbkCurves wide;
    // Sixty characters of 7 pixels are 420, more than the 300 of the frame. At least one column
    // must remain, so the second entry goes to the same x one text height lower.
    wide.InsertCurve(&n, Curve(std::string(60, 'W'), 1, {{1, 1}, {2, 2}}));
    wide.InsertCurve(&n, Curve("x", 1, {{1, 1}, {2, 2}}));
    wide.DisplayCurveNames(n, n.Recorder);
    const std::vector<TvbkCanvasCall> placed = n.Recorder.CallsNamed("TextOut");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].Args[0], placed[0].Args[0]);
    EXPECT_EQ(placed[1].Args[1], placed[0].Args[1] + 14);
}
