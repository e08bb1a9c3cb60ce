#include "CvbkProductVersionHandler.h"

#include "CvbkVersionInfo.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Platform.KnownFolders.h"
#include "Zav.Platform.VersionResource.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folder paths are joined by plain concatenation, so they have to end in "/". "/d" becomes "/d/",
// "/d/" stays as it is, and an empty path becomes "/".
std::string WithSeparator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Folds only A to Z, whatever the locale. Bytes of non-ASCII letters pass unchanged, so names that
// differ in the case of such a letter count as different.
std::string FoldAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Names may separate subfolders with the other platform's "\".
std::string Slashes(std::string s)
{
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

void CreateFolder(const std::string& path)
{
    // The error_code overload keeps file system errors from being thrown. Missing parents are
    // created too, and a folder that already exists is no error. Callers go on with the path
    // whatever the outcome.
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);  // a failure is not reported
}

// Reads one dotted part as a whole number, with blanks around it ignored: " 12 " gives 12 and "+3"
// gives 3. A blank part, trailing text as in "3b" and a number too large for int all give 0.
int VersionComponent(const std::string& text)
{
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos)
        return 0;
    size_t e = text.find_last_not_of(" \t");
    std::string t = text.substr(b, e - b + 1);
    const char* first = t.data();
    // std::from_chars accepts a minus sign but no plus sign, so a plus has to be skipped here.
    if (*first == '+')
        ++first;
    int v = 0;
    auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
    // The pointer test rejects text after the digits; without it "3b" would count as 3.
    if (ec != std::errc() || ptr != t.data() + t.size())
        return 0;
    return v;
}

// Cuts at each single separator character and keeps empty parts, so positions stay meaningful:
// "1..2" gives "1", "" and "2". An empty string gives one empty part, so the result has at least
// one element.
std::vector<std::string> Split(const std::string& s, const std::string& separators)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (separators.find(c) != std::string::npos) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

int CurrentYear()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

}  // namespace

int CompareVersions(const std::string& V1, const std::string& V2)
{
    std::vector<std::string> a = Split(V1, ".");
    std::vector<std::string> b = Split(V2, ".");
    for (size_t i = 0; i < 4; ++i) {
        int x = i < a.size() ? VersionComponent(a[i]) : 0;
        int y = i < b.size() ? VersionComponent(b[i]) : 0;
        if (x > y)
            return 1;
        if (x < y)
            return -1;
    }
    return 0;
}

// ---- identity ---------------------------------------------------------------

TvbkProductVersionInfo::TvbkProductVersionInfo()
{
    TvbkVersionInfo info(vbkRunningExecutable().string());
    // The strings of a version resource are stored per translation; all of them are read here from
    // the first one.
    const std::string trans = info.GetTranslation(0);
    FBuildVersion = info.GetString(trans, "FileVersion");
    std::vector<std::string> parts = Split(FBuildVersion, ",.");
    for (size_t i = 0; i < 3 && i < parts.size(); ++i)
        FVersion += (i ? "." : "") + parts[i];
    FCopyright = info.GetString(trans, "LegalCopyright");
    FCompanyName = info.GetString(trans, "CompanyName");
    FProductName = info.GetString(trans, "ProductName");
    FComments = info.GetString(trans, "Comments");
    FPackage = info.GetString(trans, "Package");
    FSupportEMail = info.GetString(trans, "SupportEMail");
    FWebSite = info.GetString(trans, "WebSite");
    // The product name without spaces and tabs serves as the base of file names: "My App" gives
    // "MyApp".
    for (char c : FProductName)
        if (c != ' ' && c != '\t')
            FProductFileName += c;
    FApplicationTitle = FCompanyName + " " + FProductName;
    FAddCurrentYearToCopyright = true;
}

std::string TvbkProductVersionInfo::CopyrightCaption(const std::string& Notice)
{
    static const std::string word = "copyright";
    // A notice shorter than the word fails here, which also keeps the loop below from indexing
    // past its end.
    bool starts = Notice.size() >= word.size();
    for (std::size_t i = 0; starts && i < word.size(); ++i)
        starts = std::tolower(static_cast<unsigned char>(Notice[i])) == word[i];
    return starts ? Notice : "Copyright " + Notice;
}

