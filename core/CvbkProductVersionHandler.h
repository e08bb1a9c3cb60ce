// The running program's knowledge of itself: its identity from its own
// version resource, every folder it may use (per user and for all users, at
// company, package and product level, under application data, documents and
// program files, and the executable's folder), the settings folders and
// files it registers by name, the names of its ini and help files, and the
// record of all of these in "Install.txt".
//
// Paths use "/" as the separator and folders end in one. The handler is
// shared by the main thread and the compressor-database loading thread:
// every public operation holds the handler's lock, so the object-wide modes
// switched inside a call (all users, folder creation) never leak into a call
// of another thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

enum TProductDirKind : std::uint8_t {
    pdkAppDataDir = 0,
    pdkAllUserAppDataDir = 1,
    pdkCompanyAppDataDir = 2,
    pdkAllUserCompanyAppDataDir = 3,
    pdkPackageAppDataDir = 4,
    pdkAllUserPackageAppDataDir = 5,
    pdkProductAppDataDir = 6,
    pdkAllUserProductAppDataDir = 7,
    pdkDocDir = 8,
    pdkAllUserDocDir = 9,
    pdkCompanyDocDir = 10,
    pdkAllUserCompanyDocDir = 11,
    pdkPackageDocDir = 12,
    pdkAllUserPackageDocDir = 13,
    pdkProductDocDir = 14,
    pdkAllUserProductDocDir = 15,
    pdkPFDir = 16,
    pdkCompanyPFDir = 17,
    pdkPackagePFDir = 18,
    pdkProductPFDir = 19,
    pdkExeDir = 20,
};

// The all-users kinds: the odd values 1 to 15.
constexpr std::uint32_t AllUserDirKinds = 0xAAAA;
inline bool IsAllUserDirKind(TProductDirKind Kind)
{
    return Kind < 16 && ((AllUserDirKinds >> Kind) & 1u) != 0;
}

// A remembered folder, the all-users side and the current-user side apart.
struct TDirMemory {
    bool FoundAll = false;
    bool FoundCur = false;
    std::string ValueAll;
    std::string ValueCur;
    void Clear() { *this = TDirMemory(); }
};

class TSettingsFileDir {
public:
    explicit TSettingsFileDir(TProductDirKind ARelativeTo) : RelativeTo(ARelativeTo) { DirMemory.Clear(); }
    TProductDirKind RelativeTo;
    TDirMemory DirMemory;
};

// +1 when V1 is the newer version, -1 when V2 is, 0 when they are equal.
// Up to four dotted components compare as numbers; blanks around them are
// ignored, a missing or non-numeric component counts 0.
int CompareVersions(const std::string& V1, const std::string& V2);

class TvbkProductVersionInfo {
public:
    // Reads the identity from the running executable's version resource.
    TvbkProductVersionInfo();
    virtual ~TvbkProductVersionInfo() = default;

    bool AddCurrentYearToCopyRight() const { return FAddCurrentYearToCopyright; }
    void SetAddCurrentYearToCopyRight(bool Value) { FAddCurrentYearToCopyright = Value; }
    const std::string& Version() const { return FVersion; }
    // The stored copyright with the current year added (see the year rule).
    std::string Copyright() const;
    const std::string& ApplicationTitle() const { return FApplicationTitle; }
    const std::string& CompanyName() const { return FCompanyName; }
    const std::string& ProductName() const { return FProductName; }
    const std::string& Comments() const { return FComments; }
    const std::string& Package() const { return FPackage; }
    const std::string& ProductFileName() const { return FProductFileName; }
    const std::string& BuildVersion() const { return FBuildVersion; }
    // The maker's support e-mail address and web site; empty when none is
    // set.
    const std::string& SupportEMail() const { return FSupportEMail; }
    const std::string& WebSite() const { return FWebSite; }
    // The rights notice as an about box shows it: the copyright text,
    // preceded by "Copyright " unless it begins with that word.
    std::string CopyrightNotice() const { return CopyrightCaption(Copyright()); }
    static std::string CopyrightCaption(const std::string& Notice);

    // The year rule on a stored copyright text: unchanged when Add is false
    // or the text holds a "-"; otherwise " - <year>" is inserted before the
    // first ",", and a text without "," stays unchanged.
    static std::string CopyrightWithYear(const std::string& Stored, bool Add, int CurrentYear);

protected:
    std::string FCopyright;  // as stored

private:
    bool FAddCurrentYearToCopyright = true;
    std::string FVersion;
    std::string FApplicationTitle;
    std::string FCompanyName;
    std::string FProductName;
    std::string FComments;
    std::string FPackage;
    std::string FProductFileName;
    std::string FBuildVersion;
    std::string FSupportEMail;
    std::string FWebSite;
};

