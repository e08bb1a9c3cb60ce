// Blank trimming and removal, and the length-prefixed UTF-16 string block of
// binary files. A blank is the space character (code 32) only; tabs and
// other white space are not blanks here.
#pragma once

#include <istream>
#include <ostream>
#include <string>

// A equals B but for the case of the ASCII letters A-Z and a-z; every other
// byte (UTF-8 included) compares as it is.
bool SameTextAscii(const std::string& A, const std::string& B);

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& u);

// Remove the leading, the trailing, or every blank from S itself and return
// the new S.
std::string TrimLeadingBlanks(std::string& S);
std::string TrimTrailingBlanks(std::string& S);
std::string RemoveBlanks(std::string& S);

// String block, little-endian: a signed 32-bit count N of UTF-16 code units,
// then the N code units of 2 bytes each; no terminator, no byte-order mark.
// S is UTF-8 in memory (invalid sequences are written as U+FFFD). A failed
// write raises EInOutError.
void BlockWriteString(std::ostream& F, const std::string& S);
// Reads one block into S (UTF-8; unpaired surrogates become U+FFFD). A
// negative count reads nothing more and gives the empty string. A count
// larger than the bytes left in a seekable stream raises EInOutError before
// anything is read for it; so does any failed read, such as one past the end
// of the file, after which the file position is undefined.
void BlockReadString(std::istream& F, std::string& S);
