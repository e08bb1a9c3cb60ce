// The replacing writer: the target is replaced in one step by a file the
// writer made itself, with the target's permissions; whatever fails (a
// full disk, a read-only folder, a content writer that gives up, a file
// that is no longer the writer's own) leaves the target as it was and no
// temporary file; a file named like a part file and a symbolic link at a
// temporary name are never touched; without replace an existing target
// is kept, also where the file system has no such rename.
#include "Zav.Base.ReplacingWriter.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformIniFiles.h"

#include "ScopedFullDisk.h"
#include "ScopedReadOnlyFolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;
using TStep = EReplacingWriteError::TStep;

std::vector<std::string> Entries(const fs::path& Folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned Mode(const fs::path& P)
{
    struct stat st {};
    EXPECT_EQ(::stat(P.c_str(), &st), 0) << P;
    return st.st_mode & 07777;
}

// The step of the replacing-write error F raises, or none.
template <class F>
std::optional<TStep> StepOf(F f)
{
    try {
        f();
    } catch (const EReplacingWriteError& e) {
        EXPECT_NE(std::string(e.what()), "");
        return e.Step();
    }
    return std::nullopt;
}

// Installs a source of temporary names (and the system calls) for one test.
class ScopedNames {
public:
    explicit ScopedNames(std::vector<std::string> Names)
        : FPrevious(vbkSetTempNameSource([Names](const std::string&, int Attempt) {
              return Attempt < static_cast<int>(Names.size()) ? Names[static_cast<std::size_t>(Attempt)]
                                                              : "spare" + std::to_string(Attempt);
          }))
    {
    }
    ~ScopedNames() { vbkSetTempNameSource(std::move(FPrevious)); }

private:
    TvbkTempNameSource FPrevious;
};

class ScopedCalls {
public:
    explicit ScopedCalls(TvbkReplacingWriterCalls Calls)
        : FPrevious(vbkSetReplacingWriterCalls(std::move(Calls)))
    {
    }
    ~ScopedCalls() { vbkSetReplacingWriterCalls(std::move(FPrevious)); }

private:
    TvbkReplacingWriterCalls FPrevious;
};

int Refuse(int Code)
{
    errno = Code;
    return -1;
}

}  // namespace

TEST(ReplacingWriter, ReplacesInOneStepKeepingPermissionsAndLeavingNothingBeside)
{
    TempDir dir;
    const fs::path target = dir / "doc.ini";

    // A new file.
    vbkWriteReplacing(target, std::string_view("first"));
    EXPECT_EQ(ReadText(target), "first");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"doc.ini"});

    // An existing one keeps its permissions.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    vbkWriteReplacing(target, [](std::ostream& Out) { Out << "second " << 2; });
    EXPECT_EQ(ReadText(target), "second 2");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"doc.ini"});

    // A large content goes through the buffer whole.
    const std::string big(300000, 'b');
    vbkWriteReplacing(target, big);
    EXPECT_EQ(ReadText(target), big);
    EXPECT_EQ(Mode(target), 0640u);
}

TEST(ReplacingWriter, FilesNamedLikeTheOldPartFileAndPlantedLinksStayUntouched)
{
    TempDir dir;
    const fs::path target = dir / "plot.pls";
    WriteText(target, "old");
    WriteText(dir / "plot.pls.part", "someone's part file");
    fs::create_directory(dir / "plot.pls.tmp");
    // A symbolic link at the first temporary name, to a file elsewhere.
    TempDir elsewhere;
    const fs::path victim = elsewhere / "victim";
    WriteText(victim, "victim");
    fs::create_symlink(victim, dir / ".first");
    {
        ScopedNames names({".first", ".second"});
        vbkWriteReplacing(target, std::string_view("new"));
    }
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(ReadText(dir / "plot.pls.part"), "someone's part file");
    EXPECT_TRUE(fs::is_directory(dir / "plot.pls.tmp"));
    EXPECT_TRUE(fs::is_symlink(dir / ".first"));
    EXPECT_EQ(ReadText(victim), "victim");
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{".first", "plot.pls", "plot.pls.part", "plot.pls.tmp"}));

    // Every name taken: the write fails before it touches anything.
    {
        std::vector<std::string> taken;
        for (int i = 0; i < 100; ++i)
            taken.push_back(".first");
        ScopedNames names(taken);
        EXPECT_EQ(StepOf([&] { vbkWriteReplacing(target, std::string_view("newer")); }), TStep::Create);
    }
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(ReadText(victim), "victim");
}

