// Fuzzes the editor's envelope store "Envelopes.ini": the input as the
// store through the list loading, then one envelope saved into it and the
// store read again, which must then hold the envelopes that read whole
// before and the new one last. Damaged stores (counts beyond the sections,
// negative or absurd) must neither crash nor lose an envelope that read
// whole.
#include "FuzzScratch.h"
#include "UEnvelopeStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string file =
        fuzzscratch::Write("EnvelopeStore", "Envelopes.ini", std::string_view(reinterpret_cast<const char*>(data), size))
            .string();
    const std::vector<TNamedEnvelope> before = LoadEnvelopeStore(file);
    if (before.size() >= static_cast<std::size_t>(MaxStoredEnvelopes))
        return 0;

    TvbkCompressorEnvelope envelope;
    envelope.AddPoint(-40, 20);
    envelope.AddPoint(-40, 50);
    envelope.AddPoint(10, 55);
    envelope.AddPoint(10, 25);
    if (!SaveEnvelopeToStore(file, envelope, "Fuzz"))
        std::abort();
    bool whole = false;
    const std::vector<TNamedEnvelope> after = LoadEnvelopeStore(file, &whole);
    if (!whole || after.size() != before.size() + 1)
        std::abort();
    for (std::size_t i = 0; i < before.size(); ++i)
        if (after[i].Name != before[i].Name || after[i].Envelope.NumPoints() != before[i].Envelope.NumPoints())
            std::abort();
    if (after.back().Name != "Fuzz" || !after.back().Envelope.SameEnvelope(envelope))
        std::abort();
    return 0;
}
