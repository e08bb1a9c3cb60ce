/*
 * Provides the program's data files and folders, registers them with the version handler, and
 * loads the compressor database in the background. The functions share one static state with the
 * manufacturer list, the test-condition sets, the loader thread and the messages of the last load.
 * Registration comes before loading, which asks the handler for the registered paths. LoadVardel
 * puts an empty list in place and starts the thread; the thread fills a list of its own and, in
 * one call on the main thread, swaps it in and reports completion. CloseVardelLoader cancels that
 * route to the main thread, and FinalizeQuelvorFolders then drops the state.
 */
#include "UvbkQuelvorFolders.h"

#include "Zav.Base.FileUtils.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Base.ReplacingWriter.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Platform.FileCopy.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Platform.KnownFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const WeatherFileName = "WeatherData.zip";
const char* const WeatherDecodingFileName = "WeatherDecoding.ini";
const char* const MasterCompressorFileName = "Compressors.ini";
const char* const UserCompressorFileName = "UserComps.ini";
const char* const TestConditionFileName = "TestConds.ini";
const char* const EnvelopeFileName = "Envelopes.ini";
const char* const ProjectsFolderName = "Projects";
const char* const ProfilesFolderName = "Profiles";
// The slash belongs to the value, because file names are appended directly: install folder +
// "CommonData/" + "Compressors.ini".
const char* const UserDataFolder = "UserData/";
const char* const CommonDataFolder = "CommonData/";
const char* const LocaleFolder = "Locale/";
// Text of the exceptions that stop a load. RunVardelLoader only notes that an exception came and
// does not read the text.
const char* const TerminateMessage = "Error Message";

// Everything one load shares between the main thread and its loader thread.
struct TQuelvorLoadState {
    // Not owned: the handler must outlive the loader thread, which asks it for file paths.
    TvbkProductVersionHandler* GlbPVH = nullptr;
    TInitShowProgressEvent OnInitShowLoadProgress;
    TOnShowProgressEvent OnShowLoadProgress;
    TOnReportCompletedEvent OnComplete;
    // Copied on the starting thread and set again on the loader thread.
    TStandardDimValues StandardValues{};
    // Its copy in the unit's state is the one that gets cancelled, so the code relies on copies
    // sharing their cancel state.
    TvbkMainThreadHop Hop;
};

// The unit's state. The global database, once created, stays the same
// object until the finalisation.
struct TQuelvorFoldersState {
    // Not null means that a load was started, not that it has ended or succeeded: until the swap
    // the list is an empty placeholder.
    std::unique_ptr<TvbkManufacturerList> ManufacturerList;
    // Null until GetTestConditionSets is first called.
    std::unique_ptr<TvbkTestConditionSetList> TestConditionSets;
    std::thread Loader;
    TvbkMainThreadHop LoaderHop;
    std::string LoadMessage;  // of the last completed load, main thread only
    std::string UserFileProblem;  // of the last completed load, main thread only
    bool UserFileDamaged = false;  // the file itself does not read (not an interrupted load)
    std::string MasterInstallCopy;   // the install copy of the last registration
    std::string ProvisionMessage;    // of the last registration

    ~TQuelvorFoldersState()
    {
        // Cancel comes before join: the loader may be waiting for a call on the main thread, and a
        // main thread blocked in join could not serve it. The join itself is needed because
        // destroying a joinable std::thread ends the program.
        LoaderHop.Cancel();
        if (Loader.joinable())
            Loader.join();
    }
};

TQuelvorFoldersState& UnitState()
{
    // Built on first use, which C++ guards against two threads arriving at once, and destroyed at
    // program exit.
    static TQuelvorFoldersState state;
    return state;
}

std::string Quoted(const std::string& Text)
{
    return "\"" + Text + "\"";
}

std::string InstallFolder(const std::string& InstallDir)
{
    return AddTrailingBackslash(InstallDir);
}

bool PathExists(const std::string& Path)
{
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as present. A path
    // whose status cannot be read counts as missing.
    return fs::exists(fs::symlink_status(fs::path(Path), ec));
}

