// Helpers of the database editor's tests: the program's folders in
// temporary places with the editor's version information, small in-code
// databases written into the registered files, and a main loop turned
// until something holds.
#pragma once

#include "CvbkProductVersionHandler.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformFolderDialog.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Platform.VersionResource.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardeltest {

// The editor's folders below a temporary home and all-users folder.
struct TVardelHome {
    TVardelHome() { vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Vardel")); }
    ~TVardelHome() { FinalizeQuelvorFolders(); }

    // A handler with the compressor files registered.
    std::unique_ptr<TvbkProductVersionHandler> NewHandler()
    {
        auto handler = std::make_unique<TvbkProductVersionHandler>();
        RegisterCompressorFiles(*handler, Install.path().string());
        return handler;
    }

    testsupport::ScopedXdgHome Home;
    testsupport::TempDir AllUsers;
    testsupport::ScopedEnv AllUsersEnv{"QUELVOR_ALL_USERS_DIR", AllUsers.path().string()};
    // An empty install folder: nothing is provided from it.
    testsupport::TempDir Install;
};

// A compressor record with a rectangular envelope.
inline std::unique_ptr<TvbkCompressorPolynomial> MakeCompressor(const std::string& Manufacturer,
                                                                const std::string& Name,
                                                                const std::string& RNumber, bool User,
                                                                const std::string& Category = "")
{
    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    comp->SetManufacturer(Manufacturer);
    comp->SetName(Name);
    comp->SetRNumber(RNumber);
    comp->SetCategory(Category);
    comp->SetUserComp(User);
    comp->Envelope().AddPoint(-40, 20);
    comp->Envelope().AddPoint(-40, 50);
    comp->Envelope().AddPoint(5, 55);
    comp->Envelope().AddPoint(5, 20);
    return comp;
}

// Writes the master and user parts of a small database into the files the
// handler registered: two master compressors of "Alpha", one user
// compressor of "Beta".
inline void WriteSmallDatabase(TvbkProductVersionHandler& Handler)
{
    TvbkManufacturerList list;
    list.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false, "AB"));
    list.AddCompressor(MakeCompressor("Alpha", "AB34", "R134a", false, "AB"));
    list.AddCompressor(MakeCompressor("Beta", "U1", "R290", true));
    std::filesystem::create_directories(std::filesystem::path(Handler.GetSettingsFile("Compressors.ini")).parent_path());
    std::filesystem::create_directories(std::filesystem::path(Handler.GetSettingsFile("UserComps.ini")).parent_path());
    ASSERT_TRUE(list.SaveToFile(Handler.GetSettingsFile("Compressors.ini"), csSaveMaster));
    ASSERT_TRUE(list.SaveToFile(Handler.GetSettingsFile("UserComps.ini"), csSaveUser));
}

// Installed for its lifetime: every file dialog is recorded and takes the
// next answer (the files chosen; nullopt or none left: cancelled); every
// folder dialog takes the next folder (nullopt or none left: cancelled).
class TVardelFileDialogs : public TvbkFileDialogRunner {
public:
    struct TSeen {
        bool Save = false;
        std::string Filter, FileName, DefaultExt;
        bool MultiSelect = false;
        bool FileMustExist = false;
    };

    TVardelFileDialogs()
        : FBefore(vbkSetFileDialogRunner(this)),
          FFolderBefore(vbkSetFolderChooser([this](QWidget*, const std::string&, std::string& Folder) {
              ++FolderDialogs;
              if (Folders.empty())
                  return false;
              const std::optional<std::string> answer = Folders.front();
              Folders.pop_front();
              if (!answer)
                  return false;
              Folder = *answer;
              return true;
          }))
    {
    }
    ~TVardelFileDialogs() override
    {
        vbkSetFileDialogRunner(FBefore);
        vbkSetFolderChooser(FFolderBefore);
    }
    TVardelFileDialogs(const TVardelFileDialogs&) = delete;
    TVardelFileDialogs& operator=(const TVardelFileDialogs&) = delete;

    bool Run(TvbkOpenDialog& D) override
    {
        Seen.push_back({D.IsSave(), D.Filter, D.FileName, D.DefaultExt, D.AllowMultiSelect, D.FileMustExist});
        if (Answers.empty())
            return false;
        const std::optional<std::vector<std::string>> answer = Answers.front();
        Answers.pop_front();
        if (!answer || answer->empty())
            return false;
        D.FileName = answer->front();
        D.Files = *answer;
        return true;
    }
    void Answer(const std::string& File) { Answers.push_back(std::vector<std::string>{File}); }

    std::deque<std::optional<std::vector<std::string>>> Answers;
    std::vector<TSeen> Seen;
    std::deque<std::optional<std::string>> Folders;
    int FolderDialogs = 0;

private:
    TvbkFileDialogRunner* FBefore;
    TvbkFolderChooser FFolderBefore;
};

// Turns the main loop until Done holds; false after Seconds.
inline bool PumpUntil(const std::function<bool()>& Done, int Seconds = 60)
{
    QElapsedTimer timer;
    timer.start();
    while (!Done()) {
        if (timer.elapsed() > Seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The inode of a file: a replaced file gets a new one.
inline ino_t Inode(const std::string& File)
{
    struct stat st {};
    if (::stat(File.c_str(), &st) != 0)
        return 0;
    return st.st_ino;
}

}  // namespace vardeltest