// Inserts the year before the first comma: "(c) 2001, Name" with Year 2024 gives "(c) 2001 - 2024,
// Name". The text is returned as stored when Add is false, when there is no comma, or when it
// contains a hyphen anywhere, which is taken as a year range already present.
std::string TvbkProductVersionInfo::CopyrightWithYear(const std::string& Stored, bool Add, int Year)
{
    if (!Add || Stored.find('-') != std::string::npos)
        return Stored;
    size_t comma = Stored.find(',');
    if (comma == std::string::npos)
        return Stored;
    return Stored.substr(0, comma) + " - " + std::to_string(Year) + Stored.substr(comma);
}

// Worked out anew on each call, so the year follows the local clock and FCopyright keeps the
// stored text.
std::string TvbkProductVersionInfo::Copyright() const
{
    return CopyrightWithYear(FCopyright, FAddCurrentYearToCopyright, CurrentYear());
}

// ---- handler ----------------------------------------------------------------

TvbkProductVersionHandler::TvbkProductVersionHandler()
{
    FCreateDirs = true;
    FAllUsers = false;
    // Without a package in the version resource the package folder is named "Common", so the
    // package level stays a folder of its own below the company folder.
    FPackageStr = Package().empty() ? "Common" : Package();
    FHelpExt = "pdf";
    FIniExt = "ini";
    for (TDirMemory* m : {&FAppDataDir, &FLocalAppDataDir, &FCompanyAppDataDir, &FPackageAppDataDir,
                          &FProductAppDataDir, &FDocDir, &FCompanyDocDir, &FPackageDocDir, &FProductDocDir,
                          &FPFDir, &FCompanyPFDir, &FPackagePFDir, &FProductPFDir})
        m->Clear();
}

// Defines a getter and a setter that hold FLock. The getter returns a copy, which stays valid when
// another thread sets the property afterwards. Setting a value leaves remembered folders alone, so
// a new PackageStr affects only package folders not yet remembered.
#define QV_LOCKED_PROPERTY(Type, Name, Field)                         \
    Type TvbkProductVersionHandler::Name() const                       \
    {                                                                  \
        std::lock_guard<std::recursive_mutex> lock(FLock);             \
        return Field;                                                  \
    }                                                                  \
    void TvbkProductVersionHandler::Set##Name(const Type& Value)       \
    {                                                                  \
        std::lock_guard<std::recursive_mutex> lock(FLock);             \
        Field = Value;                                                 \
    }

QV_LOCKED_PROPERTY(std::string, PackageStr, FPackageStr)
QV_LOCKED_PROPERTY(std::string, HelpExt, FHelpExt)
QV_LOCKED_PROPERTY(std::string, IniExt, FIniExt)
QV_LOCKED_PROPERTY(std::string, LatestVersionNo, FLatestVersionNo)
QV_LOCKED_PROPERTY(std::string, LatestVersionDate, FLatestVersionDate)
QV_LOCKED_PROPERTY(std::string, LatestVersionUrl, FLatestVersionUrl)
#undef QV_LOCKED_PROPERTY

bool TvbkProductVersionHandler::CreateDirs() const
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return FCreateDirs;
}

// With creation off, paths are still built but, apart from the program-files root, not remembered.
// Folders remembered earlier are still returned from memory.
void TvbkProductVersionHandler::SetCreateDirs(bool Value)
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    FCreateDirs = Value;
}

bool TvbkProductVersionHandler::IniInPackageDir() const
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return FIniInPackageDir;
}

void TvbkProductVersionHandler::SetIniInPackageDir(bool Value)
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    FIniInPackageDir = Value;
}

// The remembered value for the current side, or the built path, created and
// remembered when folders are created.
std::string TvbkProductVersionHandler::Remembered(TDirMemory& Memory, const std::string& Built)
{
    // A path is remembered only together with the attempt to create it. Were it remembered with
    // creation off, a later call with creation on would return early and the folder would not be
    // made. FLock must be held, since the flags and the memory are used here.
    if (FCreateDirs) {
        CreateFolder(Built);
        if (FAllUsers) {
            Memory.FoundAll = true;
            Memory.ValueAll = Built;
        } else {
            Memory.FoundCur = true;
            Memory.ValueCur = Built;
        }
    }
    return Built;
}

// Parent must end in "/", as the getters' results do: "/d/" and "Co" give "/d/Co/".
std::string TvbkProductVersionHandler::Level(TDirMemory& Memory, const std::string& Parent,
                                             const std::string& Name)
{
    return Remembered(Memory, WithSeparator(Parent + Name));
}

