/*
 * Moves single fields between memory and a binary stream in a fixed little-endian layout, whatever
 * the byte order of the machine. The typed writers and readers all end in vbkWriteBytes and
 * vbkReadBytes, so the stream state is checked in one place and a failed transfer becomes an
 * EInOutError. Nothing in the stream marks a field's type, so a record must be read with the
 * matching functions in the order it was written.
 */
#include "UvbkUntypedFile.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>
#include <cstring>

void vbkWriteBytes(std::ostream& F, const void* Data, std::size_t Count)
{
    F.write(static_cast<const char*>(Data), static_cast<std::streamsize>(Count));
    if (!F) {
        throw EInOutError("Write error in the plot file");
    }
}

void vbkReadBytes(std::istream& F, void* Data, std::size_t Count)
{
    F.read(static_cast<char*>(Data), static_cast<std::streamsize>(Count));
    if (!F || static_cast<std::size_t>(F.gcount()) != Count) {
        throw EInOutError("Read beyond end of file");
    }
}

std::int64_t vbkBytesLeft(std::istream& F)
{
    if (!F) {
        return -1;
    }
    const std::istream::pos_type here = F.tellg();
    if (here == std::istream::pos_type(-1)) {
        // Clearing the state lets the caller go on reading a stream that merely cannot tell its
        // position.
        F.clear();
        return -1;
    }
    F.seekg(0, std::ios::end);
    const std::istream::pos_type end = F.tellg();
    F.seekg(here);
    if (end == std::istream::pos_type(-1) || !F) {
        F.clear();
        F.seekg(here);
        return -1;
    }
    return static_cast<std::int64_t>(end - here);
}

void vbkCheckRecordCount(std::istream& F, std::int64_t Count, std::int64_t MinBytes)
{
    if (Count <= 0 || MinBytes <= 0) {
        return;
    }
    const std::int64_t left = vbkBytesLeft(F);
    // Dividing the bytes left, rather than multiplying Count, cannot overflow. With 100 bytes left
    // and 12 per item the quotient is 8, so 8 items pass and 9 are refused. An unknown length (-1)
    // lets the count through, and a read past the end then raises the error later.
    if (left >= 0 && Count > left / MinBytes) {
        throw EInOutError("Read beyond end of file");
    }
}

void vbkWriteU8(std::ostream& F, std::uint8_t V)
{
    vbkWriteBytes(F, &V, 1);
}

void vbkWriteBool(std::ostream& F, bool V)
{
    vbkWriteU8(F, V ? 1 : 0);
}

void vbkWriteI32(std::ostream& F, std::int32_t V)
{
    const std::uint32_t u = static_cast<std::uint32_t>(V);
    const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    vbkWriteBytes(F, b, 4);
}

void vbkWriteF64(std::ostream& F, double V)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &V, 8);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<unsigned char>(u >> (8 * i));
    }
    vbkWriteBytes(F, b, 8);
}

std::uint8_t vbkReadU8(std::istream& F)
{
    std::uint8_t v = 0;
    vbkReadBytes(F, &v, 1);
    return v;
}

bool vbkReadBool(std::istream& F)
{
    return vbkReadU8(F) != 0;
}

std::int32_t vbkReadI32(std::istream& F)
{
    unsigned char b[4];
    vbkReadBytes(F, b, 4);
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(u);
}

double vbkReadF64(std::istream& F)
{
    unsigned char b[8];
    vbkReadBytes(F, b, 8);
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) {
        u |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    }
    double v = 0;
    std::memcpy(&v, &u, 8);
    return v;
}

void vbkWriteFontName(std::ostream& F, const std::string& Name)
{
    unsigned char field[32] = {};
    const std::string ansi = Utf8ToAnsi(Name);
    // The cut comes after the conversion because the limit counts ANSI bytes, not UTF-8 ones: a
    // name of 40 ANSI bytes is stored as its first 31, with 31 in the length byte.
    const std::size_t n = std::min<std::size_t>(ansi.size(), 31);
    field[0] = static_cast<unsigned char>(n);
    std::memcpy(field + 1, ansi.data(), n);
    vbkWriteBytes(F, field, sizeof field);
}

std::string vbkReadFontName(std::istream& F)
{
    unsigned char field[32];
    vbkReadBytes(F, field, sizeof field);
    const std::size_t n = std::min<std::size_t>(field[0], 31);
    return AnsiToUtf8(std::string_view(reinterpret_cast<const char*>(field + 1), n));
}

