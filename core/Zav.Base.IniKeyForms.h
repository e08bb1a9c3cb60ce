// The key forms in which text ini files hold fonts and string lists.
//
// Font under key K: K_Name (text), K_Size (integer), K_Bold, K_Italic,
// K_UnderLine, K_StrikeOut (booleans) and K_Color (integer), in this order.
// Reading takes each incoming value as its default and sets or clears each
// style bit from its key.
//
// String list under key K: NumK = the number of lines, then K1, K2, ... the
// lines. Reading: a count of 0 stands for the list's current number of
// lines; the current lines are the defaults (padded with empty lines up to
// the count); the list is cleared and refilled. Keys of a longer list
// written earlier are not removed.
#pragma once

#include "Zav.Base.FontData.h"

#include <cstdint>
#include <string>

class TvbkCustomIniFile;
class TvbkStringList;

void vbkIniReadFontKeys(const TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                        std::string& AName, std::int32_t& ASize, TColor& AColor, TFontStyles& AStyle);
void vbkIniWriteFontKeys(TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                         const std::string& AName, std::int32_t ASize, TColor AColor, TFontStyles AStyle);
TFontStyles vbkIniReadFontStyleKeys(const TvbkCustomIniFile& Ini, const std::string& Section,
                                    const std::string& Key, TFontStyles AStyle);
void vbkIniWriteFontStyleKeys(TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                              TFontStyles AStyle);
void vbkIniReadStringListKeys(const TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                              TvbkStringList& AList);
void vbkIniWriteStringListKeys(TvbkCustomIniFile& Ini, const std::string& Section, const std::string& Key,
                               const TvbkStringList& AList);
