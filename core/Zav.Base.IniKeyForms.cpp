/*
 * Stores fonts and string lists as groups of keys in one ini section, each key built from the
 * caller's key plus a suffix, a prefix or a line number. The font functions handle name, size and
 * colour themselves and leave the style set to the style functions, which can also be called
 * alone. On reading, the values passed in serve as defaults, so an absent key leaves the caller's
 * value.
 */
#include "Zav.Base.IniKeyForms.h"

#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Base.StringList.h"

#include <algorithm>

namespace {

// The bit's present state is the default, so the key decides only when it is there. Both outcomes
// touch this bit alone, which lets the calls be chained.
TFontStyles ReadStyleBit(const TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                         TFontStyles Style, TFontStyles Bit)
{
    bool set = Ini.ReadBool(Section, Key, (Style & Bit) != 0);
    return set ? static_cast<TFontStyles>(Style | Bit) : static_cast<TFontStyles>(Style & ~Bit);
}

}  // namespace

TFontStyles vbkIniReadFontStyleKeys(const TvbkCustomIniFile& Ini, const std::string& Section,
                                    const std::string& Key, TFontStyles AStyle)
{
    AStyle = ReadStyleBit(Ini, Section, Key + "_Bold", AStyle, fsBold);
    AStyle = ReadStyleBit(Ini, Section, Key + "_Italic", AStyle, fsItalic);
    AStyle = ReadStyleBit(Ini, Section, Key + "_Underline", AStyle, fsUnderline);
    AStyle = ReadStyleBit(Ini, Section, Key + "_StrikeOut", AStyle, fsStrikeOut);
    return AStyle;
}

void vbkIniWriteFontStyleKeys(TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                              TFontStyles AStyle)
{
    Ini.WriteBool(Section, Key + "_Bold", (AStyle & fsBold) != 0);
    Ini.WriteBool(Section, Key + "_Italic", (AStyle & fsItalic) != 0);
    Ini.WriteBool(Section, Key + "_UnderLine", (AStyle & fsUnderline) != 0);
    Ini.WriteBool(Section, Key + "_StrikeOut", (AStyle & fsStrikeOut) != 0);
}

void vbkIniReadFontKeys(const TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                        std::string& AName, std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle)
{
    AName = Ini.ReadString(Section, Key + "_Name", AName);
    ASize = Ini.ReadInteger(Section, Key + "_Size", ASize);
    AStyle = vbkIniReadFontStyleKeys(Ini, Section, Key, AStyle);
    AColor = Ini.ReadInteger(Section, Key + "_Color", AColor);
}

void vbkIniWriteFontKeys(TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                         const std::string& AName, std::int32_t ASize, TColor AColor, TFontStyles AStyle)
{
    Ini.WriteString(Section, Key + "_Name", AName);
    Ini.WriteInteger(Section, Key + "_Size", ASize);
    vbkIniWriteFontStyleKeys(Ini, Section, Key, AStyle);
    Ini.WriteInteger(Section, Key + "_Color", AColor);
}

void vbkIniReadStringListKeys(const TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                              TvbkStringList& AList)
{
    std::int32_t count = Ini.ReadInteger(Section, "Num" + Key, 0);
    // A negative count is handled like 0, so count cannot be negative when it becomes a size
    // below.
    if (count <= 0)
        count = AList.Count();
    if (count > AList.Count()) {
        // Lines beyond the caller's can only come from keys of the section:
        // a larger count (a damaged file) is cut to the keys it holds, so
        // the reading stays within what the file and the caller hold.
        TvbkStringList keys;
        Ini.ReadSection(Section, keys);
        // With 1000000 stored, 5 keys in the section and 2 lines in the list, count becomes
        // min(1000000, max(5, 2)) = 5.
        count = std::min<std::int32_t>(count, std::max(keys.Count(), AList.Count()));
    }
    // Copied before Clear, because the old lines are the loop's defaults. The resize can also cut:
    // with 3 lines and a stored count of 1, the list ends with 1 line.
    std::vector<std::string> old = AList.Lines();
    old.resize(static_cast<size_t>(count));
    AList.BeginUpdate();
    AList.Clear();
    for (std::int32_t i = 0; i < count; ++i)
        AList.Add(Ini.ReadString(Section, Key + std::to_string(i + 1), old[static_cast<size_t>(i)]));
    AList.EndUpdate();
}

void vbkIniWriteStringListKeys(TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                               const TvbkStringList& AList)
{
    // The count tells a later read where the list ends, since keys of a longer earlier list may
    // still follow.
    Ini.WriteInteger(Section, "Num" + Key, AList.Count());
    for (int i = 0; i < AList.Count(); ++i)
        Ini.WriteString(Section, Key + std::to_string(i + 1), AList[i]);
}
