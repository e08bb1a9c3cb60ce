// The decoding keys of the weather fuzz target's seeds (not the shipped
// ones): the seeds are enciphered with them and the target reads with them.
#pragma once

#include "UvbkWeatherDecoding.h"

#include <string>

namespace fuzzweather {

inline constexpr TvbkZidareTable ZidareTable = {17, -1234567, 98765, 424242};
inline const std::string XTEAKey = "FuzzSeedKeyNot4Use";

}  // namespace fuzzweather
