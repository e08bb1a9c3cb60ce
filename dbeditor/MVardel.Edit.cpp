// The editing commands of the "&Edit" menu and the tree buttons: moving
// compressors between the master and the user part, the copy for the other
// mains frequency, deleting and discontinuing by the kind of the selected
// node; what a command needs of the selection, and filing a new record in
// the database.
#include "MVardel.h"

#include "CvbkMessageService.h"
#include "DExportCompressors.h"
#include "UVardelProcs.h"
#include "UVariantGenerators.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QDate>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

QString Tr(const char* Text)
{
    // The words passed in are the English texts of the source, and they are looked up on each
    // call, so a text composed from several parts is translated part by part.
    return vbkTranslate(Text);
}

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

}  // namespace

// Gives today as a whole number of days since 30 December 1899, the zero day of TDateTime, with no
// time of day. 1 January 1900, for example, counts as 2.
TDateTime VardelToday()
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void TMainVardel::CreateEditCommands()
{
    // Each action calls its member function through vbkGuarded, and the inner lambda drops
    // whatever arguments the signal brings, such as the checked flag of triggered. A command
    // therefore has to be a void method without parameters.
    const auto bind = [this](QAction* Action, void (TMainVardel::*Command)()) {
        connect(Action, &QAction::triggered, this,
                vbkGuarded(this, [this, Command](auto&&...) { (this->*Command)(); }));
    };
    bind(EditMakeMasterCmd, &TMainVardel::EditConvertFromUserCompCmdExecute);
    bind(EditMakeUserCmd, &TMainVardel::EditConvertToUserCompCmdExecute);
    bind(EditChangeFrequencyCmd, &TMainVardel::EditChangeFreqCmdExecute);
    bind(EditDeleteCmd, &TMainVardel::EditDeleteCmdExecute);
    bind(EditDiscontinueCmd, &TMainVardel::DiscontinueClick);
}

// A top-level node counts as no compressor, whatever it carries, and so does a deeper node to
// which no record is attached, such as a series node.
bool TMainVardel::NoCompressorSelected() const
{
    const QTreeWidgetItem* node = TVComps->currentItem();
    return node == nullptr || node->parent() == nullptr || VardelNodeCompressor(node) == nullptr;
}

// Comp must not be null, because it is dereferenced before it is handed on. The returned reference
// is taken before the move and stays good, since moving a unique_ptr does not move the record
// itself.
TvbkCompressorPolynomial& TMainVardel::AddCompressorToDatabase(std::unique_ptr<TvbkCompressorPolynomial> Comp)
{
    TvbkCompressorPolynomial& added = *Comp;
    // The refrigerant filter lists the database's refrigerants: a new one
    // joins it with the record.
    FManList->AddToRefrigList(added.RNumber());
    FManList->AddCompressor(std::move(Comp));
    return added;
}

// Finds the list that holds this very object, compared by address and not by name. On failure it
// returns null and sets both indexes to -1, so callers test the result before they use an index.
TvbkCompressorPolynomialList* TMainVardel::HoldingList(const TvbkCompressorPolynomial& Comp, int& ManIdx,
                                                      int& CompIdx) const
{
    // The manufacturer of the compressor's name first; a name that stands
    // twice in the database is looked for in every list.
    const int named = FManList->IndexOf(Comp.Manufacturer());
    for (int pass = 0; pass < 2; ++pass)
        for (int m = 0; m < FManList->Count(); ++m) {
            // Pass 0 looks only at the list found by name, pass 1 only at the others. With named =
            // 2 the order is 2, then 0, 1, 3 and so on; with named = -1 pass 0 skips everything
            // and pass 1 searches all lists.
            if ((pass == 0) != (m == named))
                continue;
            TvbkCompressorPolynomialList* list = FManList->GetCompressors(m);
            const int i = list != nullptr ? list->IndexOf(&Comp) : -1;
            if (i >= 0) {
                ManIdx = m;
                CompIdx = i;
                return list;
            }
        }
    ManIdx = -1;
    CompIdx = -1;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Master and user part

void TMainVardel::MoveBetweenParts(bool ToUser)
{
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr)
        return;
    ExportCompressorsDlg->SetModeStr(Tr("Convert"));
    if (RunModal(*ExportCompressorsDlg) != QDialog::Accepted)
        return;
    int man = -1;
    int index = -1;
    TvbkCompressorPolynomialList* list = HoldingList(*comp, man, index);
    if (list == nullptr)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        TvbkCompressorPolynomial* other = list->GetItem(i);
        const bool chosen = ExportCompressorsDlg->RBManufacturer->isChecked()
                                ? true
                                : ExportCompressorsDlg->RBType->isChecked() ? SameSeries(*other, *comp) : other == comp;
        // Records already in the wanted part are passed over, so they alone do not mark the master
        // data as changed.
        if (chosen && other->UserComp() != ToUser) {
            other->SetUserComp(ToUser);
            FMasterChanged = true;
        }
    }
    if (FMasterChanged)
        FillCompressorTree("");
}

void TMainVardel::EditConvertFromUserCompCmdExecute()
{
    MoveBetweenParts(false);
}