TEST(ReplacingWriter, EveryFailureKeepsTheTargetAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const fs::path target = dir / "doc.ini";
    WriteText(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    // A stream that gives up, and a content writer that raises (its own
    // exception passes).
    EXPECT_EQ(StepOf([&] {
                  vbkWriteReplacing(target, [](std::ostream& Out) {
                      Out << "half";
                      Out.setstate(std::ios::badbit);
                  });
              }),
              TStep::Write);
    EXPECT_THROW(vbkWriteReplacing(target,
                                   [](std::ostream& Out) {
                                       Out << "half";
                                       throw std::runtime_error("given up");
                                   }),
                 std::runtime_error);
    // A library that writes by name but replaces the file it was given.
    EXPECT_EQ(StepOf([&] {
                  vbkWriteReplacingByName(target, [](const fs::path& Temp) {
                      fs::remove(Temp);
                      std::ofstream(Temp) << "another file";
                  });
              }),
              TStep::Write);
    // The target's folder is gone.
    EXPECT_EQ(StepOf([&] { vbkWriteReplacing(dir / "none" / "doc.ini", std::string_view("x")); }),
              TStep::Create);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"doc.ini"});

    // Written in place by name, the content arrives.
    vbkWriteReplacingByName(target,
                            [](const fs::path& Temp) { std::ofstream(Temp, std::ios::binary) << "by name"; });
    EXPECT_EQ(ReadText(target), "by name");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"doc.ini"});
}

TEST(ReplacingWriter, AFullDiskKeepsTheTargetAndFreesTheSpace)
{
    testsupport::ScopedFullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const fs::path target = disk / "doc.ini";
    vbkWriteReplacing(target, std::string_view("previous"));
    ASSERT_GT(disk.Fill(), 0u);
    const std::optional<TStep> step = StepOf([&] { vbkWriteReplacing(target, std::string(200000, 'n')); });
    ASSERT_TRUE(step.has_value());
    EXPECT_TRUE(*step == TStep::Write || *step == TStep::Create) << static_cast<int>(*step);
    EXPECT_EQ(ReadText(target), "previous");
    EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"doc.ini", "filler"}));
}

TEST(ReplacingWriter, AReadOnlyFolderKeepsTheTarget)
{
    TempDir dir;
    const testsupport::ScopedReadOnlyFolder folder(dir / "ro");
    if (!folder.Mounted())
        GTEST_SKIP() << folder.Why();
    const fs::path target = folder / "doc.ini";
    vbkWriteReplacing(target, std::string_view("previous"));
    ASSERT_TRUE(folder.MakeReadOnly());
    EXPECT_EQ(StepOf([&] { vbkWriteReplacing(target, std::string_view("new")); }), TStep::Create);
    EXPECT_EQ(StepOf([&] {
                  vbkWriteReplacing(folder / "other.ini", std::string_view("new"),
                                    TvbkReplaceMode::NoReplace);
              }),
              TStep::Create);
    EXPECT_EQ(ReadText(target), "previous");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"doc.ini"});
}

