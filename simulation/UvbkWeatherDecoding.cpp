/*
 * Recovers weather text from stored bytes in three steps that do not call each other: a byte-wise
 * subtraction, XXTEA decryption of a stream, and conversion of plain bytes to UTF-8. DecryptStream
 * derives the key words once and cuts the source into chunks, each of which DecryptChunk checks
 * and decrypts on its own. No state is kept between calls.
 */
#include "UvbkWeatherDecoding.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.StringUtils.h"

#include <vector>

std::string ZidareDecode(std::string_view Bytes, const TvbkZidareTable& Table)
{
    const std::size_t n = Bytes.size();
    std::string out(n, '\0');
    const auto low = static_cast<std::uint8_t>(n & 0xFF);
    for (std::size_t i = 1; i <= n; ++i) {
        // Positions count from 1, so bytes 1, 2, 3, 4 take Table entries 1, 2, 3, 1; entry 0 is
        // not used.
        const std::size_t r = i % 3;
        const auto k = static_cast<std::uint8_t>(static_cast<std::uint32_t>(Table[r == 0 ? 3 : r]) & 0xFF);
        const auto b = static_cast<std::uint8_t>(Bytes[i - 1]);
        // The subtraction wraps modulo 256: with 300 bytes low is 44, so byte 50 and k 10 give
        // 252.
        out[i - 1] = static_cast<char>(static_cast<std::uint8_t>(b - low - k));
    }
    return out;
}

std::array<std::uint32_t, 4> XTEAKeyWords(std::string_view KeyBytes)
{
    std::array<std::uint32_t, 4> k{};
    // Packs little-endian: KeyBytes[5] lands in bits 8 to 15 of word 1. Bytes past 16 are ignored,
    // and a shorter key leaves the rest zero.
    for (std::size_t i = 0; i < 16 && i < KeyBytes.size(); ++i)
        k[i / 4] |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(KeyBytes[i])) << (8 * (i % 4));
    return k;
}

namespace {

inline std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                        const std::array<std::uint32_t, 4>& k)
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

std::uint32_t ReadWord(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// UTF-16 bytes (without their mark) as UTF-8.
std::string Utf16BytesToUtf8(std::string_view Bytes, bool BigEndian)
{
    // The halved size drops an odd last byte.
    std::u16string units(Bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto a = static_cast<std::uint8_t>(Bytes[2 * i]);
        const auto b = static_cast<std::uint8_t>(Bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(BigEndian ? (a << 8) | b : (b << 8) | a);
    }
    return Utf16ToUtf8(units);
}

}  // namespace

// Undoes the rounds last to first, with sum falling to zero and p running down, because each word
// needs its right neighbour y as just updated. The words from Start on form a ring, W[N - 1] being
// the left neighbour of W[Start]. Those before Start stay untouched, yet N counts them for the
// number of rounds.
void XXTEADecrypt(std::uint32_t* W, std::size_t N, const std::array<std::uint32_t, 4>& Key, std::size_t Start)
{
    if (N <= Start)
        return;
    const int q = XXTEARounds(N);
    std::uint32_t sum = static_cast<std::uint32_t>(q) * XXTEADelta;
    std::uint32_t y = W[Start];
    std::uint32_t z = 0;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = N - 1;
        for (; p > Start; --p) {
            z = W[p - 1];
            W[p] -= MX(sum, y, z, p, e, Key);
            y = W[p];
        }
        z = W[N - 1];
        W[Start] -= MX(sum, y, z, Start, e, Key);
        y = W[Start];
        sum -= XXTEADelta;
    }
}

std::string DecryptChunk(std::string_view Chunk, const std::array<std::uint32_t, 4>& Key)
{
    // Rounded up to whole words, and to at least the 8 bytes of the length header: 21 bytes become
    // 24, so n is 6 and 16 bytes are enciphered.
    std::size_t padded = (Chunk.size() + 3) / 4 * 4;
    if (padded < 8)
        padded = 8;
    std::vector<unsigned char> bytes(padded, 0);
    std::copy(Chunk.begin(), Chunk.end(), bytes.begin());
    const std::size_t n = padded / 4;
    std::int64_t length = 0;
    for (int i = 7; i >= 0; --i)
        length = static_cast<std::int64_t>((static_cast<std::uint64_t>(length) << 8) |
                                           bytes[static_cast<std::size_t>(i)]);
    const std::size_t enciphered = (n - 2) * 4;
    // Checked before the length sizes the result, since the copy at the end reads w up to that
    // length.
    if (length < 0 || static_cast<std::uint64_t>(length) > enciphered)
        throw EDamagedEntryError("A chunk of the weather entry is damaged: its stored length " +
                                 std::to_string(length) + " does not fit its " + std::to_string(enciphered) +
                                 " enciphered bytes.");
    if (n <= 2)
        return {};
    std::vector<std::uint32_t> w(n);
    for (std::size_t i = 0; i < n; ++i)
        w[i] = ReadWord(bytes.data() + 4 * i);
    XXTEADecrypt(w.data(), n, Key, 2);
    std::string plain(static_cast<std::size_t>(length), '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>((w[2 + i / 4] >> (8 * (i % 4))) & 0xFF);
    return plain;
}

void DecryptStream(std::istream& Source, std::ostream& Target, std::string_view KeyBytes)
{
    const auto key = XTEAKeyWords(KeyBytes);
    std::string chunk(XTEAChunkSize, '\0');
    for (;;) {
        Source.read(chunk.data(), static_cast<std::streamsize>(XTEAChunkSize));
        const auto got = static_cast<std::size_t>(Source.gcount());
        if (got == 0)
            return;
        // Chunks before a damaged one are already in Target when this throws.
        const std::string plain = DecryptChunk(std::string_view(chunk.data(), got), key);
        Target.write(plain.data(), static_cast<std::streamsize>(plain.size()));
        if (got < XTEAChunkSize)
            return;
    }
}

std::string WeatherBytesToText(std::string_view Bytes)
{
    if (Bytes.size() >= 3 && Bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(Bytes.substr(3));
    if (Bytes.size() >= 2 && Bytes.substr(0, 2) == "\xFF\xFE")
        return Utf16BytesToUtf8(Bytes.substr(2), false);
    if (Bytes.size() >= 2 && Bytes.substr(0, 2) == "\xFE\xFF")
        return Utf16BytesToUtf8(Bytes.substr(2), true);
    // Without a mark the bytes are read as ANSI, even if they hold UTF-8.
    return AnsiToUtf8(Bytes);
}
