/*
 * Offers the profile files of a directory in combo boxes, loads the chosen one into a profile and
 * turns a BSim file into a profile of its own. Each list entry is a shared object held both by the
 * list and by the combo item's data, and entry 0 stands for the constant profile without a file.
 * The store does not own its combo boxes; they have to be registered with AddCB before Update,
 * which does nothing without them. Update reads the directory into the first combo box and, for a
 * common profile, copies its items to the others.
 */
#include "CvbkProfileStore.h"

#include "CvbkMessageService.h"
#include "DSelectBSimFileColumn.h"
#include "DvbkGenericProfile.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlotUtils.h"
#include "UvbkTranslate.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QComboBox>
#include <QDialog>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// Used in two ways: untranslated as the name that comparisons see, and translated as the text of
// the combo item.
const char* const ConstantText = "Constant";
const char* const ProfileSection = "Profile";
const char* const ProfileNameKey = "ProfileName";

// Without leading and trailing blanks and control characters.
std::string Trimmed(const std::string& S)
{
    const auto isSpace = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
    size_t first = 0;
    size_t last = S.size();
    while (first < last && isSpace(S[first])) {
        ++first;
    }
    while (last > first && isSpace(S[last - 1])) {
        --last;
    }
    return S.substr(first, last - first);
}

// Goes through QString so that upper and lower case also match for letters outside ASCII.
bool SameName(const std::string& A, const std::string& B)
{
    return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}

bool FileExists(const std::string& FileName)
{
    // With the error code a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    return !FileName.empty() && std::filesystem::is_regular_file(FileName, error);
}

void AddEntry(QComboBox& ACombo, const TvbkProfileFileRef& AEntry)
{
    // The item's data shares ownership of the entry, so the entry lives on while the item does,
    // even after the list is cleared.
    ACombo.addItem(ProfileItemText(*AEntry), QVariant::fromValue(AEntry));
}