// Copies when the destination is missing or the source strictly newer;
// every failure is passed over.
void CopyIfNewer(const std::string& Source, const std::string& Dest)
{
    if (!PathExists(Dest)) {
        vbkCopyFile(Source, Dest, false);
        return;
    }
    fs::file_time_type sourceTime, destTime;
    // Equal times do not copy, and neither does a time that cannot be read. The false lets the
    // copy replace the existing file; ProvideUserIni passes true to prevent that.
    if (vbkGetFileTime(Source, sourceTime) && vbkGetFileTime(Dest, destTime) && sourceTime > destTime)
        vbkCopyFile(Source, Dest, false);
}

// Owned by the superuser or by us: nobody else can change its permissions.
bool OwnedSafely(const struct stat& St)
{
    return St.st_uid == 0 || St.st_uid == ::geteuid();
}

// A folder above the catalogue folder: others may not replace what lies in
// it. A folder that everyone may write is acceptable only with the sticky
// bit (entries then belong to their owners).
bool SafeParentFolder(const fs::path& Folder)
{
    struct stat st {};
    if (::stat(Folder.c_str(), &st) != 0)
        return true;  // not there (yet): nobody else has it either
    if (!OwnedSafely(st))
        return false;
    // A folder with mode 1777, as is usual for /tmp, passes because of its sticky bit; the same
    // folder with mode 0777 does not.
    return (st.st_mode & S_IWOTH) == 0 || (st.st_mode & S_ISVTX) != 0;
}

bool SafeParents(const fs::path& Folder)
{
    fs::path p = Folder.lexically_normal();
    // A trailing slash leaves an empty last part, which has to go first: "/a/b/" becomes "/a/b",
    // and the loop starts at "/a". Without this step it would start at "/a/b", the folder itself,
    // which SafeCatalogueTree judges by a stricter rule.
    if (!p.has_filename())
        p = p.parent_path();
    for (fs::path q = p.parent_path(); !q.empty(); q = q.parent_path()) {
        if (!SafeParentFolder(q))
            return false;
        // The parent of "/" is "/" again, so without this stop the loop would not end. A relative
        // path ends the loop by its empty parent instead.
        if (q == q.root_path())
            break;
    }
    return true;
}

// The catalogue folder and everything in it: nobody but us and the
// superuser may write any of it.
bool SafeCatalogueEntry(const fs::path& Path)
{
    struct stat st {};
    // A missing entry is refused here, unlike a missing parent folder above: a catalogue folder
    // that was not created cannot be used.
    if (::stat(Path.c_str(), &st) != 0)
        return false;
    return OwnedSafely(st) && (st.st_mode & S_IWOTH) == 0;
}

bool SafeCatalogueTree(const fs::path& Folder)
{
    // The iterator below yields only what lies inside the folder, so the folder itself is tested
    // first.
    if (!SafeCatalogueEntry(Folder))
        return false;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec))
        if (!SafeCatalogueEntry(it->path()))
            return false;
    // An error while opening or walking the tree also ends the loop. Returning !ec makes a tree
    // that was only partly visited count as refused.
    return !ec;
}

std::string TestConditionFile(TvbkProductVersionHandler& GlbPVH)
{
    // Registered with the compressor files; registering again keeps that.
    GlbPVH.AddSettingsFile(pdkPackageDocDir, TestConditionFileName);
    return GlbPVH.GetSettingsFile(TestConditionFileName);
}

}  // namespace

// ---------------------------------------------------------------------------
// TVardelLoadStateSynchronizer

TVardelLoadStateSynchronizer::TVardelLoadStateSynchronizer(TInitShowProgressEvent OnInitShowLoadProgress,
                                                           TOnShowProgressEvent OnShowLoadProgress,
                                                           TvbkMainThreadHop Hop)
    : FInitShowProgressEvent(std::move(OnInitShowLoadProgress)),
      FOnShowProgressEvent(std::move(OnShowLoadProgress)),
      FShouldTerminate(std::make_shared<std::atomic<bool>>(false)),
      FHop(std::move(Hop))
{
}

void TVardelLoadStateSynchronizer::Report(const std::function<void()>& Call)
{
    const std::shared_ptr<std::atomic<bool>> terminate = FShouldTerminate;
    // The lambda uses locals by reference, which works because Synchronize waits until the call
    // has run. An Exception of the callback is not passed to the loader but turned into the flag:
    // if report 40 fails, report 41 throws at its start.
    const bool ran = FHop.Synchronize([&Call, &terminate]() {
        try {
            Call();
        } catch (const Exception&) {
            terminate->store(true);
        }
    });
    if (!ran)
        throw Exception(TerminateMessage);  // the load is being closed
}

