/*
 * Keeps version data of files in a registry shared by the whole process and answers lookups in the
 * style of the Windows version functions. Registering turns the structured data into a byte block,
 * stored under the normalised path of the file. A caller then asks for the size or a copy of that
 * block and queries the copy with a path such as \StringFileInfo\040904B0\ProductName. Only the
 * registry needs the lock, as a query works on the caller's block alone. Serialize and
 * vbkVerQueryValue must agree on the layout, so a change to one needs the same change in the
 * other.
 */
#include "Zav.Platform.VersionResource.h"

#include "QuelvorVersionData.h"

#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace {

// Block layout: "VRES", one byte "has fixed part", the 52 fixed bytes, the
// translation count and pairs, the string count and (translation, name,
// value) triples of length-prefixed texts; all numbers little-endian.
constexpr char kMagic[4] = {'V', 'R', 'E', 'S'};

// Low byte first whatever the machine's byte order: 0x04B00409 is stored as 09 04 B0 04.
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& b, const std::string& s)
{
    PutU32(b, static_cast<std::uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// Reads the block from pos onwards. Once ok is false it stays false, so a caller may make several
// reads and test it once afterwards. The block is held by reference and must outlive the reader.
struct TReader {
    const std::vector<std::uint8_t>& b;
    size_t pos = 0;
    bool ok = true;

    std::uint32_t U32()
    {
        if (pos + 4 > b.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(b[pos + i]) << (8 * i);
        pos += 4;
        return v;
    }
    std::string Text()
    {
        std::uint32_t n = U32();
        // Compares the length with the bytes that remain, so a huge length cannot wrap around in a
        // sum.
        if (!ok || n > b.size() - pos) {
            ok = false;
            return {};
        }
        std::string s(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + n));
        pos += n;
        return s;
    }
};

std::vector<std::uint8_t> Serialize(const TVersionResourceData& d)
{
    std::vector<std::uint8_t> b(kMagic, kMagic + 4);
    b.push_back(d.HasFixedFileInfo ? 1 : 0);
    // The fixed part is taken as 13 words of 32 bits, the 52 bytes that the query steps over or
    // hands out in one piece. The structure must keep that size, without gaps.
    const auto* f = reinterpret_cast<const std::uint32_t*>(&d.FixedFileInfo);
    for (int i = 0; i < 13; ++i)
        PutU32(b, f[i]);
    PutU32(b, static_cast<std::uint32_t>(d.Translations.size()));
    // The language goes into the low half and the code page into the high half: 0x0409 and 0x04B0
    // give 0x04B00409.
    for (const auto& [lang, cs] : d.Translations)
        PutU32(b, static_cast<std::uint32_t>(lang) | (static_cast<std::uint32_t>(cs) << 16));
    PutU32(b, static_cast<std::uint32_t>(d.Strings.size()));
    for (const auto& e : d.Strings) {
        PutText(b, e.Translation);
        PutText(b, e.Name);
        PutText(b, e.Value);
    }
    return b;
}

std::string Fold(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Makes "dir/../a" and "a" the same key. The work is done on the text of the path, so symbolic
// links are not followed; if no absolute path can be had, the path is used as given.
std::string Normalise(const std::filesystem::path& p)
{
    std::error_code ec;
    auto abs = std::filesystem::absolute(p, ec);
    return (ec ? p : abs).lexically_normal().string();
}

// A local static is built at first use, so registering works even while other global objects are
// still being initialised. The map below follows the same pattern.
std::mutex& RegistryLock()
{
    static std::mutex m;
    return m;
}

std::map<std::string, std::vector<std::uint8_t>>& Registry()
{
    static std::map<std::string, std::vector<std::uint8_t>> r;
    return r;
}

}  // namespace

TVersionResourceData vbkProgramVersionResource(const std::string& ProductName)
{
    TVersionResourceData d;
    auto& f = d.FixedFileInfo;
    f.dwSignature = 0xFEEF04BD;
    f.dwStrucVersion = 0x00010000;
    // Two 16-bit numbers share one word: major 3 and minor 2 give 0x00030002.
    f.dwFileVersionMS = (QUELVOR_VERSION_MAJOR << 16) | QUELVOR_VERSION_MINOR;
    f.dwFileVersionLS = (QUELVOR_VERSION_PATCH << 16) | QUELVOR_VERSION_TWEAK;
    f.dwProductVersionMS = f.dwFileVersionMS;
    f.dwProductVersionLS = f.dwFileVersionLS;
    f.dwFileFlagsMask = 0x3F;
    f.dwFileType = 1;  // an application
    d.Translations = {{0x0409, 0x04B0}};
    // The translation pair above as eight hex digits, language first. The two must match, because
    // callers build string paths from the pair.
    const std::string t = "040904B0";
    const bool editor = ProductName == "Vardel";
    d.Strings = {
        {t, "CompanyName", QUELVOR_COMPANY_NAME},
        {t, "FileDescription", ProductName},
        {t, "FileVersion", QUELVOR_FILE_VERSION},
        {t, "InternalName", ProductName},
        {t, "LegalCopyright", QUELVOR_COPYRIGHT},
        {t, "OriginalFilename", ProductName},
        {t, "ProductName", ProductName},
        {t, "ProductVersion", QUELVOR_FILE_VERSION},
        {t, "Comments", editor ? QUELVOR_COMMENTS_VARDEL : QUELVOR_COMMENTS_QUELVOR},
        // The package entry is stored under its key in lower case.
        {t, "package", QUELVOR_PACKAGE_NAME},
        // The maker's support address and web site (empty when none is set).
        {t, "SupportEMail", QUELVOR_MAKER_SUPPORT_EMAIL},
        {t, "WebSite", QUELVOR_MAKER_WEB_SITE},
    };
    return d;
}

std::filesystem::path vbkRunningExecutable()
{
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

void vbkRegisterVersionResource(const std::filesystem::path& File, const TVersionResourceData& Data)
{
    std::lock_guard<std::mutex> lock(RegistryLock());
    // Registering the same file again replaces its earlier block.
    Registry()[Normalise(File)] = Serialize(Data);
}

std::uint32_t vbkGetFileVersionInfoSize(const std::string& FileName)
{
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto it = Registry().find(Normalise(FileName));
    // Zero means that nothing is registered for the file; a stored block has at least its header
    // and is never empty.
    return it == Registry().end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

bool vbkGetFileVersionInfo(const std::string& FileName, std::vector<std::uint8_t>& Block)
{
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto it = Registry().find(Normalise(FileName));
    if (it == Registry().end())
        return false;
    Block = it->second;
    return true;
}

bool vbkVerQueryValue(const std::vector<std::uint8_t>& Block, const std::string& SubBlock,
                      std::vector<std::uint8_t>& Value)
{
    // Magic, flag byte and fixed part take 57 bytes. With that length assured, the flag and the
    // fixed part can be read below without further checks.
    if (Block.size() < 5 + 52 || std::memcmp(Block.data(), kMagic, 4) != 0)
        return false;
    TReader r{Block, 4};
    const bool hasFixed = Block[r.pos++] != 0;
    const size_t fixedPos = r.pos;
    r.pos += 52;
    // Names compare without regard to ASCII case, so the path is folded once here and the stored
    // names as they are met.
    const std::string path = Fold(SubBlock);
    if (path == "\\") {
        if (!hasFixed)
            return false;
        Value.assign(Block.begin() + static_cast<long>(fixedPos), Block.begin() + static_cast<long>(fixedPos + 52));
        return true;
    }
    std::uint32_t nTrans = r.U32();
    // Dividing the bytes left, instead of multiplying the count, keeps a huge count from
    // overflowing.
    if (!r.ok || nTrans > (Block.size() - r.pos) / 4)
        return false;
    const size_t transPos = r.pos;
    r.pos += 4 * static_cast<size_t>(nTrans);
    if (path == "\\varfileinfo\\translation") {
        if (nTrans == 0)
            return false;
        Value.assign(Block.begin() + static_cast<long>(transPos),
                     Block.begin() + static_cast<long>(transPos + 4 * nTrans));
        return true;
    }
    const std::string prefix = "\\stringfileinfo\\";
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::uint32_t nStrings = r.U32();
    // Walks the triples in stored order; the first match wins, and a truncated text ends the
    // search.
    for (std::uint32_t i = 0; r.ok && i < nStrings; ++i) {
        std::string trans = r.Text();
        std::string name = r.Text();
        std::string value = r.Text();
        if (r.ok && path == prefix + Fold(trans) + "\\" + Fold(name)) {
            // The value comes without a terminating zero. An entry with empty text still counts as
            // found and returns true.
            Value.assign(value.begin(), value.end());
            return true;
        }
    }
    return false;
}
