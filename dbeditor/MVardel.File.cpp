// The "&File" commands of the main window: saving the database with
// progress, exporting compressors, series and the whole database to
// exchange files, importing exchange files and manufacturer data files
// through the merge, browsing database files, and the metadata file; and
// the runner of the commands' modal dialogs.
#include "MVardel.h"

#include "CvbkMessageService.h"
#include "CvbkProductVersionHandler.h"
#include "DExportCompressors.h"
#include "DMergeDB.h"
#include "DVardelBrowser.h"
#include "DvbkTableProgress.h"
#include "UCompMerge.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformFolderDialog.h"
#include "UvbkTranslate.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

const char* const MasterFile = "Compressors.ini";
const char* const UserFile = "UserComps.ini";

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

std::string Lower(std::string S)
{
    for (char& c : S)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return S;
}

// A part of a file name made from database contents: separators, control
// and other characters that file systems refuse become "_", and a leading
// "." gets a "_" in front (no hidden files, no "." or ".."). Empty stays
// empty (the caller refuses it).
std::string SafeNamePart(const std::string& Text)
{
    std::string out;
    for (char c : Text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            out += '_';
        else
            out += c;
    }
    if (!out.empty() && out.front() == '.')
        out.insert(out.begin(), '_');
    return out;
}

// The file lies directly in the folder.
bool InsideFolder(const std::filesystem::path& Folder, const std::filesystem::path& File)
{
    std::error_code ignored;
    const auto folder = std::filesystem::weakly_canonical(Folder, ignored);
    const auto parent = std::filesystem::weakly_canonical(File, ignored).parent_path();
    return !folder.empty() && parent == folder;
}

// The file can be opened for reading.
bool Readable(const std::string& File)
{
    // Never opened as a stream: a named pipe would block.
    try {
        vbkOpenInputFile(File, TvbkInputFormat::Database);
        return true;
    } catch (const EInputFileError&) {
        return false;
    }
}

QString FileList(const std::vector<std::string>& Files)
{
    QString text;
    for (const std::string& file : Files)
        text += "\n" + Q(file);
    return text;
}

std::unique_ptr<TvbkCompressorPolynomial> Copy(const TvbkCompressorPolynomial& Comp)
{
    auto copy = std::make_unique<TvbkCompressorPolynomial>();
    copy->Assign(Comp);
    return copy;
}

}  // namespace

int TMainVardel::RunModal(QDialog& Dialog)
{
    if (FModalRunner)
        return FModalRunner(Dialog);
    return Dialog.exec();
}

void TMainVardel::CreateFileCommands()
{
    ExportCompressorsDlg = new TExportCompressorsDlg(this);
    MergeDBDlg = new TMergeDBDlg(this);
    const auto bind = [this](QAction* Action, void (TMainVardel::*Command)()) {
        connect(Action, &QAction::triggered, this, vbkGuarded(this, [this, Command](auto&&...) { (this->*Command)(); }));
    };
    bind(FileSaveCmd, &TMainVardel::FileSaveCmdExecute);
    bind(FileExportCompCmd, &TMainVardel::FileExportCompCmdExecute);
    bind(ImportCSV, &TMainVardel::ImportCSVClick);
    bind(ExportmetadatatoCSV1, &TMainVardel::ExportmetadatatoCSV1Click);
    bind(UpdatemetadatafromCSV1, &TMainVardel::UpdatemetadatafromCSV1Click);
    bind(FileBrowseDBCmd, &TMainVardel::FileBrowseDBCmdExecute);
    bind(FileBrowseUserDBCmd, &TMainVardel::FileBrowseUserDBCmdExecute);
    bind(FileExportDBCmd, &TMainVardel::FileExportDBCmdExecute);
    bind(FileImportDBCmd, &TMainVardel::FileImportDBCmdExecute);
}

// ---------------------------------------------------------------------------
// Saving

bool TMainVardel::SavePart(const std::string& FileName, int SaveMode)
{
    if (FManList == nullptr)
        return true;
    bool saved = false;
    try {
        saved = FManList->SaveKeepingBackup(
            FileName, static_cast<TVardelSaveMode>(SaveMode),
            [this](const void* S, std::int32_t N) { SaveProgressInit(S, N); },
            [this](const void* S, std::int32_t N, const std::string& T) { SaveProgressInitDetail(S, N, T); },
            [this](const void* S, std::int32_t N) { SaveProgressStep(S, N); },
            [this](const void* S, std::int32_t N, const std::string& T) { SaveProgressDetail(S, N, T); });
    } catch (...) {
        FProgress.reset();
        throw;
    }
    FProgress.reset();
    if (!saved)
        vbkShowError(this, Tr("The compressor database could not be saved to") + " \"" + Q(FileName) + "\".");
    return saved;
}