void TVardelLoadStateSynchronizer::InitShowLoadProgress(const void* /*Sender*/, std::int32_t TotalCount)
{
    // Tested even when no callback is set, so a load without progress display can be stopped as
    // well. The exception unwinds the reader on the loader thread.
    if (FShouldTerminate->load() || FHop.Cancelled())
        throw Exception(TerminateMessage);
    if (FInitShowProgressEvent)
        Report([this, TotalCount]() { FInitShowProgressEvent(nullptr, TotalCount); });
}

void TVardelLoadStateSynchronizer::ShowLoadProgress(const void* /*Sender*/, std::int32_t Count)
{
    // This is the regular point at which a running load notices a cancel or a failed callback, so
    // the delay depends on how often the reader reports.
    if (FShouldTerminate->load() || FHop.Cancelled())
        throw Exception(TerminateMessage);
    if (FOnShowProgressEvent)
        Report([this, Count]() { FOnShowProgressEvent(nullptr, Count); });
}

// ---------------------------------------------------------------------------
// Provisioning and registration

void ProvideUserIni(TvbkProductVersionHandler& GlbPVH)
{
    // Takes the program's own folder as the installation folder, as do the other overloads without
    // InstallDir.
    ProvideUserIni(GlbPVH, GlbPVH.PathToExeFile());
}

void ProvideUserIni(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir)
{
    // Set before IniFileName is asked, so that the path returned is the one with this setting in
    // force.
    GlbPVH.SetIniInPackageDir(true);
    const std::string iniFile = GlbPVH.IniFileName();
    if (PathExists(iniFile))
        return;
    // The installation holds its template under the same file name as the user's ini file; only
    // the folder differs.
    const std::string source = InstallFolder(InstallDir) + UserDataFolder + fs::path(iniFile).filename().string();
    vbkCopyFile(source, iniFile, true);  // never replaces a file; a failure is passed over
}

void RegisterWeatherFile(TvbkProductVersionHandler& GlbPVH)
{
    RegisterWeatherFile(GlbPVH, GlbPVH.PathToExeFile());
}

void RegisterWeatherFile(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir)
{
    for (const char* name : {WeatherFileName, WeatherDecodingFileName}) {
        // Registered first, because the copy on the next line asks the handler for the destination
        // under this name.
        GlbPVH.AddSettingsFile(pdkAllUserPackageAppDataDir, name);
        CopyIfNewer(InstallFolder(InstallDir) + CommonDataFolder + name, GlbPVH.GetSettingsFile(name));
    }
    GlbPVH.SaveToInstall();
}

std::string GetWeatherDataFile(TvbkProductVersionHandler& GlbPVH)
{
    return GlbPVH.GetSettingsFile(WeatherFileName);
}

std::string GetWeatherDecodingFile(TvbkProductVersionHandler& GlbPVH)
{
    return GlbPVH.GetSettingsFile(WeatherDecodingFileName);
}

void InstallLocale(TvbkProductVersionHandler& GlbPVH)
{
    InstallLocale(GlbPVH, GlbPVH.PathToExeFile());
}

void InstallLocale(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir)
{
    const std::string source = InstallFolder(InstallDir) + LocaleFolder;
    const std::string target = GlbPVH.AllUserPackageAppDataDir() + LocaleFolder;
    // The parents are tested before anything is written. If one is refused, nothing is copied and
    // the catalogues are read from the installation folder.
    bool useTarget = SafeParents(fs::path(target));
    if (useTarget) {
        ScanFiles(
            source, "*.mo", true,
            [&](const std::string& Path, const TvbkSearchRec&) {
                // The path below the source folder: its prefix, once.
                if (Path.compare(0, source.size(), source) != 0)
                    return;
                // With the source "/opt/app/Locale/", the file
                // "/opt/app/Locale/de/LC_MESSAGES/x.mo" gives "de/LC_MESSAGES/x.mo", so the
                // language folders are rebuilt below the target.
                const fs::path dest = fs::path(target) / Path.substr(source.size());
                std::error_code ec;
                fs::create_directories(dest.parent_path(), ec);
                CopyIfNewer(Path, dest.string());
            },
            {});
        // Tested after copying, so that files already there and files just added are both covered.
        // One refused entry is enough to switch the whole binding back to the installation folder.
        useTarget = SafeCatalogueTree(fs::path(target));
    }
    vbkBindTextDomain(vbkCurrentTextDomain(), RemoveTrailingBackslash(useTarget ? target : source));
}

