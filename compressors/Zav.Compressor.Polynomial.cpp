/*
 * Keeps one compressor record in memory and moves it between its forms: default values, a section
 * of an ini store, a copy of another record, and a simple efficiency model that can be turned into
 * polynomial tables. The number of capacity steps ties the parts together, since
 * DefineCapacitySteps sizes both the capacity list and the four polynomial elements, so it has to
 * run before step data is loaded or copied. The refrigerant wrapper is created on first use and
 * follows the record's refrigerant number. The simple model derives capacity and power from
 * displacement, pressures and efficiencies, and ConvertSimpleModelToPoly samples it over the
 * operating range to fit the elements. Values of -300 stand for "no value" in the test condition
 * and in the model's outputs.
 */
#include "Zav.Compressor.Polynomial.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.RatingStates.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr TEtaVolCoeffArray CompPolyDefaultEtaVolCoeff{0.967, -0.037, 0.00036};
constexpr TEtaIsCoeffArray CompPolyDefaultEtaIsCoeff{1.0, -0.1, 0.0, -0.00009, -0.9};
constexpr const char* CompPolyFormerTypes = "Former types";

// Days from 30 December 1899 to a calendar date.
TDateTime CompPolyEncodeDate(std::chrono::year_month_day Date)
{
    using namespace std::chrono;
    // The difference of two day counts is a whole number: 1 January 1900 gives 2.0 and 1 November
    // 2006 gives 39022.0.
    return static_cast<double>((sys_days{Date} - sys_days{year{1899} / December / 30}).count());
}

TDateTime CompPolyToday()
{
    using namespace std::chrono;
    // The system clock counts in UTC, so the day changes at midnight UTC and not at local
    // midnight. Flooring drops the time of day.
    const auto now = floor<days>(system_clock::now());
    return static_cast<double>((now - sys_days{year{1899} / December / 30}).count());
}

// The date a section without a valid data date loads: 1 November 2006.
TDateTime CompPolyDefaultDataDate()
{
    using namespace std::chrono;
    return CompPolyEncodeDate(year{2006} / November / 1);
}

