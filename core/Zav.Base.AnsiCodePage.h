// Text in memory is UTF-8. Files that the program stores "in the system's
// ANSI code page" hold Windows-1252 bytes, as the program writes them on
// Western systems; the conversion happens at the file boundary only.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. The five bytes that the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same number, so every byte sequence converts and converts back unchanged.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 to Windows-1252 bytes. A character the code page cannot hold, and a
// byte that is not valid UTF-8, become '?'.
std::string Utf8ToAnsi(std::string_view utf8);