// Returns from the getter that uses it when the slot for the current side is filled. It reads
// FAllUsers and the memory, so it has to come after the lock is taken.
#define QV_REMEMBERED(Memory)                              \
    if (FAllUsers ? (Memory).FoundAll : (Memory).FoundCur) \
        return FAllUsers ? (Memory).ValueAll : (Memory).ValueCur;

std::string TvbkProductVersionHandler::GetAppDataDir()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    QV_REMEMBERED(FAppDataDir)
    fs::path root = FAllUsers ? vbkCommonAppDataFolder() : vbkUserAppDataFolder();
    // When the platform names no such folder, the temporary folder takes its place, so the levels
    // below still get a root.
    if (root.empty())
        root = vbkTempFolder();
    return Remembered(FAppDataDir, WithSeparator(root.string()));
}

// For all users the root is the same common folder as in GetAppDataDir; the two differ only on the
// current user's side.
std::string TvbkProductVersionHandler::LocalAppDataDir()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    QV_REMEMBERED(FLocalAppDataDir)
    fs::path root = FAllUsers ? vbkCommonAppDataFolder() : vbkUserLocalAppDataFolder();
    if (root.empty())
        root = vbkTempFolder();
    return Remembered(FLocalAppDataDir, WithSeparator(root.string()));
}

std::string TvbkProductVersionHandler::GetDocDir()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    QV_REMEMBERED(FDocDir)
    fs::path root = FAllUsers ? vbkCommonDocumentsFolder() : vbkUserDocumentsFolder();
    if (root.empty())
        root = vbkTempFolder();
    return Remembered(FDocDir, WithSeparator(root.string()));
}

std::string TvbkProductVersionHandler::AppDataDir()
{
    return GetAppDataDir();
}

std::string TvbkProductVersionHandler::DocDir()
{
    return GetDocDir();
}

// Neither the platform folder nor the fallback depends on FAllUsers, but the result is stored only
// in the slot of the current side, so each side resolves it once for itself.
std::string TvbkProductVersionHandler::PFDir()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    QV_REMEMBERED(FPFDir)
    fs::path root = vbkProgramFilesFolder(FCreateDirs);
    // Without a program-files folder the executable's own folder is used if it can be written to,
    // otherwise the temporary folder.
    if (root.empty()) {
        fs::path exe = fs::path(PathToExeFile());
        root = vbkFolderWritable(exe) ? exe : vbkTempFolder();
    }
    std::string path = WithSeparator(root.string());
    // The program-files root is always remembered and never created here.
    if (FAllUsers) {
        FPFDir.FoundAll = true;
        FPFDir.ValueAll = path;
    } else {
        FPFDir.FoundCur = true;
        FPFDir.ValueCur = path;
    }
    return path;
}

// Generates a getter for one folder level. Parent() takes the recursive lock again and sees the
// same FAllUsers, so the whole chain stays on one side, and it runs first, so the parent is
// created and remembered before the child. With root "/d/", company "Co" and product "App",
// ProductDocDir passes through "/d/Co/" to "/d/Co/App/".
#define QV_LEVEL(Getter, Memory, Parent, Name)                 \
    std::string TvbkProductVersionHandler::Getter()            \
    {                                                          \
        std::lock_guard<std::recursive_mutex> lock(FLock);     \
        QV_REMEMBERED(Memory)                                  \
        return Level(Memory, Parent(), Name);                  \
    }

// Package and product folders are siblings: both hang directly below the company folder.
QV_LEVEL(CompanyAppDataDir, FCompanyAppDataDir, AppDataDir, CompanyName())
QV_LEVEL(PackageAppDataDir, FPackageAppDataDir, CompanyAppDataDir, FPackageStr)
QV_LEVEL(ProductAppDataDir, FProductAppDataDir, CompanyAppDataDir, ProductName())
QV_LEVEL(CompanyDocDir, FCompanyDocDir, DocDir, CompanyName())
QV_LEVEL(PackageDocDir, FPackageDocDir, CompanyDocDir, FPackageStr)
QV_LEVEL(ProductDocDir, FProductDocDir, CompanyDocDir, ProductName())
QV_LEVEL(CompanyPFDir, FCompanyPFDir, PFDir, CompanyName())
QV_LEVEL(PackagePFDir, FPackagePFDir, CompanyPFDir, FPackageStr)
QV_LEVEL(ProductPFDir, FProductPFDir, CompanyPFDir, ProductName())
#undef QV_LEVEL
#undef QV_REMEMBERED

