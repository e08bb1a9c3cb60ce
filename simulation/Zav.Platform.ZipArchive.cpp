/*
 * Lists the entries of a zip archive once, on construction, and unpacks single entries into memory
 * on request. Each listed item carries its place in the zip directory, so extraction jumps
 * straight to it without searching by name. One minizip handle stays open for the object's
 * lifetime and is shared by all extractions. Failures are reported as EZipArchiveError with the
 * archive's name or the cause.
 */
#include "Zav.Platform.ZipArchive.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.InputFile.h"

#include <unzip.h>

namespace {

// General-purpose flag bit 11: the entry's name is UTF-8.
constexpr uLong kUtf8NameFlag = 0x800;

[[noreturn]] void Fail(const std::string& Archive, const std::string& What)
{
    throw EZipArchiveError("The weather archive \"" + Archive + "\" " + What + ".");
}

}  // namespace

TvbkZipArchive::TvbkZipArchive(const std::string& FileName) : FFileName(FileName)
{
    // A folder, device or pipe, or an archive above the bound, is refused
    // before the archive reader looks at it.
    try {
        // Called for its checks alone; the result is not kept.
        vbkOpenInputFile(FileName, TvbkInputFormat::WeatherArchive);
    } catch (const EInputFileError& e) {
        throw EZipArchiveError(std::string("The weather archive cannot be read: ") + e.what() + ".");
    }
    unzFile zip = unzOpen64(FileName.c_str());
    if (zip == nullptr)
        Fail(FileName, "cannot be opened as a zip archive");
    FHandle = zip;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        // The destructor does not run when a constructor throws, so each failure from here on
        // closes the handle itself.
        unzClose(zip);
        FHandle = nullptr;
        Fail(FileName, "has a damaged directory");
    }
    // An archive without entries is valid and gives an empty list.
    if (global.number_entry == 0)
        return;
    int rc = unzGoToFirstFile(zip);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        // A zip name length is a 16-bit field, so the longest name, 65 535 bytes, fits with its
        // closing zero.
        char name[65536];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzClose(zip);
            FHandle = nullptr;
            Fail(FileName, "has a damaged directory");
        }
        unz64_file_pos pos{};
        unzGetFilePos64(zip, &pos);
        TvbkZipItem item;
        const std::string raw(name, std::min<size_t>(info.size_filename, sizeof(name) - 1));
        // Names without the UTF-8 flag are converted from the ANSI code page, so every FileName in
        // the list is UTF-8.
        item.FileName = (info.flag & kUtf8NameFlag) != 0 ? raw : AnsiToUtf8(raw);
        item.UncompressedSize = info.uncompressed_size;
        item.DirectoryPosition = pos.pos_in_zip_directory;
        item.EntryNumber = pos.num_of_file;
        FItems.push_back(std::move(item));
        rc = unzGoToNextFile(zip);
    }
    // Only the end-of-list code is a normal finish; another code means the walk broke off early.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        unzClose(zip);
        FHandle = nullptr;
        Fail(FileName, "has a damaged directory");
    }
}

TvbkZipArchive::~TvbkZipArchive()
{
    if (FHandle != nullptr)
        unzClose(static_cast<unzFile>(FHandle));
}

// Although const, this moves the shared handle's current entry, so two extractions from one
// archive must not overlap.
std::string TvbkZipArchive::Extract(const TvbkZipItem& Item) const
{
    unzFile zip = static_cast<unzFile>(FHandle);
    const std::string what = "cannot give its entry \"" + Item.FileName + "\"";
    unz64_file_pos pos{Item.DirectoryPosition, Item.EntryNumber};
    if (unzGoToFilePos64(zip, &pos) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        Fail(FFileName, what);
    std::string out;
    char buffer[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof(buffer))) > 0) {
        // Counts the bytes really unpacked, not the size stated in the directory, and tests before
        // appending so that out never exceeds the limit.
        if (out.size() + static_cast<size_t>(got) > MaxEntrySize) {
            unzCloseCurrentFile(zip);
            Fail(FFileName, what + " (it is larger than " + std::to_string(MaxEntrySize >> 20) + " MiB)");
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    // Closing also reports a checksum mismatch once the entry has been read to its end, so its
    // result counts as much as a negative read.
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0 || closed != UNZ_OK)
        Fail(FFileName, what + " (the entry is damaged)");
    return out;
}
