/*
 * Writes new content into a temporary file beside the target and gives it the target's name only
 * after the content is synced. The public functions drive a TTempFile through a fixed order:
 * create, TakePermissions, the caller's writing, SyncAndClose, Commit. Its destructor undoes what
 * was not committed, so an exception on the way needs no cleanup elsewhere. Stream content passes
 * through TFdOutBuf, which keeps the errno that a std::ostream cannot report. The installable name
 * source and system calls are shared by the threads under one mutex and copied out before use.
 */
#include "Zav.Base.ReplacingWriter.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <streambuf>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string EReplacingWriteError::Reason() const
{
    return std::strerror(FErrorCode);
}

namespace {

using TStep = EReplacingWriteError::TStep;

constexpr int MaxAttempts = 100;

std::mutex& HooksMutex()
{
    static std::mutex m;
    return m;
}

TvbkTempNameSource& InstalledNameSource()
{
    static TvbkTempNameSource source;
    return source;
}

TvbkReplacingWriterCalls& InstalledCalls()
{
    static TvbkReplacingWriterCalls calls;
    return calls;
}

std::string RandomTempName(const std::string& TargetName, int /*Attempt*/)
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    // Twelve digits of four bits each use the low 48 of the 64 bits; low bits 0x2f, for instance,
    // give the digits "f" and then "2".
    std::uint64_t bits = generator();
    std::string hex(12, '0');
    for (char& c : hex) {
        c = digits[bits & 15u];
        bits >>= 4;
    }
    return "." + TargetName + "." + hex + ".tmp";
}

