// The compressor tree over the fixture database: the filters, the order of
// the nodes, the pictures and the selection after a refill.
#include "UVardelProcs.h"

#include "CompressorFixtureDatabase.h"
#include "UvbkImageList.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::MakeFixtureCompressorDatabase;

// The names of the compressors shown, in tree order.
std::vector<std::string> Shown(const TVardelTreeModel& Model)
{
    std::vector<std::string> names;
    // NodeAt counts through the nodes of the whole tree in one numbering. Manufacturer and series
    // nodes carry a null Compressor and are skipped, so the result lists the compressors at
    // whatever level they hang.
    for (int i = 0; i < Model.NodeCount(); ++i)
        if (const TVardelTreeNode* node = Model.NodeAt(i); node->Compressor)
            names.push_back(node->Compressor->Name());
    return names;
}

// Takes the texts of the one list it is given and does not go down into children, so a test
// compares the tree level by level.
std::vector<std::string> Texts(const std::vector<TVardelTreeNode>& Nodes)
{
    std::vector<std::string> texts;
    for (const TVardelTreeNode& n : Nodes)
        texts.push_back(n.Text);
    return texts;
}

// Searches the manufacturers in order and returns the database's own record, not a copy: a setter
// called on the result changes what the next tree is built from. The first match of the name wins.
// An unknown name throws, which ends the test there instead of letting it go on without a record.
TvbkCompressorPolynomial& Record(TvbkManufacturerList& Db, const std::string& Name)
{
    for (int m = 0; m < Db.Count(); ++m)
        for (int i = 0; i < Db.Compressors(m)->Count(); ++i)
            if (Db.Compressors(m)->Items(i)->Name() == Name)
                return *Db.Compressors(m)->Items(i);
    throw std::runtime_error("no compressor " + Name);
}