class TvbkProductVersionHandler : public TvbkProductVersionInfo {
public:
    TvbkProductVersionHandler();
    ~TvbkProductVersionHandler() override = default;

    std::string PackageStr() const;
    void SetPackageStr(const std::string& Value);
    std::string HelpExt() const;
    void SetHelpExt(const std::string& Value);
    std::string IniExt() const;
    void SetIniExt(const std::string& Value);
    bool CreateDirs() const;
    void SetCreateDirs(bool Value);
    bool IniInPackageDir() const;
    void SetIniInPackageDir(bool Value);
    std::string LatestVersionNo() const;
    void SetLatestVersionNo(const std::string& Value);
    std::string LatestVersionDate() const;
    void SetLatestVersionDate(const std::string& Value);
    std::string LatestVersionUrl() const;
    void SetLatestVersionUrl(const std::string& Value);

    std::string AppDataDir();
    std::string LocalAppDataDir();
    std::string CompanyAppDataDir();
    std::string PackageAppDataDir();
    std::string ProductAppDataDir();
    std::string DocDir();
    std::string CompanyDocDir();
    std::string PackageDocDir();
    std::string ProductDocDir();
    std::string PFDir();
    std::string CompanyPFDir();
    std::string PackagePFDir();
    std::string ProductPFDir();
    std::string AllUserAppDataDir();
    std::string AllUserCompanyAppDataDir();
    std::string AllUserPackageAppDataDir();
    std::string AllUserProductAppDataDir();
    std::string AllUserDocDir();
    std::string AllUserCompanyDocDir();
    std::string AllUserPackageDocDir();
    std::string AllUserProductDocDir();
    std::string PathToExeFile() const;
    std::string IniFileName();
    std::string InstallTextFileName();
    std::string HelpFileName();

    // A second registration of a name (compared case-insensitively) is
    // ignored: the kind of the first stays.
    void AddSettingsFolder(TProductDirKind RelativeTo, const std::string& Name);
    void AddSettingsFile(TProductDirKind RelativeTo, const std::string& Name);
    // The full path of a registered folder (with a trailing "/") or file. A
    // name may hold subfolders separated by "\" or "/". An unregistered name
    // raises std::out_of_range.
    std::string GetSettingsFolder(const std::string& AName);
    std::string GetSettingsFile(const std::string& AName);

    bool IniFileExits();
    bool InstallTextFileExits();
    // Rewrites this program's sections of "Install.txt".
    void SaveToInstall();

protected:
    virtual std::string GetAppDataDir();
    virtual std::string GetDocDir();

private:
    using TRegistered = std::vector<std::pair<std::string, std::unique_ptr<TSettingsFileDir>>>;

    std::string Remembered(TDirMemory& Memory, const std::string& Built);
    std::string Level(TDirMemory& Memory, const std::string& Parent, const std::string& Name);
    std::string AllUsers(std::string (TvbkProductVersionHandler::*Getter)());
    std::string DirOfKind(TProductDirKind Kind);
    std::string SettingsLookup(TRegistered& List, const std::string& AName, bool IsFile);
    static void Register(TRegistered& List, TProductDirKind RelativeTo, const std::string& Name);
    bool ExistsWithoutCreating(std::string (TvbkProductVersionHandler::*Name)());

    std::string IniFileNameLocked();
    std::string InstallTextFileNameLocked();
    std::string HelpFileNameLocked();

    mutable std::recursive_mutex FLock;
    TRegistered FSettingsFolders;
    TRegistered FSettingsFiles;
    std::string FPackageStr;
    bool FAllUsers = false;
    bool FOrgAllUsers = false;
    std::string FHelpExt = "pdf";
    std::string FIniExt = "ini";
    bool FCreateDirs = true;
    TDirMemory FAppDataDir, FLocalAppDataDir, FCompanyAppDataDir, FPackageAppDataDir, FProductAppDataDir;
    TDirMemory FDocDir, FCompanyDocDir, FPackageDocDir, FProductDocDir;
    TDirMemory FPFDir, FCompanyPFDir, FPackagePFDir, FProductPFDir;
    bool FIniInPackageDir = false;
    std::string FLatestVersionNo, FLatestVersionDate, FLatestVersionUrl;
};
