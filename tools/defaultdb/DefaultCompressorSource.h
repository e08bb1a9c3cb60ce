// The default master compressor database, made from the published
// ten-coefficient polynomials in data/compressors/compressors_si.csv (the SI
// copy: degrees Celsius, W, A, kg/s; see data/compressors/README.md for the
// sources and their licences).
//
// Each compressor of the table (one id, one row per quantity and regime)
// becomes one record of the manufacturer it names. A compressor whose data
// cannot be represented by a record is left out with the reason; the caller
// lists them.
//
// A transcritical-capable compressor gets a second, transcritical record
// beside its subcritical one: power in evaporating temperature and
// gas-cooler pressure (bar), and the suction mass flow (kg/h) that its
// published capacity curve gives at the gas-cooler outlet states on which
// the curves' limits lie, fitted to the ten-coefficient form.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class TvbkCompressorPolynomial;
class TvbkManufacturerList;

// One row of a comma-separated table, by column name.
using TSourceRow = std::map<std::string, std::string>;

// Reads a comma-separated table with a header line; fields may be quoted
// with double quotes (a doubled quote inside stands for one), split as the
// manufacturer data files are. Raises std::runtime_error when the file
// cannot be read or a row has another field count than the header.
std::vector<TSourceRow> ReadSourceTable(const std::string& FileName);

// The volumetric efficiency the catalogue displacement is derived with at
// the rating point (no source states a displacement).
inline constexpr double DefaultRatingEtaVol = 0.85;

// The fixed date of the data: the database file carries no time stamp of
// the run that wrote it (2026-12-15 as days since 1899-12-30).
inline constexpr double DefaultDataDate = 46371.0;

struct TLeftOutCompressor {
    std::string Id;
    std::string Reason;
};

// The name of the transcritical record of a compressor: the model followed
// by this text, so that its identity differs from its subcritical twin's.
inline constexpr const char* TranscriticalNameSuffix = " (transcritical)";

// The derived mass flows of a transcritical record may deviate from their
// fitted polynomial by at most this share anywhere on the grid.
inline constexpr double MaxMassFlowFitResidual = 0.01;

// The fit of the mass flow of one transcritical record.
struct TMassFlowFit {
    std::string Id;
    int Points = 0;
    // Largest |fitted - derived| / derived of the grid and where it lies
    // (degrees Celsius, bar).
    double LargestResidual = 0.0;
    double LargestResidualTe = 0.0;
    double LargestResidualPgc = 0.0;
};

struct TDefaultDatabaseResult {
    int Compressors = 0;
    std::vector<TLeftOutCompressor> LeftOut;
    // The transcritical records written, with their fits, and the
    // transcritical curves that gave no record (the subcritical record of
    // such a compressor is written), with the reason.
    std::vector<TMassFlowFit> TranscriticalFits;
    std::vector<TLeftOutCompressor> TranscriticalLeftOut;
};

// Makes the record of one compressor from its rows (all rows of one id, in
// table order) and its rating point (the first "Tc" row of the rating
// checks, empty when the source states none). Returns nullptr and sets
// Reason when the compressor cannot be represented.
std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultCompressor(const std::vector<TSourceRow>& Rows,
                                                                const TSourceRow* RatingPoint,
                                                                std::string& Reason);

// Makes the transcritical record of one compressor from its rows (its
// transcritical capacity curve in gas-cooler outlet enthalpy, J/kg, and its
// power curve in gas-cooler pressure, Pa) and its transcritical rating
// point (the rating check of the power curve, empty when the source states
// none). Fit tells how the mass flow was fitted. Returns nullptr and sets
// Reason when the curves cannot be represented: no such curves, limits on
// no known gas-cooler outlet state, no rating point, no positive mass flow
// on the grid, or a fit that is negative somewhere on the grid or deviates
// by more than MaxMassFlowFitResidual.
std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultTranscriticalCompressor(
    const std::vector<TSourceRow>& Rows, const TSourceRow* RatingPoint, TMassFlowFit& Fit,
    std::string& Reason);

// Fills Database (cleared first) from the coefficient table and the rating
// checks; a transcritical record follows its subcritical twin.
TDefaultDatabaseResult BuildDefaultDatabase(const std::vector<TSourceRow>& Coefficients,
                                            const std::vector<TSourceRow>& RatingChecks,
                                            TvbkManufacturerList& Database);
