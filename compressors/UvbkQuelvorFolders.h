// The program's data folders and the start-up services around them:
// registration of the data folders and settings files with the product
// version handler, provisioning of the data shipped beside the executable
// (program ini file, weather archive, master compressor database,
// translation catalogues), the global test-condition sets, and the loading
// of the compressor database on a background thread.
//
// Shipped data, below the folder of the executable (or the install folder
// given to the routines that take one):
//   UserData/<program>.ini            the default program ini file
//   CommonData/WeatherData.zip        the weather archive
//   CommonData/WeatherDecoding.ini    the decoding settings of its entries
//   CommonData/Compressors.ini        the master compressor database
//   Locale/**/*.mo                    the translation catalogues
// The weather archive with its decoding settings, the master database and
// the catalogues ("Locale/") are copied into the all-users application-data
// folder of the package when missing there or strictly older.
//
// The compressor database is loaded on one background thread, which hands
// every progress report and the completion to the main thread through the
// registered main-thread dispatcher (Zav.Platform.Synchronize.h) and waits
// for it. The global database is one object for the whole run: a
// successful load moves its content into it on the main thread.
#pragma once

#include "CvbkProductVersionHandler.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Platform.Synchronize.h"

#include <atomic>
#include <functional>
#include <string>

class TvbkManufacturerList;
class TvbkTestConditionSetList;

// Completion of a background job (Sender, Completed).
using TOnReportCompletedEvent = std::function<void(const void* Sender, bool Completed)>;

// Hands the progress reports of a load from the loader thread to the main
// thread. It lives as long as one load, on the loader thread.
class TVardelLoadStateSynchronizer {
public:
    TVardelLoadStateSynchronizer(TInitShowProgressEvent OnInitShowLoadProgress,
                                 TOnShowProgressEvent OnShowLoadProgress, TvbkMainThreadHop Hop);
    TVardelLoadStateSynchronizer(const TVardelLoadStateSynchronizer&) = delete;
    TVardelLoadStateSynchronizer& operator=(const TVardelLoadStateSynchronizer&) = delete;

    // Loader thread. Each raises Exception("Error Message") when a callback
    // failed before or the load is being cancelled; otherwise it waits while
    // the main thread runs the callback with Sender nullptr. An Exception
    // raised by the callback sets ShouldTerminate and goes no further; any
    // other exception is raised again on the loader thread.
    void InitShowLoadProgress(const void* Sender, std::int32_t TotalCount);
    void ShowLoadProgress(const void* Sender, std::int32_t Count);

    bool ShouldTerminate() const { return FShouldTerminate->load(); }

private:
    void Report(const std::function<void()>& Call);

    TInitShowProgressEvent FInitShowProgressEvent;
    TOnShowProgressEvent FOnShowProgressEvent;
    // Written on the main thread inside a hop, read on the loader thread
    // after the hop returned; shared with the hopped work.
    std::shared_ptr<std::atomic<bool>> FShouldTerminate;
    TvbkMainThreadHop FHop;
};

// Keeps the program ini file in the package's application-data folder and
// copies it from "UserData/" of the install folder when it does not exist.
// An existing ini file is never overwritten.
void ProvideUserIni(TvbkProductVersionHandler& GlbPVH);
void ProvideUserIni(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir);

// Registers "WeatherData.zip" and "WeatherDecoding.ini" (all users),
// provisions both from "CommonData/", rewrites "Install.txt".
void RegisterWeatherFile(TvbkProductVersionHandler& GlbPVH);
void RegisterWeatherFile(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir);
std::string GetWeatherDataFile(TvbkProductVersionHandler& GlbPVH);
std::string GetWeatherDecodingFile(TvbkProductVersionHandler& GlbPVH);

// Copies the catalogues of "Locale/" (all subfolders) into the all-users
// "Locale/" folder and binds the current text domain to it. When that
// folder, one of its parents or anything in it can be written by other
// users, the catalogues are not copied there and the text domain is bound
// to the install's own "Locale/" folder instead.
void InstallLocale(TvbkProductVersionHandler& GlbPVH);
void InstallLocale(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir);

