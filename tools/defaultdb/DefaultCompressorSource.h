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
// beside its subcritical one: power and suction mass flow (kg/h) in
// evaporating temperature and gas-cooler pressure (bar), fitted to the
// ten-coefficient form over both its published subcritical curves and its
// transcritical ones, so that it runs on its data in subcritical hours too.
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

// The fitted mass flow and power of a transcritical record may deviate
// from the published curves by at most this share at any source point.
inline constexpr double MaxTranscriticalFitResidual = 0.03;

// The largest |fitted - published| / published of one regime's points and
// where it lies (degrees Celsius, bar).
struct TFitResidualAt {
    double Residual = 0.0;
    double Te = 0.0;
    double Pgc = 0.0;
};

struct TFitResidual {
    TFitResidualAt Subcritical;
    TFitResidualAt Transcritical;
    double Largest = 0.0;  // the larger of the two
};

// The fit of one transcritical record over both regimes of its model.
struct TTranscriticalFit {
    std::string Id;
    int SubcriticalPoints = 0;
    int TranscriticalPoints = 0;
    TFitResidual MassFlow;  // the capacity's residual at a source point is the same
    TFitResidual Power;
};

struct TDefaultDatabaseResult {
    int Compressors = 0;
    std::vector<TLeftOutCompressor> LeftOut;
    // The transcritical records written, with their fits, and the
    // transcritical curves that gave no record (the subcritical record of
    // such a compressor is written), with the reason.
    std::vector<TTranscriticalFit> TranscriticalFits;
    std::vector<TLeftOutCompressor> TranscriticalLeftOut;
};

// Makes the record of one compressor from its rows (all rows of one id, in
// table order) and its rating point (the first "Tc" row of the rating
// checks, empty when the source states none). Returns nullptr and sets
// Reason when the compressor cannot be represented.
std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultCompressor(const std::vector<TSourceRow>& Rows,
                                                                const TSourceRow* RatingPoint,
                                                                std::string& Reason);

// Makes the transcritical record of one compressor from its rows: its
// subcritical capacity and power polynomials in (Te, Tc), its transcritical
// capacity curve in gas-cooler outlet enthalpy (J/kg) and power curve in
// gas-cooler pressure (Pa), and its transcritical rating point (the rating
// check of the power curve, empty when the source states none). The record
// holds the suction mass flow (kg/h) and the power in (Te, pressure in
// bar), fitted over both regimes: the subcritical curves with the
// condensing temperature turned into its saturation pressure, the
// transcritical ones between their gas-cooler outlet states. Its envelope
// is the rectangle of the evaporating temperatures that both regimes cover
// and the pressures from the saturation pressure of the lowest condensing
// temperature to the highest gas-cooler pressure. Fit tells how both were
// fitted. Returns nullptr and sets Reason when the curves cannot be
// represented: no such curves, limits on no known gas-cooler outlet state,
// no rating point, no positive mass flow or power at a source point, or a
// fit that is not positive somewhere or deviates by more than
// MaxTranscriticalFitResidual.
std::unique_ptr<TvbkCompressorPolynomial> MakeDefaultTranscriticalCompressor(
    const std::vector<TSourceRow>& Rows, const TSourceRow* RatingPoint, TTranscriticalFit& Fit,
    std::string& Reason);

// Fills Database (cleared first) from the coefficient table and the rating
// checks; a transcritical record follows its subcritical twin.
TDefaultDatabaseResult BuildDefaultDatabase(const std::vector<TSourceRow>& Coefficients,
                                            const std::vector<TSourceRow>& RatingChecks,
                                            TvbkManufacturerList& Database);
