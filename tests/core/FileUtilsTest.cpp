/*
 * Checks the trailing-delimiter helpers, the folder of the running program and the folder walkers.
 * For the walkers a fixture builds a small tree in a temporary folder for each test, and a
 * recorder supplies callbacks that append to one shared event list. Comparing that list checks
 * which entries are reported and also the order of files and folders. The list must be cleared
 * between two walks, or the events of both add up.
 */
#include "Zav.Base.FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(FileUtils, TrailingDelimiter)
{
    struct Case {
        std::string in, removed, added;
    };
    // Removing takes off one delimiter at most, so "a//" becomes "a/". Adding leaves a path that
    // ends in one alone, and leaves an empty path empty, as "/" would turn it into the root
    // folder.
    const Case cases[] = {
        {"", "", ""},      {"/", "", "/"},       {"a", "a", "a/"},
        {"a/", "a", "a/"}, {"a//", "a/", "a//"}, {"/x/y", "/x/y", "/x/y/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveTrailingBackslash(c.in), c.removed) << c.in;
        EXPECT_EQ(AddTrailingBackslash(c.in), c.added) << c.in;
    }
}

TEST(FileUtils, ExeDir)
{
    const std::string dir = GetExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_NE(dir.substr(dir.size() - 2), "//");
    // Holds only while the test program is called core_tests.
    EXPECT_TRUE(fs::exists(dir + "core_tests"));
}

// A recorder of the walkers' callbacks: "F:" files and "D:" folders, with
// paths relative to the walk's root.
struct Recorder {
    // Cut from the reported paths by length alone, so it must end in the delimiter and be the
    // start of each path.
    std::string root;
    std::vector<std::string> events;
    // The callback holds this object's address, so the recorder must outlive the walk and stay
    // where it is.
    TvbkScanEvent File()
    {
        return [this](const std::string& p, const TvbkSearchRec& r) {
            EXPECT_EQ(r.Attr & faDirectory, 0);
            EXPECT_EQ(p.substr(p.size() - r.Name.size()), r.Name);
            events.push_back("F:" + p.substr(root.size()));
        };
    }
    TvbkScanEvent Dir()
    {
        return [this](const std::string& p, const TvbkSearchRec& r) {
            EXPECT_NE(r.Attr & faDirectory, 0);
            // Folder paths arrive with their delimiter, unlike file paths, which end in the
            // record's name.
            EXPECT_EQ(p.back(), '/');
            events.push_back("D:" + p.substr(root.size()));
        };
    }
};

class FolderWalk : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    std::string root;

    void SetUp() override
    {
        root = tmp.path().string() + "/";
        for (const char* d : {"sub1", "sub1/deep", "sub2"})
            fs::create_directories(tmp / d);
        // B.TXT is the probe for letter case: in byte order it would come before a.txt, and a
        // case-sensitive "*.txt" would miss it.
        for (const char* f : {"a.txt", "B.TXT", "c.dat", "sub1/d.txt", "sub1/deep/e.txt", "sub2/f.txt"})
            testsupport::WriteText(tmp / f, "x");
    }
};