bool TMainVardel::SaveMasterDatabase()
{
    return SavePart(FProductVersionHandler->GetSettingsFile(MasterFile), csSaveMaster);
}

bool TMainVardel::SaveUserDatabase()
{
    if (FUserFileUnread) {
        vbkShowError(this, Tr("The user database \"%1\" could not be read at start-up and is kept as it is: the "
                              "user compressors are not saved over it.")
                               .arg(Q(FProductVersionHandler->GetSettingsFile(UserFile))));
        return false;
    }
    return SavePart(FProductVersionHandler->GetSettingsFile(UserFile), csSaveUser);
}

void TMainVardel::FileSaveCmdExecute()
{
    if (FMasterChanged) {
        if (!SaveMasterDatabase())
            return;
        FMasterChanged = false;
    }
    if (!SaveUserDatabase())
        return;
    FModified = false;
}

void TMainVardel::SaveProgressInit(const void* /*Sender*/, std::int32_t Count)
{
    FProgress.reset(ShowTableProgress(false, Count, Tr("Saving")));
    FProgress->SetAllowStop(false);
    FProgress->SetOverAllCaption(Tr("Saving..."));
}

void TMainVardel::SaveProgressInitDetail(const void* /*Sender*/, std::int32_t Count, const std::string& Name)
{
    if (!FProgress)
        return;
    FProgress->SetDetailMax(Count);
    FProgress->SetDetailCaption(Q(Name));
}

void TMainVardel::SaveProgressStep(const void* /*Sender*/, std::int32_t /*Index*/)
{
    if (FProgress)
        FProgress->OverAllStepIt();
}

void TMainVardel::SaveProgressDetail(const void* /*Sender*/, std::int32_t /*Index*/, const std::string& Text)
{
    if (!FProgress)
        return;
    FProgress->SetDetailCaption(Q(Text));
    FProgress->DetailStepIt();
}

// ---------------------------------------------------------------------------
// Export

std::unique_ptr<TvbkManufacturerList> TMainVardel::ExportScope(bool AskTypeFiles, std::string& Suggestion)
{
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr || FManList == nullptr)
        return nullptr;
    ExportCompressorsDlg->SetModeStr(Tr("Export"));
    if (RunModal(*ExportCompressorsDlg) != QDialog::Accepted)
        return nullptr;
    const int index = FManList->IndexOf(comp->Manufacturer());
    TvbkCompressorPolynomialList* list = index >= 0 ? FManList->GetCompressors(index) : nullptr;
    if (list == nullptr)
        return nullptr;
    auto scope = std::make_unique<TvbkManufacturerList>();
    if (ExportCompressorsDlg->RBComp->isChecked()) {
        Suggestion = comp->GetIDName();
        scope->AddCompressor(Copy(*comp));
    } else if (ExportCompressorsDlg->RBType->isChecked()) {
        Suggestion = comp->Manufacturer() + " " + CompressorSeries(*comp);
        for (int i = 0; i < list->Count(); ++i)
            if (SameSeries(*list->GetItem(i), *comp))
                scope->AddCompressor(Copy(*list->GetItem(i)));
    } else {
        Suggestion = comp->Manufacturer();
        if (AskTypeFiles &&
            vbkAskYesNo(this, Tr("Save to individual type-files (Yes) or save in one big file (No)"))) {
            ExportSeriesFiles(*list, *comp);
            return nullptr;
        }
        // The manufacturer's own list, lent: freeing the scope leaves it.
        scope->SetOwnsCompressors(false);
        scope->AddObject(FManList->Strings(index), list);
    }
    return scope;
}

void TMainVardel::FileExportCompCmdExecute()
{
    std::string suggestion;
    std::unique_ptr<TvbkManufacturerList> scope = ExportScope(true, suggestion);
    if (!scope)
        return;
    TvbkSaveDialog dialog(this);
    dialog.DefaultExt = "vrd";
    dialog.Filter = Tr("Compressor database (*.vrd)|*.vrd").toStdString();
    dialog.FileName = SafeNamePart(suggestion);
    dialog.OverwritePrompt = true;
    if (!dialog.Execute())
        return;
    if (!scope->SaveToFile(dialog.FileName, csSaveAll))
        vbkShowError(this, Tr("The compressors could not be exported to") + " \"" + Q(dialog.FileName) + "\".");
}

