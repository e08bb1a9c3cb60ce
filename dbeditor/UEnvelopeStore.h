// The editor's store of named application envelopes, "Envelopes.ini" in the
// user's documents folder of the program: section "General" with
// "NumEnvelopes", and one section "Envelope_<i>" (i from 1) per envelope
// with its "Name" and the envelope's own keys. The store is outside input:
// a missing, damaged or out-of-range store gives the envelopes that read
// whole, and a save never loses one of those.
#pragma once

#include "Zav.Compressor.Envelope.h"

#include <cstdint>
#include <string>
#include <vector>

class TvbkProductVersionHandler;

struct TNamedEnvelope {
    std::string Name;
    TvbkCompressorEnvelope Envelope;
};

// The most envelopes a store holds (a larger count is damage).
constexpr std::int32_t MaxStoredEnvelopes = 100000;

// The registered file "Envelopes.ini".
std::string GetEnvelopesFile(TvbkProductVersionHandler& Handler);

// The envelopes of the store in their order; Whole (when given) tells
// whether every one of the "NumEnvelopes" sections read whole.
std::vector<TNamedEnvelope> LoadEnvelopeStore(const std::string& FileName, bool* Whole = nullptr);

// Adds the envelope under the name as the store's last one; false when the
// store could not be written or holds the most envelopes it can (the
// previous file then stays as it was). A damaged store is written anew from
// the envelopes that read whole.
bool SaveEnvelopeToStore(const std::string& FileName, const TvbkCompressorEnvelope& Envelope,
                         const std::string& Name);
bool SaveEnvelope(const TvbkCompressorEnvelope& Envelope, const std::string& Name,
                  TvbkProductVersionHandler& Handler);
