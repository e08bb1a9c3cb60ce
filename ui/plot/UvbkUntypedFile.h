// Stands in for the platform's untyped files as the plot files use them: a
// plain byte stream (a std stream opened in binary mode) on which records
// are written and read field by field, little-endian, Booleans and
// ordinals in one byte. A read past the end of the file, or a failing
// write, raises EInOutError; the fields read before it keep their values.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

void vbkWriteU8(std::ostream& F, std::uint8_t V);
void vbkWriteBool(std::ostream& F, bool V);
void vbkWriteI32(std::ostream& F, std::int32_t V);
void vbkWriteF64(std::ostream& F, double V);
// Count bytes as they are.
void vbkWriteBytes(std::ostream& F, const void* Data, std::size_t Count);

std::uint8_t vbkReadU8(std::istream& F);
// Any byte but 0 reads true.
bool vbkReadBool(std::istream& F);
std::int32_t vbkReadI32(std::istream& F);
double vbkReadF64(std::istream& F);
void vbkReadBytes(std::istream& F, void* Data, std::size_t Count);

// The bytes between the read position and the end of the file; -1 when the
// stream cannot tell (it does not seek).
std::int64_t vbkBytesLeft(std::istream& F);
// A record's item count read from a file: raises EInOutError when Count
// items of at least MinBytes bytes each cannot fit into the bytes left, so
// a damaged count is refused before anything is built.
void vbkCheckRecordCount(std::istream& F, std::int64_t Count, std::int64_t MinBytes);

// A font name in the 32-byte field of the plot files: a length byte (at most
// 31), the name in the ANSI code page, zeros after it. Reading takes at most
// 31 bytes and ignores the rest of the field.
void vbkWriteFontName(std::ostream& F, const std::string& Name);
std::string vbkReadFontName(std::istream& F);
