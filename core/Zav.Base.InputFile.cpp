/*
 * Opens outside files for reading and refuses unsuitable ones before their content is read. An
 * open goes through a fixed order: get a descriptor, check the kind of entry, compare the size
 * with the format's bound, then hand the descriptor to an object that owns and closes it. Reading
 * then works from the size recorded at that moment. Two further helpers judge picture dimensions
 * and shorten quoted text for messages.
 */
#include "Zav.Base.InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kMB = 1024 * 1024;

// An empty result means a regular file; the callers use it as the sign to go on. Other texts are
// worded to follow "is" in a message.
std::string KindOfMode(mode_t Mode)
{
    if (S_ISDIR(Mode))
        return "a folder";
    if (S_ISFIFO(Mode))
        return "a named pipe (FIFO)";
    if (S_ISCHR(Mode))
        return "a character device";
    if (S_ISBLK(Mode))
        return "a block device";
    if (S_ISSOCK(Mode))
        return "a socket";
    if (S_ISREG(Mode))
        return {};
    return "no regular file";
}

std::string Quoted(const std::filesystem::path& Path)
{
    return "\"" + Path.string() + "\"";
}

}  // namespace

// The switch has no default; the last return covers values outside the enumeration. kMB is 64-bit,
// so the products are too.
std::uint64_t vbkInputFileBound(TvbkInputFormat Format)
{
    switch (Format) {
    case TvbkInputFormat::Database: return 64 * kMB;
    case TvbkInputFormat::Project: return 64 * kMB;
    case TvbkInputFormat::WeatherArchive: return 512 * kMB;
    case TvbkInputFormat::DecodingFile: return 1 * kMB;
    case TvbkInputFormat::Profile: return 16 * kMB;
    case TvbkInputFormat::BSimFile: return 128 * kMB;
    case TvbkInputFormat::Picture: return 64 * kMB;
    case TvbkInputFormat::Catalogue: return 16 * kMB;
    // a text ini may hold a whole database or project (a legacy text
    // container), so it has their bound
    case TvbkInputFormat::Settings: return 64 * kMB;
    case TvbkInputFormat::TextTable: return 16 * kMB;
    case TvbkInputFormat::PlotFile: return 16 * kMB;
    }
    return 16 * kMB;
}

// Each name must read well after "too large for a ", where the size message puts it.
const char* vbkInputFormatName(TvbkInputFormat Format)
{
    switch (Format) {
    case TvbkInputFormat::Database: return "compressor database";
    case TvbkInputFormat::Project: return "project file";
    case TvbkInputFormat::WeatherArchive: return "weather archive";
    case TvbkInputFormat::DecodingFile: return "decoding file";
    case TvbkInputFormat::Profile: return "profile file";
    case TvbkInputFormat::BSimFile: return "BSim file";
    case TvbkInputFormat::Picture: return "picture";
    case TvbkInputFormat::Catalogue: return "translation catalogue";
    case TvbkInputFormat::Settings: return "settings file";
    case TvbkInputFormat::TextTable: return "text table";
    case TvbkInputFormat::PlotFile: return "plot file";
    }
    return "file";
}

// A failed stat also gives an empty text, so empty does not prove that a file is there.
std::string vbkNonFileKind(const std::filesystem::path& Path)
{
    struct stat st {};
    if (::stat(Path.c_str(), &st) != 0)
        return {};
    return KindOfMode(st.st_mode);
}

TvbkInputFile::TvbkInputFile(std::filesystem::path Path, int Fd, std::uint64_t Size)
    : FPath(std::move(Path)), FFd(Fd), FSize(Size)
{
}

TvbkInputFile::TvbkInputFile(TvbkInputFile&& Other) noexcept
    : FPath(std::move(Other.FPath)), FFd(Other.FFd), FSize(Other.FSize)
{
    // The moved-from object must give up the descriptor, or both destructors would close the same
    // number.
    Other.FFd = -1;
}

TvbkInputFile::~TvbkInputFile()
{
    if (FFd >= 0)
        ::close(FFd);
}

