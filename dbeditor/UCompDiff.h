// The field-by-field comparison of an existing and an imported compressor
// record: one row per field (label, old text, new text), the rows that
// differ, the largest relative deviation of the numeric rows and the
// message that names every numeric row beyond the tolerance. Plain C++.
#pragma once

#include <string>
#include <vector>

class TvbkCompressorPolynomial;

enum class TDiffKind { dkText, dkFloat };

struct TDiffRow {
    std::string Label;
    std::string Old;
    std::string New;
    TDiffKind Kind = TDiffKind::dkText;
    double OldValue = 0;
    double NewValue = 0;
    bool Differs = false;
};

struct TDiffResult {
    // Row 0 is "Old" against "New" (always marked as differing).
    std::vector<TDiffRow> Rows;
    // The largest relative deviation of the rows whose cells are numbers.
    double MaxMRD = 0;
    // "Difference in<label> : (<old>!=<new>)" lines, CR LF after each.
    std::string Message;
};

// Compares Old (the existing record, or a default one for a new candidate)
// with New. Tolerance: the allowable relative deviation of floats (0: the
// smallest, 1e-12 relative). A row whose old value is 0 counts its absolute
// difference; a row with both values 0 counts nothing.
TDiffResult CompareCompressors(const TvbkCompressorPolynomial& Old, const TvbkCompressorPolynomial& New,
                               double Tolerance);
// The tolerance typed into the dialog; 1e-5 when it does not read.
double ReadTolerance(const std::string& Text);
// "1.234E-04": exponent form with 4 significant digits and 2 exponent digits.
std::string FormatMRD(double Value);