void RegisterCompressorFiles(TvbkProductVersionHandler& GlbPVH)
{
    RegisterCompressorFiles(GlbPVH, GlbPVH.PathToExeFile());
}

void RegisterCompressorFiles(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir)
{
    // The master database goes to the folder shared by all users, the other three files to the
    // package's document folder. Only the master is copied from the installation here; the others
    // are just registered.
    GlbPVH.AddSettingsFile(pdkAllUserPackageAppDataDir, MasterCompressorFileName);
    GlbPVH.AddSettingsFile(pdkPackageDocDir, UserCompressorFileName);
    GlbPVH.AddSettingsFile(pdkPackageDocDir, TestConditionFileName);
    GlbPVH.AddSettingsFile(pdkPackageDocDir, EnvelopeFileName);
    TQuelvorFoldersState& unit = UnitState();
    unit.MasterInstallCopy = InstallFolder(InstallDir) + CommonDataFolder + MasterCompressorFileName;
    const std::string master = GlbPVH.GetSettingsFile(MasterCompressorFileName);
    if (!PathExists(master)) {
        // A first copy replaces nothing, so it leaves no message.
        vbkCopyFile(unit.MasterInstallCopy, master, false);
    } else {
        fs::file_time_type sourceTime, destTime;
        if (vbkGetFileTime(unit.MasterInstallCopy, sourceTime) && vbkGetFileTime(master, destTime) &&
            sourceTime > destTime) {
            // The database it replaces may hold the user's changes: it stays
            // beside it, and the program says so.
            const std::string backup = master + ".bak";
            bool kept = false;
            try {
                // The backup name is fixed, so a later replacement overwrites the earlier backup
                // and only the latest previous database is kept.
                vbkWriteReplacing(backup, vbkReadFileBytes(master));
                kept = true;
            } catch (const std::exception&) {
            }
            // Without a backup the old database stays in use. If the backup succeeds but the copy
            // fails, no message is set, since nothing was reported as replaced.
            if (kept && vbkCopyFile(unit.MasterInstallCopy, master, false))
                unit.ProvisionMessage = "The compressor database " + Quoted(master) +
                                        " was replaced by the newer copy of the installation " +
                                        Quoted(unit.MasterInstallCopy) + "; the previous database is kept as " +
                                        Quoted(backup) + ". Compressors made or imported by the user are kept in " +
                                        "the user database " +
                                        Quoted(GlbPVH.GetSettingsFile(UserCompressorFileName)) + ".";
        }
    }
    GlbPVH.SaveToInstall();
}

std::string TakeCompressorProvisionMessage()
{
    std::string message;
    // The swap empties the stored text, so each message is handed out once and a second call
    // returns an empty string.
    message.swap(UnitState().ProvisionMessage);
    return message;
}

std::string MasterCompressorInstallCopy()
{
    // Empty until RegisterCompressorFiles has run.
    return UnitState().MasterInstallCopy;
}

std::string DatabaseFileProblem(const std::string& FileName)
{
    // Meant for a file whose reading has already failed: it only looks for the reason and does not
    // parse the content. What opens and is not empty is therefore called damaged.
    std::ifstream in(FileName, std::ios::binary);
    // errno is read at once, before another library call can change it.
    if (!in)
        return std::strerror(errno);
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, so a size that cannot be determined is reported as empty too.
    if (in.tellg() <= 0)
        return "the file is empty";
    return "the file is damaged or is no compressor database";
}