char CompPolyLower(char C)
{
    // Folds the ASCII letters alone and ignores the locale, so the bytes of a UTF-8 character
    // outside ASCII pass through unchanged.
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// Equality without regard to ASCII case. Names with accented letters match only when those letters
// have identical bytes.
bool CompPolySameText(const std::string& A, const std::string& B)
{
    // Unequal lengths settle the answer and also make the shared index of the loop valid for both
    // texts.
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (CompPolyLower(A[i]) != CompPolyLower(B[i]))
            return false;
    return true;
}

// Digits, hyphens and the bytes of accented characters do not count as letters, which decides
// where CompressorSeriesOfName ends a series.
bool CompPolyIsLetter(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// The rating condition of a section without test-condition keys.
TTestCondition CompPolyLoadDefaultCondition()
{
    // The temperatures are degrees Celsius converted from round Fahrenheit values: 45 F gives
    // 7.222, 130 F gives 54.444, a 20 F difference gives 11.111 K and one of 15 F gives 8.333 K.
    // T1 of -300 marks the suction temperature as not given, so the superheat applies.
    TTestCondition c;
    c.Name = "ARI";
    c.TestConditionType = tcARI;
    c.TestApplication = taHBP;
    c.Te = 7.22222222;
    c.DTsh = 11.111112;
    c.T1 = -300.0;
    c.Tc = 54.44444444;
    c.DTsc = 8.333334;
    c.Transcritical = false;
    return c;
}

// Dest is emptied before Source is read, so the two must be different lists; passing the same list
// twice would lose its content. Assign's test for self-assignment ensures this.
void CompPolyCopyList(TvbkStringList& Dest, const TvbkStringList& Source)
{
    Dest.Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Dest.Add(Source[i]);
}

}  // namespace

TvbkCompressorPolynomial::TvbkCompressorPolynomial()
    : FNameAliases(std::make_unique<TvbkStringList>()),
      FContact(std::make_unique<TvbkStringList>()),
      FQeElement(std::make_unique<TvbkCompressorPolyElement>()),
      FWElement(std::make_unique<TvbkCompressorPolyElement>()),
      FIElement(std::make_unique<TvbkCompressorPolyElement>()),
      FQcElement(std::make_unique<TvbkCompressorPolyElement>()),
      FEnvelope(std::make_unique<TvbkCompressorEnvelope>())
{
    FQeContainsM = false;
    FAutoHidden = false;
    // Has to come after the elements exist, because SetDefaults calls DefineCapacitySteps, which
    // reaches into all four of them.
    SetDefaults();
}

TvbkCompressorPolynomial::~TvbkCompressorPolynomial() = default;

// Sets the scalar fields and the step layout. The name aliases, the contact list and the envelope
// points are not touched here.
void TvbkCompressorPolynomial::SetDefaults()
{
    FName.clear();
    FCategory.clear();
    FManufacturer.clear();
    FCompressorType = ctReciprocating;
    FMotorConfiguration = mcSemiHermetic;
    FTranscritical = false;
    FVapourInjection = false;
    FAsercomCertified = false;
    FNCylinders = 1;
    FDiscontinued = false;
    FUserComp = false;
    FUserName.clear();
    FCompany.clear();
    FReference.clear();
    // A negative date means "not set"; GetDataDate then answers with the current day.
    FDataDate = -1.0;
    FRNumber = "R404A";

    // -300 is below absolute zero and so cannot be a real temperature. SimpleModelEfficiency
    // relies on this when it tests T1 against -273 to see whether a suction temperature was given.
    MakeTestCondition(FTestCondition, "", tcARI, taMBP, -300.0, -300.0, -300.0, -300.0, -300.0, false);

    FV_disp_cat = 0.0;
    FSpeed = 2900.0;
    // One step at full capacity. This also resizes the capacity list and the elements, so whatever
    // step layout the record had before is replaced.
    DefineCapacitySteps(1, 100.0, 100.0);
    FContinuousStep = false;

    FACPower = true;
    FFrequency = f50;
    FIgnoreFrequency = false;
    FVoltage = 400.0;
    FPhases = 3;
    FMaxOpCurrent = 0.0;
    FMinCapFrequency = 30.0;
    FMaxCapFrequency = 90.0;
    FDriveKnown = true;

    FSimpleModel = false;
    // The standard values are read at this moment and stored in the record, so a later change of
    // the standard values does not alter a record that already exists.
    FEtaVolSimple = GetStandardDimValue(25);
    FEtaIsSimple = GetStandardDimValue(24);
    FfQSimple = 5.0;
    FEtaIsCorrNum = 1;
    FEtaIsSimpleCorr = false;
    FEtaVolSimpleCorr = false;
    FEtaVolCoeff = CompPolyDefaultEtaVolCoeff;
    FEtaIsCoeff = CompPolyDefaultEtaIsCoeff;

    FQFactor = 5.0;
    FQFacDefined = true;
    FCheckEnvelope = true;
}

void TvbkCompressorPolynomial::ClearElements()
{
    FQeElement->Clear();
    FWElement->Clear();
    FQcElement->Clear();
    FIElement->Clear();
}

void TvbkCompressorPolynomial::Clear()
{
    ClearElements();
    SetDefaults();
}

// Steps are numbered from 1 and their capacities are spread evenly from FirstStepCap to
// LastStepCap. Calling this discards capacities set one by one with SetCapacity. Zero steps are
// accepted, a negative count throws before anything is changed.
void TvbkCompressorPolynomial::DefineCapacitySteps(int NSteps, double FirstStepCap, double LastStepCap)
{
    if (NSteps < 0)
        throw EArgumentException("Negative number of capacity steps: " + std::to_string(NSteps));
    FCapSteps = NSteps;
    FFirstStepCap = FirstStepCap;
    FLastStepCap = LastStepCap;
    FQeElement->SetCapacitySteps(NSteps);
    FWElement->SetCapacitySteps(NSteps);
    FQcElement->SetCapacitySteps(NSteps);
    FIElement->SetCapacitySteps(NSteps);
    // One slot more than there are steps, so that a step number can be used directly as the index.
    // Slot 0 belongs to no step and starts at 0.
    FCapacities.assign(static_cast<std::size_t>(NSteps) + 1, 0.0);
    // With 4 steps from 25 to 100 the spacing is (100 - 25) / 3 = 25, giving 25, 50, 75 and 100. A
    // single step takes the last capacity, whatever the first was given as, and the division by
    // NSteps - 1 is never reached with zero.
    double spacing = 0.0;
    if (NSteps == 1)
        FFirstStepCap = LastStepCap;
    else if (NSteps > 1)
        spacing = (LastStepCap - FFirstStepCap) / (NSteps - 1);
    for (int i = 1; i <= NSteps; ++i)
        FCapacities[static_cast<std::size_t>(i)] = FFirstStepCap + (i - 1) * spacing;
}

double TvbkCompressorPolynomial::GetCapacity(int Index) const
{
    // Index 0 is valid here although it is no step, because Load and Save carry slot 0 as well.
    if (Index < 0 || Index > FCapSteps)
        throw EArgumentOutOfRangeException("Capacity step index out of range: " + std::to_string(Index));
    return FCapacities[static_cast<std::size_t>(Index)];
}

void TvbkCompressorPolynomial::SetCapacity(int Index, double Value)
{
    if (Index < 0 || Index > FCapSteps)
        throw EArgumentOutOfRangeException("Capacity step index out of range: " + std::to_string(Index));
    FCapacities[static_cast<std::size_t>(Index)] = Value;
}

double TvbkCompressorPolynomial::GetEtaIsCoeff(int Index) const
{
    // Coefficients are counted from 1 by callers and from 0 in the array, so index 5 reads element
    // 4.
    if (Index < 1 || Index > 5)
        throw EArgumentOutOfRangeException("Isentropic efficiency coefficient index out of range");
    return FEtaIsCoeff[static_cast<std::size_t>(Index - 1)];
}

void TvbkCompressorPolynomial::SetEtaIsCoeff(int Index, double Value)
{
    if (Index < 1 || Index > 5)
        throw EArgumentOutOfRangeException("Isentropic efficiency coefficient index out of range");
    FEtaIsCoeff[static_cast<std::size_t>(Index - 1)] = Value;
}

double TvbkCompressorPolynomial::GetEtaVolCoeff(int Index) const
{
    // The same counting from 1 as for the isentropic coefficients, with three of them.
    if (Index < 1 || Index > 3)
        throw EArgumentOutOfRangeException("Volumetric efficiency coefficient index out of range");
    return FEtaVolCoeff[static_cast<std::size_t>(Index - 1)];
}

void TvbkCompressorPolynomial::SetEtaVolCoeff(int Index, double Value)
{
    if (Index < 1 || Index > 3)
        throw EArgumentOutOfRangeException("Volumetric efficiency coefficient index out of range");
    FEtaVolCoeff[static_cast<std::size_t>(Index - 1)] = Value;
}

bool TvbkCompressorPolynomial::Valid() const
{
    // The simple model computes from displacement and efficiencies and needs no polynomials.
    // Otherwise capacity and power must both be valid, while the current and Qc elements may be
    // missing.
    if (FSimpleModel)
        return true;
    return FQeElement->Valid() && FWElement->Valid();
}

// Gives the wrapper for the current refrigerant number, creating it on the first call. The
// reference belongs to the record and must not outlive it.
TRefrigerantWrapper& TvbkCompressorPolynomial::GetRefrigerant()
{
    // The quick way out: the wrapper is returned unchecked as long as the refrigerant object still
    // carries the remembered stamp and the record still has the number that stamp was taken for. A
    // stamp of 0 means nothing is remembered. Wrappers that use RefProp take the full path each
    // time.
    if (FRefrig && FRefrigStamp != 0 && FRefrig->Refrigerant && !FRefrig->RefProp() &&
        FRefrig->Refrigerant->StateStamp() == FRefrigStamp && FRNumber == FRefrigStampRNumber)
        return *FRefrig;
    // Forgotten before the wrapper is touched, so that if setting the number throws or does not
    // succeed, the next call checks again and does not trust an old stamp.
    FRefrigStamp = 0;
    if (!FRefrig)
        FRefrig = std::make_unique<TRefrigerantWrapper>();
    // Fields such as FRNumber are also written directly by Load, Assign and SetDefaults, so the
    // wrapper may lag behind. It is brought into line here, and a mere difference in case does not
    // cause a change.
    if (!CompPolySameText(FRefrig->RNumber(), FRNumber))
        FRefrig->SetRNumber(FRNumber);
    // A stamp is remembered only when the wrapper really holds the record's number; a number it
    // did not take leaves the stamp at 0.
    if (FRefrig->Refrigerant && !FRefrig->RefProp() && CompPolySameText(FRefrig->RNumber(), FRNumber)) {
        FRefrigStamp = FRefrig->Refrigerant->StateStamp();
        FRefrigStampRNumber = FRNumber;
    }
    return *FRefrig;
}

void TvbkCompressorPolynomial::SetRNumber(const std::string& Value)
{
    // The remembered stamp need not be reset here: GetRefrigerant compares the number it was taken
    // for with FRNumber. Without a wrapper the number simply waits for the first GetRefrigerant.
    FRNumber = Value;
    if (FRefrig)
        FRefrig->SetRNumber(Value);
}

// The stored category survives underneath: clearing the discontinued mark brings it back, and Save
// writes the stored text.
std::string TvbkCompressorPolynomial::GetCategory() const
{
    return FDiscontinued ? std::string(CompPolyFormerTypes) : FCategory;
}

void TvbkCompressorPolynomial::SetTestCondition(const TTestCondition& Value)
{
    MakeTestCondition(FTestCondition, Value.Name, Value.TestConditionType, Value.TestApplication, Value.Te,
                      Value.DTsh, Value.T1, Value.Tc, Value.DTsc, Value.Transcritical);
}

// The envelope reports a value below -273 when it has no limit to give. The standard value used in
// its place is in kelvin and is converted to degrees Celsius.
double TvbkCompressorPolynomial::GetTeMin() const
{
    const double v = FEnvelope->TeMin();
    return v < -273.0 ? GetStandardDimValue(11) - 273.15 : v;
}

double TvbkCompressorPolynomial::GetTeMax() const
{
    const double v = FEnvelope->TeMax();
    return v < -273.0 ? GetStandardDimValue(10) - 273.15 : v;
}

double TvbkCompressorPolynomial::GetTcMin() const
{
    const double v = FEnvelope->TcMin();
    if (v >= -273.0)
        return v;
    // For a transcritical record the high side is a pressure, so the standard value in pascal
    // becomes bar: 9000000 Pa gives 90. Otherwise it is a temperature, converted from kelvin to
    // degrees Celsius.
    return FTranscritical ? GetStandardDimValue(7) / 100000.0 : GetStandardDimValue(5) - 273.15;
}

double TvbkCompressorPolynomial::GetTcMax() const
{
    const double v = FEnvelope->TcMax();
    if (v >= -273.0)
        return v;
    return FTranscritical ? GetStandardDimValue(6) / 100000.0 : GetStandardDimValue(4) - 273.15;
}

// Tells whether a point lies beyond the plain rectangle of limits. It is meant for records without
// envelope points; as soon as there is one point the answer is false. Points exactly on a limit
// count as inside.
bool TvbkCompressorPolynomial::OutsidePolynomialRange(double Te, double Tc) const
{
    if (FEnvelope->NumPoints() > 0)
        return false;
    const double teMin = GetTeMin(), teMax = GetTeMax(), tcMin = GetTcMin(), tcMax = GetTcMax();
    // Without a range (no standard values on this thread) nothing is marked.
    if (!(teMin < teMax) || !(tcMin < tcMax))
        return false;
    if (Te < teMin || Te > teMax)
        return true;
    // A transcritical record's pressure range is that of its transcritical
    // operation; it also runs below it, subcritically.
    return !FTranscritical && (Tc < tcMin || Tc > tcMax);
}

double TvbkCompressorPolynomial::GetQFactor() const
{
    // The two factors are stored side by side, so switching the simple model on or off changes
    // which one is read without losing the other.
    return FSimpleModel ? FfQSimple : FQFactor;
}

bool TvbkCompressorPolynomial::GetQFacDefined() const
{
    return FSimpleModel ? true : FQFacDefined;
}

TDateTime TvbkCompressorPolynomial::GetDataDate() const
{
    // An unset date is resolved anew at each call and so moves along with the calendar. Assign
    // stores the resolved day in the copy, which from then on stays fixed.
    return FDataDate < 0.0 ? CompPolyToday() : FDataDate;
}

std::string TvbkCompressorPolynomial::MakeIDName(const std::string& AName, const std::string& ARNumber) const
{
    // The frequency tells apart records that differ only in the mains they are rated for, so it is
    // left out for DC supply and for records that ignore it. A name AB 12 with R404A then gives
    // "AB 12, R404A".
    std::string result = AName + ", " + ARNumber;
    if (FACPower && !FIgnoreFrequency)
        result += ", " + FrequencyToStr(FFrequency);
    return result;
}

std::string TvbkCompressorPolynomial::MakeIDNameTrimmed(const std::string& AName,
                                                        const std::string& ARNumber) const
{
    // Removes every space, also those inside the name, so spellings that differ only in spacing
    // give the same identity: "AB 12, R404A" becomes "AB12,R404A".
    std::string result;
    for (char c : MakeIDName(AName, ARNumber))
        if (c != ' ')
            result += c;
    return result;
}

// Lists the identities this record can be found under, combining each name with each designation
// of its refrigerant. It is not const because GetRefrigerant may create or update the wrapper.
std::vector<std::string> TvbkCompressorPolynomial::GetIDAliases()
{
    std::vector<std::string> result;
    // At most the first ten name aliases take part, which bounds the size of the list.
    const int c = std::min(FNameAliases->Count(), 10);
    TRefrigerantWrapper& refrig = GetRefrigerant();
    TRefrigNameAliases fluidAliases;
    std::string classRNumber;
    const bool fluidKnown = !refrig.Error() && refrig.Refrigerant;
    if (fluidKnown) {
        fluidAliases = refrig.Refrigerant->RNumberAliases();
        classRNumber = refrig.Refrigerant->RNumber();
    }
    const int a = static_cast<int>(fluidAliases.size());
    // The product is 1 only when there are neither name aliases nor refrigerant aliases; the
    // result then stays empty and does not even hold the record's own identity.
    if ((c + 1) * (a + 1) == 1)
        return result;
    std::vector<std::string> names;
    for (int i = 0; i < c; ++i)
        names.push_back((*FNameAliases)[i]);
    // The record's own name goes last, after its aliases. Two name aliases and one refrigerant
    // alias give 3 names with 2 designations each, so 6 entries, or 9 when the refrigerant object
    // uses yet another number.
    names.push_back(FName);
    for (const std::string& name : names) {
        for (const std::string& alias : fluidAliases)
            result.push_back(MakeIDNameTrimmed(name, alias));
        result.push_back(MakeIDNameTrimmed(name, FRNumber));
        if (fluidKnown && FRNumber != classRNumber)
            result.push_back(MakeIDNameTrimmed(name, classRNumber));
    }
    return result;
}

void TvbkCompressorPolynomial::SetEnvelope(const TvbkCompressorEnvelope& Value)
{
    // An envelope of three points or fewer is ignored without a message, and the record keeps the
    // one it has.
    if (Value.NumPoints() > 3)
        FEnvelope->Assign(Value);
}

double TvbkCompressorPolynomial::MaxOperatingCurrent(double AVoltage) const
{
    // Zero stands for "at the rated voltage" and also keeps the division below defined.
    if (AVoltage == 0.0)
        return FMaxOpCurrent;
    // Current changes inversely with voltage, as for constant power: 20 A rated at 400 V becomes
    // 20 * 400 / 230 = 34.8 A at 230 V.
    return FMaxOpCurrent * FVoltage / AVoltage;
}

// Name and manufacturer alone decide. Records for different refrigerants or frequencies still
// count as the same compressor here.
bool TvbkCompressorPolynomial::SameCompressor(const TvbkCompressorPolynomial& APoly) const
{
    return CompPolySameText(FName, APoly.FName) && CompPolySameText(FManufacturer, APoly.FManufacturer);
}

// Compares in full and leaves the reasons in FCompareDetails, which is rewritten by each call;
// this is why the method is not const.
bool TvbkCompressorPolynomial::ExactlySameCompressor(const TvbkCompressorPolynomial& APoly)
{
    if (!SameCompressor(APoly)) {
        // For different compressors a field by field comparison would say nothing useful, so this
        // one reason replaces all others.
        FCompareDetails = TPolyCompareResults({pcrComp});
        return false;
    }
    // From here on nothing returns early: each test adds its own member, so the details list all
    // the differences found and not just the first.
    FCompareDetails = TPolyCompareResults();
    bool result = true;
    auto differ = [&](TPolyCompareResult Member) {
        result = false;
        FCompareDetails.Include(Member);
    };
    // SamePolyElement leaves its findings in the own element, so the details are read from Own
    // directly after the call. An element error is reported in addition to the difference itself.
    auto element = [&](TvbkCompressorPolyElement& Own, const TvbkCompressorPolyElement& Other,
                       TPolyCompareResult Member) {
        if (!Own.SamePolyElement(Other)) {
            differ(Member);
            if (Own.CompareDetails().Contains(ecrElementError))
                differ(pcrElementError);
        }
    };
    element(*FQeElement, *APoly.FQeElement, pcrQeElement);
    element(*FWElement, *APoly.FWElement, pcrWElement);
    element(*FQcElement, *APoly.FQcElement, pcrQcElement);
    element(*FIElement, *APoly.FIElement, pcrIElement);
    if (!FEnvelope->SameEnvelope(*APoly.FEnvelope))
        differ(pcrEnvelope);
    if (!CompareCapArrays(FCapacities, APoly.FCapacities))
        differ(pcrCapacities);
    // Displacement is stored per second and compared per hour, so the tolerance of 0.001 applies
    // to cubic metres per hour. Applied to the stored value it would hide a difference of up to
    // 3.6 cubic metres per hour.
    if (!SameValue(FV_disp_cat * 3600.0, APoly.FV_disp_cat * 3600.0, 0.001))
        differ(pcrDispCat);
    if (!CompPolySameText(FReference, APoly.FReference))
        differ(pcrReference);
    if (!SameValue(FSpeed, APoly.FSpeed))
        differ(pcrSpeed);
    if (FCapSteps != APoly.FCapSteps)
        differ(pcrCapSteps);
    if (!SameTestCondition(FTestCondition, APoly.FTestCondition, true))
        differ(pcrTestCond);
    if (FRNumber != APoly.FRNumber)
        differ(pcrRefrigerant);
    if (FrequencyToHz(FFrequency) != FrequencyToHz(APoly.FFrequency))
        differ(pcrFrequency);
    if (!SameValue(FQFactor, APoly.FQFactor))
        differ(pcrQFactor);
    if (FVoltage != APoly.FVoltage)
        differ(pcrVoltage);
    if (FPhases != APoly.FPhases)
        differ(pcrPhases);
    if (FQFacDefined != APoly.FQFacDefined)
        differ(pcrQFacDefined);
    if (FCompressorType != APoly.FCompressorType)
        differ(pcrCompressorType);
    if (FMotorConfiguration != APoly.FMotorConfiguration)
        differ(pcrMotorConfiguration);
    if (FAsercomCertified != APoly.FAsercomCertified)
        differ(pcrAsercomCertified);
    if (FDiscontinued != APoly.FDiscontinued)
        differ(pcrDiscontinued);
    if (FFirstStepCap != APoly.FFirstStepCap)
        differ(pcrFirstStepCap);
    if (FContinuousStep != APoly.FContinuousStep)
        differ(pcrContinuousStep);
    // The member names the kind of the other record: pcrUserComp when APoly is the user's one,
    // pcrMasterComp when this record is.
    if (FUserComp != APoly.FUserComp)
        differ(APoly.FUserComp ? pcrUserComp : pcrMasterComp);
    return result;
}

void TvbkCompressorPolynomial::Assign(const TvbkCompressorPolynomial& ACompPoly)
{
    // Copying onto itself would empty the alias and contact lists, since they are cleared before
    // they are filled.
    if (&ACompPoly == this)
        return;
    const TvbkCompressorPolynomial& s = ACompPoly;
    FName = s.FName;
    FCategory = s.FCategory;
    FManufacturer = s.FManufacturer;
    CompPolyCopyList(*FNameAliases, *s.FNameAliases);
    FCompressorType = s.FCompressorType;
    FMotorConfiguration = s.FMotorConfiguration;
    FTranscritical = s.FTranscritical;
    FVapourInjection = s.FVapourInjection;
    FAsercomCertified = s.FAsercomCertified;
    FNCylinders = s.FNCylinders;
    FDiscontinued = s.FDiscontinued;
    FUserComp = s.FUserComp;
    FUserName = s.FUserName;
    FCompany = s.FCompany;
    CompPolyCopyList(*FContact, *s.FContact);
    FReference = s.FReference;
    FDataDate = s.GetDataDate();
    // The refrigerant wrapper is not copied. The next GetRefrigerant sees that the number no
    // longer fits and updates this record's own wrapper.
    FRNumber = s.FRNumber;
    FTestCondition = s.FTestCondition;
    FV_disp_cat = s.FV_disp_cat;
    FSpeed = s.FSpeed;
    // Resizes the elements and the capacity list and fills the latter with even steps. The next
    // line must follow it, as it restores capacities that were set individually.
    DefineCapacitySteps(s.FCapSteps, s.FFirstStepCap, s.FLastStepCap);
    FCapacities = s.FCapacities;
    FContinuousStep = s.FContinuousStep;
    FACPower = s.FACPower;
    FFrequency = s.FFrequency;
    FIgnoreFrequency = s.FIgnoreFrequency;
    FVoltage = s.FVoltage;
    FPhases = s.FPhases;
    FMaxOpCurrent = s.FMaxOpCurrent;
    FMinCapFrequency = s.FMinCapFrequency;
    FMaxCapFrequency = s.FMaxCapFrequency;
    FDriveKnown = s.FDriveKnown;
    FSimpleModel = s.FSimpleModel;
    FEtaVolSimple = s.FEtaVolSimple;
    FEtaIsSimple = s.FEtaIsSimple;
    FfQSimple = s.FfQSimple;
    FEtaIsCorrNum = s.FEtaIsCorrNum;
    FEtaIsSimpleCorr = s.FEtaIsSimpleCorr;
    FEtaVolSimpleCorr = s.FEtaVolSimpleCorr;
    FEtaVolCoeff = s.FEtaVolCoeff;
    FEtaIsCoeff = s.FEtaIsCoeff;
    FQeElement->Assign(*s.FQeElement);
    FWElement->Assign(*s.FWElement);
    FIElement->Assign(*s.FIElement);
    FQcElement->Assign(*s.FQcElement);
    // Takes the factor in force, not the field: from a record with the simple model on, the copy's
    // FQFactor receives the simple model's factor, and FQFacDefined becomes true.
    FQFactor = s.GetQFactor();
    FQFacDefined = s.GetQFacDefined();
    FQeContainsM = s.FQeContainsM;
    FIFunctionOfW = s.FIFunctionOfW;
    FEnvelope->Assign(*s.FEnvelope);
    FCheckEnvelope = s.FCheckEnvelope;
    FAutoHidden = s.GetAutoHidden();
}

void TvbkCompressorPolynomial::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    const std::string& S = Section;
    // Polynomials of an earlier content must not remain for keys the section lacks. Name,
    // category, manufacturer, refrigerant, displacement and speed are different: they use the
    // present value as the default, so a missing key keeps it.
    ClearElements();
    FName = AIni.ReadString(S, "Name", FName);
    FCategory = AIni.ReadString(S, "Category", FCategory);
    FManufacturer = AIni.ReadString(S, "Manufacturer", FManufacturer);
    AIni.ReadStringList(S, "NameAliases", *FNameAliases);
    const int compType = AIni.ReadInteger(S, "CompType", 0);
    // The number is checked before the cast, so a damaged entry never becomes an enumeration value
    // the rest of the program does not know. An unusable motor entry below falls back to
    // semi-hermetic in the same way.
    FCompressorType = (compType >= 0 && compType <= ctUndefined) ? static_cast<TCompressorType>(compType)
                                                                 : ctUndefined;
    const int motor = AIni.ReadInteger(S, "MotorConfig", 1);
    FMotorConfiguration =
        (motor >= 0 && motor <= mcOpen) ? static_cast<TMotorConfiguration>(motor) : mcSemiHermetic;
    FTranscritical = AIni.ReadBool(S, "Transcritical", false);
    FVapourInjection = AIni.ReadBool(S, "VapourInjection", false);
    FAsercomCertified = AIni.ReadBool(S, "AsercomCertified", false);
    FNCylinders = AIni.ReadInteger(S, "NCylinders", 1);
    FDiscontinued = AIni.ReadBool(S, "Discontinued", false);
    FUserComp = AIni.ReadBool(S, "UserComp", false);
    FUserName = AIni.ReadString(S, "UserName", "");
    FCompany = AIni.ReadString(S, "Company", "");
    AIni.ReadStringList(S, "Contact", *FContact);
    FReference = AIni.ReadString(S, "Reference", "");
    FDataDate = AIni.ReadDateTime(S, "DataDate", -1.0);
    // Written as a negation so that a date that is not a number is caught too; a plain "less than
    // zero" would let it through.
    if (!(FDataDate >= 0.0))
        FDataDate = CompPolyDefaultDataDate();
    FRNumber = AIni.ReadString(S, "Refrigerant", FRNumber);

    TTestCondition condition;
    LoadTestCondition(condition, AIni, S, CompPolyLoadDefaultCondition());
    SetTestCondition(condition);

    FV_disp_cat = AIni.ReadDouble(S, "Displacement", FV_disp_cat);
    FSpeed = AIni.ReadDouble(S, "Speed", FSpeed);

    int steps = AIni.ReadInteger(S, "CapacitySteps", 1);
    if (steps < 0)
        steps = 1;  // a damaged count: the record keeps one step
    if (steps > 1) {
        // Every step has its keys in the section: a count beyond them is
        // damage and is cut to them, which bounds what the steps allocate.
        TvbkStringList keys;
        AIni.ReadSection(S, keys);
        steps = std::min(steps, keys.Count());
    }
    const double firstStep = AIni.ReadDouble(S, "FirstStepCap", 0.0);
    // With one step the first capacity read above is replaced by 100, so its default of 0 matters
    // only for several steps.
    DefineCapacitySteps(steps, firstStep, 100.0);
    FContinuousStep = AIni.ReadBool(S, "ContinuousStep", false);
    // The evenly spread capacities just defined serve as defaults, so stored values override them
    // one by one and a missing key keeps a sensible step. This must therefore run after
    // DefineCapacitySteps.
    for (int i = 0; i <= FCapSteps; ++i)
        SetCapacity(i, AIni.ReadDouble(S, "Capacity_" + std::to_string(i), GetCapacity(i)));

    FACPower = AIni.ReadBool(S, "ACPower", true);
    // Only a stored 1 means 60 Hz; any other number, like a missing key, loads as 50 Hz.
    FFrequency = AIni.ReadInteger(S, "Frequency", 0) == 1 ? f60 : f50;
    FIgnoreFrequency = AIni.ReadBool(S, "IgnoreFrequency", false);
    // A missing key or an integer item reads as not a number here and is
    // read again as an integer; an implausible reading of either kind loads
    // the rated 400 V.
    FVoltage = AIni.ReadDouble(S, "Voltage", std::nan(""));
    if (std::isnan(FVoltage) || FVoltage < 1.0 || FVoltage > 2000.0) {
        FVoltage = AIni.ReadInteger(S, "Voltage", 400);
        if (FVoltage < 1.0 || FVoltage > 2000.0)
            FVoltage = 400.0;
    }

    FPhases = AIni.ReadInteger(S, "Phases", 3);
    FMaxOpCurrent = AIni.ReadDouble(S, "MaxOpCurrent", 0.0);
    FMinCapFrequency = AIni.ReadDouble(S, "MinCapFrequency", 30.0);
    FMaxCapFrequency = AIni.ReadDouble(S, "MaxCapFrequency", 90.0);
    // A record whose data state no drive is saved without its drive
    // frequencies; every other record carries them. Asked after reading: a
    // legacy text file's keys reach the binary store only when read, and
    // such a file always carries them.
    FDriveKnown = AIni.ValueExists(S, "MinCapFrequency") || AIni.ValueExists(S, "MaxCapFrequency");
    FSimpleModel = AIni.ReadBool(S, "SimpleModel", false);
    FEtaVolSimple = AIni.ReadDouble(S, "EtaVolSimple", GetStandardDimValue(25));
    FEtaIsSimple = AIni.ReadDouble(S, "EtaIsSimple", GetStandardDimValue(24));
    FfQSimple = AIni.ReadDouble(S, "fQSimple", 5.0);
    FEtaIsCorrNum = AIni.ReadInteger(S, "EtaIsCorrNum", 1);
    FEtaIsSimpleCorr = AIni.ReadBool(S, "EtaIsSimpleCorr", false);
    FEtaVolSimpleCorr = AIni.ReadBool(S, "EtaVolSimpleCorr", false);
    for (int i = 1; i <= 3; ++i)
        FEtaVolCoeff[static_cast<std::size_t>(i - 1)] =
            AIni.ReadDouble(S, "EtaVolCoeff_" + std::to_string(i), CompPolyDefaultEtaVolCoeff[i - 1]);
    for (int i = 1; i <= 5; ++i)
        FEtaIsCoeff[static_cast<std::size_t>(i - 1)] =
            AIni.ReadDouble(S, "EtaIsCoeff_" + std::to_string(i), CompPolyDefaultEtaIsCoeff[i - 1]);

    // The elements receive the step count after it was corrected above, not the number stored in
    // the section, so they agree with the capacity list.
    FQeElement->Load(AIni, S, "Qe", FCapSteps);
    FWElement->Load(AIni, S, "W", FCapSteps);
    FIElement->Load(AIni, S, "I", FCapSteps);
    FQcElement->Load(AIni, S, "Qc", FCapSteps);

    FQFactor = AIni.ReadDouble(S, "QFactor", 5.0);
    // A section without this key loads as false, unlike a fresh record, where SetDefaults gives
    // true.
    FQFacDefined = AIni.ReadBool(S, "QFacDefined", false);
    FQeContainsM = AIni.ReadBool(S, "QeContainsM", false);
    // Derived from the manufacturer at each load and therefore not written by Save. The comparison
    // is exact, including case.
    FIFunctionOfW = FManufacturer == "Bock";
    FEnvelope->Load(AIni, S);
}