void TMainVardel::ExportSeriesFiles(TvbkCompressorPolynomialList& List, const TvbkCompressorPolynomial& Comp)
{
    std::string folder;
    if (!vbkSelectDirectory(this, Tr("Folder of the type files").toStdString(), folder))
        return;
    // The series, each spelling once ignoring case (the first met), sorted.
    std::vector<std::string> series;
    for (int i = 0; i < List.Count(); ++i) {
        const std::string s = CompressorSeries(*List.GetItem(i));
        if (std::none_of(series.begin(), series.end(), [&](const std::string& x) { return Lower(x) == Lower(s); }))
            series.push_back(s);
    }
    std::stable_sort(series.begin(), series.end(),
                     [](const std::string& A, const std::string& B) { return Lower(A) < Lower(B); });

    // Every file named first, inside the folder; then one question for the
    // files that exist.
    struct TTypeFile {
        std::string Series;
        std::filesystem::path File;
    };
    std::vector<TTypeFile> files;
    std::vector<std::string> refused;
    const std::string manufacturer = SafeNamePart(Comp.Manufacturer());
    for (const std::string& s : series) {
        const std::string part = SafeNamePart(s);
        const std::filesystem::path file = std::filesystem::path(folder) / (manufacturer + " " + part + ".vrd");
        if (manufacturer.empty() || part.empty() || !InsideFolder(folder, file)) {
            refused.push_back(Comp.Manufacturer() + " " + s);
            continue;
        }
        files.push_back({s, file});
    }
    if (!refused.empty()) {
        vbkShowError(this, Tr("No file can be named after these series:") + FileList(refused));
        return;
    }
    const auto existing = std::count_if(files.begin(), files.end(), [](const TTypeFile& F) {
        std::error_code ignored;
        return std::filesystem::exists(F.File, ignored);
    });
    if (existing > 0 && !vbkAskYesNo(this, Tr("Overwrite %1 existing files?").arg(existing)))
        return;
    std::vector<std::string> failed;
    for (const TTypeFile& f : files) {
        TvbkManufacturerList scope;
        for (int i = 0; i < List.Count(); ++i)
            if (CompressorSeries(*List.GetItem(i)) == f.Series) {
                auto copy = Copy(*List.GetItem(i));
                copy->SetManufacturer(Comp.Manufacturer());
                scope.AddCompressor(std::move(copy));
            }
        if (!scope.SaveToFile(f.File.string(), csSaveAll))
            failed.push_back(f.File.string());
    }
    if (!failed.empty())
        vbkShowError(this, Tr("The compressors could not be exported to:") + FileList(failed));
}

void TMainVardel::FileExportDBCmdExecute()
{
    if (FManList == nullptr)
        return;
    TvbkSaveDialog dialog(this);
    dialog.DefaultExt = "vrd";
    dialog.Filter = Tr("Compressor database (*.vrd)|*.vrd").toStdString();
    dialog.OverwritePrompt = true;
    if (!dialog.Execute())
        return;
    if (!FManList->SaveToFile(dialog.FileName, csSaveAll))
        vbkShowError(this, Tr("The compressor database could not be saved to") + " \"" + Q(dialog.FileName) + "\".");
}

// ---------------------------------------------------------------------------
// Import

void TMainVardel::MergeFiles(const std::vector<std::string>& Files)
{
    TCompMergeList merge(*FManList);
    const std::vector<std::string> failed = merge.LoadFilesToMerge(Files);
    if (!failed.empty())
        vbkShowError(this, Tr("These files could not be read as compressor databases:") + FileList(failed));
    if (!merge.RejectedRows().empty())
        vbkShowWarning(this, Tr("These rows were not imported:") + FileList(merge.RejectedRows()));
    if (merge.Count() == 0) {
        if (failed.empty() && merge.RejectedRows().empty())
            vbkShowInformation(this,
                               Tr("All compressors from the imported database already exists in the existing database"));
        return;
    }
    MergeDBDlg->SetMerges(merge);
    if (RunModal(*MergeDBDlg) != QDialog::Accepted)
        return;
    const std::vector<std::string> skipped = merge.PerformMerge();
    FModified = true;
    FMasterChanged = true;
    FillRefrigerantFilter();
    FillCompressorTree("");
    if (!skipped.empty())
        vbkShowInformation(this, Tr("These compressors were merged by an earlier candidate already:") +
                                     FileList(skipped));
}

