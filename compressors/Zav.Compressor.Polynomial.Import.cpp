// Manufacturer data rows and metadata rows of the compressor record.

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringUtils.h"
#include "Zav.Compressor.Polynomial.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

// Field positions of a manufacturer data row.
constexpr int ImpName = 0;
constexpr int ImpSeries = 1;
constexpr int ImpCompType = 2;
constexpr int ImpMotor = 3;
constexpr int ImpStatus = 4;
constexpr int ImpRNumber = 5;
constexpr int ImpDisplacement = 6;
constexpr int ImpSpeed = 7;
constexpr int ImpStandard = 8;
constexpr int ImpApplication = 9;
constexpr int ImpRatingTe = 10;  // then DTsh, T1, Tc, DTsc
constexpr int ImpTranscritical = 15;
constexpr int ImpContinuous = 16;
constexpr int ImpCylinders = 17;
constexpr int ImpPowerSupply = 18;
constexpr int ImpMainsFrequency = 19;
constexpr int ImpPhases = 20;
constexpr int ImpVoltage = 21;
constexpr int ImpMaxCurrent = 22;
constexpr int ImpMinCapFrequency = 23;
constexpr int ImpMaxCapFrequency = 24;
constexpr int ImpQFactor = 25;
constexpr int ImpEnvelopeCount = 26;
constexpr int ImpEnvelopeFirst = 27;  // point k: fields 27 + 2k and 28 + 2k
constexpr int ImpEnvelopeMax = 10;
constexpr int ImpStepCount = 47;
constexpr int ImpFirstStepCap = 48;
constexpr int ImpCoeffFirst = 49;
constexpr int ImpFieldsPerStep = 40;

// Field positions of a metadata row.
constexpr int MetaManufacturer = 0;
constexpr int MetaName = 1;
constexpr int MetaSeries = 2;
constexpr int MetaRNumber = 3;
constexpr int MetaFrequency = 4;
constexpr int MetaStatus = 5;
constexpr int MetaAliasCount = 6;
constexpr int MetaAliasFirst = 7;
constexpr int MetaAliasMax = 10;
constexpr std::size_t MetaRoom = 17;

// Default of a mandatory number: a blank field refuses the row.
constexpr double ImpMandatory = -300.0;

// What the fields of a manufacturer data row hold, for the messages of a
// rejected row.
const char* const ImpFieldNames[ImpCoeffFirst] = {
    "name", "series", "compressor type", "motor", "status", "refrigerant", "displacement", "speed",
    "rating standard", "rating application", "rating Te", "rating superheat", "rating suction temperature",
    "rating Tc", "rating subcooling", "transcritical code", "continuous control", "cylinders",
    "power supply", "mains frequency", "phases", "voltage", "maximum current", "lowest drive frequency",
    "highest drive frequency", "heat loss factor", "envelope points",
    // 27..46: the envelope points
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "capacity steps",
    "first step capacity"};
const char* const ImpBlockNames[4] = {"capacity", "power", "current", "mass flow"};

// The fields of one row. Every reading error is an Exception whose message
// names the field (counted from 1, as a user counts the columns) and the
// text found, so that the row operations can tell a rejected row from a
// fault of the program and say why.
class CompImportRow {
public:
    explicit CompImportRow(const TvbkStringList& AList) : FList(AList) {}

    int Count() const { return FList.Count(); }
    bool Has(int Index) const { return Index >= 0 && Index < FList.Count(); }
    // The step count once read: it names the steps of the coefficient fields.
    void SetSteps(int Steps) { FSteps = Steps; }

    const std::string& Field(int Index) const
    {
        if (!Has(Index))
            throw EArgumentOutOfRangeException(Label(Index) + " is missing");
        return FList[Index];
    }

