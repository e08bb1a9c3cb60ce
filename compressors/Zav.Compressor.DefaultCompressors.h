// Coefficient arrays of the simple compressor model's efficiency
// correlations.
#pragma once

#include <array>

// Volumetric efficiency correlation coefficients.
using TEtaVolCoeffArray = std::array<double, 3>;
// Isentropic efficiency correlation coefficients.
using TEtaIsCoeffArray = std::array<double, 5>;
