// The refrigerant pickers: the drop-down list filled from the database's
// R-numbers, the category filter, picking a fluid by mouse and keys, the
// wrapper's changes shown in the bound controls, and the information box.
#include "CompRefrig.h"

#include "QtTestSupport.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const QStringList& Items)
{
    std::vector<std::string> out;
    for (const QString& s : Items)
        out.push_back(s.toStdString());
    return out;
}

std::vector<std::string> SortedNoCase(std::vector<std::string> Names)
{
    std::stable_sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        return QString::compare(QString::fromStdString(A), QString::fromStdString(B), Qt::CaseInsensitive) < 0;
    });
    return Names;
}

void ClickItem(QListWidget& List, int Row)
{
    QListWidgetItem* item = List.item(Row);
    ASSERT_NE(item, nullptr);
    List.scrollToItem(item);
    QTest::mouseClick(List.viewport(), Qt::LeftButton, Qt::NoModifier, List.visualItemRect(item).center());
    QApplication::processEvents();
}

int IndexOf(const QStringList& Items, const QString& Start)
{
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i].startsWith(Start))
            return i;
    return -1;
}

TEST(RefrigCombo, PopulateListsEachKnownRefrigerantOnceInNumberOrder)
{
    TRefrigerantWrapper wrapper;
    TRefrigCombo combo;
    combo.addItem("old");
    combo.Populate({"R404A", "R134a", "R404A", "R507", "Foo"}, wrapper, false);
    EXPECT_EQ(Texts(combo.Items()), (std::vector<std::string>{"R134a", "R404A", "R507A"}));
    EXPECT_FALSE(combo.Sorted());
    // The flag that shows only R-numbers does not change what is listed.
    combo.Populate({"R744", "R22"}, wrapper, true);
    EXPECT_EQ(Texts(combo.Items()), (std::vector<std::string>{"R22", "R744"}));

    // Filtering keeps the items whose R-number is listed, ignoring case; an
    // item without a comma is its own R-number in the drop-down list and
    // has none in the list box.
    combo.FilterRNumbers({"r744"});
    EXPECT_EQ(Texts(combo.Items()), (std::vector<std::string>{"R744"}));
    TRefrigList list;
    TvbkStringList items{"R22, CHClF2, chlorodifluoromethane", "R744", "R134a, CH2FCF3, tetrafluoroethane"};
    list.SetItems(items);
    list.FilterRNumbers({"R744", "r22"});
    EXPECT_EQ(Texts(list.Items()), (std::vector<std::string>{"R22, CHClF2, chlorodifluoromethane"}));
}

TEST(RefrigPickers, CategoriesFillTheBoundControlsWithTheWrappersNames)
{
    TRefrig refrig;
    TRefrigList list;
    TRefrigCombo combo;
    TCategoryCombo categories;
    refrig.SetRefrigList(&list);
    refrig.SetRefrigCombo(&combo);
    refrig.SetCategoryCombo(&categories);
    ASSERT_EQ(categories.count(), 4);
    EXPECT_EQ(categories.itemText(0), "All");
    EXPECT_EQ(categories.currentIndex(), 0);

    TvbkStringList all;
    refrig.Refrigerant().GetFullNames(all);
    EXPECT_EQ(Texts(list.Items()), SortedNoCase(all.Lines()));
    EXPECT_EQ(list.count(), 63);

    struct Case {
        const char* Text;
        TCategorySet Set;
    };
    const Case cases[] = {{"Natural", {TCategories::Natural}},
                          {"Synthetic, pure", {TCategories::Pure, TCategories::Synthetic}},
                          {"Mixtures", {TCategories::Mixture}}};
    categories.setFocus();
    int clicks = 0;
    categories.OnClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &categories);
        ++clicks;
    };
    for (const Case& c : cases) {
        QTest::keyClick(&categories, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(categories.currentText(), c.Text);
        TvbkStringList expected;
        refrig.Refrigerant().GetFullNamesByCategory(expected, c.Set, true);
        ASSERT_FALSE(expected.Empty()) << c.Text;
        EXPECT_EQ(Texts(list.Items()), SortedNoCase(expected.Lines())) << c.Text;
        EXPECT_EQ(Texts(combo.Items()), SortedNoCase(expected.Lines())) << c.Text;
    }
    EXPECT_EQ(clicks, 3);
    // Blends are mixtures, carbon dioxide is natural, R134a pure synthetic.
    EXPECT_NE(IndexOf(list.Items(), "R404A"), -1);
    EXPECT_EQ(IndexOf(list.Items(), "R744"), -1);
    QTest::keyClick(&categories, Qt::Key_Home);
    EXPECT_EQ(list.count(), 63);
}