// The display name of a profile file; false when the file does not load.
bool ReadProfileName(const std::string& FileName, std::string& Name)
{
    try {
        TvbkBinaryIniFile ini(false);
        if (!ini.LoadFromFile(FileName, TvbkInputFormat::Profile)) {
            return false;
        }
        Name = Trimmed(ini.ReadString(ProfileSection, ProfileNameKey, ""));
        return true;
    } catch (...) {
        // A damaged file is left out of the list without a message.
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// TvbkProfileFile

TvbkProfileFile::TvbkProfileFile(std::string AFileName, const std::string& AProfileName)
    : FFileName(std::move(AFileName))
{
    SetProfileName(AProfileName);
}

// An empty stored name reads as "Constant", so a caller never gets an empty name here;
// ProfileItemText goes by the stored name to know when to translate.
std::string TvbkProfileFile::ProfileName() const
{
    return FProfileName.empty() ? std::string(ConstantText) : FProfileName;
}

void TvbkProfileFile::SetProfileName(const std::string& Value)
{
    FProfileName = Trimmed(Value);
}

std::string ProfileFileName(const TvbkProfileFile* AFile)
{
    return AFile == nullptr ? std::string() : AFile->FileName();
}

// The pointer is borrowed: it stays valid while the combo item or the list still holds the entry.
// An index out of range, such as the -1 of an empty combo box, gives nullptr.
TvbkProfileFile* ComboProfileFile(const QComboBox& ACombo, int Index)
{
    if (Index < 0 || Index >= ACombo.count()) {
        return nullptr;
    }
    const QVariant data = ACombo.itemData(Index);
    if (!data.canConvert<TvbkProfileFileRef>()) {
        return nullptr;
    }
    return data.value<TvbkProfileFileRef>().get();
}

QString ProfileItemText(const TvbkProfileFile& AFile)
{
    return AFile.StoredName().empty() ? vbkTranslate(ConstantText) : QString::fromStdString(AFile.StoredName());
}

// ---------------------------------------------------------------------------
// Filling and choosing

void FillProfileCombo(TvbkGenericProfile& AProfile, const std::string& ProfileDir, const std::string& ProfileExt,
                      QComboBox& ACombo, TvbkProfileFileList& AList)
{
    // Entries that the combo box still lists stay alive through its items
    // until they are cleared here.
    AList.clear();
    ACombo.clear();

    // Has to be added first, because here and in SelectComboProfile index 0 means the constant
    // profile.
    auto constant = std::make_shared<TvbkProfileFile>();
    AList.push_back(constant);
    AddEntry(ACombo, constant);

    ScanFiles(
        AddTrailingBackslash(ProfileDir), "*." + ProfileExt, false,
        [&](const std::string& Path, const TvbkSearchRec&) {
            std::string name;
            if (!ReadProfileName(Path, name)) {
                return;
            }
            auto entry = std::make_shared<TvbkProfileFile>(Path, name);
            // List and combo box grow together, so an index into one is valid for the other. Files
            // whose name could not be read enter neither.
            AList.push_back(entry);
            AddEntry(ACombo, entry);
        },
        TvbkScanEvent());

    // Tried in this order: no name selects entry 0, then the first entry with the same name
    // regardless of case, then entry 0 for a constant profile. Still -1 afterwards means a named
    // profile without a listed file.
    int index = -1;
    if (AProfile.ProfileName().empty()) {
        index = 0;
    } else {
        for (size_t i = 0; i < AList.size(); ++i) {
            if (SameName(AList[i]->ProfileName(), AProfile.ProfileName())) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    if (index == -1 && AProfile.ConstantProfile()) {
        index = 0;
    }
    if (index == -1) {
        // The entry has an empty file name, so choosing it later loads nothing and the profile
        // keeps the values it has.
        auto named = std::make_shared<TvbkProfileFile>(std::string(), AProfile.ProfileName());
        AList.push_back(named);
        AddEntry(ACombo, named);
        ACombo.setCurrentIndex(ACombo.count() - 1);
    } else {
        ACombo.setCurrentIndex(index);
    }
    // The fill also changes the profile: its constant flag follows the selected entry. For the
    // entry just added, index is still -1 and the flag becomes false.
    AProfile.SetConstantProfile(index == 0);
    FitComboDropDownWidth(ACombo, true);
}

void SelectComboProfile(TvbkGenericProfile& AProfile, QComboBox& ACombo)
{
    const int index = ACombo.currentIndex();
    if (index < 0) {
        return;
    }
    const std::string fileName = ProfileFileName(ComboProfileFile(ACombo, index));
    // Without an existing file the profile's values stay as they are, and for entries other than
    // the first only the constant flag changes.
    if (FileExists(fileName)) {
        AProfile.LoadProfile(fileName);
    }
    // The constant profile has no file to load, so its content is generated and its name emptied;
    // the empty name makes a later FillProfileCombo select entry 0 again.
    if (index == 0) {
        AProfile.GenerateEmpty();
        AProfile.SetProfileName(std::string());
        AProfile.SetConstantProfile(true);
    } else {
        AProfile.SetConstantProfile(false);
    }
}

bool EditProfile(TvbkGenericProfile& AProfile, TvbkProductVersionHandler& AProductVersionHandler,
                 TvbkProfileStore* AStore, const std::string& ProfileExt, bool ShowRelative, bool ShowLoadBSim)
{
    TvbkGenericProfileDlg editor(nullptr, AProductVersionHandler);
    editor.SetStandAlone(false);
    editor.SetDurations(DurationUnitBit(TDurationUnit::duDay) | DurationUnitBit(TDurationUnit::duWeek) |
                        DurationUnitBit(TDurationUnit::duYear));
    editor.SetShowDurationValue(false);
    editor.SetShowInterval(false);
    editor.SetShowRelative(ShowRelative);
    // The same argument governs both the relative values and the constant contribution, so a
    // caller cannot show one without the other.
    editor.SetShowConstContrib(ShowRelative);
    editor.SetShowLoadBSim(ShowLoadBSim);
    editor.SetProfileFileExt(ProfileExt);
    editor.SetProfile(AProfile, AStore);
    const bool accepted = editor.exec() == QDialog::Accepted;
    // After Cancel nothing is fetched from the editor, and the caller learns from the result
    // whether to refresh its views.
    if (accepted) {
        editor.GetProfile(AProfile);
    }
    return accepted;
}

// ---------------------------------------------------------------------------
// TvbkProfileStore

TvbkProfileStore::TvbkProfileStore(QObject* AOwner) : QObject(AOwner), FBSimFile(std::make_unique<TvbkBSimFile>())
{
}

TvbkProfileStore::~TvbkProfileStore()
{
    // Notifications that arrive while the store goes are ignored.
    FDestroying = true;
    // The combo boxes can outlive the store, and their destroyed signal would otherwise still
    // reach a handler that uses FCombos.
    for (QComboBox* combo : FCombos) {
        disconnect(combo, nullptr, this, nullptr);
    }
    FCombos.clear();
}

void TvbkProfileStore::AddCB(QComboBox* ACombo)
{
    // A second registration would connect the handler twice and make Update fill the same combo
    // box twice.
    if (ACombo == nullptr || std::find(FCombos.begin(), FCombos.end(), ACombo) != FCombos.end()) {
        return;
    }
    connect(ACombo, &QObject::destroyed, this,
            [this](QObject* AComponent) { vbkEventBoundary(nullptr, [&] { Notification(AComponent); }); });
    FCombos.push_back(ACombo);
}

void TvbkProfileStore::Notification(QObject* AComponent)
{
    if (FDestroying) {
        return;
    }
    // Only the address is compared: the combo box is already being torn down.
    FCombos.erase(std::remove_if(FCombos.begin(), FCombos.end(),
                                 [AComponent](QComboBox* C) { return static_cast<QObject*>(C) == AComponent; }),
                  FCombos.end());
}

void TvbkProfileStore::FillCombo(QComboBox& ACombo, TvbkGenericProfile& AProfile, const std::string& ProfileDir,
                                 const std::string& ProfileExt)
{
    FBSim = AProfile.BSimProfile();
    // The first call reads the directory through Update, which works on the registered combo boxes
    // and not on ACombo itself. Later calls list the stored entries again without touching the
    // disk.
    if (FStore.empty()) {
        Update(AProfile, ProfileDir, ProfileExt);
        return;
    }
    ACombo.clear();
    int index = -1;
    for (size_t i = 0; i < FStore.size(); ++i) {
        AddEntry(ACombo, FStore[i]);
        // The first match wins when several files carry the same name; the loop goes on because
        // the remaining entries still have to be added.
        if (index == -1 && SameName(FStore[i]->ProfileName(), AProfile.ProfileName())) {
            index = static_cast<int>(i);
        }
    }
    // A name that is not in the list selects entry 0.
    ACombo.setCurrentIndex(index == -1 ? 0 : index);
}

void TvbkProfileStore::Update(TvbkGenericProfile& AProfile, const std::string& ProfileDir,
                              const std::string& ProfileExt)
{
    if (FCombos.empty()) {
        return;
    }
    FBSim = AProfile.BSimProfile();
    QComboBox& first = *FCombos.front();
    FillProfileCombo(AProfile, ProfileDir, ProfileExt, first, FStore);
    if (!FCommonProfile) {
        return;
    }
    // The copied item data refers to the same entry objects, so the directory is scanned once
    // however many combo boxes there are.
    for (size_t c = 1; c < FCombos.size(); ++c) {
        QComboBox& other = *FCombos[c];
        other.clear();
        for (int i = 0; i < first.count(); ++i) {
            other.addItem(first.itemText(i), first.itemData(i));
        }
    }
}

bool TvbkProfileStore::LoadBSimFile(TvbkGenericProfile& AProfile, const std::string& AFileName)
{
    // Kept so that a failed read can put the flag back before the exception goes on to the caller.
    const bool previousBSim = FBSim;
    FBSim = true;
    try {
        FBSimFile->Load(AFileName);
    } catch (const std::exception& E) {
        // A file read only in part is no BSim profile the result views can
        // draw: the store forgets it.
        FBSimFile->Clear();
        FBSim = previousBSim;
        throw Exception(vbkTranslate("The BSim file \"%1\" could not be read: ")
                            .arg(QString::fromStdString(AFileName))
                            .toStdString() +
                        E.what());
    }

    bool relative = true;
    bool absolute = true;
    int result = QDialog::Rejected;
    {
        TSelectBSimFileColumnDlg dialog(nullptr);
        dialog.SetValues(*FBSimFile);
        result = dialog.exec();
        // Fetched while the dialog still exists; the block ends its life before the calculation
        // starts.
        dialog.GetValues(relative, absolute);
    }
    if (result != QDialog::Accepted) {
        return false;
    }

    // The pointers belong to FBSimFile and become invalid when it is cleared, so they must not be
    // used after forget().
    std::vector<const TvbkBSimValue*> selected;
    double sumOfMaxima = 0;
    for (int c = 0; c < FBSimFile->Count(); ++c) {
        const TvbkBSimValue* column = FBSimFile->GetItem(c);
        if (column->Selected()) {
            selected.push_back(column);
            // Adds each column's own maximum, even if the peaks fall in different hours: peaks of
            // 30 and 50 give 80, the value that 100 per cent stands for in a relative profile.
            sumOfMaxima += absolute ? column->MaxAbsValue() : column->MaxValue();
        }
    }
    const auto forget = [this] {
        FBSim = false;
        FBSimFile->Clear();
    };
    if (selected.empty()) {
        forget();
        return false;
    }
    // The sum is the divisor of a relative profile, so zero or a non-finite value is refused
    // before the profile is built.
    if (sumOfMaxima == 0 || !std::isfinite(sumOfMaxima)) {
        forget();
        vbkShowError(nullptr, vbkTranslate("The selected columns contain no load."));
        return false;
    }

    // Built on a copy, so a failure leaves the profile as it was.
    TvbkGenericProfile bsim(AProfile);
    bsim.SetBSimProperties(relative, sumOfMaxima, AFileName);
    for (std::int32_t i = 0; i < bsim.ItemCount(); ++i) {
        // With absolute values, -20 and 40 in one hour add up to 60, or 75 per cent of summed
        // maxima of 80. Without them the same hour gives 20, since opposite signs cancel.
        double sum = 0;
        for (const TvbkBSimValue* column : selected) {
            const double value = column->GetValues(i);
            sum += absolute ? std::fabs(value) : value;
        }
        // A relative profile holds per cent of the summed maxima; an
        // absolute one the hourly sums themselves, in the units of its
        // dimensioning value.
        bsim.SetSIProfileValueIdx(i, relative ? sum / sumOfMaxima * 100.0 : sum);
    }
    // Reached after every hour has been set, so the caller's profile changes as a whole or not at
    // all.
    AProfile = bsim;
    return true;
}