// Reads from the descriptor's current position, so a second call goes on where the first stopped
// instead of starting over. The buffer takes the recorded size at once, which the format's bound
// limits.
std::string TvbkInputFile::ReadAll()
{
    std::string bytes;
    bytes.resize(static_cast<size_t>(FSize));
    size_t done = 0;
    while (done < bytes.size()) {
        // One read may deliver less than asked: of 10 bytes it may give 6, and the next pass asks
        // for the other 4 at offset 6.
        const ssize_t n = ::read(FFd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before any byte arrived, so it is simply repeated.
            if (errno == EINTR)
                continue;
            throw EInputFileError(EInputFileError::TKind::Unreadable,
                                  "Cannot read file " + Quoted(FPath) + ": " + std::strerror(errno));
        }
        if (n == 0)
            break;  // the file shrank meanwhile
        done += static_cast<size_t>(n);
    }
    // Drops the unfilled zero bytes at the end when the file gave less than its recorded size.
    bytes.resize(done);
    return bytes;
}

TvbkInputFile vbkOpenInputFile(const std::filesystem::path& Path, TvbkInputFormat Format)
{
    // Without blocking, so that a named pipe opens at once and is refused
    // by its kind below.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved first, because the stat inside vbkNonFileKind can overwrite errno before the last
        // message uses it.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            throw EInputFileError(EInputFileError::TKind::Missing, "File " + Quoted(Path) + " does not exist");
        // Some entries, such as a socket, already fail to open; looking up the kind names the real
        // reason instead of a bare system error.
        const std::string kind = vbkNonFileKind(Path);
        if (!kind.empty())
            throw EInputFileError(EInputFileError::TKind::NotAFile,
                                  Quoted(Path) + " is " + kind + ", not a file");
        throw EInputFileError(EInputFileError::TKind::Unreadable,
                              "Cannot open file " + Quoted(Path) + ": " + std::strerror(err));
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so kind and size belong to the very file that will
    // be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw EInputFileError(EInputFileError::TKind::Unreadable,
                              "Cannot open file " + Quoted(Path) + ": " + std::strerror(err));
    }
    const std::string kind = KindOfMode(st.st_mode);
    if (!kind.empty()) {
        ::close(fd);
        throw EInputFileError(EInputFileError::TKind::NotAFile, Quoted(Path) + " is " + kind + ", not a file");
    }
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t bound = vbkInputFileBound(Format);
    // A file of exactly the bound passes: 67108864 bytes are accepted for a project, 67108865 are
    // not.
    if (size > bound) {
        ::close(fd);
        throw EInputFileError(EInputFileError::TKind::TooLarge,
                              "File " + Quoted(Path) + " is too large for a " + vbkInputFormatName(Format) + ": " +
                                  std::to_string(size) + " bytes, at most " + std::to_string(bound));
    }
    // Reads block again from here on, as a regular file's always do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // From here the returned object owns the descriptor; the refusals above had to close it
    // themselves.
    return TvbkInputFile(Path, fd, size);
}

std::string vbkReadInputFile(const std::filesystem::path& Path, TvbkInputFormat Format)
{
    return vbkOpenInputFile(Path, Format).ReadAll();
}

// The sides are tested first, so for positive sides the product stays at or below 8192 * 8192 and
// cannot overflow. 8192 x 4096 gives exactly 33554432 pixels and passes; 8192 x 4097 is too large.
bool vbkPictureTooLarge(long long Width, long long Height)
{
    return Width > vbkMaxPictureSide || Height > vbkMaxPictureSide || Width * Height > vbkMaxPicturePixels;
}

std::string vbkPictureTooLargeText(long long Width, long long Height)
{
    return "too large (" + std::to_string(Width) + " x " + std::to_string(Height) + ")";
}

std::string vbkQuoteExcerpt(const std::string& Text)
{
    constexpr size_t kChars = 200;
    size_t chars = 0;
    size_t i = 0;
    while (i < Text.size()) {
        // Tested only while text remains, so exactly 200 characters come back without the dots.
        if (chars == kChars)
            return Text.substr(0, i) + "...";
        // The lead byte gives the character's length: 0xC3 stands for 2 bytes, 0xE2 for 3. A stray
        // continuation byte counts as one character.
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        size_t len = 1;
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // May step past the end when the last character is incomplete; the loop then stops and the
        // whole text is returned.
        i += len;
        ++chars;
    }
    return Text;
}
