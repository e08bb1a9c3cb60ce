/*
 * Loads a file's version resource once, in the constructor, and answers later queries from that
 * copy in memory. The constructor fills the fixed block and the translation table. GetTranslation
 * turns a table entry into the eight-digit key that GetString puts into its query path, and
 * FillInStrings and GetVerNumbers build on those two. Without a resource the table stays empty and
 * the string queries return empty text.
 */
#include "CvbkVersionInfo.h"

#include <charconv>
#include <cstdio>
#include <cstring>

const char* const TvbkVersionInfo::StandardNames[12] = {
    "Comments",         "CompanyName",  "FileDescription", "FileVersion",   "InternalName", "LegalCopyright",
    "LegalTrademarks",  "OriginalFilename", "PrivateBuild", "ProductName", "ProductVersion", "SpecialBuild",
};

namespace {

// An integer as the whole text (leading blanks allowed); anything else 0.
int IntOrZero(const std::string& text)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so a plus is skipped by hand.
    if (*first == '+')
        ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Both tests are needed: a number too large for int sets ec, while "12b" parses without an
    // error but stops before the end of the text. Either way the result is 0.
    if (ec != std::errc() || ptr != last)
        return 0;
    return value;
}

}  // namespace

TvbkVersionInfo::TvbkVersionInfo(const std::string& FileName)
{
    const std::uint32_t size = vbkGetFileVersionInfoSize(FileName);
    FHasVerInfo = size > 0;
    if (!FHasVerInfo)
        return;
    if (!vbkGetFileVersionInfo(FileName, FVerInfo)) {
        // The size was known but the resource could not be read: behave as a
        // file without a resource.
        FHasVerInfo = false;
        FVerInfo.clear();
        return;
    }
    std::vector<std::uint8_t> value;
    if (vbkVerQueryValue(FVerInfo, "\\", value) && value.size() == sizeof(tagVS_FIXEDFILEINFO))
        std::memcpy(&FFixedFileInfo, value.data(), sizeof(tagVS_FIXEDFILEINFO));
    if (vbkVerQueryValue(FVerInfo, "\\VarFileInfo\\Translation", value)) {
        // An entry is four bytes, low byte first, language before code page: 09 04 B0 04 becomes
        // "040904B0". A remainder of fewer than four bytes is ignored.
        for (size_t i = 0; i + 4 <= value.size(); i += 4) {
            TTransRec rec;
            rec.Lang = static_cast<std::uint16_t>(value[i] | (value[i + 1] << 8));
            rec.CharSet = static_cast<std::uint16_t>(value[i + 2] | (value[i + 3] << 8));
            FTransTable.push_back(rec);
        }
    }
}

std::string TvbkVersionInfo::GetTranslation(int Idx) const
{
    if (!FHasVerInfo || Idx < 0 || Idx >= TranslationCount())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4.4X%4.4X", FTransTable[static_cast<size_t>(Idx)].Lang,
                  FTransTable[static_cast<size_t>(Idx)].CharSet);
    return buf;
}

std::string TvbkVersionInfo::GetString(const std::string& Trans, const std::string& Name) const
{
    if (!FHasVerInfo)
        return {};
    std::vector<std::uint8_t> value;
    if (!vbkVerQueryValue(FVerInfo, "\\StringFileInfo\\" + Trans + "\\" + Name, value))
        return {};
    return {value.begin(), value.end()};
}

void TvbkVersionInfo::FillInStrings(TvbkStringList& AStrings) const
{
    AStrings.Clear();
    for (int t = 0; t < TranslationCount(); ++t) {
        const std::string trans = GetTranslation(t);
        for (const char* name : StandardNames)
            AStrings.Add(std::string("  ") + name + " = \"" + GetString(trans, name) + "\"");
    }
}

void TvbkVersionInfo::GetVerNumbers(int& Major, int& Minor, int& Release, int& Build) const
{
    std::string s = GetString(GetTranslation(0), "FileVersion");
    int* parts[4] = {&Major, &Minor, &Release, &Build};
    // Each pass cuts one part off the front of s. "2.10.3" gives 2, 10, 3 and then 0, because s is
    // empty by the fourth pass; whatever follows a fourth dot is ignored.
    for (int* part : parts) {
        std::string taken;
        size_t dot = s.find('.');
        if (dot == std::string::npos) {
            taken = s;
            s.clear();
        } else {
            taken = s.substr(0, dot);
            s.erase(0, dot + 1);
        }
        *part = IntOrZero(taken);
    }
}
