// The default master compressor database, made from the published
// ten-coefficient polynomials in data/compressors/compressors_si.csv (the SI
// copy: degrees Celsius, W, A, kg/s; see data/compressors/README.md for the
// sources and their licences).
//
// Each compressor of the table (one id, one row per quantity and regime)
// becomes one record of the manufacturer it names. A compressor whose data
// cannot be represented by a record is left out with the reason; the caller
// lists them.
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

struct TDefaultDatabaseResult {
    int Compressors = 0;
    std::vector<TLeftOutCompressor> LeftOut;
    // Compressors whose transcritical curves were not taken (their
    // subcritical record is in the database).
    std::vector<std::string> TranscriticalCurvesLeftOut;
};

// Makes the record of one compressor from its rows (all rows of one id, in
// table order) and its rating point (the first "Tc" row of the rating
// checks, empty when the source states none). Returns nullptr and sets
// Reason when the compressor cannot be represented.
std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultCompressor(const std::vector<TSourceRow>& Rows,
                                                                const TSourceRow* RatingPoint,
                                                                std::string& Reason);

// Fills Database (cleared first) from the coefficient table and the rating
// checks.
TDefaultDatabaseResult BuildDefaultDatabase(const std::vector<TSourceRow>& Coefficients,
                                            const std::vector<TSourceRow>& RatingChecks,
                                            TvbkManufacturerList& Database);
