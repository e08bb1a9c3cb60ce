// The settings ini file: a text ini file held in memory (read when the
// object is created, written to disk only by UpdateFile), with a float
// reader that accepts either decimal separator and the key forms for
// fonts, font styles and string lists.
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.PlatformIniFiles.h"

class TvbkStringList;

class TvbkSafeIniFile : public TvbkMemIniFile {
public:
    explicit TvbkSafeIniFile(const std::string& FileName) : TvbkMemIniFile(FileName, TIniWriteMode::InMemory) {}

    // Every character other than "+", "-", the digits, "E" and "e" is taken
    // as the user's decimal separator: "2,5" and "2.5" both read 2.5.
    // Missing, empty and unreadable values give aDefault.
    double ReadFloat(const std::string& aSection, const std::string& aKey, double aDefault) const override;

    virtual void ReadFont(const std::string& aSection, const std::string& aKey, std::string& AName,
                          std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle) const;
    virtual void WriteFont(const std::string& aSection, const std::string& aKey, const std::string& AName,
                           std::int32_t ASize, TColor AColor, TFontStyles AStyle);
    virtual TFontStyles ReadFontStyle(const std::string& aSection, const std::string& aKey,
                                      TFontStyles AStyle) const;
    virtual void WriteFontStyle(const std::string& aSection, const std::string& aKey, TFontStyles AStyle);
    virtual void ReadStringList(const std::string& ASection, const std::string& aKey, TvbkStringList& AList) const;
    virtual void WriteStringList(const std::string& ASection, const std::string& aKey, const TvbkStringList& AList);

    // The same with a font record (name, size, colour and style are used).
    void ReadFont(const std::string& aSection, const std::string& aKey, TvbkFontData& AFont) const;
    void WriteFont(const std::string& aSection, const std::string& aKey, const TvbkFontData& AFont);
};
