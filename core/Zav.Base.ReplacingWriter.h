// The one way the programs replace a file with new content, so that a
// failure never costs the previous file. The content goes into a temporary
// file beside the target that this writer creates itself (exclusively,
// never through a symbolic link, under a name of its own that no other
// file has), is flushed and synced to the disk, takes over the target's
// permissions, and only then is renamed over the target in one step. With
// TvbkReplaceMode::NoReplace an existing target is never replaced: the
// write fails with TStep::Exists instead, also on file systems whose
// rename cannot refuse an existing name (a hard link takes the name
// there, or the name is reserved exclusively first).
//
// On any failure the target is as it was and the temporary file is gone;
// the failure is an EReplacingWriteError that tells the step and the
// system's error code, and the caller turns it into a message of its own.
// An exception of the caller's content writer passes unchanged, after the
// temporary file is removed. Any thread; two writers of one target at a
// time leave one of the two contents.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

enum class TvbkReplaceMode {
    Replace,   // an existing target is replaced
    NoReplace  // an existing target is kept and the write fails (TStep::Exists)
};

class EReplacingWriteError : public EInOutError {
public:
    enum class TStep {
        Create,   // no temporary file could be made beside the target
        Write,    // writing, flushing or syncing the content failed (a full disk)
        Replace,  // the temporary file could not take the target's name
        Exists    // NoReplace and the target exists
    };
    EReplacingWriteError(TStep AStep, int AErrorCode, const std::string& Message)
        : EInOutError(Message), FStep(AStep), FErrorCode(AErrorCode)
    {
    }
    TStep Step() const { return FStep; }
    // The errno of the failed call (EEXIST for TStep::Exists).
    int ErrorCode() const { return FErrorCode; }
    // The system's text for ErrorCode.
    std::string Reason() const;

private:
    TStep FStep;
    int FErrorCode;
};

// Writes Target with the content Write puts into the stream it is given
// (binary; a stream that fails, for a full disk, ends the write with
// TStep::Write).
void vbkWriteReplacing(const std::filesystem::path& Target, const std::function<void(std::ostream&)>& Write,
                       TvbkReplaceMode Mode = TvbkReplaceMode::Replace);
// The same with Bytes as the content.
void vbkWriteReplacing(const std::filesystem::path& Target, std::string_view Bytes,
                       TvbkReplaceMode Mode = TvbkReplaceMode::Replace);
// For a library that writes a file by its name: WriteFile gets the name of
// the temporary file, which exists (empty) when it is called, and writes it
// in place. The file must still be the one this writer created afterwards
// (else TStep::Write).
void vbkWriteReplacingByName(const std::filesystem::path& Target,
                             const std::function<void(const std::filesystem::path& TempFile)>& WriteFile,
                             TvbkReplaceMode Mode = TvbkReplaceMode::Replace);

// Where the temporary names come from: the candidate name (a file name,
// without folder) of attempt 0, 1, ... for the target's file name. The
// writer tries candidates until one can be created exclusively (at most
// 100). The default gives "." + name + "." + 12 random hexadecimal digits
// + ".tmp". Tests install their own and get the previous source back.
using TvbkTempNameSource = std::function<std::string(const std::string& TargetName, int Attempt)>;
TvbkTempNameSource vbkSetTempNameSource(TvbkTempNameSource Source);

// The two system calls of the no-replace rename, replaceable so that tests
// reach the fallbacks of file systems without them: RenameNoReplace stands
// for renameat2 with RENAME_NOREPLACE, Link for link; each answers 0 or -1
// with errno set. An empty member is the real call. Returns the previous
// calls.
struct TvbkReplacingWriterCalls {
    std::function<int(const char* From, const char* To)> RenameNoReplace;
    std::function<int(const char* From, const char* To)> Link;
};
TvbkReplacingWriterCalls vbkSetReplacingWriterCalls(TvbkReplacingWriterCalls Calls);