// Each case builds the tree with one changed filter and compares the names in tree order. The
// capacity bounds are made to differ from the record's capacity by a single floating-point step,
// so a tolerance or an exclusive comparison in the filter would show up.
TEST(VardelTree, FiltersOverTheFixture)
{
    auto db = MakeFixtureCompressorDatabase();
    // The capacity of "BX 2-08" at its rating condition.
    TvbkCompressorPolynomial& bx208 = Record(*db, "BX 2-08");
    // The capacity is read with the envelope check off, and the check is put back on before the
    // cases start.
    bx208.SetCheckEnvelope(false);
    const double capacity = bx208.DefaultCompCapacity();
    bx208.SetCheckEnvelope(true);
    // A capacity above 1000 keeps lo and hi near or above 1, well clear of the -0.01 that switches
    // the filter off.
    ASSERT_GT(capacity, 1000.0);
    // The tightest bounds around it: lo * 1000 <= capacity <= hi * 1000.
    double lo = capacity / 1000.0;
    // The division rounds, so lo * 1000 can land on either side of the capacity. This loop steps
    // down until the product no longer exceeds it. The next loop steps up as long as the following
    // double still fits. What remains is the largest double whose product stays within the
    // capacity.
    while (lo * 1000.0 > capacity)
        lo = std::nextafter(lo, 0.0);
    while (std::nextafter(lo, 1e9) * 1000.0 <= capacity)
        lo = std::nextafter(lo, 1e9);
    double hi = capacity / 1000.0;
    // The mirror image for the upper bound: first up until the product reaches the capacity, then
    // down as long as the next smaller double still reaches it.
    while (hi * 1000.0 < capacity)
        hi = std::nextafter(hi, 1e9);
    while (std::nextafter(hi, 0.0) * 1000.0 >= capacity)
        hi = std::nextafter(hi, 0.0);
    const double below = std::nextafter(hi, 0.0);  // below * 1000 < capacity
    const double above = std::nextafter(lo, 1e9);  // above * 1000 > capacity

    // The filter holds pointers to these lists, so they must outlive the cases. The lower-case
    // spelling finds the compressor that "R134a" finds in the refill test below: case does not
    // count.
    const TvbkStringList r134a{"r134a"};
    const TvbkStringList kestra{"KESTRA"};
    struct Case {
        const char* What;
        TVardelTreeFilter Filter;
        std::vector<std::string> Names;
    };
    // Starts from a default filter and applies one change, so a case states just what differs from
    // the defaults.
    const auto filter = [](auto Change) {
        TVardelTreeFilter f;
        Change(f);
        return f;
    };
    // Tree order, not alphabetical: "BX 3-10" follows "BX 4-15" because it hangs under "Former
    // types", which comes after the series.
    const std::vector<std::string> all = {"3000", "BT 12", "BX 2-08", "BX 4-15", "BX 3-10", "KS 5", "KS 9", "KV 20"};
    // TypeMask and MotorMask hold one bit per enum value: 1 << ctScroll lets scrolls through
    // alone, and 0xFF & ~(1 << mcHermetic) lets through the motors other than hermetic.
    const Case cases[] = {
        {"everything but the hidden generated one", {}, all},
        {"bounds -0.01 switch the capacity filter off", filter([](TVardelTreeFilter& f) {
             // One bound at -0.01 is enough to switch the filter off, although the other holds a
             // usable 100.
             f.CapacityFrom = -0.01;
             f.CapacityTo = 100;
         }),
         all},
        {"both bounds on the capacity itself", filter([&](TVardelTreeFilter& f) {
             f.CapacityFrom = lo;
             f.CapacityTo = hi;
         }),
         {"BX 2-08"}},
        {"the upper bound just below it", filter([&](TVardelTreeFilter& f) {
             f.CapacityFrom = lo;
             f.CapacityTo = below;
         }),
         {}},
        {"the lower bound just above it", filter([&](TVardelTreeFilter& f) {
             f.CapacityFrom = above;
             f.CapacityTo = hi;
         }),
         {}},
        {"from above to", filter([](TVardelTreeFilter& f) {
             // Reversed bounds give an empty tree; they are not swapped.
             f.CapacityFrom = 100;
             f.CapacityTo = 10;
         }),
         {}},
        {"no mains frequency: frequency-free only", filter([](TVardelTreeFilter& f) {
             // With both frequencies off, a record that ignores the mains frequency still shows.
             f.Show50Hz = false;
             f.Show60Hz = false;
         }),
         {"KV 20"}},
        {"60 Hz", filter([](TVardelTreeFilter& f) { f.Show50Hz = false; }), {"3000", "KS 9", "KV 20"}},
        {"R134a: Borrel has no node", filter([&](TVardelTreeFilter& f) { f.RNumbers = &r134a; }), {"KV 20"}},
        {"scrolls", filter([](TVardelTreeFilter& f) { f.TypeMask = 1 << ctScroll; }), {"3000", "KS 5", "KS 9"}},
        {"hermetic motors", filter([](TVardelTreeFilter& f) { f.MotorMask = 1 << mcHermetic; }),
         {"3000", "KS 5", "KS 9"}},
        {"no hermetic motors", filter([](TVardelTreeFilter& f) { f.MotorMask = 0xFF & ~(1 << mcHermetic); }),
         {"BT 12", "BX 2-08", "BX 4-15", "BX 3-10", "KV 20"}},
        {"transcritical", filter([](TVardelTreeFilter& f) { f.OnlyTranscritical = true; }), {"BT 12"}},
        {"no user compressors", filter([](TVardelTreeFilter& f) { f.AllowUserCompressors = false; }),
         {"3000", "BT 12", "BX 2-08", "BX 4-15", "BX 3-10", "KS 9", "KV 20"}},
        {"one manufacturer", filter([&](TVardelTreeFilter& f) { f.Manufacturers = &kestra; }),
         {"KS 5", "KS 9", "KV 20"}},
    };
    for (const Case& c : cases) {
        // The check is switched off on all records before each build, so a check found on
        // afterwards was switched on by the build itself.
        for (int m = 0; m < db->Count(); ++m)
            for (int i = 0; i < db->Compressors(m)->Count(); ++i)
                db->Compressors(m)->Items(i)->SetCheckEnvelope(false);
        const TVardelTreeModel model = BuildVardelTree(*db, c.Filter);
        EXPECT_EQ(Shown(model), c.Names) << c.What;
        // A manufacturer node exists only for shown compressors; the
        // generated entry never shows.
        for (const TVardelTreeNode& root : model.Roots) {
            EXPECT_NE(root.Text, AutoGeneratedManufacturer) << c.What;
            EXPECT_FALSE(root.Children.empty()) << c.What;
        }
        // The comparison is strict because -0.01 itself means off. Without an active capacity
        // filter nothing is expected of the checks.
        if (c.Filter.CapacityFrom > -0.01 && c.Filter.CapacityTo > -0.01) {
            // Every record that reached the capacity test has its check on again.
            for (const char* name : {"3000", "BX 2-08", "BX 4-15", "KS 5", "KV 20"})
                EXPECT_TRUE(Record(*db, name).CheckEnvelope()) << c.What << " " << name;
        }
    }
    // A range up to that capacity: every compressor whose capacity at its
    // rating condition lies inside, both ends included.
    TVardelTreeFilter range;
    range.CapacityFrom = 0;
    range.CapacityTo = hi;
    std::vector<std::string> expected;
    // The expectation is worked out from the records directly, without the tree, in the unit of
    // DefaultCompCapacity. The filter's bounds are a thousandth of that unit.
    for (const std::string& name : all) {
        TvbkCompressorPolynomial& r = Record(*db, name);
        r.SetCheckEnvelope(false);
        const double c = r.DefaultCompCapacity();
        if (0 <= c && c <= capacity)
            expected.push_back(name);
        r.SetCheckEnvelope(true);
    }
    // Pins the expectation itself, so that an empty or a complete list cannot make the comparison
    // with the tree pass by accident.
    EXPECT_EQ(expected, (std::vector<std::string>{"BX 2-08", "KS 5"}));
    EXPECT_LT(expected.size(), all.size());
    EXPECT_EQ(Shown(BuildVardelTree(*db, range)), expected);

    // The hidden generated compressor passes every other test.
    TvbkCompressorPolynomial& hidden = Record(*db, "Generic 1");
    EXPECT_TRUE(hidden.AutoHidden());
    EXPECT_FALSE(VardelTreeShows(hidden, {}));
    // Nothing but the flag changes between the two calls, so it alone decides whether the record
    // shows.
    hidden.SetAutoHidden(false);
    EXPECT_TRUE(VardelTreeShows(hidden, {}));
}