// Registers "Compressors.ini" (all users), "UserComps.ini", "TestConds.ini"
// and "Envelopes.ini" (the user's documents), provisions "Compressors.ini"
// from "CommonData/", rewrites "Install.txt". A master database that the
// newer install copy replaces stays beside it as "Compressors.ini.bak" (no
// copy is made when that cannot be written), and
// TakeCompressorProvisionMessage says so.
void RegisterCompressorFiles(TvbkProductVersionHandler& GlbPVH);
void RegisterCompressorFiles(TvbkProductVersionHandler& GlbPVH, const std::string& InstallDir);
// What a RegisterCompressorFiles since the last call did to an existing
// master database (names the files); empty when it left it alone. The
// message is handed out once.
std::string TakeCompressorProvisionMessage();
// The install copy of the master database of the last RegisterCompressorFiles.
std::string MasterCompressorInstallCopy();

// Why a database file that exists does not read: the system's reason when
// it cannot be opened, else that it is empty or damaged.
std::string DatabaseFileProblem(const std::string& FileName);
// Moves a file aside as "<name>.damaged-<YYYY-MM-DD>" (local date; "-2",
// "-3", ... appended when that name is taken) and gives the new name.
// Raises EInOutError, the file left in place, when it cannot be renamed.
std::string SetDamagedFileAside(const std::string& FileName);

// The global test-condition sets, read on the first call from the
// registered "TestConds.ini" (or, when that does not exist, once from the
// file of that name in the package's application-data folder, where older
// versions looked for it).
TvbkTestConditionSetList& GetTestConditionSets(TvbkProductVersionHandler& GlbPVH);
// Writes the global sets to the registered "TestConds.ini" through the
// container's safe save; a failed save keeps the previous file and gives
// false.
bool SaveTestConditionSets(TvbkProductVersionHandler& GlbPVH);

// Registers "Projects" and "Profiles" (the product's documents folder),
// rewrites "Install.txt".
void RegisterProjectFolders(TvbkProductVersionHandler& GlbPVH);
std::string GetProjectsFolder(TvbkProductVersionHandler& GlbPVH);
std::string GetProfilesFolder(TvbkProductVersionHandler& GlbPVH);

// Main thread. Starts the background load unless a global database exists:
// the empty global database is created at once, and the loader reads the
// registered "Compressors.ini", then adds the registered "UserComps.ini".
// Every callback runs on the main thread, from the main loop; an unassigned
// one is skipped. OnComplete comes exactly once per started load (Sender
// nullptr; Completed true when the master file loaded), unless the load is
// closed first. A second call starts nothing and ignores its callbacks.
// GlbPVH and the registered dispatcher must stay until the load completed
// or CloseVardelLoader returned.
void LoadVardel(TvbkProductVersionHandler& GlbPVH, TInitShowProgressEvent OnInitShowLoadProgress,
                TOnShowProgressEvent OnShowLoadProgress, TOnReportCompletedEvent OnComplete);

// Why the last load completed false, where the program knows: when the
// all-users folders could not be created or written (neither the configured
// ones nor the user's fallback), the message names both folders and the
// master file. Empty after a successful load or an unexplained failure.
// Main thread; set before OnComplete runs.
std::string VardelLoadMessage();

// Main thread, after a load that completed false and once its completion
// callback returned: starts the load again with new callbacks (the master
// file may have been replaced meanwhile). False, nothing started, when no
// load ran before or the global database holds compressors.
bool RestartVardelLoad(TvbkProductVersionHandler& GlbPVH, TInitShowProgressEvent OnInitShowLoadProgress,
                       TOnShowProgressEvent OnShowLoadProgress, TOnReportCompletedEvent OnComplete);

// Why the user database of the last completed load was not read (names the
// file and the reason): empty when it was read or does not exist. The load
// itself completes true on the master file. VardelUserFileDamaged: the file
// itself does not read (false when a progress callback failed while it was
// read). Main thread; set before OnComplete runs.
std::string VardelUserFileProblem();
bool VardelUserFileDamaged();

// LoadVardel, then the global database. It stays the same object for the
// run: before a successful load completes it is empty.
TvbkManufacturerList& GetManufacturerList(TvbkProductVersionHandler& GlbPVH,
                                          TInitShowProgressEvent OnInitShowLoadProgress = {},
                                          TOnShowProgressEvent OnShowLoadProgress = {},
                                          TOnReportCompletedEvent OnComplete = {});

// Main thread, before the main loop and the dispatcher go: cancels a
// running load and waits for its thread to end. A cancelled load changes
// nothing and reports no completion. Called from inside a callback of the
// load, it cancels without waiting (the thread ends when the callback
// returned, and FinalizeQuelvorFolders waits for it).
void CloseVardelLoader();

// The end of the run: CloseVardelLoader, then frees the global database
// and the global test-condition sets (both are nil again afterwards).
void FinalizeQuelvorFolders();
