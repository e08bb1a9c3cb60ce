/*
 * Adds typed readers and writers on top of the in-memory ini file. Only ReadFloat converts a value
 * itself; the font, style and string list methods hand *this to the vbkIni functions, which work
 * on the keys. The font record overloads go through the virtual field-by-field methods, so a
 * derived class that overrides those changes the result of both forms.
 */
#include "Zav.Base.SafeIniFile.h"

#include "Zav.Base.IniKeyForms.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"

double TvbkSafeIniFile::ReadFloat(const std::string& aSection, const std::string& aKey, double aDefault) const
{
    std::string text = ReadString(aSection, aKey, "");
    if (text.empty())
        return aDefault;
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    // No first try with the text as it stands is needed, since a separator that is already right
    // is replaced by itself. With "," as the user's separator, "1.5E-3" becomes "1,5E-3": sign and
    // exponent stay.
    for (char& c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e'))
            c = sep;
    double v;
    return vbkTextToFloat(text, sep, v) ? v : aDefault;
}

void TvbkSafeIniFile::ReadFont(const std::string& aSection, const std::string& aKey, std::string& AName,
                               std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle) const
{
    vbkIniReadFontKeys(*this, aSection, aKey, AName, ASize, AColor, AStyle);
}

void TvbkSafeIniFile::WriteFont(const std::string& aSection, const std::string& aKey, const std::string& AName,
                                std::int32_t ASize, TColor AColor, TFontStyles AStyle)
{
    vbkIniWriteFontKeys(*this, aSection, aKey, AName, ASize, AColor, AStyle);
}

TFontStyles TvbkSafeIniFile::ReadFontStyle(const std::string& aSection, const std::string& aKey,
                                           TFontStyles AStyle) const
{
    return vbkIniReadFontStyleKeys(*this, aSection, aKey, AStyle);
}

void TvbkSafeIniFile::WriteFontStyle(const std::string& aSection, const std::string& aKey, TFontStyles AStyle)
{
    vbkIniWriteFontStyleKeys(*this, aSection, aKey, AStyle);
}

void TvbkSafeIniFile::ReadStringList(const std::string& ASection, const std::string& aKey,
                                     TvbkStringList& AList) const
{
    vbkIniReadStringListKeys(*this, ASection, aKey, AList);
}

void TvbkSafeIniFile::WriteStringList(const std::string& ASection, const std::string& aKey,
                                      const TvbkStringList& AList)
{
    vbkIniWriteStringListKeys(*this, ASection, aKey, AList);
}

// The four fields are passed by reference and filled in place; nothing else in the record is
// handed on.
void TvbkSafeIniFile::ReadFont(const std::string& aSection, const std::string& aKey, TvbkFontData& AFont) const
{
    ReadFont(aSection, aKey, AFont.Name, AFont.Size, AFont.Color, AFont.Style);
}

void TvbkSafeIniFile::WriteFont(const std::string& aSection, const std::string& aKey, const TvbkFontData& AFont)
{
    WriteFont(aSection, aKey, AFont.Name, AFont.Size, AFont.Color, AFont.Style);
}
