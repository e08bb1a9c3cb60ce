// Path delimiter handling, the executable's folder and folder walkers with
// callbacks. The path delimiter is "/".
#pragma once

#include <functional>
#include <string>

#include "Zav.Base.PlatformSearchRec.h"

// S without its last character when that is the path delimiter (only one is
// removed); an empty S stays empty.
std::string RemoveTrailingBackslash(const std::string& S);
// S with the path delimiter appended, unless S is empty or already ends with it.
std::string AddTrailingBackslash(const std::string& S);
// The executable's folder with exactly one trailing path delimiter.
std::string GetExeDir();

// Callback of the walkers: the full path of the entry (a folder's path ends
// with "/") and its record. An empty callback is skipped.
using TvbkScanEvent = std::function<void(const std::string& Path, const TvbkSearchRec& Rec)>;

// Reports every entry of Dir that matches Mask ("*" and "?" wildcards,
// letters matched without regard to case, "*.*" matches every name) and is
// not a folder to OnFile. With Recursive, every subfolder is then reported
// to OnDir and walked in the same way, depth first. Entries come in name
// order (letters without regard to case); the names at the start of a
// listing that begin with "." are skipped as subfolders. A symbolic link to
// a folder is reported to OnDir but never descended into, so a link loop
// ends. A folder that does not exist or cannot be listed gives nothing.
void ScanFiles(const std::string& Dir, const std::string& Mask, bool Recursive, const TvbkScanEvent& OnFile,
               const TvbkScanEvent& OnDir);
void ScanFilesProc(const std::string& Dir, const std::string& Mask, bool Recursive,
                   const TvbkScanEvent& OnFile, const TvbkScanEvent& OnDir);
// As ScanFiles, but once a file was reported no folder is reported to OnDir
// and none is descended into any more; the subfolders of a level already in
// progress are still entered and their matching files reported.
void ScanFilesUntilFound(const std::string& Dir, const std::string& Mask, bool Recursive,
                         const TvbkScanEvent& OnFile, const TvbkScanEvent& OnDir);
// Reports the subfolders of Dir to OnDir (and, with Recursive, theirs).
void ScanDirs(const std::string& Dir, bool Recursive, const TvbkScanEvent& OnDir);
