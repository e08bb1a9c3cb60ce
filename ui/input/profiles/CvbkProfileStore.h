// The user's profile files in the input frames. A profile file holds one
// time profile with its display name (key "ProfileName" of section
// "Profile"); the files of one kind (one extension: "qep", "qehp", "qcp",
// "tep", "tcp", "twsp") lie in the settings folder "Profiles". A frame shows
// them in a combo box whose first entry is the constant profile "Constant";
// choosing an entry loads its file into the side's profile, and the
// frame's profile button opens the profile editor on it (EditProfile).
//
// The entries are shared: the items of a filled combo box carry the very
// entry objects of the list they were filled from, so an entry that a
// rebuild drops stays valid as long as a combo box still lists it.
//
// A profile store keeps the entry list of one load-profile kind and the
// combo boxes bound to it, and turns building-simulation result files into
// hourly yearly load profiles. Main thread only.
#pragma once

#include "CvbkBSimFile.h"
#include "Zav.Base.GenericProfile.h"

#include <QMetaType>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QWidget;
class TvbkProductVersionHandler;
class TvbkProfileStore;

// One entry of a profile list.
class TvbkProfileFile {
public:
    TvbkProfileFile() = default;
    TvbkProfileFile(std::string AFileName, const std::string& AProfileName);

    // The full path of the file; empty for the constant entry and for a
    // profile known only by its name.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // "Constant" when the stored name is empty.
    std::string ProfileName() const;
    // Stores the name without leading and trailing blanks.
    void SetProfileName(const std::string& Value);
    // The name as stored (empty for the constant entry).
    const std::string& StoredName() const { return FProfileName; }

private:
    std::string FFileName;
    std::string FProfileName;
};

using TvbkProfileFileRef = std::shared_ptr<TvbkProfileFile>;
using TvbkProfileFileList = std::vector<TvbkProfileFileRef>;

Q_DECLARE_METATYPE(TvbkProfileFileRef)

// The file name of an entry; empty for no entry.
std::string ProfileFileName(const TvbkProfileFile* AFile);
// The entry attached to item Index of a combo box (nullptr for none).
TvbkProfileFile* ComboProfileFile(const QComboBox& ACombo, int Index);
// The text a combo box shows for an entry ("Constant" in the user's
// language for an unnamed one).
QString ProfileItemText(const TvbkProfileFile& AFile);

// Rebuilds AList from the profile files "*.<ProfileExt>" of ProfileDir (in
// name order; files that do not load are left out), fills ACombo with
// "Constant" and them, and selects the profile's name. A named profile
// that is not among the files and not constant gets an entry of its own,
// without a file. The profile's ConstantProfile tells afterwards whether
// the constant entry is selected. The drop-down list fits its widest item.
void FillProfileCombo(TvbkGenericProfile& AProfile, const std::string& ProfileDir, const std::string& ProfileExt,
                      QComboBox& ACombo, TvbkProfileFileList& AList);

// Loads the chosen entry into the profile: the constant entry makes the
// profile constant (its values regenerated, its name cleared); any other
// entry loads its file when the file exists (else the values stay) and
// clears ConstantProfile. Nothing without a selection.
void SelectComboProfile(TvbkGenericProfile& AProfile, QComboBox& ACombo);

// Opens the profile editor on the profile as the input frames do: embedded,
// durations Day, Week and Year, without the duration value and the
// interval, the relative switch and the constant contribution shown by
// ShowRelative, BSim loads by ShowLoadBSim through AStore (or none), files
// of the extension ProfileExt. True, with the edited profile copied into
// AProfile, when the user closed the editor with OK; otherwise the profile
// is untouched.
bool EditProfile(TvbkGenericProfile& AProfile, TvbkProductVersionHandler& AProductVersionHandler,
                 TvbkProfileStore* AStore, const std::string& ProfileExt, bool ShowRelative, bool ShowLoadBSim);

class TvbkProfileStore : public QObject {
    Q_OBJECT

public:
    explicit TvbkProfileStore(QObject* AOwner = nullptr);
    ~TvbkProfileStore() override;
    TvbkProfileStore(const TvbkProfileStore&) = delete;
    TvbkProfileStore& operator=(const TvbkProfileStore&) = delete;

    // Binds the combo box once (a destroyed one is unbound at once); the
    // first bound combo box is the one Update rebuilds.
    void AddCB(QComboBox* ACombo);
    // Fills the combo box from the entry list and selects the profile's
    // name (item 0 when it is not listed). An empty list is rebuilt by
    // Update first.
    void FillCombo(QComboBox& ACombo, TvbkGenericProfile& AProfile, const std::string& ProfileDir,
                   const std::string& ProfileExt);
    // Rebuilds the entry list into the first bound combo box; with
    // CommonProfile every other bound combo box gets the same items.
    void Update(TvbkGenericProfile& AProfile, const std::string& ProfileDir, const std::string& ProfileExt);
    // Reads a building-simulation result file, lets the user choose its
    // columns and writes their hourly sum into the profile (a yearly
    // hourly BSim profile). False when the dialog was cancelled or no
    // column with a load was chosen; the profile is then untouched. Errors
    // of reading the file propagate.
    bool LoadBSimFile(TvbkGenericProfile& AProfile, const std::string& AFileName);

    bool BSim() const { return FBSim; }
    void SetBSim(bool Value) { FBSim = Value; }
    TvbkBSimFile& BSimFile() { return *FBSimFile; }
    const TvbkBSimFile& BSimFile() const { return *FBSimFile; }
    bool CommonProfile() const { return FCommonProfile; }
    void SetCommonProfile(bool Value) { FCommonProfile = Value; }

    // The entries in combo order, and the bound combo boxes.
    const TvbkProfileFileList& Store() const { return FStore; }
    const std::vector<QComboBox*>& Combos() const { return FCombos; }

private:
    // A bound combo box is going away.
    void Notification(QObject* AComponent);

    TvbkProfileFileList FStore;
    std::vector<QComboBox*> FCombos;
    bool FBSim = false;
    std::unique_ptr<TvbkBSimFile> FBSimFile;
    bool FCommonProfile = false;
    bool FDestroying = false;
};
