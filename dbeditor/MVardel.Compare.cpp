// The "Compare" page of the main window: the filter of the comparison, its
// design condition, the result grid (a header click sorts a column, each
// column alternating on its own) and its export with the condition and the
// filter above it; and the File command "Database Statistics".
#include "MVardel.h"
#include "CCompressorCompareResult.h"
#include "CvbkCheckComboBox.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DDatabaseStats.h"
#include "FvbkDesignCondition.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.Types.h"
#include "vbkGridUtil.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// Grid cells and export headings both use this, so a value such as Te reads the same way in either
// place.
std::string Fixed1(double Value)
{
    return FormatFixedUser(Value, 1);
}

// The compressor types in TCompressorType order.
const char* const CompressorTypeItems[] = {"Reciprocating", "Scroll", "Screw", "Centrifugal",
                                           "Rolling Piston"};

}  // namespace

// Builds the page with its start values. The manufacturer and refrigerant boxes stay empty until
// InitCompareFilters fills them, and FProductVersionHandler must already be set, as the condition
// frame takes it by reference.
void TMainVardel::CreateComparePage()
{
    auto* page = new QVBoxLayout(TSCompare);
    auto* top = new QHBoxLayout;

    GBFilterCompare = new QGroupBox(Tr("Filter:"), TSCompare);
    GBFilterCompare->setObjectName("GBFilterCompare");
    auto* filter = new QGridLayout(GBFilterCompare);
    const auto label = [this](const char* Text) { return new QLabel(Tr(Text), GBFilterCompare); };
    // The limits go in before the value, so that the start value is set against the final range.
    const auto edit = [this](const char* Name, double Value, double Min, double Max) {
        auto* e = new TvbkNumInp(GBFilterCompare);
        e->setObjectName(Name);
        e->SetMax(Max);
        e->SetMin(Min);
        e->SetValue(Value);
        e->setFixedWidth(72);
        return e;
    };
    const auto checkCombo = [this](const char* Name) {
        auto* c = new TvbkCheckComboBox(GBFilterCompare);
        c->setObjectName(Name);
        c->setMinimumWidth(260);
        return c;
    };
    filter->addWidget(label("Frequency:"), 0, 0);
    CBFreqCompare = new QComboBox(GBFilterCompare);
    CBFreqCompare->setObjectName("CBFreqCompare");
    // BtnCompareClick goes by the position: 1 is 50 Hz, 2 is 60 Hz, and anything else means both.
    for (const char* item : {"All", "50 Hz", "60 Hz"})
        CBFreqCompare->addItem(Tr(item));
    filter->addWidget(CBFreqCompare, 0, 1);
    // From .. to in one row.
    const auto range = [&](int Row, const char* Caption, TvbkNumInp* From, TvbkNumInp* To) {
        filter->addWidget(label(Caption), Row, 0);
        auto* row = new QHBoxLayout;
        row->addWidget(From);
        row->addWidget(label("to"));
        row->addWidget(To);
        row->addStretch(1);
        filter->addLayout(row, Row, 1, 1, 3);
    };
    // Both fields must exist before range is called, which only places them in the row.
    EditVFrom = edit("EditVFrom", 0, 0, 100000);
    EditVTo = edit("EditVTo", 1000, 0, 100000);
    range(1, "Nominal voltage [V]:", EditVFrom, EditVTo);
    EditCapacityFrom = edit("EditCapacityFrom", 0, 0, 1000000);
    EditCapacityTo = edit("EditCapacityTo", 100, 0, 1000000);
    range(2, "Capacity range [kW]:", EditCapacityFrom, EditCapacityTo);
    filter->addWidget(label("Te range [°C]:"), 3, 0);
    auto* teRange = new QHBoxLayout;
    teRange->addWidget(label("less than:"));
    // The two Te fields are separate limits and not a from-to pair: one is for the lower end of a
    // compressor's range, the other for its upper end.
    EditTeMinCompare = edit("EditTeMinCompare", -10, -273, 300);
    teRange->addWidget(EditTeMinCompare);
    teRange->addWidget(label("larger than"));
    EditTeMaxCompare = edit("EditTeMaxCompare", 0, -273, 300);
    teRange->addWidget(EditTeMaxCompare);
    teRange->addStretch(1);
    filter->addLayout(teRange, 3, 1, 1, 3);
    filter->addWidget(label("Manufacturers:"), 4, 0);
    CCBManufacCompare = checkCombo("CCBManufacCompare");
    filter->addWidget(CCBManufacCompare, 4, 1, 1, 3);
    filter->addWidget(label("Refrigerants:"), 5, 0);
    CCBRefrigCompare = checkCombo("CCBRefrigCompare");
    filter->addWidget(CCBRefrigCompare, 5, 1, 1, 3);
    filter->addWidget(label("Compressors:"), 6, 0);
    CCBCompressorsCompare = checkCombo("CCBCompressorsCompare");
    // The position of an entry becomes its bit in the mask that BtnCompareClick turns into a set
    // of types, so the items must keep the order of the enumeration.
    for (const char* item : CompressorTypeItems)
        CCBCompressorsCompare->AddItem(Tr(item), true);
    filter->addWidget(CCBCompressorsCompare, 6, 1, 1, 3);
    top->addWidget(GBFilterCompare, 0, Qt::AlignTop);

    GBDesignCondCompare = new QGroupBox(Tr("Design condition:"), TSCompare);
    GBDesignCondCompare->setObjectName("GBDesignCondCompare");
    auto* condition = new QVBoxLayout(GBDesignCondCompare);
    FrameDesignConditionCompare = new TFrameVbkDesignCondition(GBDesignCondCompare, *FProductVersionHandler);
    FrameDesignConditionCompare->setObjectName("FrameDesignConditionCompare");
    condition->addWidget(FrameDesignConditionCompare);
    condition->addStretch(1);
    top->addWidget(GBDesignCondCompare, 0, Qt::AlignTop);

    auto* buttons = new QVBoxLayout;
    BtnCompare = new QPushButton(Tr("Compare"), TSCompare);
    BtnCompare->setObjectName("BtnCompare");
    BtnExportCompare = new QPushButton(Tr("Export to Excel"), TSCompare);
    BtnExportCompare->setObjectName("BtnExportCompare");
    buttons->addWidget(BtnCompare);
    buttons->addWidget(BtnExportCompare);
    buttons->addStretch(1);
    top->addLayout(buttons);
    top->addStretch(1);
    page->addLayout(top);

    SGCompare = new TvbkSortStringGrid(TSCompare);
    SGCompare->setObjectName("SGCompare");
    // Eleven columns and a header with one empty row under it, the same smallest size
    // BtnCompareClick uses when nothing is found.
    SGCompare->SetColCount(11);
    SGCompare->SetRowCount(2);
    SGCompare->SetFixedCols(0);
    SGCompare->SetFixedRows(1);
    SGCompare->SetSortOnColumnClick(true);
    SetGridColors(*SGCompare);
    // The grid passes sort type and direction by reference. The inner lambda captures by reference
    // too, so that what SGCompareColumnSort sets gets back to the grid.
    SGCompare->OnColumnSort = [this](QObject*, int Col, TColSortType& SortType,
                                     TSortDirection& SortDirection) {
        vbkEventBoundary(this, [&] { SGCompareColumnSort(Col, SortType, SortDirection); });
    };
    page->addWidget(SGCompare, 1);

    connect(BtnCompare, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnCompareClick(); }));
    connect(BtnExportCompare, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnExportCompareClick(); }));
    // The action is not made here; it has to exist before this page is created, or the connection
    // fails.
    connect(FileDatabaseStatisticsCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { FileDatabaseStatisticsCmdExecute(); }));
}