TEST_F(FolderWalk, ReportsFilesThenFoldersDepthFirst)
{
    Recorder rec{root, {}};
    ScanFiles(root, "*.txt", false, rec.File(), rec.Dir());
    // Without recursion no folder is reported, although a folder callback is given.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"F:a.txt", "F:B.TXT"}));

    rec.events.clear();
    // The recorder still cuts off the root with its delimiter, so the walker has to add the
    // missing one.
    ScanFilesProc(tmp.path().string(), "*.txt", true, rec.File(), rec.Dir());  // no trailing delimiter
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"F:a.txt", "F:B.TXT", "D:sub1/", "F:sub1/d.txt", "D:sub1/deep/",
                                        "F:sub1/deep/e.txt", "D:sub2/", "F:sub2/f.txt"}));

    rec.events.clear();
    ScanFiles(root, "*.*", false, rec.File(), nullptr);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"F:a.txt", "F:B.TXT", "F:c.dat"}));

    rec.events.clear();
    // One character, a dot and a "d": c.dat fits, d.txt does not.
    ScanFiles(root, "?.d*", true, rec.File(), nullptr);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"F:c.dat"}));

    rec.events.clear();
    ScanDirs(root, true, rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"D:sub1/", "D:sub1/deep/", "D:sub2/"}));
    rec.events.clear();
    ScanDirs(root, false, rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"D:sub1/", "D:sub2/"}));

    rec.events.clear();
    // A missing folder gives no events and no exception.
    ScanFiles(root + "missing", "*.*", true, rec.File(), rec.Dir());
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(FolderWalk, LeadingDotNamesAreSkippedAsFolders)
{
    fs::create_directories(tmp / ".hidden");
    testsupport::WriteText(tmp / ".hidden/h.txt", "x");
    testsupport::WriteText(tmp / ".h.txt", "x");
    Recorder rec{root, {}};
    ScanFiles(root, "*.txt", true, rec.File(), rec.Dir());
    // The dot file is a file like any other; the dot folder is skipped.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"F:.h.txt", "F:a.txt", "F:B.TXT", "D:sub1/", "F:sub1/d.txt",
                                        "D:sub1/deep/", "F:sub1/deep/e.txt", "D:sub2/", "F:sub2/f.txt"}));

    // A name listed before it ("-" sorts before ".") ends the skipping.
    testsupport::WriteText(tmp / "-first", "x");
    rec.events.clear();
    // Skipping therefore applies only to the dot names at the head of the sorted listing. The file
    // "-first" is not reported by a folder scan, yet it is enough to let .hidden through.
    ScanDirs(root, false, rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"D:.hidden/", "D:sub1/", "D:sub2/"}));
}

TEST_F(FolderWalk, SymlinkLoopsEnd)
{
    // The link leads back to the top folder. It is reported as a folder but not entered, which is
    // what ends the walk; the link to a file is reported like a file.
    fs::create_directory_symlink(tmp.path(), tmp / "sub1/loop");
    fs::create_symlink(tmp / "a.txt", tmp / "sub2/link.txt");
    Recorder rec{root, {}};
    ScanFiles(root, "*.txt", true, rec.File(), rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"F:a.txt", "F:B.TXT", "D:sub1/", "F:sub1/d.txt",
                                                    "D:sub1/deep/", "F:sub1/deep/e.txt", "D:sub1/loop/",
                                                    "D:sub2/", "F:sub2/f.txt", "F:sub2/link.txt"}));
    rec.events.clear();
    ScanDirs(root, true, rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"D:sub1/", "D:sub1/deep/", "D:sub1/loop/", "D:sub2/"}));
}

TEST_F(FolderWalk, UntilFoundStopsDescending)
{
    // A match in the top folder: reported, no folder reported, no descent.
    Recorder rec{root, {}};
    // Both matches appear: the folder in which the first one is found is still read to its end.
    ScanFilesUntilFound(root, "*.txt", true, rec.File(), rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"F:a.txt", "F:B.TXT"}));

    // Matches only below: after the first one no folder is reported or
    // descended into, but the pending sibling at the top level is still
    // entered and its match reported.
    for (const char* f : {"sub1/deep/e.log", "sub1/deep/more/g.log", "sub2/f.log", "sub2/inner/h.log"}) {
        fs::create_directories((tmp / f).parent_path());
        testsupport::WriteText(tmp / f, "x");
    }
    rec.events.clear();
    ScanFilesUntilFound(root, "*.log", true, rec.File(), rec.Dir());
    // The more folder below the first match and the inner folder below sub2 stay unseen, and sub2
    // gives its file without a "D:" event of its own.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"D:sub1/", "D:sub1/deep/", "F:sub1/deep/e.log", "F:sub2/f.log"}));

    // Without a file callback nothing counts as found.
    rec.events.clear();
    ScanFilesUntilFound(root, "*.log", true, nullptr, rec.Dir());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"D:sub1/", "D:sub1/deep/", "D:sub1/deep/more/", "D:sub2/",
                                                    "D:sub2/inner/"}));
}

}  // namespace
