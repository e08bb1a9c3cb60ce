/*
 * Compares two compressor records field by field and turns each pair of values into a row of
 * label, old text and new text. CompareCompressors collects the rows in a local TRows in display
 * order, moves them into the result, then goes over them again for the largest relative deviation
 * and the message. The two passes judge separately: Differs is set from the values passed in as a
 * row is added, while the deviation is computed later from the row's texts. Those texts are
 * written and read back with the user's decimal separator, so it must not change in between.
 */
#include "UCompDiff.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.PolyElement.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Compressor.Types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

char Sep()
{
    return vbkUserFormatSettings().DecimalSeparator;
}

std::string Float(double Value)
{
    return vbkFormatGeneral(Value, Sep());
}

std::string YesNo(bool Value)
{
    return Value ? "True" : "False";
}

// Folds ASCII letters only; other bytes pass unchanged, so texts that differ in the case of an
// accented letter still count as different.
std::string Lower(std::string S)
{
    for (char& c : S)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return S;
}

// Day 25569 maps to time 0, 1 January 1970, and floor drops the time of day. With 25570.75 and
// separator '/', t is 86400 and the text is 02/01/1970. gmtime_r keeps the local time zone from
// shifting the date.
std::string ShortDate(double DateTime)
{
    const auto days = static_cast<long long>(std::floor(DateTime));
    std::time_t t = static_cast<std::time_t>((days - 25569) * 86400);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const char sep = vbkUserFormatSettings().DateSeparator;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", tm.tm_mday, sep, tm.tm_mon + 1, sep, tm.tm_year + 1900);
    return buf;
}

// With Tolerance 0 the limit is 1e-12 of the smaller magnitude but at least 1e-12: 1000 and 2000
// give 1e-9, 0 and 5 give 1e-12. Any other Tolerance is used as the largest absolute difference
// that still counts as equal.
bool FloatsDiffer(double A, double B, double Tolerance)
{
    const double tol = Tolerance == 0 ? std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12) : Tolerance;
    return std::fabs(A - B) > tol;
}

class TRows {
public:
    explicit TRows(double Tolerance) : FTolerance(Tolerance) {}

    void Text(const std::string& Label, const std::string& Old, const std::string& New)
    {
        // Case is ignored for the flag only; the row keeps both texts as given. Flag and Int rows
        // pass through here too.
        TDiffRow row{Label, Old, New, TDiffKind::dkText, 0, 0, Lower(Old) != Lower(New)};
        Rows.push_back(row);
    }
    void Flag(const std::string& Label, bool Old, bool New) { Text(Label, YesNo(Old), YesNo(New)); }
    void Int(const std::string& Label, long long Old, long long New)
    {
        Text(Label, std::to_string(Old), std::to_string(New));
    }
    void Real(const std::string& Label, double Old, double New)
    {
        TDiffRow row{Label, Float(Old), Float(New), TDiffKind::dkFloat, Old, New, false};
        // Two values that print alike are not marked even beyond the limit, since the row would
        // show the same text twice.
        row.Differs = FloatsDiffer(Old, New, FTolerance) && row.Old != row.New;
        Rows.push_back(row);
    }

    std::vector<TDiffRow> Rows;

private:
    double FTolerance;
};

// The element's step count is the index of the coefficient array read, so 2 steps need at least 3
// arrays. An element without that array gives 0 instead of an access out of range. Factor
// multiplies by DataFactor, so that records with different factors compare by their scaled
// coefficients.
double ElementCoeff(const TvbkCompressorPolyElement& Element, int Index, bool Factor)
{
    const int step = Element.CapacitySteps();
    if (step < 0 || step >= static_cast<int>(Element.CoeffArrays().size()))
        return 0;
    return Element.GetCoeffVal(step, Index) * (Factor ? Element.DataFactor() : 1);
}

}  // namespace

double ReadTolerance(const std::string& Text)
{
    double value = 0;
    if (vbkTextToFloat(Text, Sep(), value))
        return value;
    return 1e-5;
}

std::string FormatMRD(double Value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3E", Value);
    std::string text = buf;
    // snprintf writes the decimal point of the C locale, so a '.' is replaced by the user's
    // separator: 0.0125 becomes 1.250E-02, then 1,250E-02 when that is a comma.
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text[dot] = Sep();
    return text;
}

