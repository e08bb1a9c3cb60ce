// Stands in for the platform's directory-entry record that folder listings
// hand to their callbacks: the entry's name, size, attributes and time stamp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Attribute bits of an entry.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;  // the name begins with "."
constexpr int faDirectory = 0x10;
constexpr int faSymLink = 0x400;

struct TvbkSearchRec {
    std::string Name;         // the entry's name without its folder
    std::uintmax_t Size = 0;  // bytes, for files
    int Attr = 0;
    std::filesystem::file_time_type Time{};  // last write
};
