// The main window's side of the compressor wizard: the dialogs it keeps for
// the run, and the commands "&New Compressor", "&Edit Compressor" and
// "&Copy to new" that go through it.
#include "MVardel.h"

#include "DCalcDisplacement.h"
#include "DLoadEnvelope.h"
#include "DNewCompressor.h"
#include "DSelectWindow.h"
#include "UVardelProcs.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QComboBox>

// Creates the wizard's dialogs and runs the three commands that open it. The helper dialogs come
// first because the wizard's constructor takes them, and the actions bound here must already
// exist. Each command loads a record into the shared wizard, runs it modally and reads the fields
// back only after acceptance, so Cancel returns before the database is touched. An accepted
// command then refills the filter and the tree and sets FModified, which makes closing the window
// ask about saving.
void TMainVardel::CreateWizardDialogs()
{
    CalcDisplacementDlg = new TCalcDisplacementDlg(this);
    SelectWindowDlg = new TSelectWindowDlg(this);
    LoadEnvelopeDlg = new TLoadEnvelopeDlg(Handler(), this);
    NewCompressorDlg =
        new TNewCompressorDlg(Handler(), this, SelectWindowDlg, LoadEnvelopeDlg, CalcDisplacementDlg);
    // The wizard's own dialogs are answered where the window's are.
    NewCompressorDlg->RunModal = [this](QDialog& Dialog) { return RunModal(Dialog); };
    const auto bind = [this](QAction* Action, void (TMainVardel::*Command)()) {
        connect(Action, &QAction::triggered, this,
                vbkGuarded(this, [this, Command](auto&&...) { (this->*Command)(); }));
    };
    bind(EditNewCmd, &TMainVardel::EditNewCmdExecute);
    bind(EditEditCmd, &TMainVardel::EditEditCmdExecute);
    bind(EditCopyCmd, &TMainVardel::EditCopyCmdExecute);
}

void TMainVardel::SetWizardManufacturers()
{
    QStringList names;
    for (int i = 0; i < FManList->Count(); ++i)
        names << QString::fromStdString(FManList->Strings(i));
    NewCompressorDlg->SetManufacturers(names);
}

void TMainVardel::EditNewCmdExecute()
{
    // The record stays owned by this method until the dialog is accepted; on Cancel it is simply
    // destroyed.
    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    comp->SetUserName(FDefUserName);
    comp->SetCompany(FDefCompany);
    comp->SetDataDate(VardelToday());
    comp->Contact() = FDefContact;
    comp->SetUserComp(true);
    NewCompressorDlg->setWindowTitle(vbkTranslate("New Compressor Model"));
    NewCompressorDlg->SetCompPoly(*comp);
    SetWizardManufacturers();
    if (RunModal(*NewCompressorDlg) != QDialog::Accepted)
        return;
    NewCompressorDlg->GetCompPoly(*comp);
    // The ID is taken while comp still owns the record, since the next line moves it away. From
    // there on the record is reached through the returned reference.
    const std::string id = comp->GetIDName();
    TvbkCompressorPolynomial& added = AddCompressorToDatabase(std::move(comp));
    FillRefrigerantFilter();
    FillCompressorTree(id);
    FModified = true;
    // What the user entered becomes the default for the next new compressor, and WriteSettings
    // stores it for the next run.
    FDefUserName = added.UserName();
    FDefCompany = added.Company();
    FDefContact = added.Contact();
}

void TMainVardel::EditEditCmdExecute()
{
    if (NoCompressorSelected())
        return;
    TvbkCompressorPolynomial& comp = *SelectedCompressor();
    NewCompressorDlg->setWindowTitle(vbkTranslate("Edit Compressor Model"));
    NewCompressorDlg->SetCompPoly(comp);
    SetWizardManufacturers();
    if (RunModal(*NewCompressorDlg) != QDialog::Accepted)
        return;
    // Manufacturer and ID are read before GetCompPoly overwrites them in place; RenameInUsedList
    // needs the old pair to find the entry.
    const std::string oldManufacturer = comp.Manufacturer();
    const std::string oldId = comp.GetIDName();
    NewCompressorDlg->GetCompPoly(comp);
    // The recently used list follows a renamed record.
    RenameInUsedList(oldManufacturer, oldId, comp);
    FManList->AddToRefrigList(comp.RNumber());
    FillRefrigerantFilter();
    FillCompressorTree("");
    FModified = true;
    // A record that is not a user compressor belongs to the master database, so that file must be
    // saved as well.
    if (!comp.UserComp())
        FMasterChanged = true;
}

void TMainVardel::EditCopyCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    comp->Assign(source);
    // A copy keeps the date of its source, while a new compressor gets today's.
    comp->SetDataDate(source.DataDate());
    comp->SetName(source.Name() + " copy");
    // The copy is a user compressor even when its source is not, so FMasterChanged stays untouched
    // here.
    comp->SetUserComp(true);
    NewCompressorDlg->setWindowTitle(vbkTranslate("New Compressor Model"));
    NewCompressorDlg->SetCompPoly(*comp);
    if (RunModal(*NewCompressorDlg) != QDialog::Accepted)
        return;
    NewCompressorDlg->GetCompPoly(*comp);
    const std::string id = comp->GetIDName();
    AddCompressorToDatabase(std::move(comp));
    FillRefrigerantFilter();
    FillCompressorTree(id);
    FModified = true;
}
