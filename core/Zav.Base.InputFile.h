// The one way to open a file from outside the program for reading. The file
// must be a regular file (a symbolic link is followed): a folder, a device,
// a named pipe or a socket is refused with a message naming the path and
// what it is, before a byte is read, so a reader never blocks on a pipe or
// reads a device without end. A file above the bound of its format is
// refused by its size, before it is read; the reader then reads at most the
// size the file had when it was opened.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The formats the program reads from outside, each with its size bound.
enum class TvbkInputFormat {
    Database,        // a compressor database (master database, exchange files)
    Project,         // a project document
    WeatherArchive,  // a weather archive ("WeatherData.zip")
    DecodingFile,    // the decoding settings of a weather archive
    Profile,         // a profile file or a profile's text import
    BSimFile,        // a building simulation's result table
    Picture,         // a picture (logo, envelope picture, system picture)
    Catalogue,       // a translation catalogue (*.mo)
    Settings,        // a text ini file (program settings, condition sets, stores)
    TextTable,       // a text or CSV table (water costs, curve data, pasted compressor data, weather source)
    PlotFile,        // a stored plot or plot settings
};

// The bound of a format in bytes; all bounds are here.
std::uint64_t vbkInputFileBound(TvbkInputFormat Format);
// The format's name in messages ("project file", "picture", ...).
const char* vbkInputFormatName(TvbkInputFormat Format);

// A file that is no regular file, is missing, is above its bound or cannot
// be read. Its message names the file.
class EInputFileError : public EFOpenError {
public:
    enum class TKind { Missing, NotAFile, TooLarge, Unreadable };
    EInputFileError(TKind Kind, const std::string& message) : EFOpenError(message), FKind(Kind) {}
    TKind Kind() const { return FKind; }

private:
    TKind FKind;
};

// An opened outside file: a regular file, no larger than its format's bound.
class TvbkInputFile {
public:
    TvbkInputFile(TvbkInputFile&& Other) noexcept;
    TvbkInputFile& operator=(TvbkInputFile&&) = delete;
    TvbkInputFile(const TvbkInputFile&) = delete;
    ~TvbkInputFile();

    // The file's size when it was opened.
    std::uint64_t Size() const { return FSize; }
    const std::filesystem::path& Path() const { return FPath; }
    // The file's bytes, at most Size() of them (a file that grew meanwhile
    // gives its first Size() bytes). Throws EInputFileError on a read error.
    std::string ReadAll();

private:
    friend TvbkInputFile vbkOpenInputFile(const std::filesystem::path& Path, TvbkInputFormat Format);
    TvbkInputFile(std::filesystem::path Path, int Fd, std::uint64_t Size);
    std::filesystem::path FPath;
    int FFd = -1;
    std::uint64_t FSize = 0;
};

// Opens Path for reading as a file of Format. Throws EInputFileError:
// missing ("File "..." does not exist"), no regular file ("... is a
// folder, not a file", "... a named pipe (FIFO) ...", "... a character
// device ...", "... a block device ...", "... a socket ..."), above the
// bound ("File "..." is too large for a project file: 1073741824 bytes, at
// most 67108864") or not readable. Never blocks on a pipe.
TvbkInputFile vbkOpenInputFile(const std::filesystem::path& Path, TvbkInputFormat Format);

// vbkOpenInputFile(Path, Format).ReadAll().
std::string vbkReadInputFile(const std::filesystem::path& Path, TvbkInputFormat Format);

// What the entry at Path is when it exists and is no regular file ("a
// folder", "a named pipe (FIFO)", ...), else empty (a regular file, or
// nothing there). Follows symbolic links.
std::string vbkNonFileKind(const std::filesystem::path& Path);

// The largest picture the programs decode (logo, envelope picture, system
// pictures): no side above vbkMaxPictureSide pixels, at most
// vbkMaxPicturePixels pixels. Checked from the picture's header, before it
// is decoded.
constexpr int vbkMaxPictureSide = 8192;
constexpr long long vbkMaxPicturePixels = 32LL * 1024 * 1024;
bool vbkPictureTooLarge(long long Width, long long Height);
// "too large (W x H)".
std::string vbkPictureTooLargeText(long long Width, long long Height);

// Text quoted from a bad input in a message: its first 200 characters
// (UTF-8 characters, never cut inside one), "..." when there were more.
std::string vbkQuoteExcerpt(const std::string& Text);