std::string SetDamagedFileAside(const std::string& FileName)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and a terminating null, which fit into the 16.
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    const std::string base = FileName + ".damaged-" + date;
    std::string target = base;
    // A rename on POSIX systems replaces an existing target, so a free name is sought first: the
    // plain dated name, then the same with "-2", "-3" and so on. Files set aside earlier on the
    // same day survive this way.
    for (int n = 2; PathExists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(FileName, target, ec);
    // On failure the file still has its old name, and the caller learns of it by the exception
    // instead of getting a path that does not exist.
    if (ec)
        throw EInOutError("The file " + Quoted(FileName) + " cannot be renamed to " + Quoted(target) + ": " +
                          ec.message());
    return target;
}

void RegisterProjectFolders(TvbkProductVersionHandler& GlbPVH)
{
    // These folders lie below the product's document folder, not the package's as the user's
    // compressor files do.
    GlbPVH.AddSettingsFolder(pdkProductDocDir, ProjectsFolderName);
    GlbPVH.AddSettingsFolder(pdkProductDocDir, ProfilesFolderName);
    GlbPVH.SaveToInstall();
}

std::string GetProjectsFolder(TvbkProductVersionHandler& GlbPVH)
{
    return GlbPVH.GetSettingsFolder(ProjectsFolderName);
}

std::string GetProfilesFolder(TvbkProductVersionHandler& GlbPVH)
{
    return GlbPVH.GetSettingsFolder(ProfilesFolderName);
}

// ---------------------------------------------------------------------------
// Test-condition sets

TvbkTestConditionSetList& GetTestConditionSets(TvbkProductVersionHandler& GlbPVH)
{
    TQuelvorFoldersState& unit = UnitState();
    if (!unit.TestConditionSets) {
        auto list = std::make_unique<TvbkTestConditionSetList>();
        std::string file = TestConditionFile(GlbPVH);
        // Only reading falls back to the old place. SaveTestConditionSets writes to the registered
        // file, so the first successful save moves the sets there and later runs find them.
        if (!PathExists(file))
            file = GlbPVH.PackageAppDataDir() + TestConditionFileName;  // where older versions looked
        list->LoadFromFile(file);
        // The sets refused (non-finite or absurd values) are left out; the
        // program goes on with the others and says which were refused.
        for (const std::string& error : list->LoadErrors())
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        // Stored only after loading: if the load throws, the pointer stays null and the next call
        // tries again.
        unit.TestConditionSets = std::move(list);
    }
    return *unit.TestConditionSets;
}

bool SaveTestConditionSets(TvbkProductVersionHandler& GlbPVH)
{
    // Loads the sets first if nobody has asked for them yet, so that saving does not start from an
    // empty list.
    TvbkTestConditionSetList& list = GetTestConditionSets(GlbPVH);
    return list.SaveToFile(TestConditionFile(GlbPVH));
}

// ---------------------------------------------------------------------------
// Background loading of the compressor database

