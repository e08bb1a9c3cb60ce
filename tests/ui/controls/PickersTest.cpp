// The colour, line and font pickers by real keys and clicks, and the font
// utilities over the installed fonts and over made-up families.
#include "CvbkColor.h"
#include "CvbkFontComboBox.h"
#include "CvbkLineComboBox.h"
#include "QtTestSupport.h"
#include "UvbkFontStandIns.h"
#include "vbkFontUtil.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Opens the box's list and clicks entry Index in it.
void ClickEntry(QComboBox& Box, int Index)
{
    // The list has to be open first: visualRect gives a row's place in the viewport as it is laid
    // out and scrolled at that moment, and scrollTo brings a row from further down the list into
    // view, so that the click lands on it.
    Box.showPopup();
    QAbstractItemView* view = Box.view();
    const QModelIndex index = view->model()->index(Index, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // Lets events posted by the click run before the caller checks the result.
    QCoreApplication::processEvents();
}

// Returns once the window is exposed and active, since a widget can hold the keyboard focus only
// in an active window. A failed ASSERT leaves this function but not the calling test, which then
// goes on with its own checks.
void Show(QWidget& Window)
{
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
}

// A font box with its style, size and colour boxes in a row (not linked).
struct TFontLists {
    // Form must stay the first member: members are built in the order of declaration, and the
    // boxes take its address as their parent. As parent it also deletes them. A test may delete a
    // box earlier, because a dying child takes itself off its parent.
    QWidget Form;
    TvbkFontComboBox* Fonts = new TvbkFontComboBox(&Form);
    TvbkFontStyleComboBox* Styles = new TvbkFontStyleComboBox(&Form);
    TvbkFontSizeComboBox* Sizes = new TvbkFontSizeComboBox(&Form);
    TvbkFontColorComboBox* Colors = new TvbkFontColorComboBox(&Form);
    TFontLists()
    {
        auto* layout = new QHBoxLayout(&Form);
        for (QWidget* w : std::initializer_list<QWidget*>{Fonts, Styles, Sizes, Colors}) {
            layout->addWidget(w);
        }
    }
};

// The colour of the swatch's middle in the closed box.
QColor ShownSwatch(TvbkOwnerDrawComboBox& Box)
{
    // Describes the closed, non-editable box to the style, which answers with the rectangle of the
    // field where the current entry is drawn.
    QStyleOptionComboBox option;
    option.initFrom(&Box);
    option.editable = false;
    option.subControls = QStyle::SC_All;
    const QRect field =
        Box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &Box);
    // The entry is centred in the field's height. With a field 24 high and an item height of 16 it
    // starts 4 below the field's top, and the sample is taken 8 below that and 18 right of the
    // field's left edge. The point is in widget coordinates but indexes image pixels, which agree
    // at a device pixel ratio of 1.
    const int top = field.top() + (field.height() - Box.ItemHeight()) / 2;
    const QImage image = Box.grab().toImage();
    return image.pixelColor(field.left() + 2 + Box.ItemHeight(), top + Box.ItemHeight() / 2);
}

// Marks a simulated style with a star, so that comparing one list of strings checks the names,
// their order and which styles were added, all at once.
std::vector<std::string> Names(const std::vector<TvbkStyleEntry>& Styles)
{
    std::vector<std::string> names;
    for (const TvbkStyleEntry& s : Styles) {
        names.push_back(s.Name.toStdString() + (s.Info.Added ? "*" : ""));
    }
    return names;
}

// Returns null when no entry has exactly this name, upper and lower case included. The result
// points into List, so it holds only until that list is filled again.
const TvbkFontListEntry* Find(const TvbkFontList& List, const QString& Name)
{
    const auto it = std::find_if(List.begin(), List.end(), [&](const TvbkFontListEntry& e) { return e.Name == Name; });
    return it == List.end() ? nullptr : &*it;
}

}  // namespace