std::string TvbkProductVersionHandler::AllUsers(std::string (TvbkProductVersionHandler::*Getter)())
{
    // The lock is held for as long as FAllUsers is set, so no other thread's getter can pick up
    // the all-users side. The flag is cleared on the exception path too; left set, it would send
    // later current-user calls to the all-users folders.
    std::lock_guard<std::recursive_mutex> lock(FLock);
    FAllUsers = true;
    std::string result;
    try {
        result = (this->*Getter)();
    } catch (...) {
        FAllUsers = false;
        throw;
    }
    FAllUsers = false;
    return result;
}

std::string TvbkProductVersionHandler::AllUserAppDataDir() { return AllUsers(&TvbkProductVersionHandler::AppDataDir); }
std::string TvbkProductVersionHandler::AllUserCompanyAppDataDir() { return AllUsers(&TvbkProductVersionHandler::CompanyAppDataDir); }
std::string TvbkProductVersionHandler::AllUserPackageAppDataDir() { return AllUsers(&TvbkProductVersionHandler::PackageAppDataDir); }
std::string TvbkProductVersionHandler::AllUserProductAppDataDir() { return AllUsers(&TvbkProductVersionHandler::ProductAppDataDir); }
std::string TvbkProductVersionHandler::AllUserDocDir() { return AllUsers(&TvbkProductVersionHandler::DocDir); }
std::string TvbkProductVersionHandler::AllUserCompanyDocDir() { return AllUsers(&TvbkProductVersionHandler::CompanyDocDir); }
std::string TvbkProductVersionHandler::AllUserPackageDocDir() { return AllUsers(&TvbkProductVersionHandler::PackageDocDir); }
std::string TvbkProductVersionHandler::AllUserProductDocDir() { return AllUsers(&TvbkProductVersionHandler::ProductDocDir); }

// Uses no member data and therefore takes no lock.
std::string TvbkProductVersionHandler::PathToExeFile() const
{
    fs::path exe = vbkRunningExecutable();
    return WithSeparator(exe.parent_path().string());
}

// FLock must be held by the caller, as for the other methods ending in Locked. Asking for the name
// also creates the folder while FCreateDirs is set.
std::string TvbkProductVersionHandler::IniFileNameLocked()
{
    return (FIniInPackageDir ? PackageAppDataDir() : ProductAppDataDir()) + ProductFileName() + "." + FIniExt;
}

// Without a package the folder comes from FPackageStr but the file name from the company: with
// company "Co" and the default "Common" the path ends in "Co/Common/CoInstall.txt".
std::string TvbkProductVersionHandler::InstallTextFileNameLocked()
{
    return PackageAppDataDir() + (Package().empty() ? CompanyName() : Package()) + "Install.txt";
}

std::string TvbkProductVersionHandler::HelpFileNameLocked()
{
    return PathToExeFile() + ProductFileName() + "." + FHelpExt;
}

std::string TvbkProductVersionHandler::IniFileName()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return IniFileNameLocked();
}

std::string TvbkProductVersionHandler::InstallTextFileName()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return InstallTextFileNameLocked();
}

std::string TvbkProductVersionHandler::HelpFileName()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return HelpFileNameLocked();
}

// Maps a kind to its getter. The caller must hold FLock, because FAllUsers may be switched here
// without locking.
std::string TvbkProductVersionHandler::DirOfKind(TProductDirKind Kind)
{
    using G = std::string (TvbkProductVersionHandler::*)();
    static constexpr G kGetters[10] = {
        &TvbkProductVersionHandler::AppDataDir,     &TvbkProductVersionHandler::CompanyAppDataDir,
        &TvbkProductVersionHandler::PackageAppDataDir, &TvbkProductVersionHandler::ProductAppDataDir,
        &TvbkProductVersionHandler::DocDir,         &TvbkProductVersionHandler::CompanyDocDir,
        &TvbkProductVersionHandler::PackageDocDir,  &TvbkProductVersionHandler::ProductDocDir,
        &TvbkProductVersionHandler::PFDir,          &TvbkProductVersionHandler::CompanyPFDir,
    };
    // Kinds below 16 lie in pairs that share a getter: 6 and 7 both give index 3,
    // ProductAppDataDir. The order of the enumeration and of the table must therefore change
    // together.
    if (Kind < 16) {
        G getter = kGetters[Kind / 2];
        // A kind not meant for all users does not clear FAllUsers; it is resolved on whichever
        // side is current.
        if (!IsAllUserDirKind(Kind))
            return (this->*getter)();
        // The previous value is restored rather than false, since SettingsLookup may have set the
        // flag already and still needs it after this call.
        const bool previous = FAllUsers;
        FAllUsers = true;
        std::string result;
        try {
            result = (this->*getter)();
        } catch (...) {
            FAllUsers = previous;
            throw;
        }
        FAllUsers = previous;
        return result;
    }
    switch (Kind) {
    case pdkPFDir:
        return PFDir();
    case pdkCompanyPFDir:
        return CompanyPFDir();
    case pdkPackagePFDir:
        return PackagePFDir();
    case pdkProductPFDir:
        return ProductPFDir();
    // Any remaining kind stands for the folder of the executable.
    default:
        return PathToExeFile();
    }
}

