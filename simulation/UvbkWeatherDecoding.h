// Decoding of the enciphered entries of the weather archive, and the text
// of a decoded entry.
//
// Two kinds exist. etZidare is the program's own byte scrambler with a
// table of four signed 32-bit integers (entries 1 to 3 take part). etXTEA
// deciphers the entry in chunks of at most 64008 bytes: each chunk is its
// plaintext length L (8 bytes, little-endian signed) and the XXTEA
// (corrected block TEA) encipherment of the plaintext, padded with zero
// bytes to whole words and at least two, whose block cipher starts at word
// index 2 of the chunk (the number of rounds is taken from all words of the
// chunk and the key word is chosen by the absolute word index). The key is
// the first 16 bytes of an 18-character key string.
//
// The table and the key string are settings supplied with the archive; they
// never appear in messages.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

enum class TvbkEncryptionType { etZidare = 0, etXTEA = 1 };

using TvbkZidareTable = std::array<std::int32_t, 4>;

// An enciphered entry whose stored chunk length cannot be right.
class EDamagedEntryError : public Exception {
public:
    explicit EDamagedEntryError(const std::string& message) : Exception(message) {}
};

// The largest enciphered chunk: 8 length bytes and 64000 enciphered bytes.
inline constexpr std::size_t XTEAChunkSize = 64008;
// The XXTEA constant delta.
inline constexpr std::uint32_t XXTEADelta = 0x9E3779B9u;

// The number of rounds of the block cipher over an array of N words.
inline constexpr int XXTEARounds(std::size_t N)
{
    return 6 + static_cast<int>(52 / N);
}

// The etZidare decoding of a whole entry: byte i (1-based) of N becomes
// (byte - N - K) modulo 256 with K the table entry i mod 3 (entry 3 where
// that is 0).
std::string ZidareDecode(std::string_view Bytes, const TvbkZidareTable& Table);

// The four little-endian key words of a key string: its first 16 bytes,
// zero bytes filling a shorter one.
std::array<std::uint32_t, 4> XTEAKeyWords(std::string_view KeyBytes);

// The block decryption, in place, over W[Start..N-1] (N words in all; no
// words after Start leave W as it is). With Start 0 this is the published
// XXTEA decryption.
void XXTEADecrypt(std::uint32_t* W, std::size_t N, const std::array<std::uint32_t, 4>& Key,
                  std::size_t Start);

// One chunk: the plaintext bytes. A chunk of at most 8 bytes carries no
// data. A stored length below 0 or beyond the chunk's enciphered bytes
// raises EDamagedEntryError before anything is allocated for it.
std::string DecryptChunk(std::string_view Chunk, const std::array<std::uint32_t, 4>& Key);

// The etXTEA decoding: chunk by chunk from Source, appended to Target.
void DecryptStream(std::istream& Source, std::ostream& Target, std::string_view KeyBytes);

// Bytes read as text: a byte-order mark selects UTF-8 or UTF-16 (little or
// big endian), else the bytes are in the system's ANSI code page. The
// result is UTF-8 without the mark.
std::string WeatherBytesToText(std::string_view Bytes);