namespace {

// The completion is the end of the load for the caller: an exception of the
// callback has nowhere to go on the main loop and does not make a second
// completion.
void ReportCompletion(const TOnReportCompletedEvent& OnComplete, bool Completed)
{
    if (!OnComplete)
        return;
    try {
        OnComplete(nullptr, Completed);
    } catch (...) {
    }
}

void RunVardelLoader(const std::shared_ptr<TQuelvorLoadState>& State)
{
    // The records read here get the same defaults as on the starting thread.
    SetStandardDimValues(State->StandardValues);
    // Declared outside the try block so that both can be released below before a failed load is
    // reported.
    std::unique_ptr<TvbkManufacturerList> list;
    std::unique_ptr<TVardelLoadStateSynchronizer> synchronizer;
    bool loadSuccess = false;
    bool failed = false;
    try {
        list = std::make_unique<TvbkManufacturerList>();
        synchronizer = std::make_unique<TVardelLoadStateSynchronizer>(
            State->OnInitShowLoadProgress, State->OnShowLoadProgress, State->Hop);
        // The lambdas hold a bare pointer; it stays valid because the synchronizer is released
        // only after both files have been read.
        TVardelLoadStateSynchronizer* s = synchronizer.get();
        const TInitShowProgressEvent onInit = [s](const void* Sender, std::int32_t TotalCount) {
            s->InitShowLoadProgress(Sender, TotalCount);
        };
        const TOnShowProgressEvent onShow = [s](const void* Sender, std::int32_t Count) {
            s->ShowLoadProgress(Sender, Count);
        };
        // Reads into the thread's own list, so the main thread sees the placeholder unchanged
        // during the whole load.
        loadSuccess = list->LoadFromFile(State->GlbPVH->GetSettingsFile(MasterCompressorFileName), onInit, onShow);
        // A callback that failed on the last report of the master file ends
        // the load as the next report would.
        if (loadSuccess && (synchronizer->ShouldTerminate() || State->Hop.Cancelled()))
            throw Exception(TerminateMessage);
        std::string userProblem;
        bool userDamaged = false;
        if (loadSuccess) {
            const std::string userFile = State->GlbPVH->GetSettingsFile(UserCompressorFileName);
            // A missing user database is a user without compressors of his
            // own; one that exists and does not read is the user's data.
            if (!list->AddFromFile(userFile, onInit, onShow, true) && PathExists(userFile)) {
                // An interrupted read also returns false, so the two stop signals are asked before
                // the file is blamed.
                userDamaged = !synchronizer->ShouldTerminate() && !State->Hop.Cancelled();
                userProblem = userDamaged ? "The user compressor database " + Quoted(userFile) +
                                                " cannot be read: " + DatabaseFileProblem(userFile) + "."
                                          : "The user compressor database " + Quoted(userFile) +
                                                " was not read: the load was interrupted.";
            }
        }
        std::string message;
        if (!loadSuccess) {
            // The master file is provided in the all-users folder: when no
            // such folder could be made, that is why it is missing.
            const TAllUsersRoot root = vbkAllUsersRoot();
            const std::string master = State->GlbPVH->GetSettingsFile(MasterCompressorFileName);
            const std::string kind = vbkNonFileKind(master);
            if (!kind.empty())
                message = "The compressor database \"" + master + "\" is " + kind + ", not a file.";
            else if (!root.Writable)
                message = root.Problem + " The compressor database \"" +
                          State->GlbPVH->GetSettingsFile(MasterCompressorFileName) + "\" cannot be provided.";
            else if (PathExists(State->GlbPVH->GetSettingsFile(MasterCompressorFileName)))
                message = "The compressor database " +
                          Quoted(State->GlbPVH->GetSettingsFile(MasterCompressorFileName)) + " cannot be read: " +
                          DatabaseFileProblem(State->GlbPVH->GetSettingsFile(MasterCompressorFileName)) + ".";
        }
        TvbkManufacturerList* loaded = list.get();
        // List, messages and completion go over in one call, so the callback already sees the new
        // list and the matching messages. If the hop was cancelled, the call does not run and
        // nothing is published.
        State->Hop.Synchronize([&]() {
            if (loadSuccess)
                UnitState().ManufacturerList->Swap(*loaded);  // the placeholder's empty content stays here
            UnitState().LoadMessage = message;
            UnitState().UserFileProblem = userProblem;
            UnitState().UserFileDamaged = userDamaged;
            ReportCompletion(State->OnComplete, loadSuccess);
        });
    } catch (...) {
        // An exception that left a thread function would end the program, so each one stops here
        // and becomes a completion with false.
        failed = true;
    }
    synchronizer.reset();
    list.reset();
    // Reports only the failure; the stored messages stay those of the load completed before.
    if (failed) {
        try {
            State->Hop.Synchronize([&]() { ReportCompletion(State->OnComplete, false); });
        } catch (...) {
        }
    }
}

}  // namespace

namespace {

void StartVardelLoader(TvbkProductVersionHandler& GlbPVH, TInitShowProgressEvent OnInitShowLoadProgress,
                       TOnShowProgressEvent OnShowLoadProgress, TOnReportCompletedEvent OnComplete)
{
    TQuelvorFoldersState& unit = UnitState();
    auto state = std::make_shared<TQuelvorLoadState>();
    // Everything the thread needs travels in this shared object, which the thread's lambda keeps
    // alive after this function has returned.
    state->GlbPVH = &GlbPVH;
    state->OnInitShowLoadProgress = std::move(OnInitShowLoadProgress);
    state->OnShowLoadProgress = std::move(OnShowLoadProgress);
    state->OnComplete = std::move(OnComplete);
    state->StandardValues = StandardDimValues();
    // A restart finds the empty list of the failed load and reuses it, so existing references stay
    // valid.
    if (!unit.ManufacturerList)
        unit.ManufacturerList = std::make_unique<TvbkManufacturerList>();  // no second load starts
    // Stored before the thread starts, so that CloseVardelLoader can cancel the load from its
    // first moment.
    unit.LoaderHop = state->Hop;
    // Assigning to a std::thread that is still joinable ends the program, so callers must come
    // here with no earlier thread left to join.
    unit.Loader = std::thread([state]() { RunVardelLoader(state); });
}

}  // namespace