// Names are unique regardless of ASCII case, and the first registration wins: adding "DATA" after
// "Data" changes nothing, even with another RelativeTo. No path is built until the entry is looked
// up.
void TvbkProductVersionHandler::Register(TRegistered& List, TProductDirKind RelativeTo, const std::string& Name)
{
    const std::string key = FoldAscii(Name);
    for (const auto& entry : List)
        if (FoldAscii(entry.first) == key)
            return;
    List.emplace_back(Name, std::make_unique<TSettingsFileDir>(RelativeTo));
}

void TvbkProductVersionHandler::AddSettingsFolder(TProductDirKind RelativeTo, const std::string& Name)
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    Register(FSettingsFolders, RelativeTo, Name);
}

void TvbkProductVersionHandler::AddSettingsFile(TProductDirKind RelativeTo, const std::string& Name)
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    Register(FSettingsFiles, RelativeTo, Name);
}

// Resolves a registered name to a full path and remembers it per side in the entry itself. The
// caller must hold FLock.
std::string TvbkProductVersionHandler::SettingsLookup(TRegistered& List, const std::string& AName, bool IsFile)
{
    const std::string key = FoldAscii(AName);
    TSettingsFileDir* entry = nullptr;
    std::string name;  // as registered: the same folder whatever the case of the query
    for (auto& e : List)
        if (FoldAscii(e.first) == key) {
            entry = e.second.get();
            name = e.first;
            break;
        }
    // Thrown before FAllUsers is touched, so there is nothing to restore.
    if (!entry)
        throw std::out_of_range("List index out of bounds (-1)");

    // The saved flag is a member, not a local, so this method must not be entered again before the
    // flag is restored. DirOfKind does not call back into it.
    FOrgAllUsers = FAllUsers;
    const bool allUsers = IsAllUserDirKind(entry->RelativeTo);
    if (allUsers)
        FAllUsers = true;
    TDirMemory& memory = entry->DirMemory;
    std::string result;
    if (FAllUsers ? memory.FoundAll : memory.FoundCur) {
        result = FAllUsers ? memory.ValueAll : memory.ValueCur;
    } else {
        try {
            const std::string folder = DirOfKind(entry->RelativeTo);
            // The folder already ends in "/". With folder "/d/", the file "Sub\x.ini" becomes
            // "/d/Sub/x.ini" and the folder "Sub\Data" becomes "/d/Sub/Data/".
            result = IsFile ? folder + Slashes(name) : WithSeparator(folder + Slashes(name));
        } catch (...) {
            FAllUsers = FOrgAllUsers;
            throw;
        }
        if (FCreateDirs) {
            // For a file only the folder that holds it is created, not the file.
            CreateFolder(IsFile ? fs::path(result).parent_path().string() : result);
            if (FAllUsers) {
                memory.FoundAll = true;
                memory.ValueAll = result;
            } else {
                memory.FoundCur = true;
                memory.ValueCur = result;
            }
        }
    }
    FAllUsers = FOrgAllUsers;
    return result;
}

std::string TvbkProductVersionHandler::GetSettingsFolder(const std::string& AName)
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return SettingsLookup(FSettingsFolders, AName, false);
}

std::string TvbkProductVersionHandler::GetSettingsFile(const std::string& AName)
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return SettingsLookup(FSettingsFiles, AName, true);
}

// Builds the name with folder creation off, so that merely asking leaves no new folders behind.
// Name is called with FLock held, as the Locked methods require.
bool TvbkProductVersionHandler::ExistsWithoutCreating(std::string (TvbkProductVersionHandler::*Name)())
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    const bool previous = FCreateDirs;
    FCreateDirs = false;
    std::string file;
    try {
        file = (this->*Name)();
    } catch (...) {
        FCreateDirs = previous;
        throw;
    }
    FCreateDirs = previous;
    std::error_code ec;
    // With the error_code a missing or inaccessible path gives false instead of an exception; a
    // folder of that name gives false as well.
    return fs::is_regular_file(fs::path(file), ec);
}

