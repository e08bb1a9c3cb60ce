/*
 * Lists folders and walks folder trees, handing the entries found to callbacks. ListFolder reads
 * one folder into a sorted vector, Subfolders picks the folders to enter from it, and
 * TFolderWalk::Walk and WalkDirs recurse into them depth first. Paths are joined by plain
 * concatenation, so the public scan functions add the trailing "/" once and every level passes on
 * a path that already ends with it. An empty Dir stays empty: it is listed as ".", and the
 * reported paths are then relative.
 */
#include "Zav.Base.FileUtils.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kDelimiter = '/';

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match of a whole name: "*" any run, "?" one character; letters
// without regard to case.
bool MatchesMask(const std::string& name, const std::string& mask)
{
    // Without this shortcut "*.*" would demand a dot, and a name such as "README" would not match
    // it.
    if (mask == "*.*" || mask == "*")
        return true;
    size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // Remembers the last star, which at first stands for nothing; on a later mismatch it
            // takes one more character and the rest is tried again. Name "abcbd" with mask "a*bd":
            // "b" fits, "c" does not fit "d", so the star grows to "b", then "bc", and "bd"
            // matches the end.
            starM = m++;
            starN = n;
        } else if (starM != std::string::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// The entries of a folder in name order (letters without regard to case).
std::vector<TvbkSearchRec> ListFolder(const std::string& D)
{
    std::vector<TvbkSearchRec> entries;
    std::error_code ec;
    fs::directory_iterator it(D.empty() ? fs::path(".") : fs::path(D), ec);
    if (ec)
        return entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const fs::directory_entry& e = *it;
        TvbkSearchRec rec;
        rec.Name = e.path().filename().string();
        // A separate error code for the queries about one entry, so an entry that cannot be
        // examined, such as a broken link, does not end the listing.
        std::error_code sec;
        const bool isLink = e.is_symlink(sec);
        const bool isDir = e.is_directory(sec);  // follows a link
        if (isLink)
            rec.Attr |= faSymLink;
        if (isDir)
            rec.Attr |= faDirectory;
        if (!rec.Name.empty() && rec.Name[0] == '.')
            rec.Attr |= faHidden;
        const fs::file_status st = e.status(sec);
        if (!sec && (st.permissions() & fs::perms::owner_write) == fs::perms::none)
            rec.Attr |= faReadOnly;
        if (!isDir) {
            const std::uintmax_t size = e.file_size(sec);
            rec.Size = sec ? 0 : size;
        }
        const fs::file_time_type t = e.last_write_time(sec);
        if (!sec)
            rec.Time = t;
        entries.push_back(std::move(rec));
    }
    std::sort(entries.begin(), entries.end(), [](const TvbkSearchRec& a, const TvbkSearchRec& b) {
        const bool less =
            std::lexicographical_compare(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(),
                                         [](char x, char y) { return Lower(x) < Lower(y); });
        // Names that differ in case alone are neither less nor greater and fall back to the exact
        // comparison, so "A" precedes "a" and the order stays the same from run to run.
        const bool greater =
            std::lexicographical_compare(b.Name.begin(), b.Name.end(), a.Name.begin(), a.Name.end(),
                                         [](char x, char y) { return Lower(x) < Lower(y); });
        return less || (!greater && a.Name < b.Name);
    });
    return entries;
}

bool IsFolder(const TvbkSearchRec& rec)
{
    return (rec.Attr & faDirectory) != 0;
}
bool IsLinkedFolder(const TvbkSearchRec& rec)
{
    return IsFolder(rec) && (rec.Attr & faSymLink) != 0;
}

// The subfolders of a listing: the leading entries whose names begin with
// "." are skipped, later ones are kept.
std::vector<const TvbkSearchRec*> Subfolders(const std::vector<TvbkSearchRec>& entries)
{
    // The pointers refer into entries, which must outlive them unchanged.
    std::vector<const TvbkSearchRec*> folders;
    size_t i = 0;
    // ".git" before "src" is skipped, but after "#old" it is kept, since "#" sorts before ".".
    while (i < entries.size() && !entries[i].Name.empty() && entries[i].Name[0] == '.')
        ++i;
    for (; i < entries.size(); ++i)
        if (IsFolder(entries[i]))
            folders.push_back(&entries[i]);
    return folders;
}