    // A number: a blank field gives Default, or refuses the row when the
    // number is mandatory; any other text must be a finite number.
    double Number(int Index, double Default) const
    {
        const std::string& text = Field(Index);
        double value = 0.0;
        if (ImportNumber(text, value))
            return value;
        if (Blank(text) && Default != ImpMandatory)
            return Default;
        throw Refused(Index, "is not a number");
    }
    // A number whose default also stands for an absent field.
    double NumberOr(int Index, double Default) const { return Has(Index) ? Number(Index, Default) : Default; }
    // A number that may not be negative.
    double NonNegative(int Index, double Default) const
    {
        const double value = Number(Index, Default);
        if (value < 0.0)
            throw Refused(Index, "is negative");
        return value;
    }
    double NonNegativeOr(int Index, double Default) const
    {
        return Has(Index) ? NonNegative(Index, Default) : Default;
    }

    // A whole decimal integer (blanks around it allowed).
    int Integer(int Index) const
    {
        int value = 0;
        if (!TextToInteger(Field(Index), value))
            throw Refused(Index, "is not a whole number");
        return value;
    }
    // An integer whose default stands for an absent or unusable field.
    int IntegerOr(int Index, int Default) const
    {
        int value = 0;
        if (Has(Index) && TextToInteger(FList[Index], value))
            return value;
        return Default;
    }

    // The row cannot use this field: the field, the text found and why.
    Exception Refused(int Index, const std::string& Why) const
    {
        return Exception(Label(Index) + ": \"" + vbkQuoteExcerpt(Has(Index) ? FList[Index] : std::string()) + "\" " + Why);
    }

    std::string Label(int Index) const
    {
        std::string what;
        if (Index >= 0 && Index < ImpCoeffFirst && ImpFieldNames[Index]) {
            what = ImpFieldNames[Index];
        } else if (Index >= ImpEnvelopeFirst && Index < ImpStepCount) {
            const int k = (Index - ImpEnvelopeFirst) / 2;
            what = "envelope point " + std::to_string(k + 1) +
                   ((Index - ImpEnvelopeFirst) % 2 == 0 ? ", first coordinate" : ", second coordinate");
        } else if (Index >= ImpCoeffFirst) {
            const int offset = Index - ImpCoeffFirst;
            const int block = offset / ImpFieldsPerStep;
            const int inStep = offset % ImpFieldsPerStep;
            what = "C" + std::to_string(inStep % 10 + 1) + " of the " + ImpBlockNames[inStep / 10] + " block";
            if (FSteps > 0)
                what += " of step " + std::to_string(FSteps - block);
        }
        return "field " + std::to_string(Index + 1) + (what.empty() ? std::string() : " (" + what + ")");
    }

private:
    static bool Blank(const std::string& Text) { return Text.find_first_not_of(" \t") == std::string::npos; }

    static bool TextToInteger(const std::string& Text, int& Value)
    {
        std::size_t b = 0;
        std::size_t e = Text.size();
        while (b < e && (Text[b] == ' ' || Text[b] == '\t'))
            ++b;
        while (e > b && (Text[e - 1] == ' ' || Text[e - 1] == '\t'))
            --e;
        if (b < e && Text[b] == '+')
            ++b;
        if (b == e)
            return false;
        const char* first = Text.data() + b;
        const char* last = Text.data() + e;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last)
            return false;
        Value = value;
        return true;
    }

    const TvbkStringList& FList;
    int FSteps = 0;
};

// Rounds to the nearest integer, halves to the even neighbour; a value that
// no integer holds is an invalid operation.
int CompImportRound(double X)
{
    if (!std::isfinite(X) || X >= 2147483647.5 || X < -2147483648.5)
        throw Exception("Invalid floating point operation");
    const double lower = std::floor(X);
    const double fraction = X - lower;
    double result = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    return static_cast<int>(result);
}

std::string CompImportTrimBlanks(const std::string& Text)
{
    std::size_t b = 0;
    std::size_t e = Text.size();
    while (b < e && Text[b] == ' ')
        ++b;
    while (e > b && Text[e - 1] == ' ')
        --e;
    return Text.substr(b, e - b);
}