bool TvbkProductVersionHandler::IniFileExits()
{
    return ExistsWithoutCreating(&TvbkProductVersionHandler::IniFileNameLocked);
}

bool TvbkProductVersionHandler::InstallTextFileExits()
{
    return ExistsWithoutCreating(&TvbkProductVersionHandler::InstallTextFileNameLocked);
}

void TvbkProductVersionHandler::SaveToInstall()
{
    std::lock_guard<std::recursive_mutex> lock(FLock);
    // Resolved first, so that the package folder exists.
    const std::string fileName = InstallTextFileNameLocked();
    // From here on creation is off, so the names written below neither create folders nor fill
    // further data or document slots. The list of folders thus shows what was remembered before,
    // including those just resolved for fileName.
    const bool previous = FCreateDirs;
    FCreateDirs = false;
    try {
        TvbkTextIniFile ini(fileName, TIniWriteMode::WriteThrough);
        const std::string s = ProductFileName();
        // The file lies in the package folder, so products of one package share it, each with its
        // own section. Erasing the section first drops keys of an earlier save that would not be
        // written again.
        ini.EraseSection(s);
        ini.WriteString(s, "Copyright", FCopyright);
        ini.WriteString(s, "ApplicationTitle", ApplicationTitle());
        ini.WriteString(s, "CompanyName", CompanyName());
        ini.WriteString(s, "ProductName", ProductName());
        ini.WriteString(s, "ProductFileName", ProductFileName());
        ini.WriteString(s, "Comments", Comments());
        ini.WriteString(s, "Package", Package());
        ini.WriteString(s, "BuildVersion", BuildVersion());
        ini.WriteString(s, "HelpExt", FHelpExt);
        ini.WriteString(s, "IniExt", FIniExt);
        ini.WriteString(s, "PackageStr", FPackageStr);
        ini.WriteString(s, "IniFileName", IniFileNameLocked());
        ini.WriteString(s, "InstallTextFileName", InstallTextFileNameLocked());
        ini.WriteString(s, "HelpFileName", HelpFileNameLocked());

        // Reads the memories directly instead of calling the getters, which would build paths for
        // folders not in use. Each folder gives up to two keys, such as DocDir_AllUser and
        // DocDir_CurUser, one per filled slot.
        const std::pair<const char*, const TDirMemory*> folders[] = {
            {"AppDataDir", &FAppDataDir},         {"LocalAppDataDir", &FLocalAppDataDir},
            {"CompanyAppDataDir", &FCompanyAppDataDir}, {"PackageAppDataDir", &FPackageAppDataDir},
            {"ProductAppDataDir", &FProductAppDataDir}, {"DocDir", &FDocDir},
            {"CompanyDocDir", &FCompanyDocDir},   {"PackageDocDir", &FPackageDocDir},
            {"ProductDocDir", &FProductDocDir},   {"PFDir", &FPFDir},
            {"CompanyPFDir", &FCompanyPFDir},     {"PackagePFDir", &FPackagePFDir},
            {"ProductPFDir", &FProductPFDir},
        };
        for (const auto& [name, memory] : folders) {
            if (memory->FoundAll)
                ini.WriteString(s, std::string(name) + "_AllUser", memory->ValueAll);
            if (memory->FoundCur)
                ini.WriteString(s, std::string(name) + "_CurUser", memory->ValueCur);
        }

        // The registered folders go to the _AppDataDirEx section and the registered files to
        // _DocDirEx, whatever kind each is relative to. Erasing first removes names that are no
        // longer registered.
        ini.EraseSection(s + "_AppDataDirEx");
        for (const auto& entry : FSettingsFolders)
            ini.WriteString(s + "_AppDataDirEx", entry.first, SettingsLookup(FSettingsFolders, entry.first, false));
        ini.EraseSection(s + "_DocDirEx");
        for (const auto& entry : FSettingsFiles)
            ini.WriteString(s + "_DocDirEx", entry.first, SettingsLookup(FSettingsFiles, entry.first, true));
    } catch (...) {
        // Without this, an exception while writing would leave folder creation switched off for
        // all later calls.
        FCreateDirs = previous;
        throw;
    }
    FCreateDirs = previous;
}