// Holds references to the mask and the callbacks, so a walker must not outlive the call that made
// it. FFound is shared by all levels of one recursion.
class TFolderWalk {
public:
    TFolderWalk(const std::string& mask, bool recursive, const TvbkScanEvent& onFile,
                const TvbkScanEvent& onDir, bool untilFound)
        : FMask(mask), FRecursive(recursive), FOnFile(onFile), FOnDir(onDir), FUntilFound(untilFound)
    {
    }

    void Walk(const std::string& D)
    {
        const std::vector<TvbkSearchRec> entries = ListFolder(D);
        for (const TvbkSearchRec& rec : entries)
            if (!IsFolder(rec) && MatchesMask(rec.Name, FMask) && FOnFile) {
                FFound = true;
                FOnFile(D + rec.Name, rec);
            }
        // The matching files of this level have been reported by now. Once a file was found the
        // walk stays out of the subfolders here, while the loops of the levels above go on.
        if (!FRecursive || (FUntilFound && FFound))
            return;
        for (const TvbkSearchRec* sub : Subfolders(entries)) {
            const std::string path = D + sub->Name + kDelimiter;
            if (FOnDir && !(FUntilFound && FFound))
                FOnDir(path, *sub);
            if (!IsLinkedFolder(*sub))
                Walk(path);
        }
    }

private:
    const std::string& FMask;
    bool FRecursive;
    const TvbkScanEvent& FOnFile;
    const TvbkScanEvent& FOnDir;
    bool FUntilFound;
    bool FFound = false;
};

void WalkDirs(const std::string& D, bool Recursive, const TvbkScanEvent& OnDir)
{
    const std::vector<TvbkSearchRec> entries = ListFolder(D);
    for (const TvbkSearchRec* sub : Subfolders(entries)) {
        const std::string path = D + sub->Name + kDelimiter;
        if (OnDir)
            OnDir(path, *sub);
        if (Recursive && !IsLinkedFolder(*sub))
            WalkDirs(path, Recursive, OnDir);
    }
}

}  // namespace

std::string RemoveTrailingBackslash(const std::string& S)
{
    if (!S.empty() && S.back() == kDelimiter)
        return S.substr(0, S.size() - 1);
    return S;
}

std::string AddTrailingBackslash(const std::string& S)
{
    if (S.empty() || S.back() == kDelimiter)
        return S;
    return S + kDelimiter;
}

std::string GetExeDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const std::string dir = ec ? fs::current_path(ec).string() : exe.parent_path().string();
    // The root folder "/" is first cut to an empty string, so the added delimiter gives "/" and
    // not "//".
    return RemoveTrailingBackslash(dir) + kDelimiter;
}

void ScanFiles(const std::string& Dir, const std::string& Mask, bool Recursive, const TvbkScanEvent& OnFile,
               const TvbkScanEvent& OnDir)
{
    TFolderWalk(Mask, Recursive, OnFile, OnDir, false).Walk(AddTrailingBackslash(Dir));
}

void ScanFilesProc(const std::string& Dir, const std::string& Mask, bool Recursive,
                   const TvbkScanEvent& OnFile, const TvbkScanEvent& OnDir)
{
    ScanFiles(Dir, Mask, Recursive, OnFile, OnDir);
}

void ScanFilesUntilFound(const std::string& Dir, const std::string& Mask, bool Recursive,
                         const TvbkScanEvent& OnFile, const TvbkScanEvent& OnDir)
{
    TFolderWalk(Mask, Recursive, OnFile, OnDir, true).Walk(AddTrailingBackslash(Dir));
}

void ScanDirs(const std::string& Dir, bool Recursive, const TvbkScanEvent& OnDir)
{
    WalkDirs(AddTrailingBackslash(Dir), Recursive, OnDir);
}