TEST(ReplacingWriter, WithoutReplaceAnExistingTargetIsKeptOnEveryFileSystem)
{
    // The real rename; one without the no-replace flag (a hard link takes
    // the name); one without hard links either (the name is reserved).
    const std::vector<std::pair<const char*, TvbkReplacingWriterCalls>> systems{
        {"renameat2", {}},
        {"link", {[](const char*, const char*) { return Refuse(EINVAL); }, {}}},
        {"reserve",
         {[](const char*, const char*) { return Refuse(EINVAL); },
          [](const char*, const char*) { return Refuse(EPERM); }}},
    };
    for (const auto& [name, calls] : systems) {
        SCOPED_TRACE(name);
        const ScopedCalls installed(calls);
        TempDir dir;
        const fs::path target = dir / "export.xlsx";
        WriteText(target, "someone's export");
        EXPECT_EQ(
            StepOf([&] { vbkWriteReplacing(target, std::string_view("new"), TvbkReplaceMode::NoReplace); }),
            TStep::Exists);
        EXPECT_EQ(ReadText(target), "someone's export");
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"export.xlsx"});

        const fs::path free = dir / "export (2).xlsx";
        vbkWriteReplacingByName(
            free, [](const fs::path& Temp) { std::ofstream(Temp, std::ios::binary) << "mine"; },
            TvbkReplaceMode::NoReplace);
        EXPECT_EQ(ReadText(free), "mine");
        EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"export (2).xlsx", "export.xlsx"}));
    }
    // Another failure of the rename is no "exists".
    const ScopedCalls broken({[](const char*, const char*) { return Refuse(EIO); }, {}});
    TempDir dir;
    EXPECT_EQ(
        StepOf([&] { vbkWriteReplacing(dir / "x", std::string_view("new"), TvbkReplaceMode::NoReplace); }),
        TStep::Replace);
    EXPECT_TRUE(Entries(dir.path()).empty());
}

// ---- the callers ------------------------------------------------------------------------------

TEST(ReplacingWriterCallers, AContainerSaveKeepsPermissionsAndPassesPlantedFiles)
{
    TempDir dir;
    const std::string doc = (dir / "Project.qvrprj").string();
    {
        TvbkBinaryIniFile ini(doc, false);
        ini.WriteInteger("S", "K", 1);
        ini.UpdateFile();
    }
    ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);
    TempDir elsewhere;
    WriteText(elsewhere / "victim", "victim");
    fs::create_symlink(elsewhere / "victim", dir / ".planted");
    {
        ScopedNames names({".planted"});
        TvbkBinaryIniFile ini(doc, false);
        ini.WriteInteger("S", "K", 2);
        ini.UpdateFile();
    }
    TvbkBinaryIniFile back(false);
    ASSERT_TRUE(back.LoadFromFile(doc));
    EXPECT_EQ(back.ReadInteger("S", "K", 0), 2);
    EXPECT_EQ(Mode(doc), 0640u);
    EXPECT_EQ(ReadText(elsewhere / "victim"), "victim");
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{".planted", "Project.qvrprj"}));

    // In a folder that became read-only the save is refused and the
    // document stays.
    const testsupport::ScopedReadOnlyFolder folder(dir / "ro");
    if (!folder.Mounted())
        GTEST_SKIP() << folder.Why();
    const std::string inFolder = (folder / "Project.qvrprj").string();
    {
        TvbkBinaryIniFile ini(inFolder, false);
        ini.WriteInteger("S", "K", 3);
        ini.UpdateFile();
    }
    const std::string before = ReadText(inFolder);
    ASSERT_TRUE(folder.MakeReadOnly());
    TvbkBinaryIniFile ini(inFolder, false);
    ini.WriteInteger("S", "K", 4);
    EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    EXPECT_EQ(ReadText(inFolder), before);
}

TEST(ReplacingWriterCallers, SettingsFilesKeepPermissionsAndReportAReadOnlyFolder)
{
    TempDir dir;
    const fs::path file = dir / "Quelvor.ini";
    vbkReplaceFileContents(file, "[General]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    WriteText(dir / "Quelvor.ini.part", "not the writer's");
    vbkReplaceFileContents(file, "[General]\r\nA=2\r\n");
    EXPECT_EQ(ReadText(file), "[General]\r\nA=2\r\n");
    EXPECT_EQ(Mode(file), 0640u);
    EXPECT_EQ(ReadText(dir / "Quelvor.ini.part"), "not the writer's");
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"Quelvor.ini", "Quelvor.ini.part"}));

    const testsupport::ScopedReadOnlyFolder folder(dir / "ro");
    if (!folder.Mounted())
        GTEST_SKIP() << folder.Why();
    vbkReplaceFileContents(folder / "Quelvor.ini", "old");
    ASSERT_TRUE(folder.MakeReadOnly());
    EXPECT_THROW(vbkReplaceFileContents(folder / "Quelvor.ini", "new"), EIniFileError);
    EXPECT_EQ(ReadText(folder / "Quelvor.ini"), "old");
}