// Writes the stored fields and not what the getters show, so a discontinued record keeps its real
// category and both heat loss factors survive. The keys must match those in Load.
void TvbkCompressorPolynomial::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    const std::string& S = Section;
    AIni.WriteString(S, "Name", FName);
    AIni.WriteString(S, "Category", FCategory);
    AIni.WriteString(S, "Manufacturer", FManufacturer);
    AIni.WriteStringList(S, "NameAliases", *FNameAliases);
    AIni.WriteInteger(S, "CompType", FCompressorType);
    AIni.WriteInteger(S, "MotorConfig", FMotorConfiguration);
    AIni.WriteBool(S, "Transcritical", FTranscritical);
    AIni.WriteBool(S, "VapourInjection", FVapourInjection);
    AIni.WriteBool(S, "AsercomCertified", FAsercomCertified);
    AIni.WriteInteger(S, "NCylinders", FNCylinders);
    AIni.WriteBool(S, "Discontinued", FDiscontinued);
    AIni.WriteBool(S, "UserComp", FUserComp);
    AIni.WriteString(S, "UserName", FUserName);
    AIni.WriteString(S, "Company", FCompany);
    AIni.WriteStringList(S, "Contact", *FContact);
    AIni.WriteString(S, "Reference", FReference);
    AIni.WriteDateTime(S, "DataDate", FDataDate);
    AIni.WriteString(S, "Refrigerant", FRNumber);
    SaveTestCondition(FTestCondition, AIni, S);
    AIni.WriteDouble(S, "Displacement", FV_disp_cat);
    AIni.WriteDouble(S, "Speed", FSpeed);
    AIni.WriteInteger(S, "CapacitySteps", FCapSteps);
    // The last step's capacity has no key of its own: Load defines the steps up to 100 and then
    // reads the individual capacities.
    AIni.WriteDouble(S, "FirstStepCap", FFirstStepCap);
    AIni.WriteBool(S, "ContinuousStep", FContinuousStep);
    for (int i = 0; i <= FCapSteps; ++i)
        AIni.WriteDouble(S, "Capacity_" + std::to_string(i), FCapacities[static_cast<std::size_t>(i)]);
    AIni.WriteBool(S, "ACPower", FACPower);
    AIni.WriteInteger(S, "Frequency", FFrequency);
    AIni.WriteBool(S, "IgnoreFrequency", FIgnoreFrequency);
    AIni.WriteDouble(S, "Voltage", FVoltage);
    AIni.WriteInteger(S, "Phases", FPhases);
    AIni.WriteDouble(S, "MaxOpCurrent", FMaxOpCurrent);
    // The absence of both keys is what tells Load that no drive is known. Writing them regardless
    // would turn such a record into one with a known drive.
    if (FDriveKnown) {
        AIni.WriteDouble(S, "MinCapFrequency", FMinCapFrequency);
        AIni.WriteDouble(S, "MaxCapFrequency", FMaxCapFrequency);
    }
    AIni.WriteBool(S, "SimpleModel", FSimpleModel);
    AIni.WriteDouble(S, "EtaVolSimple", FEtaVolSimple);
    AIni.WriteDouble(S, "EtaIsSimple", FEtaIsSimple);
    AIni.WriteDouble(S, "fQSimple", FfQSimple);
    AIni.WriteInteger(S, "EtaIsCorrNum", FEtaIsCorrNum);
    AIni.WriteBool(S, "EtaIsSimpleCorr", FEtaIsSimpleCorr);
    AIni.WriteBool(S, "EtaVolSimpleCorr", FEtaVolSimpleCorr);
    for (int i = 1; i <= 3; ++i)
        AIni.WriteDouble(S, "EtaVolCoeff_" + std::to_string(i), FEtaVolCoeff[static_cast<std::size_t>(i - 1)]);
    for (int i = 1; i <= 5; ++i)
        AIni.WriteDouble(S, "EtaIsCoeff_" + std::to_string(i), FEtaIsCoeff[static_cast<std::size_t>(i - 1)]);
    FQeElement->Save(AIni, S, "Qe");
    FWElement->Save(AIni, S, "W");
    FIElement->Save(AIni, S, "I");
    FQcElement->Save(AIni, S, "Qc");
    AIni.WriteDouble(S, "QFactor", FQFactor);
    AIni.WriteBool(S, "QFacDefined", FQFacDefined);
    AIni.WriteBool(S, "QeContainsM", FQeContainsM);
    FEnvelope->Save(AIni, S);
}

