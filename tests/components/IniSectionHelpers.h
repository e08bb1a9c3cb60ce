#pragma once

// Small readers of a binary ini container shared by the exchanger tests:
// the keys of one section in their stored order, and the container's bytes.

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> Keys(TvbkBinaryIniFile& Ini, const std::string& Section)
{
    TvbkStringList list;
    Ini.ReadSection(Section, list);
    std::vector<std::string> keys;
    for (int i = 0; i < list.Count(); ++i)
        keys.push_back(list[i]);
    return keys;
}

inline std::string Bytes(TvbkBinaryIniFile& Ini)
{
    std::ostringstream out;
    Ini.SaveToStream(out);
    return out.str();
}