TEST(ColorComboBox, UserColourNamedEntriesAndChangeEvents)
{
    // The user colour is one value shared by the colour boxes and it outlives this test. The check
    // after the End key relies on clWindow, and the last line puts it back for the tests that
    // follow.
    vbkSetUserColor(clWindow);  // as at program start
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* small = new TvbkLineColorComboBox(&form);
    auto* extended = new TvbkColorComboBox(&form);
    extended->SetExtendedColors(true);
    layout->addWidget(small);
    layout->addWidget(extended);
    int changes = 0;
    small->OnColorChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, small);
        ++changes;
    };
    Show(form);
    // The user colour is the last entry of either list: index 16 of 17 in the small box and 42 of
    // 43 in the extended one. The indices used below depend on these counts.
    ASSERT_EQ(small->count(), 17);
    ASSERT_EQ(extended->count(), 43);
    EXPECT_EQ(small->itemText(16).toStdString(), "User");
    EXPECT_EQ(extended->itemText(41).toStdString(), "InfoBk");

    // "User" before any box got a foreign colour: the window colour.
    small->setFocus();
    QTest::keyClick(small, Qt::Key_End);
    EXPECT_EQ(small->currentIndex(), 16);
    EXPECT_EQ(small->SelectedColor(), clWindow);
    EXPECT_EQ(changes, 1);

    // No entry has this colour, so the box stays on "User" and stores it as the shared user
    // colour. The index is 16 before and after, yet a change is reported, because the colour is
    // what counts.
    small->SetSelectedColor(0x123456);
    EXPECT_EQ(small->currentText().toStdString(), "User");
    EXPECT_EQ(vbkUserColor(), 0x123456);
    EXPECT_EQ(changes, 2);
    small->SetSelectedColor(0x123456);  // the colour it holds
    EXPECT_EQ(changes, 2);
    // A TColor keeps red in its lowest byte: 0x123456 is red 0x56, green 0x34 and blue 0x12, the
    // reverse of the order QColor takes.
    EXPECT_EQ(ShownSwatch(*small), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(extended->EntryColor(42), 0x123456);
    // Moves the extended box to a named colour first, so that the next line has to find the user
    // entry, which already holds the colour stored through the small box.
    extended->SetSelectedColor(clGray);
    extended->SetSelectedColor(0x123456);
    EXPECT_EQ(extended->currentIndex(), 42);
    EXPECT_EQ(ShownSwatch(*extended), QColor(0x56, 0x34, 0x12));
    // Another foreign colour replaces the shared user colour; the closed
    // box that holds the first still shows its own.
    extended->SetSelectedColor(0x0A0B0C);
    EXPECT_EQ(vbkUserColor(), 0x0A0B0C);
    EXPECT_EQ(ShownSwatch(*extended), QColor(0x0C, 0x0B, 0x0A));
    EXPECT_EQ(small->SelectedColor(), 0x123456);
    EXPECT_EQ(ShownSwatch(*small), QColor(0x56, 0x34, 0x12));

    const struct {
        TColor Color;
        int SmallIndex;
        int ExtendedIndex;
    } named[] = {
        {0x800000, 4, 4},        // Navy
        {0xC0C0C0, 8, 8},        // Silver before LtGray
        {clWindow, 16, 22},      // a system colour: the user colour of a small box
        {clBtnShadow, 16, 33},
    };
    for (const auto& n : named) {
        small->SetSelectedColor(n.Color);
        extended->SetSelectedColor(n.Color);
        EXPECT_EQ(small->currentIndex(), n.SmallIndex) << std::hex << n.Color;
        EXPECT_EQ(extended->currentIndex(), n.ExtendedIndex) << std::hex << n.Color;
    }
    // The small box lists no system colours, so it stored clWindow and then clBtnShadow as the
    // user colour, while the extended box found both among its own entries. The four colours each
    // differ from the one before, which takes the small box's count from 2 to 6.
    EXPECT_EQ(vbkUserColor(), clBtnShadow);
    EXPECT_EQ(changes, 6);

    // A click in the list.
    ClickEntry(*small, 9);
    EXPECT_EQ(small->currentText().toStdString(), "Red");
    EXPECT_EQ(small->SelectedColor(), clRed);
    EXPECT_EQ(changes, 7);

    // Switching to 43 entries rebuilds the list and selects the first.
    small->SetExtendedColors(true);
    EXPECT_EQ(small->count(), 43);
    EXPECT_EQ(small->currentIndex(), 0);
    TvbkFontColorComboBox fontColor;
    EXPECT_FALSE(fontColor.ShowNames());
    vbkSetUserColor(clWindow);
}