void TMainVardel::FileImportDBCmdExecute()
{
    if (FManList == nullptr)
        return;
    TvbkOpenDialog dialog(this);
    dialog.AllowMultiSelect = true;
    dialog.FileMustExist = true;
    dialog.Filter = Tr("Compressor database (*.vrd)|*.vrd").toStdString();
    dialog.DefaultExt = "vrd";
    if (!dialog.Execute())
        return;
    MergeFiles(dialog.Files);
}

void TMainVardel::ImportCSVClick()
{
    if (FManList == nullptr)
        return;
    TvbkOpenDialog dialog(this);
    dialog.FileMustExist = true;
    dialog.Filter = (Tr("Excel csv files") + " (*.csv)|*.csv").toStdString();
    dialog.DefaultExt = "csv";
    if (!dialog.Execute())
        return;
    if (!Readable(dialog.FileName)) {
        vbkShowInformation(this, Tr("The file could not be opened, it may be locked by another program"));
        return;
    }
    MergeFiles({dialog.FileName});
}

// ---------------------------------------------------------------------------
// Browsing

void TMainVardel::FileBrowseDBCmdExecute()
{
    TVardelBrowserDlg browser(this);
    browser.BtnOpen->setVisible(true);
    browser.setWindowTitle(Tr("Compressor Database Browser"));
    browser.DiscontinuedCompColor = FDiscontinuedCompColor;
    browser.UserCompColor = FUserCompColor;
    if (OnBrowserCreated)
        OnBrowserCreated(browser);
    RunModal(browser);
}

void TMainVardel::FileBrowseUserDBCmdExecute()
{
    TVardelBrowserDlg browser(this);
    browser.BtnOpen->setVisible(false);
    browser.setWindowTitle(Tr("User compressors"));
    browser.DiscontinuedCompColor = FDiscontinuedCompColor;
    browser.UserCompColor = FUserCompColor;
    browser.OpenFile(FProductVersionHandler->GetSettingsFile(UserFile));
    if (OnBrowserCreated)
        OnBrowserCreated(browser);
    RunModal(browser);
}

// ---------------------------------------------------------------------------
// Metadata

void TMainVardel::ExportmetadatatoCSV1Click()
{
    std::string suggestion;
    std::unique_ptr<TvbkManufacturerList> scope = ExportScope(false, suggestion);
    if (!scope)
        return;
    TvbkSaveDialog dialog(this);
    dialog.DefaultExt = "csv";
    dialog.Filter = Tr("Excel csv file (*.csv)|*.csv").toStdString();
    dialog.FileName = SafeNamePart(suggestion);
    dialog.OverwritePrompt = true;
    if (!dialog.Execute())
        return;
    try {
        scope->ExportMetadataToFile(dialog.FileName, csSaveAll);
    } catch (const EInOutError&) {
        vbkShowError(this, Tr("The metadata could not be written to") + " \"" + Q(dialog.FileName) + "\".");
    }
}

void TMainVardel::UpdatemetadatafromCSV1Click()
{
    if (FManList == nullptr)
        return;
    TvbkOpenDialog dialog(this);
    dialog.FileMustExist = true;
    dialog.Filter = (Tr("Excel csv files") + " (*.csv)|*.csv").toStdString();
    dialog.DefaultExt = "csv";
    if (!dialog.Execute())
        return;
    int merged = 0;
    int updated = 0;
    int failed = 0;
    try {
        FManList->ImportFromFile(dialog.FileName, merged, updated, failed);
    } catch (const EInOutError&) {
        vbkShowInformation(this, Tr("The file could not be opened, it may be locked by another program"));
        return;
    }
    QString text = Tr("Updated %d compressors, merged (deleted old!) %d compressors, failed to process "
                      "%d compressors. Please verify changes before saving database.");
    for (int count : {updated, merged, failed}) {
        const auto at = text.indexOf("%d");
        if (at >= 0)
            text.replace(at, 2, QString::number(count));
    }
    vbkShowInformation(this, text);
    if (updated + merged != 0) {
        FModified = true;
        FMasterChanged = true;
        FillRefrigerantFilter();
        FillCompressorTree("");
    }
}
