/*
 * Builds three groups of check boxes from tables and answers whether anything at all is ticked.
 * MakeGroup does the work for a group: it creates the boxes, stores them both in the dialog's
 * named members and in the group's list, and wires the "All" and "None" buttons. The named members
 * give access to a single box, the lists to a whole group in its order on screen. The box for the
 * equation info page stands apart from the groups and is in none of the lists.
 */
#include "DPrintSelect.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of a group's table: where to store the new box, its object name and its caption before
// translation.
struct TBox {
    // The address of the dialog's member, not its value, because the box does not exist until
    // MakeGroup creates it.
    QCheckBox** Box;
    const char* Name;
    const char* Caption;
};

// A group of boxes with "All" and "None" under them.
QGroupBox* MakeGroup(QWidget* Parent, const char* Name, const char* Caption,
                     std::initializer_list<TBox> Boxes, std::vector<QCheckBox*>& List, QPushButton** All,
                     const char* AllName, QPushButton** None, const char* NoneName)
{
    // The group owns all the widgets made here through Qt's parent relation; the members and the
    // list just point to them.
    auto* group = new QGroupBox(vbkTranslate(Caption), Parent);
    group->setObjectName(QString::fromLatin1(Name));
    auto* layout = new QVBoxLayout(group);
    // The order of the table becomes both the order on screen and the order in List.
    for (const TBox& b : Boxes) {
        *b.Box = new QCheckBox(vbkTranslate(b.Caption), group);
        (*b.Box)->setObjectName(QString::fromLatin1(b.Name));
        layout->addWidget(*b.Box);
        List.push_back(*b.Box);
    }
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    *All = new QPushButton(vbkTranslate("All"), group);
    (*All)->setObjectName(QString::fromLatin1(AllName));
    *None = new QPushButton(vbkTranslate("None"), group);
    (*None)->setObjectName(QString::fromLatin1(NoneName));
    buttons->addWidget(*All);
    buttons->addWidget(*None);
    layout->addLayout(buttons);
    // Copied after the loop, when the list is complete, so the click handlers do not depend on the
    // caller's vector. List has to be empty on entry: boxes already in it would be ticked and
    // cleared by this group's buttons too.
    const std::vector<QCheckBox*> boxes = List;
    const auto tick = [boxes](bool Checked) {
        for (QCheckBox* box : boxes) {
            box->setChecked(Checked);
        }
    };
    // With the group as context object, Qt drops the connection when the group is destroyed.
    QObject::connect(*All, &QPushButton::clicked, group,
                     vbkGuarded(group, [tick](auto&&...) { tick(true); }));
    QObject::connect(*None, &QPushButton::clicked, group,
                     vbkGuarded(group, [tick](auto&&...) { tick(false); }));
    return group;
}

}  // namespace

// No box is ticked here, and neither OK nor Cancel resets one, so ticks changed before a Cancel
// are still there at the next run.
TPrintSelectDlg::TPrintSelectDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName("PrintSelectDlg");
    setWindowTitle(vbkTranslate("Print selection"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QGridLayout;
    // Captions such as "Qe [kW]" come back in the other groups, so the object name is what tells
    // the boxes apart. A new box needs a member and a row here; the list, the buttons and
    // HasChecked then include it without further change.
    GBPlots = MakeGroup(this, "GBPlots", "Select capacity plots to print:",
                        {{&CBQePlot, "CBQePlot", "Qe [kW]"},
                         {&CBWPlot, "CBWPlot", "W [kW]"},
                         {&CBQcPlot, "CBQcPlot", "Qc [kW]"},
                         {&CBEtaVolPlot, "CBEtaVolPlot", "eta_vol [-]"},
                         {&CBEtaVolPPlot, "CBEtaVolPPlot", "eta_vol [-] p-ratio"},
                         {&CBEtaIsPlot, "CBEtaIsPlot", "eta_is [-]"},
                         {&CBEtaIsPPlot, "CBEtaIsPPlot", "eta_is [-] p-ratio"},
                         {&CBCOPPlot, "CBCOPPlot", "COP* [-]"},
                         {&CBCOPPPlot, "CBCOPPPlot", "COP* [-] p-ratio"}},
                        FPlotBoxes, &AllPlotBtn, "AllPlotBtn", &NonePlotBtn, "NonePlotBtn");
    GBCapPlots = MakeGroup(this, "GBCapPlots", "Select part load plots to print:",
                           {{&CBQeCapPlot, "CBQeCapPlot", "Qe [kW]"},
                            {&CBWCapPlot, "CBWCapPlot", "W [kW]"},
                            {&CBQcCapPlot, "CBQcCapPlot", "Qc [kW]"},
                            {&CBEtaVolCapPlot, "CBEtaVolCapPlot", "eta_vol [-]"},
                            {&CBEtaIsCapPlot, "CBEtaIsCapPlot", "eta_is [-]"},
                            {&CBCOPCapPlot, "CBCOPCapPlot", "COP* [-]"}},
                           FCapPlotBoxes, &AllCapPlotBtn, "AllCapPlotBtn", &NoneCapPlotBtn, "NoneCapPlotBtn");
    GBTables = MakeGroup(this, "GBTables", "Select tables to print:",
                         {{&CBQeTable, "CBQeTable", "Qe [kW]"},
                          {&CBWTable, "CBWTable", "W [kW]"},
                          {&CBQcTable, "CBQcTable", "Qc [kW]"},
                          {&CBITable, "CBITable", "I [A]"},
                          {&CBEtaVolTable, "CBEtaVolTable", "eta_vol [-]"},
                          {&CBEtaIsTable, "CBEtaIsTable", "eta_is [-]"},
                          {&CBCOPTable, "CBCOPTable", "COP* [-]"},
                          {&CBCosPhiTable, "CBCosPhiTable", "Cos-phi"}},
                         FTableBoxes, &AllTableBtn, "AllTableBtn", &NoneTableBtn, "NoneTableBtn");
    groups->addWidget(GBPlots, 0, 0);
    groups->addWidget(GBCapPlots, 0, 1);
    groups->addWidget(GBTables, 0, 2);
    layout->addLayout(groups);

    // Built by hand because a single box needs no "All" and "None".
    GBMisc = new QGroupBox(vbkTranslate("Miscellaneous: "), this);
    GBMisc->setObjectName("GBMisc");
    auto* misc = new QVBoxLayout(GBMisc);
    CBEqInfo = new QCheckBox(vbkTranslate("Print equation info page"), GBMisc);
    CBEqInfo->setObjectName("CBEqInfo");
    misc->addWidget(CBEqInfo);
    layout->addWidget(GBMisc);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed dialog border.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Stops at the first ticked box. The loop runs over pointers to the three lists, which avoids
// copying the vectors.
bool TPrintSelectDlg::HasChecked() const
{
    for (const std::vector<QCheckBox*>* list : {&FPlotBoxes, &FCapPlotBoxes, &FTableBoxes}) {
        for (const QCheckBox* box : *list) {
            if (box->isChecked()) {
                return true;
            }
        }
    }
    // The info page box is in no list and has to be asked for separately; it alone is enough for
    // true.
    return CBEqInfo->isChecked();
}
