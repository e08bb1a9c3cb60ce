// TvbkVersionInfo: reads the version resource of an executable file: the
// fixed numeric part, the list of translations and the strings of a
// translation's string table.
#pragma once

#include "Zav.Base.StringList.h"
#include "Zav.Platform.VersionResource.h"

#include <cstdint>
#include <string>
#include <vector>

struct TTransRec {
    std::uint16_t Lang = 0;
    std::uint16_t CharSet = 0;
};
using TTransRecArray = std::vector<TTransRec>;

class TvbkVersionInfo {
public:
    explicit TvbkVersionInfo(const std::string& FileName);

    const tagVS_FIXEDFILEINFO& FixedFileInfo() const { return FFixedFileInfo; }
    int TranslationCount() const { return static_cast<int>(FTransTable.size()); }
    bool HasVerInfo() const { return FHasVerInfo; }

    // Eight upper-case hexadecimal digits of language and code page
    // ("040904B0"); empty without a resource or for an index out of range.
    std::string GetTranslation(int Idx) const;
    // The entry Name (case-insensitive) of translation Trans; empty when
    // there is none.
    std::string GetString(const std::string& Trans, const std::string& Name) const;
    // One line per translation and standard entry: two blanks, the name,
    // " = " and the value in double quotes.
    void FillInStrings(TvbkStringList& AStrings) const;
    // The four numbers of the first translation's "FileVersion"; a missing
    // or non-numeric part gives 0.
    void GetVerNumbers(int& Major, int& Minor, int& Release, int& Build) const;

    // The twelve standard string-table entries, in this order.
    static const char* const StandardNames[12];

private:
    tagVS_FIXEDFILEINFO FFixedFileInfo{};
    TTransRecArray FTransTable;
    bool FHasVerInfo = false;
    std::vector<std::uint8_t> FVerInfo;
};
