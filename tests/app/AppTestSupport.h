// Helpers of the application shell's tests: a file-dialog runner that
// records every dialog and answers from a queue, and the program's folders
// in temporary places with a started main window.
#pragma once

#include "CvbkProductVersionHandler.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkPlatformFileDialogs.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// Installed for its lifetime. Each dialog takes the next answer: a file
// name (accepted) or nullopt (cancelled); with no answer left it is
// cancelled.
class TRecordedFileDialogs : public TvbkFileDialogRunner {
public:
    struct TSeen {
        bool Save = false;
        std::string Title, Filter, InitialDir, FileName, DefaultExt;
        bool FileMustExist = false;
        bool OverwritePrompt = false;
    };

    TRecordedFileDialogs() : FBefore(vbkSetFileDialogRunner(this)) {}
    ~TRecordedFileDialogs() override { vbkSetFileDialogRunner(FBefore); }
    TRecordedFileDialogs(const TRecordedFileDialogs&) = delete;
    TRecordedFileDialogs& operator=(const TRecordedFileDialogs&) = delete;

    bool Run(TvbkOpenDialog& D) override
    {
        TSeen seen;
        seen.Save = D.IsSave();
        seen.Title = D.Title;
        seen.Filter = D.Filter;
        seen.InitialDir = D.InitialDir;
        seen.FileName = D.FileName;
        seen.DefaultExt = D.DefaultExt;
        seen.FileMustExist = D.FileMustExist;
        seen.OverwritePrompt = seen.Save && static_cast<TvbkSaveDialog&>(D).OverwritePrompt;
        Seen.push_back(seen);
        if (Answers.empty())
            return false;
        const std::optional<std::string> answer = Answers.front();
        Answers.pop_front();
        if (!answer)
            return false;
        D.FileName = *answer;
        return true;
    }

    std::deque<std::optional<std::string>> Answers;
    std::vector<TSeen> Seen;

private:
    TvbkFileDialogRunner* FBefore;
};

// The program's folders below a temporary home (and an all-users folder of
// its own), the Qt main-thread dispatcher, fresh start-up settings and no
// global database; every started window's load is ended afterwards.
class TProgramHome {
public:
    TProgramHome()
    {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitUnitSystem();
        SetEuropeanUnits();
        InitStdValues();
        InitStandardDimValues();
        FinalizeQuelvorFolders();
        QuelvorStartupSettings() = TQuelvorSettings();
        // The update dialog of an undecided version check stays out of the
        // tests of other commands; the version tests set their own value.
        QuelvorStartupSettings().AllowAutomaticUpdateCheck = 2;
    }
    ~TProgramHome()
    {
        // A start-up that failed or was cancelled told the application to
        // end, as the program does; the next test's loops must run again.
        testsupport::EndQuitting();
        CloseVardelLoader();
        FinalizeQuelvorFolders();
        QuelvorStartupSettings() = TQuelvorSettings();
        SetEuropeanUnits();
    }
    TProgramHome(const TProgramHome&) = delete;
    TProgramHome& operator=(const TProgramHome&) = delete;

    std::unique_ptr<TvbkProductVersionHandler> NewHandler() { return std::make_unique<TvbkProductVersionHandler>(); }

    // A window started with the build's shipped data (or InstallDir), its
    // dialogs answered by Modal (default: closed at once, recorded), and
    // the load waited for (false when it did not end within the time).
    std::unique_ptr<TFQuelvor> Start(const std::vector<std::string>& Args = {},
                                     const std::string& InstallDir = std::string())
    {
        auto window = std::make_unique<TFQuelvor>();
        window->SetModalRunner([this](QDialog& D) {
            Dialogs.push_back(D.objectName().toStdString());
            return Modal ? Modal(D) : int(QDialog::Rejected);
        });
        if (!InstallDir.empty())
            window->SetInstallDir(InstallDir);
        window->Init(NewHandler(), Args);
        const bool ended = QTest::qWaitFor([&] { return window->Running() || window->Splash() == nullptr; }, 60000);
        EXPECT_TRUE(ended) << "the load did not end";
        return window;
    }

    testsupport::ScopedXdgHome Home;
    testsupport::TempDir AllUsers;
    testsupport::ScopedEnv AllUsersEnv{"QUELVOR_ALL_USERS_DIR", AllUsers.path().string()};
    // Registered for the object's lifetime.
    TvbkQtMainThreadDispatcher Dispatcher;
    // Object names of the dialogs shown modally, in order.
    std::vector<std::string> Dialogs;
    std::function<int(QDialog&)> Modal;
};

}  // namespace apptest