void LoadVardel(TvbkProductVersionHandler& GlbPVH, TInitShowProgressEvent OnInitShowLoadProgress,
                TOnShowProgressEvent OnShowLoadProgress, TOnReportCompletedEvent OnComplete)
{
    TQuelvorFoldersState& unit = UnitState();
    // Also the way out while a load is running or after it has failed. The callbacks passed in are
    // then dropped and OnComplete is not called; a failed load needs RestartVardelLoad.
    if (unit.ManufacturerList)
        return;
    if (!vbkIsMainThread())
        throw Exception("LoadVardel: no main-thread dispatcher is registered on this thread");
    StartVardelLoader(GlbPVH, std::move(OnInitShowLoadProgress), std::move(OnShowLoadProgress),
                      std::move(OnComplete));
}

bool RestartVardelLoad(TvbkProductVersionHandler& GlbPVH, TInitShowProgressEvent OnInitShowLoadProgress,
                       TOnShowProgressEvent OnShowLoadProgress, TOnReportCompletedEvent OnComplete)
{
    TQuelvorFoldersState& unit = UnitState();
    // Refuses when no load was ever started or when the list has content, so loaded data is not
    // replaced by a second load.
    if (!unit.ManufacturerList || unit.ManufacturerList->Count() > 0)
        return false;
    if (!vbkIsMainThread())
        throw Exception("RestartVardelLoad: no main-thread dispatcher is registered on this thread");
    // The ended thread stays joinable until it is joined, and StartVardelLoader assigns a new one
    // to the same variable.
    if (unit.Loader.joinable())
        unit.Loader.join();
    StartVardelLoader(GlbPVH, std::move(OnInitShowLoadProgress), std::move(OnShowLoadProgress),
                      std::move(OnComplete));
    return true;
}

std::string VardelUserFileProblem()
{
    // Also empty when the master file did not load, since the user file is not tried then.
    return UnitState().UserFileProblem;
}

bool VardelUserFileDamaged()
{
    return UnitState().UserFileDamaged;
}

std::string VardelLoadMessage()
{
    // Empty after a successful load, so it says why a load failed, not whether it did.
    return UnitState().LoadMessage;
}

TvbkManufacturerList& GetManufacturerList(TvbkProductVersionHandler& GlbPVH,
                                          TInitShowProgressEvent OnInitShowLoadProgress,
                                          TOnShowProgressEvent OnShowLoadProgress, TOnReportCompletedEvent OnComplete)
{
    LoadVardel(GlbPVH, std::move(OnInitShowLoadProgress), std::move(OnShowLoadProgress), std::move(OnComplete));
    // Returns at once, often with a list that is still empty; OnComplete tells when the content is
    // there. The reference holds until FinalizeQuelvorFolders.
    return *UnitState().ManufacturerList;
}

void CloseVardelLoader()
{
    TQuelvorFoldersState& unit = UnitState();
    // Before the join, for the same reason as in the destructor of the state: the loader may be
    // waiting for the main thread.
    unit.LoaderHop.Cancel();
    // From inside a callback of the load the thread waits for that callback:
    // it ends once the callback has returned.
    if (unit.Loader.joinable() && !unit.LoaderHop.WorkRunning())
        unit.Loader.join();
}

void FinalizeQuelvorFolders()
{
    // The thread has to be gone before the list is released, because its last call swaps into that
    // list.
    CloseVardelLoader();
    TQuelvorFoldersState& unit = UnitState();
    if (unit.Loader.joinable())
        return;  // called from inside a callback of the load
    // With the pointer null again, LoadVardel can start a fresh load. The remembered path of the
    // installation copy is kept.
    unit.ManufacturerList.reset();
    unit.TestConditionSets.reset();
    unit.LoadMessage.clear();
    unit.UserFileProblem.clear();
    unit.UserFileDamaged = false;
    unit.ProvisionMessage.clear();
}
