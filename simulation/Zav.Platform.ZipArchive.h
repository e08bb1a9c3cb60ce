// Stands in for the platform's zip archive reader: opens a zip archive
// read-only (shared with other readers, never written), lists its
// directory in archive order and extracts one entry into memory.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A failure to open or read an archive or one of its entries.
class EZipArchiveError : public Exception {
public:
    explicit EZipArchiveError(const std::string& message) : Exception(message) {}
};

// One entry of the directory. FileName is the stored path in UTF-8 with "/"
// between its components; a folder's ends with "/".
struct TvbkZipItem {
    std::string FileName;
    std::uint64_t UncompressedSize = 0;
    std::uint64_t DirectoryPosition = 0;  // where the reader finds the entry again
    std::uint64_t EntryNumber = 0;
};

class TvbkZipArchive {
public:
    // The largest entry Extract hands out; a larger one is refused.
    static constexpr std::uint64_t MaxEntrySize = 64ull << 20;

    // Opens the archive and reads its directory; raises EZipArchiveError when
    // the file cannot be opened or is no zip archive.
    explicit TvbkZipArchive(const std::string& FileName);
    ~TvbkZipArchive();
    TvbkZipArchive(const TvbkZipArchive&) = delete;
    TvbkZipArchive& operator=(const TvbkZipArchive&) = delete;

    const std::string& FileName() const { return FFileName; }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TvbkZipItem& Item(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
    const std::vector<TvbkZipItem>& Items() const { return FItems; }

    // The bytes of one entry of this archive. A damaged entry (a failed
    // inflate or a wrong checksum) or one above MaxEntrySize raises
    // EZipArchiveError.
    std::string Extract(const TvbkZipItem& Item) const;

private:
    std::string FFileName;
    void* FHandle = nullptr;
    std::vector<TvbkZipItem> FItems;
};