// Checks the order twice: on the finished tree, and on TVardelHelper::Compare with two records
// that differ in one field at a time.
TEST(VardelTree, OrderFormerTypesLastAndTheOrderInsideASeries)
{
    auto db = MakeFixtureCompressorDatabase();
    const TVardelTreeModel model = BuildVardelTree(*db, {});
    ASSERT_EQ(Texts(model.Roots), (std::vector<std::string>{"Borrel", "Kestra"}));
    const TVardelTreeNode& borrel = model.Roots[0];
    // The compressor without series hangs at the manufacturer; "Former
    // types" sorts last whatever its text.
    EXPECT_EQ(Texts(borrel.Children), (std::vector<std::string>{"3000, R404A, 60Hz", "BT", "BX", "Former types"}));
    // A compressor without series stands at level 1 beside the series nodes; one inside a series
    // stands at level 2.
    EXPECT_EQ(borrel.Children[0].Level, 1);
    ASSERT_NE(borrel.Children[0].Compressor, nullptr);
    EXPECT_EQ(borrel.Children[0].Compressor, &Record(*db, "3000"));  // the database's record, no copy
    // Two cylinders before four.
    EXPECT_EQ(Texts(borrel.Children[2].Children),
              (std::vector<std::string>{"BX 2-08, R404A, 50Hz", "BX 4-15, R404A, 50Hz"}));
    EXPECT_EQ(borrel.Children[2].Children[0].Level, 2);
    EXPECT_EQ(Texts(borrel.Children[3].Children), (std::vector<std::string>{"BX 3-10, R404A, 50Hz"}));
    EXPECT_EQ(Texts(model.Roots[1].Children), (std::vector<std::string>{"KS", "KV"}));
    EXPECT_EQ(Texts(model.Roots[1].Children[0].Children),
              (std::vector<std::string>{"KS 5, R404A, 50Hz", "KS 9, R404A, 60Hz"}));

    // The comparison step by step on two records.
    TvbkCompressorPolynomial a;
    TvbkCompressorPolynomial b;
    // The default texts differ on purpose: a result of 0 for equal records then proves that the
    // texts were not consulted.
    const auto cmp = [&](const std::string& T1 = "x", const std::string& T2 = "y") {
        return TVardelHelper::Compare(2, T1, T2, &a, &b);
    };
    const auto same = [&] {
        // Makes both records equal in the fields the comparison looks at, so that the change made
        // after it decides the result.
        for (TvbkCompressorPolynomial* r : {&a, &b}) {
            r->SetCompressorType(ctReciprocating);
            r->SetCategory("S");
            r->SetDiscontinued(false);
            r->SetNCylinders(4);
            r->SetIgnoreFrequency(false);
            r->SetV_disp_cat(0.01);
            r->SetSpeed(50);
            r->SetName("N");
            r->SetRNumber("R404A");
        }
    };
    same();
    EXPECT_EQ(cmp(), 0);  // the texts no longer count
    b.SetCompressorType(ctScroll);
    EXPECT_LT(cmp(), 0);  // type first
    same();
    b.SetNCylinders(2);
    EXPECT_GT(cmp(), 0);
    same();
    // 0.01 / 25 = 0.0004 against 0.01 / 50 = 0.0002 for a, so a comes first.
    b.SetSpeed(25);  // more displacement per revolution
    EXPECT_LT(cmp(), 0);
    b.SetIgnoreFrequency(true);  // then the displacement alone, and the speed at last
    EXPECT_GT(cmp(), 0);
    same();
    // If this tiny difference counted, a would come first with its smaller displacement. It is
    // taken as equal, and the names decide: "N" after "M".
    b.SetV_disp_cat(0.01 * (1 + 1e-13));  // equal within 1e-12
    b.SetName("M");
    EXPECT_GT(cmp(), 0);
    same();
    b.SetRNumber("R134a");
    EXPECT_GT(cmp(), 0);
    same();
    // One discontinued record of the two is enough to switch to the texts.
    a.SetDiscontinued(true);  // former types: the node texts
    EXPECT_LT(cmp("a", "b"), 0);
    EXPECT_GT(cmp("b", "a"), 0);
    // Manufacturer and series nodes are compared without records, so null is accepted at levels 0
    // and 1.
    EXPECT_GT(TVardelHelper::Compare(1, FormerTypesSeries, "Z", nullptr, nullptr), 0);
    EXPECT_LT(TVardelHelper::Compare(1, "Z", FormerTypesSeries, nullptr, nullptr), 0);
    EXPECT_LT(TVardelHelper::Compare(0, "B", "a", nullptr, nullptr), 0);  // case-sensitive ordinal
}