TEST(LineStyleComboBox, DashedStylesWidthAndUpDown)
{
    QWidget form;
    auto* layout = new QHBoxLayout(&form);
    auto* box = new TvbkLineStyleComboBox(&form);
    auto* upDown = new TvbkLineWidthUpDown(&form);
    auto* color = new TvbkLineColorComboBox(&form);
    layout->addWidget(box);
    layout->addWidget(upDown);
    layout->addWidget(color);
    // These are the values before any link. The up-down starts at 1 and the style box at width 0,
    // so the check after linking can tell which of the two gives way.
    EXPECT_EQ(upDown->Min(), 0);
    EXPECT_EQ(upDown->Max(), 10);
    EXPECT_EQ(upDown->Increment(), 1);
    EXPECT_EQ(upDown->Position(), 1);
    ASSERT_EQ(box->count(), 7);
    EXPECT_EQ(box->itemText(6).toStdString(), "Pattern");
    EXPECT_EQ(box->LineStyle(), psSolid);
    EXPECT_EQ(box->LineWidth(), 0);

    int changes = 0;
    box->OnStyleChange = [&](QObject*) { ++changes; };
    box->SetLineWidthUpDown(upDown);
    box->SetLineColorComboBox(color);
    // On linking, the up-down takes the width of the style box, from 1 to 0, and not the other way
    // round.
    EXPECT_EQ(upDown->Position(), 0);
    EXPECT_TRUE(color->ShowNames());
    Show(form);

    box->SetLineWidth(3);
    EXPECT_EQ(upDown->Position(), 3);
    // A count of 1 here also shows that making the two links raised no change, since the handler
    // was set before them.
    EXPECT_EQ(changes, 1);

    // "Dash" chosen by a key: width 1, the up-down too.
    box->setFocus();
    // Moves one entry down from solid to dash while the width is 3. Style and width both change,
    // and the width is passed on to the up-down, but the handler is called once, taking the count
    // from 1 to 2.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->LineStyle(), psDash);
    EXPECT_EQ(box->LineWidth(), 1);
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(changes, 2);

    // Writing the style raises nothing; a width of 2 makes a dotted line solid.
    box->SetLineStyle(psDot);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(changes, 2);
    box->SetLineWidth(2);
    EXPECT_EQ(box->LineStyle(), psSolid);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(changes, 3);

    // A real click on the up arrow.
    QStyleOptionSpinBox option;
    // The style works out the arrow's rectangle from this option, so it has to match how the
    // up-down is drawn, with its button symbols and frame. Otherwise the click could land beside
    // the arrow.
    option.initFrom(upDown);
    option.subControls = QStyle::SC_All;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.buttonSymbols = upDown->buttonSymbols();
    option.frame = true;
    const QRect up = upDown->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, upDown);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, up.center());
    // The click adds the increment of 1 to the width of 2 set above, and the new position reaches
    // the style box as one change.
    EXPECT_EQ(upDown->Position(), 3);
    EXPECT_EQ(box->LineWidth(), 3);
    EXPECT_EQ(changes, 4);

    // The colour box's change comes back as a style change.
    box->SetLineColor(clRed);
    EXPECT_EQ(color->SelectedColor(), clRed);
    EXPECT_EQ(box->LineColor(), clRed);
    EXPECT_EQ(changes, 5);
    // Here the change starts at the other end: the click alters the colour box, and the link
    // carries green to the style box, which raises its own event.
    ClickEntry(*color, 2);
    EXPECT_EQ(box->LineColor(), clGreen);
    EXPECT_EQ(changes, 6);

    // A destroyed link is dropped; the box goes on alone.
    delete upDown;
    box->SetLineWidth(5);
    EXPECT_EQ(box->LineWidthUpDown(), nullptr);
    EXPECT_EQ(changes, 7);
}