void TMainVardel::EditConvertToUserCompCmdExecute()
{
    MoveBetweenParts(true);
}

// ---------------------------------------------------------------------------
// The other mains frequency

void TMainVardel::EditChangeFreqCmdExecute()
{
    // The test must come first, because the next line dereferences the selection. A compressor at
    // f50 is copied to f60, one at any other frequency to f50.
    if (NoCompressorSelected())
        return;
    CopyWithFrequency(SelectedCompressor()->Frequency() == f50 ? f60 : f50);
}

void TMainVardel::CopyWithFrequency(TFrequency Target)
{
    if (NoCompressorSelected())
        return;
    TvbkCompressorPolynomial& comp = *SelectedCompressor();
    int man = -1;
    int index = -1;
    TvbkCompressorPolynomialList* list = HoldingList(comp, man, index);
    if (list == nullptr)
        return;
    std::unique_ptr<TvbkCompressorPolynomial> copy = MakeFrequencyCopy(comp, Target, VardelToday());
    // The name is read before the copy is moved into the list, after which the local pointer is
    // empty. It is needed afterwards to refill the tree for the new record.
    const std::string id = copy->GetIDName();
    list->Add(std::move(copy));
    FillCompressorTree(id);
    FModified = true;
}

// ---------------------------------------------------------------------------
// Delete and discontinue

bool TMainVardel::DeleteOrDiscontinueNode(QTreeWidgetItem* Node, bool Ask, bool Delete)
{
    TvbkCompressorPolynomial* comp = VardelNodeCompressor(Node);
    if (comp == nullptr)
        return false;
    int man = -1;
    int index = -1;
    TvbkCompressorPolynomialList* list = HoldingList(*comp, man, index);
    if (list == nullptr)
        return false;
    if (Ask && !vbkAskYesNo(this, (Delete ? Tr("Delete compressor") : Tr("Discontinue compressor")) + ": " +
                                      Q(comp->Name()) + "?"))
        return false;
    // Read before the removal, because comp must not be touched once the list has given it up.
    const bool master = !comp->UserComp();
    if (Delete) {
        list->Remove(comp);
        // A manufacturer whose last compressor is gone is deleted as well, so no empty list stays
        // behind. man is still valid here because nothing has changed the order of the lists since
        // HoldingList.
        if (list->Count() == 0)
            FManList->Delete(man);
    } else {
        comp->SetDiscontinued(true);
    }
    if (Ask)
        FillCompressorTree("");
    FModified = true;
    return master;
}

bool TMainVardel::DeleteCompressorNode(QTreeWidgetItem* Node, bool Ask)
{
    return DeleteOrDiscontinueNode(Node, Ask, true);
}

bool TMainVardel::DiscontinueCompressorNode(QTreeWidgetItem* Node, bool Ask)
{
    return DeleteOrDiscontinueNode(Node, Ask, false);
}

void TMainVardel::DeleteOrDiscontinueSelection(bool Delete)
{
    QTreeWidgetItem* node = TVComps->currentItem();
    if (node == nullptr || FManList == nullptr)
        return;
    // The kind of node is decided from the most specific to the least: a record makes it a
    // compressor, a top-level text known as a manufacturer makes it a manufacturer, and the rest
    // is treated as a series.
    if (VardelNodeCompressor(node) != nullptr) {
        if (DeleteOrDiscontinueNode(node, true, Delete))
            FMasterChanged = true;
        return;
    }
    const std::string text = node->text(0).toStdString();
    const int man = node->parent() == nullptr ? FManList->IndexOf(text) : -1;
    if (man >= 0) {
        if (!vbkAskYesNo(this, (Delete ? Tr("Delete all compressors from") : Tr("Discontinue all compressors from")) +
                                   ": " + Q(text) + "?"))
            return;
        // Asked before the deletion, since afterwards the index no longer stands for this
        // manufacturer.
        const bool master = FManList->MasterAmong(man);
        if (Delete)
            FManList->Delete(man);
        else
            FManList->GetCompressors(man)->DiscontinueAll();
        FModified = true;
        if (master)
            FMasterChanged = true;
        FillCompressorTree("");
        return;
    }
    // A series node: its compressor nodes one after the other.
    if (!vbkAskYesNo(this, (Delete ? Tr("Delete all compressors of type") : Tr("Discontinue all compressors of type")) +
                               ": " + Q(text) + "?"))
        return;
    // The question was put once for the whole series, so each child is handled with Ask false.
    // This also keeps the tree from being refilled inside the loop, which would take node and its
    // children away; the refill follows once at the end. One master record among the children is
    // enough to set the flag.
    bool master = false;
    for (int i = 0; i < node->childCount(); ++i)
        if (DeleteOrDiscontinueNode(node->child(i), false, Delete))
            master = true;
    if (master)
        FMasterChanged = true;
    FillCompressorTree("");
}

void TMainVardel::EditDeleteCmdExecute()
{
    DeleteOrDiscontinueSelection(true);
}

void TMainVardel::DiscontinueClick()
{
    DeleteOrDiscontinueSelection(false);
}
