/*
 * Keeps named envelopes in an ini file, with their number in one section and each envelope in a
 * numbered section of its own. Load reads what it can and tells whether the store was whole, and
 * both public paths rest on that answer. LoadEnvelopeStore passes it on with the readable
 * envelopes, while SaveEnvelopeToStore appends to a whole store and rewrites a damaged one from
 * the envelopes that could be read.
 */
#include "UEnvelopeStore.h"

#include "CvbkProductVersionHandler.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"

#include <algorithm>
#include <filesystem>

namespace {

const char* const General = "General";
const char* const Count = "NumEnvelopes";
constexpr std::int32_t MaxEnvelopes = MaxStoredEnvelopes;

// Section numbers start at 1, so the last one equals the stored count.
std::string Section(std::int32_t Index)
{
    return "Envelope_" + std::to_string(Index);
}

// The envelope of one section when it reads whole.
bool ReadEnvelope(TvbkBinaryIniFile& Ini, std::int32_t Index, TNamedEnvelope& Out)
{
    const std::string section = Section(Index);
    if (!Ini.SectionExists(section))
        return false;
    Out.Envelope.Load(Ini, section);
    // A count the section cannot hold loads as no points, a point without
    // its keys as 0: not whole.
    if (Ini.ReadInteger(section, "NEvelope", 0) != Out.Envelope.NumPoints())
        return false;
    // Only a store that is not a text ini is checked key by key; in a text ini the matching point
    // count is enough.
    if (!Ini.IsTextIni())
        for (int k = 0; k < Out.Envelope.NumPoints(); ++k)
            if (!Ini.ValueExists(section, "Te_" + std::to_string(k)) ||
                !Ini.ValueExists(section, "Tc_" + std::to_string(k)))
                return false;
    Out.Name = Ini.ReadString(section, "Name", "");
    return true;
}

bool Load(TvbkBinaryIniFile& Ini, const std::string& FileName, std::vector<TNamedEnvelope>& Envelopes)
{
    std::error_code ignored;
    // No file yet counts as a whole, empty store, so the first save takes the append path and
    // writes envelope 1.
    if (!std::filesystem::exists(FileName, ignored))
        return true;
    bool whole = false;
    try {
        whole = Ini.LoadFromFile(FileName);
    } catch (...) {
        // Drops what was read before the exception, so the caller does not go on with half a file.
        Ini.Clear();
        return false;
    }
    const std::int32_t n = Ini.ReadInteger(General, Count, 0);
    // A count out of range marks the store as damaged, but up to MaxEnvelopes sections are still
    // tried. One bad section does not end the loop: with n = 3 and section 2 incomplete, envelopes
    // 1 and 3 are kept and the result is false.
    if (n < 0 || n > MaxEnvelopes)
        whole = false;
    for (std::int32_t i = 1; i <= std::min(n, MaxEnvelopes); ++i) {
        TNamedEnvelope envelope;
        if (ReadEnvelope(Ini, i, envelope))
            Envelopes.push_back(std::move(envelope));
        else
            whole = false;
    }
    return whole;
}

}  // namespace

std::string GetEnvelopesFile(TvbkProductVersionHandler& Handler)
{
    return Handler.GetSettingsFile("Envelopes.ini");
}

std::vector<TNamedEnvelope> LoadEnvelopeStore(const std::string& FileName, bool* Whole)
{
    std::vector<TNamedEnvelope> envelopes;
    TvbkBinaryIniFile ini(false);
    const bool whole = Load(ini, FileName, envelopes);
    if (Whole != nullptr)
        *Whole = whole;
    return envelopes;
}

bool SaveEnvelopeToStore(const std::string& FileName, const TvbkCompressorEnvelope& Envelope,
                         const std::string& Name)
{
    try {
        TvbkBinaryIniFile ini(FileName, false);
        std::vector<TNamedEnvelope> envelopes;
        if (Load(ini, FileName, envelopes)) {
            // A whole store: the new envelope after the others.
            const std::int32_t n = ini.ReadInteger(General, Count, 0) + 1;
            // A full store refuses the new envelope before any value has been written.
            if (n > MaxEnvelopes)
                return false;
            ini.WriteInteger(General, Count, n);
            Envelope.Save(ini, Section(n));
            ini.WriteString(Section(n), "Name", Name);
        } else {
            // A damaged one: written anew from what read whole.
            ini.Clear();
            envelopes.push_back({Name, Envelope});
            ini.WriteInteger(General, Count, static_cast<std::int32_t>(envelopes.size()));
            // Numbered afresh without gaps: if 1 and 3 were readable, they become 1 and 2, and the
            // new envelope becomes 3.
            for (std::size_t i = 0; i < envelopes.size(); ++i) {
                const std::string section = Section(static_cast<std::int32_t>(i + 1));
                envelopes[i].Envelope.Save(ini, section);
                ini.WriteString(section, "Name", envelopes[i].Name);
            }
        }
        ini.UpdateFile();
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveEnvelope(const TvbkCompressorEnvelope& Envelope, const std::string& Name, TvbkProductVersionHandler& Handler)
{
    const std::string file = GetEnvelopesFile(Handler);
    std::error_code ignored;
    // The folder may not exist at the first save. With the error code a filesystem error does not
    // throw here; the result comes from SaveEnvelopeToStore alone.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    return SaveEnvelopeToStore(file, Envelope, Name);
}