TDiffResult CompareCompressors(const TvbkCompressorPolynomial& Old, const TvbkCompressorPolynomial& New,
                               double Tolerance)
{
    TRows r(Tolerance);
    r.Text("", "Old", "New");
    r.Rows.back().Differs = true;
    r.Flag("Valid", Old.Valid(), New.Valid());
    r.Text("Name", Old.Name(), New.Name());
    r.Text("IDName", Old.IDName(), New.IDName());
    r.Text("Manufacturer", Old.Manufacturer(), New.Manufacturer());
    std::string ot, nt;
    CompressorTypeToStr(Old.CompressorType(), ot);
    CompressorTypeToStr(New.CompressorType(), nt);
    r.Text("CompressorType", ot, nt);
    std::string om, nm;
    MotorConfigurationToStr(Old.MotorConfiguration(), om);
    MotorConfigurationToStr(New.MotorConfiguration(), nm);
    r.Text("MotorConfiguration", om, nm);
    r.Flag("Transcritical", Old.Transcritical(), New.Transcritical());
    r.Flag("AsercomCertified", Old.AsercomCertified(), New.AsercomCertified());
    r.Int("NCylinders", Old.NCylinders(), New.NCylinders());
    r.Flag("Discontinued", Old.Discontinued(), New.Discontinued());
    r.Flag("UserComp", Old.UserComp(), New.UserComp());
    r.Text("UserName", Old.UserName(), New.UserName());
    r.Text("Company", Old.Company(), New.Company());
    r.Text("Contact", "", "");
    // The longer contact list sets the count, so a line that only one side has is shown against an
    // empty text.
    const int contacts = std::max(Old.Contact().Count(), New.Contact().Count());
    for (int i = 0; i < contacts; ++i)
        r.Text(std::to_string(i), i < Old.Contact().Count() ? Old.Contact()[i] : "",
               i < New.Contact().Count() ? New.Contact()[i] : "");
    r.Text("Reference", Old.Reference(), New.Reference());
    r.Text("DataDate", ShortDate(Old.GetDataDate()), ShortDate(New.GetDataDate()));
    r.Text("RNumber", Old.RNumber(), New.RNumber());
    const TTestCondition& oc = Old.TestCondition();
    const TTestCondition& nc = New.TestCondition();
    r.Text("TestCondition", TestConditionCaption(oc), TestConditionCaption(nc));
    r.Real("  Te", oc.Te, nc.Te);
    r.Real("  DTsh", oc.DTsh, nc.DTsh);
    r.Real("  T1", oc.T1, nc.T1);
    r.Real("  Tc", oc.Tc, nc.Tc);
    r.Real("  DTsc", oc.DTsc, nc.DTsc);
    r.Real("V_disp_cat", Old.V_disp_cat() * 3600, New.V_disp_cat() * 3600);
    r.Real("Speed", Old.Speed(), New.Speed());
    r.Int("CapacitySteps", Old.CapacitySteps(), New.CapacitySteps());
    r.Real("FirstStepCap", Old.FirstStepCap(), New.FirstStepCap());
    r.Flag("ContinuousStep", Old.ContinuousStep(), New.ContinuousStep());
    // Step 0 counts too, so 2 steps give three rows; a step New does not have is compared as 0.
    for (int i = 0; i <= Old.CapacitySteps(); ++i)
        r.Real("Capacity_" + std::to_string(i), Old.GetCapacity(i),
               i <= New.CapacitySteps() ? New.GetCapacity(i) : 0.0);
    r.Flag("ACPower", Old.ACPower(), New.ACPower());
    r.Text("Frequency", FrequencyToStr(Old.Frequency()), FrequencyToStr(New.Frequency()));
    r.Flag("IgnoreFrequency", Old.IgnoreFrequency(), New.IgnoreFrequency());
    r.Real("Voltage", Old.Voltage(), New.Voltage());
    r.Int("Phases", Old.Phases(), New.Phases());
    r.Real("MaxOpCurrent", Old.MaxOpCurrent(), New.MaxOpCurrent());
    r.Real("MinCapFrequency", Old.MinCapFrequency(), New.MinCapFrequency());
    r.Real("MaxCapFrequency", Old.MaxCapFrequency(), New.MaxCapFrequency());
    r.Real("TeMin", Old.GetTeMin(), New.GetTeMin());
    r.Real("TeMax", Old.GetTeMax(), New.GetTeMax());
    r.Real("TcMin", Old.GetTcMin(), New.GetTcMin());
    r.Real("TcMax", Old.GetTcMax(), New.GetTcMax());
    r.Flag("QeContainsM", Old.QeContainsM(), New.QeContainsM());
    const std::string qe = Old.QeContainsM() || New.QeContainsM() ? "mdot_" : "Qe_";
    for (int i = 1; i <= 10; ++i)
        r.Real(qe + std::to_string(i), ElementCoeff(Old.QeElement(), i, true), ElementCoeff(New.QeElement(), i, true));
    for (int i = 1; i <= 10; ++i)
        r.Real("W_" + std::to_string(i), ElementCoeff(Old.WElement(), i, true), ElementCoeff(New.WElement(), i, true));
    r.Real("QFactor", Old.GetQFactor(), New.GetQFactor());
    for (int i = 1; i <= 10; ++i)
        r.Real("Qc_" + std::to_string(i), ElementCoeff(Old.QcElement(), i, true), ElementCoeff(New.QcElement(), i, true));
    for (int i = 1; i <= 10; ++i)
        r.Real("I_" + std::to_string(i), ElementCoeff(Old.IElement(), i, false), ElementCoeff(New.IElement(), i, false));
    r.Text("Envelope", "", "");
    const auto& op = Old.Envelope().Points();
    const auto& np = New.Envelope().Points();
    // The same outline can start at another of its points, so New is read from the point that
    // matches Old's first. With Old A B C D and New D A B C, shift is 1 and j = 3 reads index (3 +
    // 1) % 4 = 0, which is D. Without a match, or with fewer than 4 old points, the points pair by
    // index.
    std::size_t shift = 0;
    if (op.size() >= 4) {
        const auto same = [](double A, double B) {
            return std::fabs(A - B) <= 1e-12 * std::max({1.0, std::fabs(A), std::fabs(B)});
        };
        for (std::size_t k = 0; k < np.size(); ++k)
            if (same(np[k].Te, op[0].Te) && same(np[k].Tc, op[0].Tc)) {
                shift = k;
                break;
            }
    }
    const std::size_t points = std::max(op.size(), np.size());
    for (std::size_t j = 0; j < points; ++j) {
        const bool hasOld = j < op.size();
        const bool hasNew = j < np.size();
        // Testing hasNew first also keeps the modulo from dividing by zero when New has no points.
        const std::size_t n = hasNew ? (j + shift) % np.size() : 0;
        // A point one side lacks is shown as -273.15 and not as 0, which could be a real
        // temperature.
        r.Real("  Te_" + std::to_string(j), hasOld ? op[j].Te : -273.15, hasNew ? np[n].Te : -273.15);
        r.Real("  Tc_" + std::to_string(j), hasOld ? op[j].Tc : -273.15, hasNew ? np[n].Tc : -273.15);
    }

    TDiffResult result;
    result.Rows = std::move(r.Rows);
    const double limit = Tolerance == 0 ? 1e-12 : Tolerance;
    const char sep = Sep();
    for (const TDiffRow& row : result.Rows) {
        double oldValue = 0, newValue = 0;
        // Reading the texts back picks out the numeric rows, Int rows among them, and measures the
        // deviation on the digits shown. A row needs a number on both sides to count.
        if (!vbkTextToFloat(row.Old, sep, oldValue) || !vbkTextToFloat(row.New, sep, newValue))
            continue;
        if (oldValue == 0 && newValue == 0)
            continue;
        // An old value of 0 has no relative deviation: its absolute
        // difference counts.
        const double d = oldValue == 0 ? newValue - oldValue : (newValue - oldValue) / oldValue;
        // Deviations within the limit count here too; only the message is filtered. Old 200 and
        // New 190 give d = -0.05, so MaxMRD is at least 0.05 and a Tolerance of 0.01 adds a
        // message line.
        result.MaxMRD = std::max(result.MaxMRD, std::fabs(d));
        if (std::fabs(d) > limit)
            result.Message += "Difference in" + row.Label + " : (" + row.Old + "!=" + row.New + ")\r\n";
    }
    return result;
}