TEST(RefrigPickers, AClickSelectsTheFluidAndTheWrapperSelectsTheItem)
{
    TRefrig refrig;
    TRefrigList list;
    TRefrigCombo combo;
    QLabel listLabel;
    QLabel comboLabel;
    list.SetRefrigLabel(&listLabel);
    combo.SetRefrigLabel(&comboLabel);
    refrig.SetRefrigList(&list);
    refrig.SetRefrigCombo(&combo);
    list.resize(400, 300);
    list.show();
    int changes = 0;
    int listClicks = 0;
    refrig.OnRefrigChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &refrig);
        ++changes;
    };
    list.OnClick = [&](QObject*) { ++listClicks; };
    EXPECT_EQ(listLabel.text(), "None");

    const int r134a = IndexOf(list.Items(), "R134a,");
    ASSERT_GE(r134a, 0);
    ClickItem(list, r134a);
    EXPECT_EQ(refrig.Refrigerant().RNumber(), "R134a");
    EXPECT_EQ(listLabel.text(), list.item(r134a)->text());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(listClicks, 1);
    // The wrapper's change is shown in the other bound control too.
    EXPECT_EQ(comboLabel.text(), list.item(r134a)->text());
    EXPECT_EQ(combo.currentText(), list.item(r134a)->text());

    // A blend whose table columns are cut is found again by its item.
    const int r404a = IndexOf(list.Items(), "R404A,");
    ASSERT_GE(r404a, 0);
    ClickItem(list, r404a);
    EXPECT_EQ(refrig.Refrigerant().RNumber(), "R404A");
    EXPECT_EQ(list.currentRow(), r404a);
    EXPECT_EQ(changes, 2);

    // Choosing in the drop-down list by keys.
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(combo.currentIndex(), r404a + 1);
    EXPECT_EQ(QString::fromStdString(refrig.Refrigerant().RNumber()),
              combo.currentText().left(combo.currentText().indexOf(',')));
    EXPECT_EQ(list.currentRow(), r404a + 1);

    // Code that selects a fluid in the wrapper fires no change event.
    refrig.Refrigerant().SetRNumber("R744");
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(list.currentItem()->text().startsWith("R744,"));
    EXPECT_EQ(listLabel.text(), list.currentItem()->text());
}

TEST(RefrigPickers, AnUnknownFluidSelectsNothing)
{
    TRefrig refrig;
    TRefrigList list;
    TRefrigCombo combo;
    QLabel label;
    list.SetRefrigLabel(&label);
    refrig.SetRefrigList(&list);
    refrig.SetRefrigCombo(&combo);
    TRefrigerantWrapper unknown("Foo", false, "", "");
    refrig.SetRefrigerant(unknown);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(label.text(), "None");

    // A fluid that the filtered list does not hold.
    TCategoryCombo categories;
    categories.SetRefrigList(&list);
    refrig.SetCategoryCombo(&categories);
    categories.SetSearchCat({TCategories::Natural});
    refrig.Refrigerant().SetRNumber("R134a");
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(label.text(), "None");
}

