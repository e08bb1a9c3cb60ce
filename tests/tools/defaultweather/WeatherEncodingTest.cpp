// The entry decoders against the tool's encoders: both encipherments
// return their input, the block cipher with start index 0 is the published
// XXTEA, and the chunk layout (length, rounds, padding) holds.
#include "DefaultWeatherSource.h"
#include "UvbkWeatherDecoding.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

std::string RandomBytes(std::size_t N, unsigned Seed)
{
    std::mt19937 gen(Seed);
    std::string s(N, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Test keys of this suite only (not the project's).
const TvbkZidareTable kTable = {-7, 1234567, -98765, 2147483647};
const std::string kKey = "TestKeyOfSuite-18c";

std::string Decrypt(const std::string& Cipher, const std::string& Key)
{
    std::istringstream in(Cipher);
    std::ostringstream out;
    DecryptStream(in, out, Key);
    return out.str();
}

TEST(WeatherEncoding, ZidareRoundTripsAndUsesTableEntriesOneToThree)
{
    for (std::size_t n : {0u, 1u, 2u, 3u, 255u, 256u, 257u, 100000u}) {
        const std::string plain = RandomBytes(n, static_cast<unsigned>(n));
        const std::string cipher = ZidareEncode(plain, kTable);
        ASSERT_EQ(cipher.size(), n);
        EXPECT_EQ(ZidareDecode(cipher, kTable), plain) << n;
    }
    EXPECT_EQ(ZidareDecode("", kTable), "");
    // Entry 0 takes no part; entries 1, 2, 3 do, at positions 1, 2, 3, 4, ...
    TvbkZidareTable other = kTable;
    other[0] = 99;
    const std::string plain = "abcdefgh";
    EXPECT_EQ(ZidareDecode(ZidareEncode(plain, kTable), other), plain);
    // Byte i = (input - N - K) mod 256.
    const std::string one = ZidareDecode(std::string(1, '\x10'), {0, 3, 0, 0});
    EXPECT_EQ(static_cast<unsigned char>(one[0]), 0x10 - 1 - 3);
    const std::string four = ZidareDecode(std::string(4, '\0'), {0, 1, 2, 3});
    EXPECT_EQ(static_cast<unsigned char>(four[0]), static_cast<unsigned char>(-4 - 1));
    EXPECT_EQ(static_cast<unsigned char>(four[1]), static_cast<unsigned char>(-4 - 2));
    EXPECT_EQ(static_cast<unsigned char>(four[2]), static_cast<unsigned char>(-4 - 3));
    EXPECT_EQ(static_cast<unsigned char>(four[3]), static_cast<unsigned char>(-4 - 1));
}

TEST(WeatherEncoding, StartIndexZeroIsPublishedXxtea)
{
    // The published test vector of XXTEA: zero key, two zero words.
    std::uint32_t w[2] = {0, 0};
    const std::array<std::uint32_t, 4> zero{};
    XXTEAEncrypt(w, 2, zero, 0);
    EXPECT_EQ(w[0], 0x053704abu);
    EXPECT_EQ(w[1], 0x575d8c80u);
    XXTEADecrypt(w, 2, zero, 0);
    EXPECT_EQ(w[0], 0u);
    EXPECT_EQ(w[1], 0u);
}

TEST(WeatherEncoding, XteaStreamRoundTripsOverChunkBoundaries)
{
    for (std::size_t n : {0u, 1u, 5u, 8u, 63999u, 64000u, 64001u, 200000u}) {
        const std::string plain = RandomBytes(n, static_cast<unsigned>(n) + 7);
        const std::string cipher = EncryptStream(plain, kKey);
        EXPECT_EQ(Decrypt(cipher, kKey), plain) << n;
    }
    const std::string plain = RandomBytes(1000, 3);
    EXPECT_NE(Decrypt(EncryptStream(plain, kKey), "AnotherKeyOfSuite!"), plain);
}

TEST(WeatherEncoding, ChunkLayout)
{
    const auto key = XTEAKeyWords(kKey);
    // An empty entry and a chunk of 8 length bytes give nothing.
    EXPECT_EQ(Decrypt("", kKey), "");
    EXPECT_EQ(DecryptChunk(std::string(8, '\0'), key), "");
    // L = 5: five bytes, although eight were enciphered.
    const std::string five = EncryptChunk("hello", key);
    EXPECT_EQ(five.size(), 16u);
    EXPECT_EQ(DecryptChunk(five, key), "hello");
    // A full chunk holds 64000 bytes and runs 6 rounds.
    const std::string full = RandomBytes(64000, 11);
    const std::string chunk = EncryptChunk(full, key);
    ASSERT_EQ(chunk.size(), XTEAChunkSize);
    EXPECT_EQ(XXTEARounds(XTEAChunkSize / 4), 6);
    EXPECT_EQ(DecryptChunk(EncryptChunk(full, key, 6), key), full);
    EXPECT_NE(DecryptChunk(EncryptChunk(full, key, 7), key), full);
    // A short chunk runs more rounds, counted from all of its words.
    EXPECT_EQ(XXTEARounds(4), 19);
    EXPECT_EQ(DecryptChunk(EncryptChunk("abcdefgh", key, 19), key), "abcdefgh");
    EXPECT_NE(DecryptChunk(EncryptChunk("abcdefgh", key, 32), key), "abcdefgh");
}

TEST(WeatherEncoding, DamagedChunkLengthIsRefused)
{
    const auto key = XTEAKeyWords(kKey);
    std::string chunk = EncryptChunk("hello", key);
    auto withLength = [&](std::int64_t L) {
        std::string c = chunk;
        for (int i = 0; i < 8; ++i)
            c[static_cast<std::size_t>(i)] =
                static_cast<char>((static_cast<std::uint64_t>(L) >> (8 * i)) & 0xFF);
        return c;
    };
    EXPECT_EQ(DecryptChunk(withLength(8), key).size(), 8u);
    EXPECT_THROW(DecryptChunk(withLength(-1), key), EDamagedEntryError);
    EXPECT_THROW(DecryptChunk(withLength(9), key), EDamagedEntryError);
    EXPECT_THROW(DecryptChunk(withLength(INT64_MAX), key), EDamagedEntryError);
    EXPECT_THROW(DecryptChunk(withLength(1).substr(0, 8), key), EDamagedEntryError);
    std::istringstream in(withLength(-1));
    std::ostringstream out;
    EXPECT_THROW(DecryptStream(in, out, kKey), EDamagedEntryError);
}

}  // namespace