bool CompImportEndsWith(const std::string& Text, char Ch)
{
    return !Text.empty() && Text.back() == Ch;
}

// Number of characters of a UTF-8 text.
std::size_t CompImportCharCount(const std::string& Text)
{
    std::size_t count = 0;
    for (unsigned char c : Text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

// The local date and time as days since 30 December 1899.
TDateTime CompImportNow()
{
    using namespace std::chrono;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    const double days = static_cast<double>((sys_days{date} - sys_days{year{1899} / December / 30}).count());
    return days + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

// Reads the ten coefficient fields from position P on and advances P; true
// when they hold anything.
bool ReadImportCoeffs(const CompImportRow& Row, int& P, TCoeffArray& Coeff)
{
    double sum = 0.0;
    for (std::size_t c = 0; c < Coeff.size(); ++c) {
        Coeff[c] = Row.Number(P + static_cast<int>(c), 0.0);
        sum += std::fabs(Coeff[c]);
    }
    P += static_cast<int>(Coeff.size());
    return sum >= 1e-10;
}

}  // namespace

bool TvbkCompressorPolynomial::ImportPoly(const TvbkStringList& AList, const std::string& AManufacturer,
                                          int mDotFac, std::string* Reason)
{
    CompImportRow row(AList);
    NameAliases().Clear();
    SetQFacDefined(true);
    try {
        SetManufacturer(AManufacturer);
        SetName(row.Field(ImpName));
        // A record without a name can be neither found nor told apart.
        if (CompImportTrimBlanks(Name()).empty())
            throw Exception(row.Label(ImpName) + " is empty");
        SetCategory(row.Field(ImpSeries));
        SetDataDate(CompImportNow());

        const int compType = StrToCompressorType(row.Field(ImpCompType));
        const int motor = StrToMotorConfiguration(row.Field(ImpMotor));

        const int status = row.Integer(ImpStatus);
        SetAsercomCertified((status & 1) != 0);
        SetDiscontinued((status & 2) != 0);

        SetRNumber(row.Field(ImpRNumber));
        TRefrigerantWrapper& refrig = GetRefrigerant();
        const bool known = !refrig.Error();
        if (RNumber() == "R507A")
            SetRNumber("R507");

        // The series of this maker got new names: the old name stays as an
        // alias. A discontinued record reads the category "Former types" and
        // keeps its name.
        if (AManufacturer == "Bitzer") {
            const std::string category = Category();
            if (RNumber() != "R22" && RNumber() != "R744" &&
                (category == "CSH" || category == "CSW" || category == "HHK") &&
                !CompImportEndsWith(Name(), 'Y')) {
                NameAliases().Add(Name());
                SetName(Name() + "Y");
            }
            if ((category == "OHK" || category == "OS") && !CompImportEndsWith(Name(), 'K')) {
                NameAliases().Add(Name());
                SetName(Name() + "-K");
            }
        }

        // Envelope: first coordinates above the critical temperature are
        // evaporating pressures in bar; then every first coordinate is one.
        const int points = std::min(row.Integer(ImpEnvelopeCount), ImpEnvelopeMax);
        bool pressures = false;
        for (int k = 0; k < points; ++k) {
            const double first = row.Number(ImpEnvelopeFirst + 2 * k, ImpMandatory);
            if (known && first + 273.15 > refrig.TCK()) {
                pressures = true;
                break;
            }
            Envelope().AddPoint(first, row.Number(ImpEnvelopeFirst + 2 * k + 1, ImpMandatory));
        }
        if (pressures) {
            Envelope().Clear();
            for (int k = 0; k < points; ++k) {
                const double pressureBar = row.Number(ImpEnvelopeFirst + 2 * k, ImpMandatory);
                const double TBubK = refrig.TBubP(pressureBar * 100000.0, -1.0);
                // A pressure the fluid has no bubble point for is unusable.
                if (!std::isfinite(TBubK) || TBubK <= 0.0)
                    throw row.Refused(ImpEnvelopeFirst + 2 * k, "bar has no bubble temperature");
                Envelope().AddPoint(TBubK - 273.15, row.Number(ImpEnvelopeFirst + 2 * k + 1, ImpMandatory));
            }
        }

        if (compType == -1)
            throw row.Refused(ImpCompType, "is not a compressor type");
        SetCompressorType(static_cast<TCompressorType>(compType));
        if (motor == -1)
            throw row.Refused(ImpMotor, "is not a motor configuration");
        SetMotorConfiguration(static_cast<TMotorConfiguration>(motor));

        SetV_disp_cat(row.NonNegative(ImpDisplacement, ImpMandatory) / 3600.0);
        SetSpeed(row.NonNegative(ImpSpeed, 0.0));

        const double te = row.Number(ImpRatingTe, 0.0);
        const double dtsh = row.Number(ImpRatingTe + 1, 0.0);
        const double t1 = row.Number(ImpRatingTe + 2, 0.0);
        const double tc = row.Number(ImpRatingTe + 3, 0.0);
        const double dtsc = row.Number(ImpRatingTe + 4, 0.0);
        const int transcriticalCode = row.Integer(ImpTranscritical);
        SetTranscritical(transcriticalCode != 0);
        const bool ratingTranscritical = transcriticalCode != 0 && transcriticalCode != 2;

        int standard = row.IntegerOr(ImpStandard, tcCustom);
        if (standard < 0 || standard >= TestConditionTypeCount)
            standard = tcCustom;
        int application = row.IntegerOr(ImpApplication, -1);
        if (application < taLBP || application > taHBP)
            application = Transcritical() ? taHBP : taMBP;
        TTestCondition condition;
        MakeTestCondition(condition, "", static_cast<TTestConditionType>(standard),
                          static_cast<TTestApplication>(application), te, dtsh, t1, tc, dtsc,
                          ratingTranscritical);
        SetTestCondition(condition);

        // The Qe element holds mass flows only when the row brings them.
        SetQeContainsM(false);
        SetContinuousStep(row.IntegerOr(ImpContinuous, 0) != 0);
        SetNCylinders(row.IntegerOr(ImpCylinders, 0));

        const std::string& supply = row.Field(ImpPowerSupply);
        SetACPower(supply != "DC");
        const std::string mains = CompImportTrimBlanks(row.Field(ImpMainsFrequency));
        if (mains.empty())
            SetIgnoreFrequency(true);
        else
            SetFrequency(HzToFrequency(CompImportRound(row.NonNegative(ImpMainsFrequency, ImpMandatory))));
        if (supply == "AC" || supply == "DC") {
            SetPhases(CompImportRound(row.Number(ImpPhases, ImpMandatory)));
            SetVoltage(row.NonNegative(ImpVoltage, ImpMandatory));
            SetMaxOpCurrent(row.Number(ImpMaxCurrent, ImpMandatory));
            const double mainsHz = FrequencyToHz(Frequency());
            SetMinCapFrequency(row.NonNegativeOr(ImpMinCapFrequency, mainsHz));
            SetMaxCapFrequency(row.NonNegativeOr(ImpMaxCapFrequency, mainsHz));
        }

        SetQFactor(row.NumberOr(ImpQFactor, 5.0));

        // The row holds 49 + 40 x N fields; a step count it cannot hold is damage.
        const int steps = row.Integer(ImpStepCount);
        if (steps < 1 || ImpCoeffFirst + static_cast<std::int64_t>(ImpFieldsPerStep) * steps > row.Count())
            throw row.Refused(ImpStepCount, "does not fit the row");
        row.SetSteps(steps);
        DefineCapacitySteps(steps, row.Number(ImpFirstStepCap, ImpMandatory), 100.0);
        int p = ImpCoeffFirst;
        TCoeffArray coeff{};
        for (int s = steps; s >= 1; --s) {
            if (ReadImportCoeffs(row, p, coeff))
                QeElement().DefineCoeff(s, coeff);
            if (ReadImportCoeffs(row, p, coeff))
                WElement().DefineCoeff(s, coeff);
            if (ReadImportCoeffs(row, p, coeff))
                IElement().DefineCoeff(s, coeff);
            if (ReadImportCoeffs(row, p, coeff) && Transcritical()) {
                SetQeContainsM(true);
                QeElement().SetDataFactor(mDotFac);
                QeElement().DefineCoeff(s, coeff);
            }
        }
        return true;
    } catch (const Exception& e) {
        if (Reason)
            *Reason = e.what();
        return false;
    } catch (const EMathError& e) {
        if (Reason)
            *Reason = e.what();
        return false;
    }
}

bool TvbkCompressorPolynomial::UpdatePolyMetadata(const TvbkStringList& AList)
{
    if (!Name().empty())
        return false;
    const CompImportRow row(AList);
    try {
        SetManufacturer(row.Field(MetaManufacturer));
        SetName(row.Field(MetaName));
        SetCategory(row.Field(MetaSeries));
        SetRNumber(row.Field(MetaRNumber));
        if (RNumber() == "R507A")
            SetRNumber("R507");
        const std::string frequency = CompImportTrimBlanks(row.Field(MetaFrequency));
        if (frequency.empty()) {
            SetIgnoreFrequency(true);
        } else {
            const int hz = CompImportRound(ImportFloat(frequency, ImpMandatory));
            if (hz < 1)
                SetIgnoreFrequency(true);
            else
                SetFrequency(hz == 50 ? f50 : f60);
        }
        const int status = row.Integer(MetaStatus);
        SetAsercomCertified((status & 1) != 0);
        SetDiscontinued((status & 2) != 0);

        const int count = std::min(row.Integer(MetaAliasCount), MetaAliasMax);
        NameAliases().Clear();
        std::vector<std::string> known = IDAliases();
        for (int i = 0; i < count && row.Has(MetaAliasFirst + i); ++i) {
            const std::string& alias = row.Field(MetaAliasFirst + i);
            if (CompImportCharCount(alias) <= 1)
                continue;
            const std::string id = MakeIDNameTrimmed(alias, RNumber());
            // The record's own identity is known too, also while it has no alias.
            bool skip = SameTextAscii(id, IDName_trimmed());
            for (const std::string& knownId : known)
                skip = skip || SameTextAscii(id, knownId);
            if (skip)
                continue;
            NameAliases().Add(alias);
            known = IDAliases();
        }
        return true;
    } catch (const Exception&) {
        return false;
    } catch (const EMathError&) {
        return false;
    }
}

std::unique_ptr<TvbkStringList> TvbkCompressorPolynomial::ExportMetadata() const
{
    if (Name().empty())
        return nullptr;
    auto list = std::make_unique<TvbkStringList>();
    list->Lines().reserve(MetaRoom);
    list->Add(Manufacturer());
    list->Add(Name());
    // The stored series, not the "Former types" a discontinued record shows,
    // so that reading the line back keeps the series.
    list->Add(StoredCategory().empty() ? CompressorSeriesOfName(Name()) : StoredCategory());
    list->Add(RNumber());
    // A DC record's identity has no frequency part: its line names none, so
    // that reading the line back finds the record again.
    list->Add(IgnoreFrequency() || !ACPower() ? std::string() : std::to_string(FrequencyToHz(Frequency())));
    list->Add(std::to_string((AsercomCertified() ? 1 : 0) + (Discontinued() ? 2 : 0)));
    list->Add(std::to_string(NameAliases().Count()));
    for (const std::string& alias : NameAliases().Lines())
        list->Add(alias);
    return list;
}