TEST(RefrigPickers, BindingsEndWhenEitherSideIsDestroyed)
{
    auto refrig = std::make_unique<TRefrig>();
    auto list = std::make_unique<TRefrigList>();
    auto info = std::make_unique<TRefrigInfo>();
    refrig->SetRefrigList(list.get());
    refrig->SetRefrigInfo(info.get());
    list.reset();
    EXPECT_EQ(refrig->RefrigList(), nullptr);
    refrig->Refrigerant().SetRNumber("R22");  // no dangling list
    refrig.reset();
    EXPECT_EQ(info->Refrig(), nullptr);
    info->UpDateRef();
    EXPECT_EQ(info->Value(sroTCritical)->text(), "");
}

TEST(RefrigInfo, RowsValuesAndUnits)
{
    TRefrigInfo info;
    info.resize(400, 200);
    // Without a refrigerant: the captions with empty values.
    EXPECT_EQ(info.Header(sroTCritical)->text(), "T critical [°C] = ");
    EXPECT_EQ(info.Value(sroTCritical)->text(), "");
    EXPECT_EQ(info.title(), "");

    TRefrig refrig;
    refrig.SetRefrigInfo(&info);
    refrig.Refrigerant().SetRNumber("R134a");
    const TRefrigerantWrapper& w = refrig.Refrigerant();
    EXPECT_EQ(info.title(), "R134a");
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    EXPECT_EQ(info.Value(sroTCritical)->text().toStdString(), vbkFormatFixed(w.TToSI()(w.TCK()) - 273.15, 2, sep));
    EXPECT_EQ(info.Value(sroVCritical)->text().toStdString(), vbkFormatFixed(w.VToSI()(w.VCK()), 6, sep));
    EXPECT_EQ(info.Value(sroPCritical)->text().toStdString(), vbkFormatFixed(w.PToSI()(w.PCK()) / 1e5, 5, sep));
    EXPECT_NEAR(info.Value(sroTCritical)->text().toDouble(), 101.06, 0.05);  // R134a

    // The default options in one column: three rows, 5 px apart.
    const QStringList captions = {"T critical [°C] = ", "V critical [m^3/kg] = ", "P critical [bar] = "};
    const TShowRefrigOption shown[] = {sroTCritical, sroVCritical, sroPCritical};
    const int h = QFontMetrics(info.font()).height();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(info.Header(shown[i])->text(), captions[i]);
        EXPECT_EQ(info.Header(shown[i])->y(), 20 + i * (h + 5)) << i;
        EXPECT_EQ(info.Value(shown[i])->y(), info.Header(shown[i])->y());
        EXPECT_EQ(info.Header(shown[i])->x(), 5);
        EXPECT_EQ(info.Value(shown[i])->x(), info.Header(shown[i])->x() + info.Header(shown[i])->width());
    }
    EXPECT_TRUE(info.Header(sroTMin)->isHidden());
    EXPECT_TRUE(info.Value(sroPMax)->isHidden());

    // Two columns: two rows in the first, the third starts the second.
    info.SetNumColumns(2);
    EXPECT_EQ(info.Header(sroPCritical)->y(), 20);
    EXPECT_GT(info.Header(sroPCritical)->x(), info.Value(sroTCritical)->x());

    // Any temperature unit but degrees Celsius shows kelvin, any pressure
    // unit but bar kPa.
    info.SetTUnit(tuF);
    info.SetPUnit(TPressureUnit::puPsia);
    EXPECT_EQ(info.Header(sroTCritical)->text(), "T critical [K] = ");
    EXPECT_EQ(info.Header(sroPCritical)->text(), "P critical [kPa] = ");
    EXPECT_EQ(info.Value(sroTCritical)->text().toStdString(), vbkFormatFixed(w.TToSI()(w.TCK()), 2, sep));
    EXPECT_EQ(info.Value(sroPCritical)->text().toStdString(), vbkFormatFixed(w.PToSI()(w.PCK()) / 1e3, 5, sep));
}

}  // namespace