// Prefers the category and derives the series from the name only when there is none. A
// discontinued record always shows a category, so its name is not consulted.
std::string CompressorSeries(const TvbkCompressorPolynomial& ACompPoly)
{
    const std::string category = ACompPoly.Category();
    if (!category.empty())
        return category;
    return CompressorSeriesOfName(ACompPoly.Name());
}

bool SameSeries(const TvbkCompressorPolynomial& A, const TvbkCompressorPolynomial& B)
{
    return CompressorSeries(A) == CompressorSeries(B);
}

// Evaluates the simple model on a grid over the operating range, stores the results as raw tables
// of step 1 and fits the capacity and power polynomials to them.
void TvbkCompressorPolynomial::ConvertSimpleModelToPoly()
{
    TvbkCompressorPolyElement& qe = QeElement();
    TvbkCompressorPolyElement& w = WElement();
    qe.SetDataFactor(1);
    w.SetDataFactor(1);
    std::vector<double> te;
    std::vector<double> tc;
    // The grid advances by one unit and stops short of the maximum: a range from -10 to 10 gives
    // the 20 points -10 to 9. If minimum and maximum are equal, the grid is empty.
    for (double t = GetTeMin(); t < GetTeMax(); t += 1.0)
        te.push_back(t);
    for (double t = GetTcMin(); t < GetTcMax(); t += 1.0)
        tc.push_back(t);
    const int nTe = static_cast<int>(te.size());
    const int nTc = static_cast<int>(tc.size());
    // Both elements need the same axes, since one evaluation supplies a value to each. The table
    // is sized before its axes are filled, and its indexes count from 1.
    for (TvbkCompressorPolyElement* element : {&qe, &w}) {
        element->SetRawNumTeTc(1, nTe, nTc);
        for (int j = 0; j < nTc; ++j)
            element->SetRawTc(1, j + 1, tc[static_cast<std::size_t>(j)]);
        for (int i = 0; i < nTe; ++i)
            element->SetRawTe(1, i + 1, te[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < nTe; ++i) {
        for (int j = 0; j < nTc; ++j) {
            double dtsh = 0.0;
            double q = 0, p = 0, fQ = 0, speed = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, etaVolInj = 0;
            double vDisp = 0, pf = 0, mSuc = 0, mInj = 0;
            CompEfficiency(te[static_cast<std::size_t>(i)], tc[static_cast<std::size_t>(j)], dtsh, 0.0, q, p, fQ,
                           speed, current, cosPhi, etaIs, etaVol, etaVolInj, vDisp, pf, mSuc, mInj);
            // Points the model refuses come back as -300 and a standstill as 0; both fail this
            // test and leave their cells unset, so they do not distort the fit.
            if (q > 0 && p > 0) {
                qe.SetRawData(1, i + 1, j + 1, q);
                w.SetRawData(1, i + 1, j + 1, p);
            }
        }
    }
    // Switched off only after the loop, because the points above are to be evaluated with the
    // simple model still in force.
    SetSimpleModel(false);
    // Step 1 is fitted anew from the tables, whatever coefficients it held.
    for (TvbkCompressorPolyElement* element : {&qe, &w}) {
        element->SetDefined(1, false);
        element->PolyFromData();
        element->SetPolyDefined(true);
    }
}

// Takes the leading part of a name up to the end of its first run of letters, keeping what stands
// before the letters: "4CC-6" gives "4CC" and "CSH65" gives "CSH". A name without any letter gives
// an empty series.
std::string CompressorSeriesOfName(const std::string& name)
{
    std::size_t i = 0;
    if (name.empty())
        return {};
    if (!CompPolyIsLetter(name[0])) {
        while (i < name.size() && !CompPolyIsLetter(name[i]))
            ++i;
        if (i == name.size())
            return {};
    }
    // Starts at the first letter, but the text returned starts at 0, which is how leading digits
    // stay part of the series.
    std::size_t j = i;
    while (j < name.size() && CompPolyIsLetter(name[j]))
        ++j;
    return name.substr(0, j);
}

// ---- simple model ----------------------------------------------------------------

double TvbkCompressorPolynomial::SimpleEtaIsCorrelation(double Pf) const
{
    const auto& a = FEtaIsCoeff;
    switch (FEtaIsCorrNum) {
    case 1:
        // With the default coefficients and a pressure ratio of 4 this is 1 - 4 * (0.1 + 0.00144)
        // - 0.9 / 8 = 0.482. The last term divides by the ratio, so the caller must not pass 0.
        return a[0] + Pf * (a[1] + a[2] * std::sqrt(Pf) + a[3] * Pf * Pf) + a[4] / (Pf * std::sqrt(Pf));
    case 2:
        // A quotient of two polynomials: coefficients 0, 2 and 4 form the numerator, 1 and 3 the
        // denominator. ScaleSimpleEfficiency depends on this split.
        return (a[0] + Pf * (a[2] + a[4] * Pf)) / (1.0 + Pf * (a[1] + a[3] * Pf));
    case 3:
        // A polynomial of fourth degree in nested form, with the coefficients in rising order.
        return a[0] + Pf * (a[1] + Pf * (a[2] + Pf * (a[3] + a[4] * Pf)));
    default:
        // An unknown correlation number: the constant efficiency.
        return FEtaIsSimple;
    }
}

double TvbkCompressorPolynomial::SimpleEtaVolCorrelation(double Pf) const
{
    const auto& b = FEtaVolCoeff;
    // With the default coefficients a pressure ratio of 4 gives 0.967 - 0.148 + 0.00576 = 0.825. A
    // ratio of 0 is harmless and gives the first coefficient.
    return b[0] + Pf * (b[1] + b[2] * Pf);
}

void TvbkCompressorPolynomial::SimpleModelEfficiency(double TeK, double TcK, double /*DTsh*/, double /*DTsc*/,
                                                     double Cap, double /*Voltage*/, bool ExtDrive,
                                                     double ExtDriveMinFreq, double ExtDriveMaxFreq,
                                                     double ExtDriveLossPercent, double& Qe, double& W,
                                                     double& fQ, double& SpeedCur, double& ICur, double& CosPhi,
                                                     double& EtaIs, double& EtaVol, double& VDisp, double& Pf)
{
    // Temperatures come in kelvin. The superheat and subcooling arguments are unnamed and unused;
    // the record's test condition supplies the suction state and the subcooling.
    TRefrigerantWrapper& refrig = GetRefrigerant();
    const double pe = RatingDewPressure(refrig, TeK);
    const double pc = RatingDewPressure(refrig, TcK);
    // A ratio of 0 marks pressures that could not be determined. It also keeps the isentropic
    // correlation from dividing by zero below.
    Pf = pe > 0.0 ? pc / pe : 0.0;
    if (!std::isfinite(Pf) || pc <= 0.0)
        Pf = 0.0;

    auto markOutside = [&]() {
        FOutsideEnvelope = true;
        FOutsideEnvelopeTeTc = {TeK - 273.15, TcK - 273.15};  // degrees Celsius, as the evaluation stores it
    };
    if (!FEtaIsSimpleCorr || std::fabs(Pf) <= 1e-12) {
        EtaIs = FEtaIsSimple;
    } else {
        EtaIs = SimpleEtaIsCorrelation(Pf);
        // Too low a result is raised to 0.25 and the point is marked as outside the envelope. A
        // result above 1, or one that is not a number, falls back to the constant efficiency
        // without a mark.
        if (EtaIs < 0.25) {
            EtaIs = 0.25;
            markOutside();
        } else if (EtaIs > 1.0 || std::isnan(EtaIs)) {
            EtaIs = FEtaIsSimple;
        }
    }
    if (FEtaVolSimpleCorr) {
        EtaVol = SimpleEtaVolCorrelation(Pf);
        if (EtaVol < 0.25) {
            EtaVol = 0.25;
            markOutside();
        } else if (EtaVol > 1.0 || std::isnan(EtaVol)) {
            EtaVol = FEtaVolSimple;
        }
    } else {
        EtaVol = FEtaVolSimple;
    }

    fQ = FfQSimple;
    // The model computes neither current nor power factor, so both report "no value".
    ICur = -300.0;
    CosPhi = -300.0;
    Qe = 0.0;
    W = 0.0;

    // More than the last step's capacity cannot be asked for. The drive's maximum frequency
    // corresponds to that capacity.
    Cap = std::min(Cap, FLastStepCap);
    const double f = FrequencyToHz(FFrequency);
    double r = 0.0;
    if (!ExtDrive) {
        // Without a drive the share of displacement follows the capacity, so 50 of 100 gives 0.5.
        // SpeedCur is not written on this path and keeps the caller's value.
        r = FLastStepCap != 0.0 ? Cap / FLastStepCap : 0.0;
    } else if (ExtDriveMaxFreq > 0.0 && Cap < ExtDriveMinFreq * 100.0 / ExtDriveMaxFreq) {
        // Below the drive's lowest capacity the compressor runs at its minimum speed.
        SpeedCur = ExtDriveMinFreq;
        // With a drive from 30 to 90 Hz the limit is 30 * 100 / 90 = 33.3; a request for 20 still
        // runs at 30 Hz, which on a 50 Hz record is 0.6 of the catalogue displacement.
        r = ExtDriveMinFreq / f;
    } else {
        SpeedCur = FLastStepCap != 0.0 ? Cap * ExtDriveMaxFreq / FLastStepCap : 0.0;
        // Continuing with 90 Hz as maximum, a capacity of 50 gives 45 Hz and a share of 0.9, while
        // 100 gives 90 / 50 = 1.8. The share may therefore exceed 1.
        r = SpeedCur / f;
    }
    VDisp = r * FV_disp_cat;

    // A given suction temperature takes precedence over the superheat. The next line lifts the
    // result to at least the evaporating temperature, which also covers a superheat of -300.
    double T1 = FTestCondition.T1 > -273.0 ? FTestCondition.T1 + 273.15 : TeK + FTestCondition.DTsh;
    T1 = std::max(T1, TeK);

    // Practically no displacement means the compressor stands still. This is a valid result with
    // zero outputs, so it returns before the properties are asked for and is not reported as a
    // refusal.
    if (VDisp < 1e-8) {
        Qe = 0.0;
        W = 0.0;
        fQ = 0.0;
        ICur = 0.0;
        CosPhi = -300.0;
        EtaIs = 0.0;
        EtaVol = 0.0;
        VDisp = 0.0;
        return;
    }

    // An open motor's efficiency (a standard value) of zero, as on a thread
    // that set none, would make the power infinite.
    const double etaMotor = FMotorConfiguration == mcOpen ? GetStandardDimValue(3) : 1.0;
    TRatingStates states;
    // The order matters: the states are computed only from usable pressures, and v1 is looked at
    // only after they were computed. The last tests protect the three divisions below.
    const bool propertiesOk = pe > 0.0 && pc > 0.0 &&
                              SubcriticalRatingStates(refrig, T1, pe, pc, FTestCondition.DTsc, states) &&
                              states.v1 > 0.0 && EtaIs > 0.0 && etaMotor > 0.0;
    if (!propertiesOk) {
        // The point cannot be evaluated: the refusal outputs.
        Qe = -300.0;
        W = -300.0;
        fQ = -300.0;
        EtaIs = -300.0;
        EtaVol = -300.0;
        VDisp = -300.0;
        Pf = -300.0;
        return;
    }
    const double v1 = states.v1;
    const double h1 = states.h1;
    const double h3 = states.h3;
    const double h2s = states.h2s;
    // Mass flow is the volume really drawn in divided by the specific volume at suction: 0.8 *
    // 0.01 / 0.05 = 0.16. An enthalpy difference of 120 then gives a capacity of 19.2, and an
    // isentropic rise of 30 at an efficiency of 0.6 a power of 8.
    const double m = EtaVol * VDisp / v1;
    Qe = m * (h1 - h3);
    W = m * (h2s - h1) / EtaIs;
    // The drive's losses are added to the power alone, so 3 percent multiplies it by 1.03 and
    // leaves the capacity as it is.
    if (ExtDrive)
        W = (1.0 + ExtDriveLossPercent / 100.0) * W;
    W = W / etaMotor;
}

void TvbkCompressorPolynomial::ScaleSimpleEfficiency(double Scale)
{
    // Scale is a change in percent: 5 multiplies the efficiency by 1.05, -10 by 0.9, and 0 leaves
    // it.
    const double k = 1.0 + Scale / 100.0;
    if (!FEtaIsSimpleCorr) {
        FEtaIsSimple = k * FEtaIsSimple;
        return;
    }
    // These two formulas are linear in their coefficients, so scaling all five scales the
    // efficiency by the same factor at every pressure ratio.
    switch (FEtaIsCorrNum) {
    case 1:
    case 3:
        for (double& a : FEtaIsCoeff)
            a *= k;
        break;
    case 2:
        // Only the numerator's coefficients are scaled; scaling the denominator's as well would
        // change the shape of the curve and not just its height.
        FEtaIsCoeff[0] *= k;
        FEtaIsCoeff[2] *= k;
        FEtaIsCoeff[4] *= k;
        break;
    default:
        break;
    }
}