// Fills the manufacturer and refrigerant boxes from FManList, everything ticked; without a list
// they stay empty. Frequency, design condition and compressor types return to their defaults,
// while the voltage, capacity and Te fields keep what the user entered.
void TMainVardel::InitCompareFilters()
{
    // Emptied first, so that a second call does not list the entries twice.
    CCBManufacCompare->ClearItems();
    CCBRefrigCompare->ClearItems();
    if (FManList != nullptr) {
        for (int m = 0; m < FManList->Count(); ++m)
            CCBManufacCompare->AddItem(QString::fromStdString(FManList->Strings(m)), true);
        for (const std::string& r : FManList->RefrigList().Lines())
            CCBRefrigCompare->AddItem(QString::fromStdString(r), true);
    }
    // Set after filling, since the drop-down is made as long as the number of entries.
    CCBManufacCompare->SetDropDownCount(CCBManufacCompare->ItemCount());
    CCBRefrigCompare->SetDropDownCount(CCBRefrigCompare->ItemCount());
    CBFreqCompare->setCurrentIndex(0);
    FrameDesignConditionCompare->SetDesignCondition(DefaultConditionMT());
    CCBCompressorsCompare->CheckAll();
}

// Carries the filter and the condition from the controls into a result list, lets the list select
// from the database, and then rebuilds the grid from it.
void TMainVardel::BtnCompareClick()
{
    // Emptied first, so that no rows of a longer earlier comparison are left under a shorter one.
    SGCompare->Clear();
    TCompressorCompareResultList list;
    list.TestCondition = FrameDesignConditionCompare->DesignCondition();
    // The default branch serves "All" and also index -1, when the box has no selection.
    switch (CBFreqCompare->currentIndex()) {
        case 1:
            list.Frequencies = {f50};
            break;
        case 2:
            list.Frequencies = {f60};
            break;
        default:
            list.Frequencies = {f50, f60};
            break;
    }
    list.VMin = EditVFrom->Value();
    list.VMax = EditVTo->Value();
    list.CapMin = EditCapacityFrom->Value();
    list.CapMax = EditCapacityTo->Value();
    list.TeMin = EditTeMinCompare->Value();
    list.TeMax = EditTeMaxCompare->Value();
    // Hands over the ticked texts, not their positions, so the names in the boxes must be those of
    // the database. That is why InitCompareFilters adds them untranslated.
    const auto ticked = [](const TvbkCheckComboBox& Box) {
        TvbkStringList texts;
        for (const QString& text : Box.CheckedTexts())
            texts.Add(text.toStdString());
        return texts;
    };
    list.SetRefrigerants(ticked(*CCBRefrigCompare));
    list.SetManufacturers(ticked(*CCBManufacCompare));
    // Entry n stands for bit n: with Scroll and Screw ticked the mask is 2 + 4 = 6. The five types
    // fit the eight bits of the cast.
    list.CompTypes =
        TCompressorTypes::FromBits(static_cast<std::uint8_t>(CCBCompressorsCompare->CheckedMask()));
    // Without a database the list stays empty and the grid shows only its header.
    if (FManList != nullptr)
        list.CreateList(*FManList);

    SGCompare->SetColCount(11);
    // One row for the header plus one per result, but at least 2, so that a normal row remains
    // below the fixed one: 0 results give 2 rows, 5 give 6.
    SGCompare->SetRowCount(std::max(list.Count() + 1, 2));
    SGCompare->SetFixedCols(0);
    SGCompare->SetFixedRows(1);
    const char* const headers[] = {"Manufacturer", "Name",           "Type",        "Motor",
                                   "Refrigerant",  "Frequency [Hz]", "Voltage [V]", "Te min [°C]",
                                   "Te max [°C]",  "Capacity [kW]",  "COP [-]"};
    // The bound must match both the column count set above and the number of headers; the cells
    // below are filled in the same order.
    for (int c = 0; c < 11; ++c)
        SGCompare->SetCells(c, 0, Tr(headers[c]).toStdString());
    for (int i = 0; i < list.Count(); ++i) {
        const TCompressorCompareResult& r = *list.Items(i);
        const int row = i + 1;
        // Declared inside the loop, so each row starts with empty texts that the two conversion
        // functions fill by reference.
        std::string type, motor;
        CompressorTypeToStr(r.CompType, type);
        MotorConfigurationToStr(r.Motor, motor);
        SGCompare->SetCells(0, row, r.Manufacturer);
        SGCompare->SetCells(1, row, r.Name);
        SGCompare->SetCells(2, row, type);
        SGCompare->SetCells(3, row, motor);
        SGCompare->SetCells(4, row, r.Refrig);
        SGCompare->SetCells(5, row, FrequencyToStr(r.Frequency));
        SGCompare->SetCells(6, row, Fixed1(r.Voltage));
        SGCompare->SetCells(7, row, Fixed1(r.TeMin));
        SGCompare->SetCells(8, row, Fixed1(r.TeMax));
        // The result is in W and the column in kW: 12340 is shown as 12.34.
        SGCompare->SetCells(9, row, FormatFixedUser(r.Capacity / 1000, 2));
        SGCompare->SetCells(10, row, FormatFixedUser(r.COP, 2));
    }
    // Comes after the cells are filled, because the widths follow from their texts.
    AutoSizeGridColumns(*SGCompare, false);
}

