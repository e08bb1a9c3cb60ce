// The package of an office document: a zip archive written entry by entry
// (deflated, or stored as the first entry of an OpenDocument package must
// be), and the one escaping of texts into XML that every part uses. Plain
// C++ on minizip. Main thread only.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <string>
#include <string_view>

// A package that cannot be written (folder not writable, disk full).
class EPackageError : public Exception {
public:
    explicit EPackageError(const std::string& message) : Exception(message) {}
};

// Text for XML character data and attribute values: "&", "<", ">", '"'
// and "'" as entities; control characters below U+0020 other than tab and
// line feed, and bytes that are no UTF-8, left out.
std::string vbkXmlEscape(std::string_view Text);

class TvbkZipPackage {
public:
    // Creates (or replaces) the archive; EPackageError when it cannot.
    explicit TvbkZipPackage(const std::string& FileName);
    // An archive not closed is closed; its errors are lost then.
    ~TvbkZipPackage();
    TvbkZipPackage(const TvbkZipPackage&) = delete;
    TvbkZipPackage& operator=(const TvbkZipPackage&) = delete;

    // One entry; Stored keeps it uncompressed. EPackageError on failure.
    void Add(const std::string& Name, std::string_view Data, bool Stored = false);
    // Writes the directory; EPackageError on failure.
    void Close();

private:
    void Fail(const std::string& What);
    std::string FFileName;
    void* FHandle = nullptr;
};
