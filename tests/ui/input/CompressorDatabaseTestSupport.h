// The program's global compressor database for the input-editor tests,
// loaded as the program loads it: the build's shipped default database
// (or none, which leaves the global database empty) in a temporary install
// folder, the folders over ScopedXdgHome, a test dispatcher turned until
// the load completed. The end frees the shared data sheet and the global
// database again.
#pragma once

#include "CvbkProductVersionHandler.h"
#include "DCompressorInfo.h"
#include "TestMainThreadDispatcher.h"
#include "TestSupport.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <filesystem>
#include <memory>

namespace inputtest {

class TCompressorDatabase {
public:
    explicit TCompressorDatabase(bool WithDefaultDatabase = true)
    {
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitUnitSystem();
        SetEuropeanUnits();
        InitStandardDimValues();
        FinalizeQuelvorFolders();
        std::filesystem::create_directories(Install.path() / "CommonData");
        if (WithDefaultDatabase)
            std::filesystem::copy_file(testsupport::DefaultCompressorsIni(),
                                       Install.path() / "CommonData" / "Compressors.ini");
        Handler = std::make_unique<TvbkProductVersionHandler>();
        RegisterProjectFolders(*Handler);
        RegisterCompressorFiles(*Handler, Install.path().string() + "/");
        int completions = 0;
        LoadVardel(*Handler, {}, {}, [&](const void*, bool) { ++completions; });
        Loaded = Dispatcher.RunUntil([&] { return completions > 0; });
    }
    ~TCompressorDatabase()
    {
        FreeCompressorInfoDlg();
        SetEuropeanUnits();
        FinalizeQuelvorFolders();
    }
    TCompressorDatabase(const TCompressorDatabase&) = delete;
    TCompressorDatabase& operator=(const TCompressorDatabase&) = delete;

    TvbkManufacturerList& Db() { return GetManufacturerList(*Handler); }

    testsupport::ScopedXdgHome Home;
    testsupport::TempDir AllUsers;
    testsupport::ScopedEnv AllUsersEnv{"QUELVOR_ALL_USERS_DIR", AllUsers.path().string()};
    testsupport::TempDir Install;
    testsupport::TestMainThreadDispatcher Dispatcher;
    std::unique_ptr<TvbkProductVersionHandler> Handler;
    bool Loaded = false;
};

}  // namespace inputtest