// Only answers how to sort, through the two reference parameters; the grid does the sorting
// itself.
void TMainVardel::SGCompareColumnSort(int Col, TColSortType& SortType, TSortDirection& SortDirection)
{
    // For a column without an entry the parameters stay as the grid passed them.
    if (Col < 0 || Col >= static_cast<int>(FOldSortDirection.size()))
        return;
    // Columns 0 to 5, up to and including the frequency, sort as text; voltage, Te limits,
    // capacity and COP sort as numbers. As text, 100.0 would come before 20.0.
    SortType = Col <= 5 ? cstText : cstNumber;
    // An entry holds true for descending; each click turns it.
    bool& descending = FOldSortDirection[static_cast<std::size_t>(Col)];
    // An entry holding false turns true and sorts descending, and the next click on the same
    // column sorts ascending. The entries outlast a new comparison, since BtnCompareClick does not
    // reset them.
    descending = !descending;
    SortDirection = descending ? sdDescending : sdAscending;
}

// The headings are read from the controls at this moment, while the rows are those the grid
// already holds.
void TMainVardel::BtnExportCompareClick()
{
    const TTestCondition c = FrameDesignConditionCompare->DesignCondition();
    TTestApplicationNameArray applications;
    TestApplicationNames(applications);
    const auto app = static_cast<std::size_t>(c.TestApplication);
    TvbkStringList headings;
    // The name is looked up only within the array; an application number outside it, also a
    // negative one after the cast, gives an empty text.
    headings.Add("Design condition: " + TestConditionTypeName(c.TestConditionType) + ", " +
                 (app < applications.size() ? applications[app] : ""));
    headings.Add("  Te: " + Fixed1(c.Te));
    // In a transcritical condition the field Tc carries the value labelled Pgc, and further down
    // DTsc carries the one labelled Tgo.
    headings.Add(c.Transcritical ? "  Pgc: " + Fixed1(c.Tc) : "  Tc: " + Fixed1(c.Tc));
    // A DTsh of -273 or less means that no superheat is given and T1 applies: 10 prints the DTsh
    // line, -300 the T1 line.
    headings.Add(c.DTsh > -273 ? "  DTsh: " + Fixed1(c.DTsh) : "  T1: " + Fixed1(c.T1));
    headings.Add(c.Transcritical ? "  Tgo: " + Fixed1(c.DTsc) : "  DTsc: " + Fixed1(c.DTsc));
    headings.Add("Filter:");
    // Takes the text as it stands in the field rather than the number behind it. A widget that is
    // no line edit gives an empty text.
    const auto text = [](const QWidget* Field) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(Field))
            return edit->text().toStdString();
        return std::string();
    };
    headings.Add("  Frequency: " + CBFreqCompare->currentText().toStdString());
    headings.Add("  Voltage from: " + text(EditVFrom) + " to " + text(EditVTo) + " V");
    headings.Add("  Capacity from: " + text(EditCapacityFrom) + " to " + text(EditCapacityTo) + " kW");
    headings.Add("  Refrigerants: " + CCBRefrigCompare->DisplayText().toStdString());
    headings.Add("  Manufacturers: " + CCBManufacCompare->DisplayText().toStdString());
    headings.Add("  Compressors: " + CCBCompressorsCompare->DisplayText().toStdString());
    headings.Add("  TeMin less than: " + text(EditTeMinCompare) + " and TeMax larger than " +
                 text(EditTeMaxCompare) + " °C");
    // An empty line between the headings and the table.
    headings.Add("");
    // The headings go in by address and are local, so they last only until this function returns.
    ExportGridToExcel(*SGCompare, true, &headings);
}

void TMainVardel::FileDatabaseStatisticsCmdExecute()
{
    // Without a database the command does nothing, since the dialog needs the list by reference.
    if (FManList == nullptr)
        return;
    TDatabaseStatsDlg dlg(this);
    // The list has to be handed over before exec, which returns only when the dialog is closed.
    dlg.SetCompressors(*FManList);
    dlg.exec();
}