std::string Quoted(const fs::path& P)
{
    std::string quoted;
    const std::string name = P.string();
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

[[noreturn]] void Fail(TStep Step, int Code, const std::string& What)
{
    throw EReplacingWriteError(Step, Code, What + ": " + std::strerror(Code));
}

// Returns a copy, so the mutex is free again before an installed function runs and that function
// may install others without a deadlock.
TvbkReplacingWriterCalls CurrentCalls()
{
    const std::lock_guard<std::mutex> lock(HooksMutex());
    return InstalledCalls();
}

int RenameNoReplace(const char* From, const char* To)
{
    const TvbkReplacingWriterCalls calls = CurrentCalls();
    return calls.RenameNoReplace ? calls.RenameNoReplace(From, To)
                                 : ::renameat2(AT_FDCWD, From, AT_FDCWD, To, RENAME_NOREPLACE);
}

int Link(const char* From, const char* To)
{
    const TvbkReplacingWriterCalls calls = CurrentCalls();
    return calls.Link ? calls.Link(From, To) : ::link(From, To);
}

// The file system cannot refuse an existing name in a rename: the error
// codes of a rename flag or a hard link it does not support.
bool Unsupported(int Code)
{
    return Code == EINVAL || Code == ENOSYS || Code == EOPNOTSUPP || Code == ENOTSUP || Code == EPERM ||
           Code == EXDEV || Code == EMLINK;
}

// An output buffer over a file descriptor that remembers the first error.
class TFdOutBuf : public std::streambuf {
public:
    explicit TFdOutBuf(int AFd) : FFd(AFd) { setp(FBuffer.data(), FBuffer.data() + FBuffer.size()); }
    int Error() const { return FError; }

protected:
    // Runs when the buffer is full: Drain empties it, and only then is there room to store Ch. A
    // Ch of eof stores nothing, and not_eof turns it into another value, because returning eof
    // would mean failure.
    int_type overflow(int_type Ch) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(Ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(Ch);
            pbump(1);
        }
        return traits_type::not_eof(Ch);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    // After the first error it refuses at once, so FError keeps the original cause and no later
    // bytes land behind a gap.
    bool Drain()
    {
        if (FError != 0)
            return false;
        const char* p = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        while (left > 0) {
            const ssize_t n = ::write(FFd, p, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                FError = errno;
                return false;
            }
            // write may take fewer bytes than asked: of 65536 with 40000 taken, the loop goes on
            // with the remaining 25536.
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
        return true;
    }

    int FFd;
    int FError = 0;
    std::array<char, 65536> FBuffer{};
};

// The temporary file beside the target while the write is in progress: it
// removes the file (and closes it) unless the write completed.
class TTempFile {
public:
    // Copies the name source under the lock but calls it outside. FPath and FFd are set only once
    // open succeeds, so a throw from here leaves no file behind.
    explicit TTempFile(const fs::path& ATarget) : FTarget(ATarget)
    {
        TvbkTempNameSource source;
        {
            const std::lock_guard<std::mutex> lock(HooksMutex());
            source = InstalledNameSource();
        }
        const fs::path folder = ATarget.parent_path();
        const std::string name = ATarget.filename().string();
        for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
            const std::string candidate = source ? source(name, attempt) : RandomTempName(name, attempt);
            // The same folder as the target, because rename and link do not work across file
            // systems.
            const fs::path path = folder.empty() ? fs::path(candidate) : folder / candidate;
            // O_EXCL with O_CREAT refuses every existing name, a symbolic
            // link included, so the file is new and this writer's own.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                FPath = path;
                FFd = fd;
                return;
            }
            // Saved before the message is built, which could change errno. A taken name moves on
            // to the next candidate; another error ends the search.
            const int code = errno;
            if (code != EEXIST && code != ELOOP)
                Fail(TStep::Create, code, "Cannot create a temporary file beside " + Quoted(ATarget));
        }
        Fail(TStep::Create, EEXIST, "Cannot create a temporary file beside " + Quoted(ATarget));
    }
    ~TTempFile()
    {
        // FFd and FPath say what is still to be undone: SyncAndClose resets the first, a
        // successful commit clears the second.
        if (FFd >= 0)
            ::close(FFd);
        if (!FPath.empty())
            ::unlink(FPath.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    const fs::path& Path() const { return FPath; }
    int Fd() const { return FFd; }

    // The new file gets the permissions of the file it replaces.
    void TakePermissions() const
    {
        // With no regular file at the target, the mode from open stays (0666 less the umask). The
        // mask below drops the file type bits: 0100640 becomes 0640.
        struct stat old {};
        if (::stat(FTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            if (::fchmod(FFd, old.st_mode & 07777) != 0)
                Fail(TStep::Create, errno, "Cannot set the permissions of the new " + Quoted(FTarget));
    }

    // Everything written reaches the disk; the descriptor is closed.
    void SyncAndClose()
    {
        // The sync comes before the rename; otherwise a crash could leave the target's name on
        // incomplete content.
        if (::fsync(FFd) != 0)
            Fail(TStep::Write, errno, "Cannot write " + Quoted(FTarget));
        const int fd = FFd;
        // Cleared before close, so the destructor cannot close the same number again when close
        // reports an error and Fail throws.
        FFd = -1;
        if (::close(fd) != 0)
            Fail(TStep::Write, errno, "Cannot write " + Quoted(FTarget));
    }

    // The temporary file takes the target's name; it is no longer removed.
    void Commit(TvbkReplaceMode Mode)
    {
        if (Mode == TvbkReplaceMode::Replace) {
            if (std::rename(FPath.c_str(), FTarget.c_str()) != 0)
                Fail(TStep::Replace, errno, "Cannot replace " + Quoted(FTarget));
            FPath.clear();
        } else {
            CommitNoReplace();
        }
        SyncFolder();
    }

private:
    // Tries three ways in turn, going on to the next only when Unsupported accepts the error code.
    // EEXIST from one of the exclusive steps means the target is there and ends in TStep::Exists.
    void CommitNoReplace()
    {
        const auto exists = [this] {
            throw EReplacingWriteError(TStep::Exists, EEXIST, Quoted(FTarget) + " exists");
        };
        if (RenameNoReplace(FPath.c_str(), FTarget.c_str()) == 0) {
            FPath.clear();
            return;
        }
        int code = errno;
        if (code == EEXIST)
            exists();
        if (!Unsupported(code))
            Fail(TStep::Replace, code, "Cannot rename to " + Quoted(FTarget));
        // A hard link takes the name only where it is free; the temporary
        // name then goes.
        if (Link(FPath.c_str(), FTarget.c_str()) == 0) {
            ::unlink(FPath.c_str());
            FPath.clear();
            return;
        }
        code = errno;
        if (code == EEXIST)
            exists();
        if (!Unsupported(code))
            Fail(TStep::Replace, code, "Cannot rename to " + Quoted(FTarget));
        // Neither: the name is reserved by an empty file of this writer's
        // own, which the plain rename then replaces.
        const int reserved =
            ::open(FTarget.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (reserved < 0) {
            code = errno;
            if (code == EEXIST)
                exists();
            Fail(TStep::Replace, code, "Cannot rename to " + Quoted(FTarget));
        }
        ::close(reserved);
        if (std::rename(FPath.c_str(), FTarget.c_str()) != 0) {
            // Saved before unlink can overwrite errno. The empty reservation has to go, or a
            // failed write would leave a target that was not there before.
            code = errno;
            ::unlink(FTarget.c_str());
            Fail(TStep::Replace, code, "Cannot rename to " + Quoted(FTarget));
        }
        FPath.clear();
    }

    // The rename itself reaches the disk (best effort).
    void SyncFolder() const
    {
        // Errors are ignored here: the target already has its new content, so throwing would
        // report a write as failed that took place. A target without a folder part lies in the
        // current directory.
        const fs::path folder = FTarget.parent_path();
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    fs::path FTarget;
    fs::path FPath;
    int FFd = -1;
};

}  // namespace

void vbkWriteReplacing(const fs::path& Target, const std::function<void(std::ostream&)>& Write,
                       TvbkReplaceMode Mode)
{
    TTempFile temp(Target);
    temp.TakePermissions();
    {
        TFdOutBuf buffer(temp.Fd());
        std::ostream out(&buffer);
        Write(out);
        // Neither the stream nor the buffer writes on destruction, so up to 65536 bytes would be
        // lost without this flush.
        out.flush();
        // The buffer's errno comes first as the precise cause; a stream that failed without one,
        // say because Write set its fail bit, is reported as EIO.
        if (buffer.Error() != 0)
            Fail(TStep::Write, buffer.Error(), "Cannot write " + Quoted(Target));
        if (!out)
            Fail(TStep::Write, EIO, "Cannot write " + Quoted(Target));
    }
    temp.SyncAndClose();
    temp.Commit(Mode);
}

void vbkWriteReplacing(const fs::path& Target, std::string_view Bytes, TvbkReplaceMode Mode)
{
    vbkWriteReplacing(
        Target,
        [Bytes](std::ostream& Out) { Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size())); },
        Mode);
}

void vbkWriteReplacingByName(const fs::path& Target,
                             const std::function<void(const fs::path& TempFile)>& WriteFile,
                             TvbkReplaceMode Mode)
{
    TTempFile temp(Target);
    temp.TakePermissions();
    // The descriptor stays open while WriteFile runs, so the inode number cannot be reused and the
    // comparison below holds.
    WriteFile(temp.Path());
    // Written in place: the name still leads to the file created here.
    struct stat own {};
    struct stat named {};
    if (::fstat(temp.Fd(), &own) != 0)
        Fail(TStep::Write, errno, "Cannot write " + Quoted(Target));
    if (::lstat(temp.Path().c_str(), &named) != 0)
        Fail(TStep::Write, errno, "Cannot write " + Quoted(Target));
    // A library that writes a second file and renames it over this name gives a different inode
    // and ends here, because syncing the descriptor would not cover that file. With lstat a
    // symbolic link fails the S_ISREG test.
    if (!S_ISREG(named.st_mode) || named.st_dev != own.st_dev || named.st_ino != own.st_ino)
        Fail(TStep::Write, ESTALE, "Cannot write " + Quoted(Target));
    temp.SyncAndClose();
    temp.Commit(Mode);
}

TvbkTempNameSource vbkSetTempNameSource(TvbkTempNameSource Source)
{
    const std::lock_guard<std::mutex> lock(HooksMutex());
    return std::exchange(InstalledNameSource(), std::move(Source));
}

// Takes effect at the next rename or link call, even of a write already under way, since
// CurrentCalls copies afresh each time.
TvbkReplacingWriterCalls vbkSetReplacingWriterCalls(TvbkReplacingWriterCalls Calls)
{
    const std::lock_guard<std::mutex> lock(HooksMutex());
    return std::exchange(InstalledCalls(), std::move(Calls));
}