// The iterator goes depth first, each parent before its children, so an index here is a row of the
// fully expanded tree. The tests take a new list after each fill.
std::vector<QTreeWidgetItem*> Items(QTreeWidget& Tree)
{
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        items.push_back(*it);
    return items;
}

TEST(VardelTree, FillPicturesAndSelection)
{
    auto db = MakeFixtureCompressorDatabase();
    QTreeWidget tree;
    TvbkImageList* images = MakeVardelTreeImages(&tree);
    // Picture 0 is the manufacturer, 1 the series, and 15 follow for compressors: five types for
    // each of three motor configurations. The last index is 2 + 5 * 2 + 4 = 16.
    ASSERT_EQ(images->Count(), 17);
    EXPECT_EQ(images->Width(), 32);
    SetVardelTreeImages(tree, images);

    // The wanted text is found regardless of case. The bounds of -1 leave the capacity filter off;
    // 31 sets five type bits and 7 three motor bits, which lets every type and motor through.
    FillVardelTree(tree, *db, nullptr, true, true, "bx 4-15, r404a, 50HZ", -1, -1, 31, 7, nullptr, true, false);
    const std::vector<QTreeWidgetItem*> items = Items(tree);
    ASSERT_EQ(items.size(), 15u);  // 2 manufacturers, 5 series, 8 compressors
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "BX 4-15, R404A, 50Hz");
    EXPECT_TRUE(tree.currentItem()->isSelected());
    for (QTreeWidgetItem* item : items) {
        EXPECT_FALSE(item->icon(0).isNull()) << item->text(0).toStdString();
        if (TvbkCompressorPolynomial* c = VardelNodeCompressor(item)) {
            EXPECT_EQ(VardelCompressorImage(*c), 2 + 5 * c->MotorConfiguration() + c->CompressorType());
            // QPixmap has no comparison of its own, so the pictures are compared as images.
            EXPECT_EQ(item->icon(0).pixmap(32, 16).toImage(), images->Image(VardelCompressorImage(*c)).toImage());
        }
    }
    EXPECT_EQ(VardelNodeCompressor(items[0]), nullptr);  // a manufacturer

    // Nothing named: the node at the old index, here "Borrel" > "BT" > "BT 12".
    tree.setCurrentItem(items[3]);
    FillVardelTree(tree, *db, nullptr, true, true, "", -1, -1, 31, 7, nullptr, true, false);
    EXPECT_EQ(tree.currentItem()->text(0), Items(tree)[3]->text(0));
    // The old index beyond the new nodes: no selection.
    tree.setCurrentItem(Items(tree).back());
    // One compressor remains, with its series and its manufacturer: three nodes, while the old
    // index was 14.
    const TvbkStringList r134a{"R134a"};
    FillVardelTree(tree, *db, &r134a, true, true, "none", -1, -1, 31, 7, nullptr, true, false);
    EXPECT_EQ(Items(tree).size(), 3u);
    EXPECT_EQ(tree.currentItem(), nullptr);
    EXPECT_TRUE(tree.selectedItems().isEmpty());

    // Fewer pictures than an index: such nodes stay without one.
    TvbkImageList few(32, 16);
    // Pictures 0 to 7 exist, so a compressor whose index is 8 or more has none to show.
    for (int i = 0; i < 8; ++i)
        few.Add(images->Image(i));
    SetVardelTreeImages(tree, &few);
    FillVardelTree(tree, *db, nullptr, true, true, "", -1, -1, 31, 7, nullptr, true, false);
    for (QTreeWidgetItem* item : Items(tree)) {
        TvbkCompressorPolynomial* c = VardelNodeCompressor(item);
        // The same numbering as in the full list: a node without compressor is a series if it has
        // a parent, otherwise a manufacturer.
        const int image = c ? VardelCompressorImage(*c) : (item->parent() ? 1 : 0);
        EXPECT_EQ(item->icon(0).isNull(), image >= 8) << item->text(0).toStdString();
    }
}

}  // namespace
