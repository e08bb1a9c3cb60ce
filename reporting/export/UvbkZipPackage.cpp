/*
 * Escapes text for XML and writes zip entries through minizip. FHandle tells whether the package
 * is open: Fail and Close both set it to null, after which Add throws and Close does nothing.
 * Callers add entries one after another and then call Close themselves, since the destructor drops
 * an error in writing the directory.
 */
#include "UvbkZipPackage.h"

#include <zip.h>

std::string vbkXmlEscape(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    std::size_t i = 0;
    while (i < Text.size()) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (c < 0x80) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // XML 1.0 forbids most control characters even as entities. The carriage return
                // goes too, so a CR LF pair becomes a line feed.
                if (c >= 0x20 || c == '\t' || c == '\n') {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        // A whole UTF-8 sequence, or the byte is dropped.
        const std::size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // For C3 A9 the length is 2 and A9 is a continuation byte, so both are copied. A lone C3
        // at the end fails the length check.
        bool whole = length > 0 && i + length <= Text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(Text[i + k]) & 0xC0) == 0x80;
        }
        if (whole) {
            out.append(Text.substr(i, length));
            i += length;
        } else {
            // Skips just the one byte, as the next may begin a valid character.
            ++i;
        }
    }
    return out;
}

TvbkZipPackage::TvbkZipPackage(const std::string& FileName) : FFileName(FileName)
{
    FHandle = zipOpen64(FileName.c_str(), APPEND_STATUS_CREATE);
    if (FHandle == nullptr) {
        throw EPackageError("Cannot create the file \"" + FileName + "\"");
    }
}

TvbkZipPackage::~TvbkZipPackage()
{
    if (FHandle != nullptr) {
        zipClose(FHandle, nullptr);
    }
}

void TvbkZipPackage::Fail(const std::string& What)
{
    zipClose(FHandle, nullptr);
    // Keeps the destructor from closing the handle a second time.
    FHandle = nullptr;
    throw EPackageError("Cannot write " + What + " of \"" + FFileName + "\"");
}

void TvbkZipPackage::Add(const std::string& Name, std::string_view Data, bool Stored)
{
    if (FHandle == nullptr) {
        throw EPackageError("The package \"" + FFileName + "\" is closed");
    }
    zip_fileinfo info{};
    // A fixed date, 1 January 1980, keeps the clock out of the file.
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    const int method = Stored ? 0 : Z_DEFLATED;
    const int level = Stored ? 0 : Z_DEFAULT_COMPRESSION;
    if (zipOpenNewFileInZip64(FHandle, Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0) !=
        ZIP_OK) {
        Fail("the entry \"" + Name + "\"");
    }
    if (!Data.empty() && zipWriteInFileInZip(FHandle, Data.data(), static_cast<unsigned>(Data.size())) != ZIP_OK) {
        Fail("the entry \"" + Name + "\"");
    }
    if (zipCloseFileInZip(FHandle) != ZIP_OK) {
        Fail("the entry \"" + Name + "\"");
    }
}

void TvbkZipPackage::Close()
{
    if (FHandle == nullptr) {
        return;
    }
    void* handle = FHandle;
    // Cleared before closing, so that a throw below does not lead to a second close in the
    // destructor.
    FHandle = nullptr;
    if (zipClose(handle, nullptr) != ZIP_OK) {
        throw EPackageError("Cannot write the directory of \"" + FFileName + "\"");
    }
}
