// Stands in for the operating system's version-resource functions.
//
// A program's version resource is not stored in its executable file here:
// the build generates the data (QuelvorVersionData.h), and the program
// registers it for its own executable at start-up with
// vbkRegisterVersionResource. The three query functions then answer for
// that file the way the platform's functions answer for a file with a
// resource: the size of the resource block, the block itself, and values
// looked up in the block by a path ("\", "\VarFileInfo\Translation",
// "\StringFileInfo\040904B0\CompanyName"). A file nobody registered has no
// resource (size 0).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The fixed part of a version resource, 52 bytes.
struct tagVS_FIXEDFILEINFO {
    std::uint32_t dwSignature = 0;
    std::uint32_t dwStrucVersion = 0;
    std::uint32_t dwFileVersionMS = 0;
    std::uint32_t dwFileVersionLS = 0;
    std::uint32_t dwProductVersionMS = 0;
    std::uint32_t dwProductVersionLS = 0;
    std::uint32_t dwFileFlagsMask = 0;
    std::uint32_t dwFileFlags = 0;
    std::uint32_t dwFileOS = 0;
    std::uint32_t dwFileType = 0;
    std::uint32_t dwFileSubtype = 0;
    std::uint32_t dwFileDateMS = 0;
    std::uint32_t dwFileDateLS = 0;
};
static_assert(sizeof(tagVS_FIXEDFILEINFO) == 52, "the fixed part is 52 bytes");

// The content of one version resource.
struct TVersionResourceData {
    bool HasFixedFileInfo = true;
    tagVS_FIXEDFILEINFO FixedFileInfo;
    // (language, code page) pairs in resource order.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Translations;
    struct TEntry {
        std::string Translation;  // "040904B0"
        std::string Name;         // "CompanyName"
        std::string Value;
    };
    std::vector<TEntry> Strings;
};

// The version resource of one of the two programs ("Quelvor" or "Vardel")
// as the build defines it: file version, company, product, package,
// copyright, comments and the maker's support e-mail address and web site,
// one translation (US English, Unicode).
TVersionResourceData vbkProgramVersionResource(const std::string& ProductName);

// The running program's executable file (from /proc/self/exe).
std::filesystem::path vbkRunningExecutable();

// Gives File (compared as an absolute, normalised path) the resource Data.
void vbkRegisterVersionResource(const std::filesystem::path& File, const TVersionResourceData& Data);

// The platform's three functions: the block size (0 without a resource), the
// block, and a value in the block (false when the path names nothing).
std::uint32_t vbkGetFileVersionInfoSize(const std::string& FileName);
bool vbkGetFileVersionInfo(const std::string& FileName, std::vector<std::uint8_t>& Block);
bool vbkVerQueryValue(const std::vector<std::uint8_t>& Block, const std::string& SubBlock,
                      std::vector<std::uint8_t>& Value);