TEST(FontUtil, InstalledOutlineFamiliesAndDevices)
{
    TvbkFontList list;
    GetCachedFontList(fdScreen, {dfTrueTypeOnly}, 0, 0, list);
    // These families have to be installed where the tests run. The ASSERT on the entry ends the
    // test before a null pointer is followed.
    for (const char* name : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"}) {
        const TvbkFontListEntry* entry = Find(list, QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        // Compares addresses: outline families point to one shared glyph rather than holding a
        // picture each.
        EXPECT_EQ(entry->Info->Bitmap, &TrueTypeFontGlyph()) << name;
        EXPECT_EQ(entry->Info->Sizes, StandardFontSizes()) << name;
        EXPECT_TRUE(entry->Info->ScreenFont && !entry->Info->PrinterFont) << name;
        EXPECT_TRUE(entry->Info->Ansi) << name;
        ASSERT_FALSE(entry->Info->CharSets.empty()) << name;
        EXPECT_EQ(entry->Info->CharSets.front().Name.toStdString(), "Western") << name;
    }
    for (const TvbkFontListEntry& entry : list) {
        EXPECT_TRUE(entry.Info->TrueType) << entry.Name.toStdString();
    }
    // The loop above has already asserted that this family is present. The pointer is used before
    // the list is filled again further down, which would leave it dangling.
    const TvbkFontListEntry* sans = Find(list, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Names(sans->Info->Styles), (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
    // The name is matched without regard to case, and a family that is not installed gives false
    // rather than an error.
    EXPECT_TRUE(IsTrueTypeFont(QStringLiteral("liberation serif")));
    EXPECT_FALSE(IsTrueTypeFont(QStringLiteral("No Such Family Here")));
    EXPECT_TRUE(IsFixedPitchFont(QStringLiteral("DejaVu Sans Mono")));
    EXPECT_FALSE(IsFixedPitchFont(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(CharsetName(204).toStdString(), "Cyrillic");
    EXPECT_EQ(CharsetName(3).toStdString(), "Unknown");

    // No printer and no printer fonts.
    GetCachedFontList(fdPrinter, {}, 0, 0, list);
    // The list still held the screen families from the first call, so this also shows that the
    // call empties it before filling it.
    EXPECT_TRUE(list.empty());
    // The screen does have families, yet the list is empty: with dfWysiwyg a family found on the
    // screen alone is left out.
    GetCachedFontList(fdBoth, {dfWysiwyg}, 0, 0, list);
    EXPECT_TRUE(list.empty());
    GetFontList(fdPrinter, {}, 0, 0, list);
    EXPECT_TRUE(list.empty());
    GetFontList(fdScreen, {}, 0, 0, list);
    EXPECT_NE(Find(list, QStringLiteral("DejaVu Sans Mono")), nullptr);
    GetFontList(fdScreen, {dfFixedPitchOnly}, 0, 0, list);
    EXPECT_NE(Find(list, QStringLiteral("DejaVu Sans Mono")), nullptr);
    EXPECT_EQ(Find(list, QStringLiteral("DejaVu Sans")), nullptr);
}

TEST(FontUtil, StylesAndSizesOfMadeUpFamilies)
{
    // Runs the steps in the order they depend on: the real faces first, then the simulated ones
    // that fill the gaps, then the sort. The false passed to AddStyle marks a real face, which
    // Names shows without a star.
    const auto family = [](std::initializer_list<TFontStyles> Faces) {
        TvbkFontFamilyInfo f;
        for (const TFontStyles style : Faces) {
            AddStyle(f, QString(), style, false);
        }
        AddSimulatedStyles(f);
        SortStyles(f);
        return Names(f.Styles);
    };
    using S = std::vector<std::string>;
    EXPECT_EQ(family({0}), (S{"Regular", "Italic*", "Bold*", "Bold Italic*"}));
    EXPECT_EQ(family({}), (S{"Regular*", "Italic*", "Bold*", "Bold Italic*"}));
    EXPECT_EQ(family({fsItalic}), (S{"Regular*", "Italic", "Bold*", "Bold Italic*"}));
    // A bold face gains a simulated slant but is not made lighter, so bold alone yields two
    // entries and bold italic alone stays as it is. An italic face alone still gets a simulated
    // regular one, as the line above shows.
    EXPECT_EQ(family({fsBold}), (S{"Bold", "Bold Italic*"}));
    EXPECT_EQ(family({fsBold | fsItalic}), (S{"Bold Italic"}));
    // The faces are given as bold, regular, italic and come out in the fixed order regular,
    // italic, bold, bold italic.
    EXPECT_EQ(family({fsBold, 0, fsItalic}), (S{"Regular", "Italic", "Bold", "Bold Italic*"}));

    // Of two faces of one kind the last stays; a face of the same style
    // replaces the entry before it.
    TvbkFontFamilyInfo twice;
    // Fills the list directly, so that two regular faces are there when AddSimulatedStyles runs;
    // AddStyle would have replaced the first with the second.
    twice.Styles = {{QStringLiteral("Book"), {0, false}}, {QStringLiteral("Roman"), {0, false}}};
    AddSimulatedStyles(twice);
    EXPECT_EQ(Names(twice.Styles), (S{"Roman", "Italic*", "Bold*", "Bold Italic*"}));
    // The real bold face takes the place of the simulated one, so its star goes, while the bold
    // italic stays simulated.
    AddStyle(twice, QStringLiteral("Heavy"), fsBold, false);
    SortStyles(twice);
    EXPECT_EQ(Names(twice.Styles), (S{"Roman", "Italic*", "Heavy", "Bold Italic*"}));

    const auto sizes = [](QStringList Sizes, bool TrueType = false) {
        TvbkFontFamilyInfo f;
        f.Sizes = std::move(Sizes);
        f.TrueType = TrueType;
        FixSizes(f);
        return f.Sizes;
    };
    // The sizes are sorted as numbers. Sorted as text, "10" and "12" would come before "8".
    EXPECT_EQ(sizes({"12", "8", "10", "9"}), (QStringList{"8", "9", "10", "12"}));
    // A single large size, 24 or 20, is replaced by the standard list, while a single 14 is kept
    // unless the family is marked as TrueType.
    EXPECT_EQ(sizes({"24"}), StandardFontSizes());
    EXPECT_EQ(sizes({"20"}), StandardFontSizes());
    EXPECT_EQ(sizes({"14"}), (QStringList{"14"}));
    EXPECT_EQ(sizes({"14"}, true), StandardFontSizes());
    EXPECT_EQ(StandardFontSizes().size(), 16);
}

TEST(FontUtil, FilterOfOneBoxLeavesTheOthersAlone)
{
    // A family whose styles are partly simulated.
    TvbkFontList all;
    GetCachedFontList(fdScreen, {}, 0, 0, all);
    // Takes whichever installed family has a simulated style, so the test needs at least one but
    // does not depend on its name.
    const auto simulated = std::find_if(all.begin(), all.end(), [](const TvbkFontListEntry& e) {
        return std::any_of(e.Info->Styles.begin(), e.Info->Styles.end(),
                           [](const TvbkStyleEntry& s) { return s.Info.Added; });
    });
    ASSERT_NE(simulated, all.end());
    const QString name = simulated->Name;
    // The count is copied before the boxes exist. If a box filtered the shared cached entry
    // instead of its own copy, the comparisons at the end would find fewer styles than this.
    const std::size_t styles = simulated->Info->Styles.size();

    TvbkFontComboBox plain;
    TvbkFontComboBox strict;
    strict.SetDisplayFontOptions({dfNoSimulations, dfLimitSize});
    strict.SetMinSize(10);
    strict.SetMaxSize(20);
    // The row is looked up in each box separately, because filtering may leave the same family at
    // different indices.
    const int inPlain = plain.findText(name);
    const int inStrict = strict.findText(name);
    ASSERT_GE(inPlain, 0);
    ASSERT_GE(inStrict, 0);
    for (const TvbkStyleEntry& s : strict.FamilyInfo(inStrict)->Styles) {
        EXPECT_FALSE(s.Info.Added);
    }
    // Both bounds belong to the range: from the standard sizes, 10 and 20 are kept along with
    // those between them.
    EXPECT_EQ(strict.FamilyInfo(inStrict)->Sizes, (QStringList{"10", "11", "12", "14", "16", "18", "20"}));
    EXPECT_EQ(plain.FamilyInfo(inPlain)->Styles.size(), styles);
    EXPECT_EQ(plain.FamilyInfo(inPlain)->Sizes, StandardFontSizes());
    TvbkFontList again;
    GetCachedFontList(fdScreen, {}, 0, 0, again);
    EXPECT_EQ(Find(again, name)->Info->Styles.size(), styles);
}

TEST(FontComboBox, ChoosingFamilyStyleSizeAndColour)
{
    TFontLists lists;
    QWidget& form = lists.Form;
    TvbkFontComboBox* fonts = lists.Fonts;
    TvbkFontStyleComboBox* styles = lists.Styles;
    TvbkFontSizeComboBox* sizes = lists.Sizes;
    TvbkFontColorComboBox* colors = lists.Colors;
    int changes = 0;
    fonts->OnFontChange = [&](QObject*) { ++changes; };
    fonts->SetDisplayFontOptions({dfTrueTypeOnly});
    TvbkFontData times;
    times.Name = "Liberation Sans";
    times.Size = 10;
    times.Color = clNavy;
    // The font is set before the boxes are linked, so the checks below show that linking itself
    // passes the colour and size on to them.
    fonts->SetSelectedFont(times);
    fonts->SetFontStyleComboBox(styles);
    fonts->SetFontSizeComboBox(sizes);
    // Turned on so that the link can be seen to turn it off. Linking a colour box to a line style
    // box leaves the names shown instead.
    colors->SetShowNames(true);
    fonts->SetFontColorComboBox(colors);
    EXPECT_EQ(colors->SelectedColor(), clNavy);
    EXPECT_FALSE(colors->ShowNames());
    EXPECT_EQ(fonts->currentText().toStdString(), "Liberation Sans");
    EXPECT_EQ(sizes->currentText().toStdString(), "10");
    // Drops whatever was counted while setting up, so that the counts below come from the clicks
    // and keys alone.
    changes = 0;
    Show(form);

    ClickEntry(*fonts, fonts->findText(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(fonts->SelectedFont().Name, "Liberation Serif");
    // The new family also reaches the style and size boxes, but the handler is called once.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(styles->count(), 4);
    EXPECT_EQ(styles->currentText().toStdString(), "Regular");
    EXPECT_EQ(sizes->count(), 16);
    EXPECT_EQ(sizes->currentText().toStdString(), "10");

    ClickEntry(*styles, 3);
    EXPECT_EQ(fonts->SelectedFont().Style, fsBold | fsItalic);
    EXPECT_EQ(changes, 2);

    // Selecting the whole text makes the first key replace it. The keys arrive one at a time, so
    // typing 14 passes through 1 on the way.
    const auto type = [&](const QString& Text) {
        sizes->lineEdit()->setFocus();
        sizes->lineEdit()->selectAll();
        QTest::keyClicks(sizes->lineEdit(), Text);
    };
    // Zero is no usable size: the font keeps 10, although the edit is still reported as a change.
    type(QStringLiteral("0"));
    EXPECT_EQ(fonts->SelectedFont().Size, 10);
    EXPECT_EQ(changes, 3);
    type(QStringLiteral("abc"));
    EXPECT_EQ(fonts->SelectedFont().Size, 10);
    // The three letters are separate edits, so the check asks only that the count has risen and
    // not by how much.
    EXPECT_GT(changes, 3);
    type(QStringLiteral("14"));
    EXPECT_EQ(fonts->SelectedFont().Size, 14);
    ClickEntry(*sizes, 15);
    EXPECT_EQ(fonts->SelectedFont().Size, 72);

    changes = 0;
    ClickEntry(*colors, 9);
    EXPECT_EQ(fonts->SelectedFont().Color, clRed);
    EXPECT_EQ(changes, 1);

    // A family that is not installed shows as the family drawn in its
    // place, with that family's sizes; the font keeps its own name. The
    // new colour reaches the colour box, which reports it.
    TvbkFontData missing = fonts->SelectedFont();
    missing.Name = "No Such Family Here";
    missing.Color = clLime;
    fonts->SetSelectedFont(missing);
    EXPECT_EQ(fonts->currentText(), vbkDrawnFontFamily(QStringLiteral("No Such Family Here")));
    EXPECT_EQ(sizes->currentText().toStdString(), "72");
    EXPECT_EQ(colors->SelectedColor(), clLime);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(fonts->SelectedFont().Name, "No Such Family Here");

    // Once the font box is gone the linked boxes no longer reach it.
    delete fonts;
    ClickEntry(*colors, 2);
    EXPECT_EQ(colors->SelectedColor(), clGreen);
}

TEST(FontUtil, MissingWindowsFamiliesAreDrawnAsTheirMetricCompatibleStandIns)
{
    // The first five rows hold where those families are not installed. The last three are
    // installed and drawn as themselves, and the lower-case name comes back in the spelling of the
    // installed family.
    const struct {
        const char* Stored;
        const char* Drawn;
    } cases[] = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},      {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},              {"Liberation Sans", "Liberation Sans"},
        {"liberation serif", "Liberation Serif"}, {"DejaVu Sans Mono", "DejaVu Sans Mono"},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromLatin1(c.Stored);
        EXPECT_EQ(vbkDrawnFontFamily(stored).toStdString(), c.Drawn) << c.Stored;
        // The font system draws the same family.
        EXPECT_EQ(QFontInfo(QFont(stored)).family().toStdString(), c.Drawn) << c.Stored;
    }
    // Any other missing family is drawn in what the font system puts there.
    const QString unknown = QStringLiteral("No Such Family Here");
    // What the font system puts in place of an unknown family depends on the machine, so the
    // answer is compared with the font system's own instead of a fixed name.
    EXPECT_EQ(vbkDrawnFontFamily(unknown), QFontInfo(QFont(unknown)).family());
    EXPECT_FALSE(vbkDrawnFontFamily(unknown).isEmpty());
}

TEST(FontComboBox, AFamilyThatIsNotInstalledShowsTheDrawnFamilyAndKeepsItsName)
{
    TFontLists l;
    // There is no printer, but without dfWysiwyg asking for both devices still lists the screen
    // families.
    l.Fonts->SetDevice(fdBoth);
    l.Fonts->SetDisplayFontOptions({dfTrueTypeOnly});
    l.Fonts->SetFontStyleComboBox(l.Styles);
    l.Fonts->SetFontSizeComboBox(l.Sizes);
    l.Fonts->SetFontColorComboBox(l.Colors);
    int changes = 0;
    l.Fonts->OnFontChange = [&](QObject*) { ++changes; };
    TvbkFontData times;
    times.Name = "Times New Roman";
    times.Size = 10;
    times.Style = fsItalic;
    times.Color = clMaroon;
    // Here the links exist before the font is set, the reverse of the test above, so the size,
    // style and colour have to travel to the linked boxes from this call.
    l.Fonts->SetSelectedFont(times);
    Show(l.Form);
    changes = 0;  // the colour box reported the font's colour
    EXPECT_EQ(l.Fonts->currentText().toStdString(), "Liberation Serif");
    EXPECT_EQ(l.Sizes->currentText().toStdString(), "10");
    EXPECT_EQ(l.Styles->currentText().toStdString(), "Italic");
    EXPECT_EQ(l.Colors->SelectedColor(), clMaroon);
    EXPECT_EQ(l.Fonts->SelectedFont().Name, "Times New Roman");

    // A size chosen keeps the stored family name.
    ClickEntry(*l.Sizes, l.Sizes->findText(QStringLiteral("14")));
    EXPECT_EQ(l.Fonts->SelectedFont().Name, "Times New Roman");
    EXPECT_EQ(l.Fonts->SelectedFont().Size, 14);
    EXPECT_EQ(changes, 1);
    // Choosing the shown family itself stores that family.
    ClickEntry(*l.Fonts, l.Fonts->findText(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(l.Fonts->SelectedFont().Name, "Liberation Serif");
    testsupport::SaveScreenshot(l.Form, "times-new-roman");
}

TEST(Pickers, EntriesAsTheDialogsShowThem)
{
    // Set before the colour entries are drawn, so that the "User" row shows a colour of its own.
    // The last line of the test puts the shared value back.
    vbkSetUserColor(0x123456);
    QWidget form;
    form.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&form);
    // Draws the rows of a box one below the other without opening it. The pixmap is as tall as the
    // whole list: 17 entries of height 16 would need 272.
    const auto column = [&](TvbkOwnerDrawComboBox& Box, int Width) {
        auto* image = new QLabel(&form);
        QPixmap pixmap(Width, Box.count() * Box.ItemHeight());
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        painter.setFont(Box.font());
        for (int i = 0; i < Box.count(); ++i) {
            // Brush and pen are set again for every row, so that what DrawItem leaves in the
            // painter does not carry over to the next one.
            painter.setBrush(QColor(Qt::white));
            painter.setPen(QColor(Qt::black));
            Box.DrawItem(painter, QRect(0, i * Box.ItemHeight(), Width, Box.ItemHeight()), i, false);
        }
        // Painting has to end before the pixmap is handed to the label, as the painter would
        // otherwise still be active on it.
        painter.end();
        image->setPixmap(pixmap);
        layout->addWidget(image, 0, Qt::AlignTop);
    };
    TvbkLineColorComboBox colors;
    column(colors, 120);
    TvbkLineStyleComboBox lines;
    lines.SetLineWidth(3);
    column(lines, 170);
    TvbkFontComboBox fonts;
    fonts.SetDisplayFontOptions({dfTrueTypeOnly});
    column(fonts, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    testsupport::SaveScreenshot(form, "entries");

    // The closed boxes of a text-format dialog.
    QWidget dialog;
    auto* row = new QHBoxLayout(&dialog);
    auto* fontBox = new TvbkFontComboBox(&dialog);
    auto* styleBox = new TvbkFontStyleComboBox(&dialog);
    auto* sizeBox = new TvbkFontSizeComboBox(&dialog);
    auto* fontColor = new TvbkFontColorComboBox(&dialog);
    auto* lineBox = new TvbkLineStyleComboBox(&dialog);
    auto* width = new TvbkLineWidthUpDown(&dialog);
    auto* lineColor = new TvbkColorComboBox(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{fontBox, styleBox, sizeBox, fontColor, lineBox, width, lineColor}) {
        row->addWidget(w);
    }
    TvbkFontData font;
    font.Name = "Liberation Serif";
    font.Size = 12;
    font.Style = fsBold;
    font.Color = clNavy;
    fontBox->SetSelectedFont(font);
    fontBox->SetFontStyleComboBox(styleBox);
    fontBox->SetFontSizeComboBox(sizeBox);
    fontBox->SetFontColorComboBox(fontColor);
    lineBox->SetLineWidthUpDown(width);
    lineBox->SetLineColorComboBox(lineColor);
    lineBox->SetLineWidth(2);
    // The colour goes through the linked colour box, which has no entry for it and therefore shows
    // "User".
    lineBox->SetLineColor(0x123456);
    lineBox->setMinimumWidth(120);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(styleBox->currentText().toStdString(), "Bold");
    EXPECT_EQ(sizeBox->currentText().toStdString(), "12");
    EXPECT_EQ(lineColor->currentText().toStdString(), "User");
    testsupport::SaveScreenshot(dialog, "closed");
    vbkSetUserColor(clWindow);
}

TEST(Pickers, ScreenshotsOfOpenDropDownsInPlace)
{
    // Each picker opened as the user opens it, drawn with the form under
    // it as they lie on the screen.
    const auto shoot = [](QWidget& Form, QComboBox& Box, const std::string& Name) {
        Box.showPopup();
        QApplication::processEvents();
        // The open list is a top-level window of its own, so a grab of the form does not contain
        // it. Both are grabbed separately and put together below.
        QWidget* popup = Box.view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QRect formRect(Form.mapToGlobal(QPoint(0, 0)), Form.size());
        const QRect popupRect = popup->frameGeometry();
        // Below (or over) the box, starting at its left edge.
        EXPECT_LE(std::abs(popupRect.left() - Box.mapToGlobal(QPoint(0, 0)).x()), 2);
        // Both rectangles are in screen coordinates, and subtracting the corner of their union
        // turns them into places in the picture. A form at (100, 100) of 480 x 60 and a list at
        // (110, 150) of 120 x 200 give a picture of 480 x 250, with the form at (0, 0) and the
        // list at (10, 50).
        const QRect all = formRect.united(popupRect);
        QPixmap shot(all.size());
        shot.fill(Qt::darkGray);
        {
            // The list is painted second, so it covers the form where they overlap. The inner
            // block ends the painter before the picture is passed to the label.
            QPainter painter(&shot);
            painter.drawPixmap(formRect.topLeft() - all.topLeft(), Form.grab());
            painter.drawPixmap(popupRect.topLeft() - all.topLeft(), popup->grab());
        }
        QLabel view;
        view.setPixmap(shot);
        view.resize(shot.size());
        testsupport::SaveScreenshot(view, Name);
        // Closes the list so that the next picture is taken with just its own list open.
        Box.hidePopup();
        QApplication::processEvents();
    };
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    auto* colours = new TvbkColorComboBox(&form);
    colours->SetExtendedColors(false);
    auto* lines = new TvbkLineStyleComboBox(&form);
    lines->setMinimumWidth(130);
    auto* fonts = new TvbkFontComboBox(&form);
    fonts->SetDisplayFontOptions({dfTrueTypeOnly});
    fonts->setMinimumWidth(170);
    for (QWidget* w : std::initializer_list<QWidget*>{colours, lines, fonts}) {
        row->addWidget(w, 0, Qt::AlignTop);
    }
    form.resize(480, 60);
    Show(form);
    // Navy is a listed colour, so the shared user colour is not touched and this test has nothing
    // to put back.
    colours->SetSelectedColor(clNavy);
    TvbkFontData serif;
    serif.Name = "Times New Roman";
    serif.Size = 10;
    fonts->SetSelectedFont(serif);
    shoot(form, *colours, "open-colours");
    shoot(form, *lines, "open-lines");
    shoot(form, *fonts, "open-fonts");
    // Opening and closing the lists without a click must leave the selection as it was.
    EXPECT_EQ(colours->currentText().toStdString(), "Navy");
    EXPECT_EQ(fonts->currentText().toStdString(), "Liberation Serif");
}
