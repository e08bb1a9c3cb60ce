/*
 * Holds one refrigerant at a time, picked by name or number from the built-in or the RefProp
 * table, and answers its properties in the caller's units. CommonCreate fills the table, the
 * setters find a row in it, and CreateRefrigerant makes the fluid object that later calls read.
 * Operations with one or two results go through Forward or ForwardPair, which take a kept answer
 * or convert the inputs to SI, check them, ask the fluid under a fault guard, then check and
 * convert the result. A change of the fluid set drops the fluid and puts the units back to SI.
 */
#include "CRefrigWrapper.h"

#include "CRefrigWrapperRefProp.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.CheckedMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

namespace {

// Column widths of the name table.
constexpr std::size_t RNumberWidth = 15;
// When a formula or chemical name is cut to this width, the joined row text differs from the whole
// name; FindRow therefore compares UncutFullNames as well.
constexpr std::size_t NameWidth = 40;

// A fluid result at or below this is a not-defined value; it is never
// converted into another unit.
constexpr double NotDefLimit = -1e38;

// Inputs that no fluid can answer: a specific enthalpy or entropy of this
// magnitude or more (in SI) belongs to no state of any fluid.
constexpr double MaxAbsEnthalpy = 1e8;  // J/kg
// The limits apply to the magnitude, because enthalpy and entropy are negative below their
// reference state: -1e6 is refused, -999999 is not.
constexpr double MaxAbsEntropy = 1e6;   // J/(kg K)
// A temperature that an inversion ends at is refused below the fluid's lowest
// temperature by more than this margin (K) or above this many times its
// highest temperature.
constexpr double TMinMargin = 1.0;
// The lower margin is a difference and the upper one a ratio: with limits of 200 K and 400 K,
// results from 199 K to 600 K pass.
constexpr double TMaxFactor = 1.5;

// Changes A to Z and leaves other bytes alone, so UTF-8 sequences (bytes of 0x80 and up) stay
// whole and no locale takes part. 'R' is 82, and 82 - 65 + 97 = 114 is 'r'.
char AsciiLower(char C)
{
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// The lookups compare with this, so r22 finds R22. Unequal lengths end the comparison first, which
// also keeps the index valid in both texts.
bool SameTextAscii(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (AsciiLower(A[I]) != AsciiLower(B[I]))
            return false;
    return true;
}

// Ignores case first, then puts the shorter text first, and at last lets the raw bytes decide, so
// R22 goes before r22. Without that last step a set ordered by this function would drop one of two
// texts that differ in case alone, and std::sort would leave their order open.
bool LessTextAscii(const std::string& A, const std::string& B)
{
    const std::size_t N = std::min(A.size(), B.size());
    for (std::size_t I = 0; I < N; ++I) {
        // Compared as unsigned values, bytes of 0x80 and up go after the ASCII letters also where
        // char is signed.
        const unsigned char CA = static_cast<unsigned char>(AsciiLower(A[I]));
        const unsigned char CB = static_cast<unsigned char>(AsciiLower(B[I]));
        if (CA != CB)
            return CA < CB;
    }
    if (A.size() != B.size())
        return A.size() < B.size();
    return A < B;
}

// Width counts bytes. A text of exactly Width bytes stays whole; one of 16 bytes at width 15 loses
// its last.
std::string Cut(const std::string& S, std::size_t Width)
{
    return S.size() > Width ? S.substr(0, Width) : S;
}

// The table's full names, the uncut names and the lookup by full name share this separator, a
// comma and a blank. A change here changes which texts SetFullName accepts.
std::string JoinFullName(const std::string& RNumber, const std::string& Formula,
                         const std::string& ChemicalName)
{
    return RNumber + ", " + Formula + ", " + ChemicalName;
}

// The list's items joined by commas; an item holding a blank, a control
// character, a comma or a double quote is enclosed in double quotes with
// inner quotes doubled.
std::string CommaTextOf(const std::vector<std::string>& Items)
{
    // A list of one empty text gives a pair of quotes, which tells it from an empty list: that
    // gives an empty text.
    if (Items.size() == 1 && Items[0].empty())
        return "\"\"";
    std::string Result;
    for (std::size_t I = 0; I < Items.size(); ++I) {
        if (I > 0)
            Result += ',';
        const std::string& S = Items[I];
        // The cast keeps bytes of 0x80 and up from counting as control characters where char is
        // signed. A full name holds the blanks of JoinFullName, so it is always quoted.
        const bool Quote = std::any_of(S.begin(), S.end(), [](char C) {
            return static_cast<unsigned char>(C) <= ' ' || C == ',' || C == '"';
        });
        if (!Quote) {
            Result += S;
            continue;
        }
        Result += '"';
        for (char C : S) {
            if (C == '"')
                Result += '"';
            Result += C;
        }
        Result += '"';
    }
    return Result;
}

// The first run of decimal digits of S, without leading zeros; false when S
// has no digit.
bool FirstNumber(const std::string& S, std::string& Digits)
{
    const auto Start = std::find_if(S.begin(), S.end(), [](char C) { return C >= '0' && C <= '9'; });
    if (Start == S.end())
        return false;
    // The run ends at the first character that is not a digit, and later digits do not count:
    // R134a gives 134.
    const auto Stop = std::find_if(Start, S.end(), [](char C) { return C < '0' || C > '9'; });
    std::string Run(Start, Stop);
    // Without leading zeros the caller can tell the larger number by its length. 0022 becomes 22,
    // and a run of zeros alone becomes 0.
    const std::size_t NonZero = Run.find_first_not_of('0');
    Digits = NonZero == std::string::npos ? std::string("0") : Run.substr(NonZero);
    return true;
}

// Order of FilterRNumbers: by the first number of the two texts (compared as
// integers of any length), then by character code.
int CompareRNumbers(const std::string& A, const std::string& B)
{
    std::string NA, NB;
    if (FirstNumber(A, NA) && FirstNumber(B, NB)) {
        // The number with more digits is the larger one, so R22 goes before R134a (2 digits
        // against 3), although a text comparison would put it after. As nothing is converted to an
        // integer, a long run of digits cannot overflow.
        if (NA.size() != NB.size())
            return NA.size() < NB.size() ? -1 : 1;
        // At equal length the order by character is the order by value: 404 goes before 407. Equal
        // numbers fall through to the whole text, which puts R134 before R134a.
        const int C = NA.compare(NB);
        if (C != 0)
            return C < 0 ? -1 : 1;
    }
    // Also decides when one of the texts has no digit at all.
    const int C = A.compare(B);
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

// Row * SearchCat is the part common to both sets. With BAnd one set has to contain the other, in
// either direction: {a,b} matches {a} and {a} matches {a,b}, but {a,c} does not match {a,b}.
// Without BAnd one common category is enough. An empty SearchCat therefore matches every row with
// BAnd and none without it.
bool CategoryMatches(TCategorySet Row, TCategorySet SearchCat, bool BAnd)
{
    if (BAnd)
        return (Row * SearchCat) == SearchCat || (Row * SearchCat) == Row;
    return !(Row * SearchCat).Empty();
}

}  // namespace

// ---- construction ------------------------------------------------------------

TRefrigerantWrapper::TRefrigerantWrapper()
{
    // The table is filled but no fluid is chosen yet, hence the raised FError afterwards.
    CommonCreate();
    FError = true;
}

// The initialiser list sets FRefProp before CommonCreate runs, since that picks the table by it.
// FError stays true when ARNumber is not found. When it is found but the fluid cannot be created,
// the exception leaves the constructor.
TRefrigerantWrapper::TRefrigerantWrapper(const std::string& ARNumber, bool IsRefProp, const std::string& FDir,
                                         const std::string& MFile)
    : FRefProp(IsRefProp), FFluidsDir(FDir), FMixFile(MFile)
{
    CommonCreate();
    FError = true;
    SetRNumber(ARNumber);
}

TRefrigerantWrapper::~TRefrigerantWrapper() = default;

// Brings the wrapper to its starting state for the current FRefProp: SI units, a newly filled
// table and no fluid. SetRefProp calls it again on a living wrapper, so units chosen before a
// change of the fluid set are lost.
void TRefrigerantWrapper::CommonCreate()
{
    // The remembered row number belongs to the table that is about to be replaced.
    FLastLookup.Valid = false;
    FTemperatureUnit = tuK;
    FPressureUnit = TPressureUnit::puPa;
    FVolumeUnit = vuMKg;
    FEnthalpyUnit = euJKg;
    FEntropyUnit = euJKgK;
    FSpecificHeatUnit = suJKgK;
    FViscosityUnit = vuPaS;
    FConductivityUnit = cuWmK;
    FVelocityUnit = vuMS;
    // These functions have to agree with the SI units set above. InstallUnit returns at once when
    // asked for the unit already in place, so a function that does not fit here would not be
    // corrected by setting that unit again.
    FTToSI = FTFromSI = FPToSI = FPFromSI = FVToSI = FVFromSI = &ConvIdentity;
    FHToSI = FHFromSI = FSToSI = FSFromSI = FCToSI = FCFromSI = &ConvIdentity;
    FMuToSI = FMuFromSI = FCondToSI = FCondFromSI = FVelToSI = FVelFromSI = &ConvIdentity;

    NotDefStr = "N/A";
    // Rows are numbered from 1 up to and including this count, and the loops over the table follow
    // it.
    NumRefrig = FRefProp ? RefrigWrapperRefPropCount : RefrigWrapperBuiltInCount;
    try {
        if (FRefProp) {
            for (int I = 1; I <= RefrigWrapperRefPropCount; ++I) {
                const TRefPropTableRow Row = RefPropTableRow(I);
                RNumbers[I] = Cut(Row.RNumber, RNumberWidth);
                Formulas[I] = Cut(Row.Formula, NameWidth);
                ChemicalNames[I] = Cut(Row.ChemicalName, NameWidth);
                Categories[I] = Row.Category;
                UncutFullNames[I] = JoinFullName(Row.RNumber, Row.Formula, Row.ChemicalName);
            }
        } else {
            for (int I = 1; I <= RefrigWrapperBuiltInCount; ++I) {
                const TRefrigerantClass* Class = GetRefrigerantClass(I);
                if (!Class) {
                    // A fluid that this build does not hold: an empty row.
                    RNumbers[I].clear();
                    // The fields are cleared, not just skipped, because a call through SetRefProp
                    // finds the rows of the other set in them. The row keeps its place, so the
                    // numbers of later fluids do not shift.
                    Formulas[I].clear();
                    ChemicalNames[I].clear();
                    Categories[I] = TCategorySet();
                    RNumberAliases[I].clear();
                    UncutFullNames[I].clear();
                    continue;
                }
                const std::string RNumber = Class->RNumber();
                const std::string Formula = Class->Formula();
                const std::string ChemicalName = Class->ChemicalName();
                RNumbers[I] = Cut(RNumber, RNumberWidth);
                Formulas[I] = Cut(Formula, NameWidth);
                ChemicalNames[I] = Cut(ChemicalName, NameWidth);
                Categories[I] = Class->Category();
                // Aliases are filled in this branch alone. After a change to RefProp the old ones
                // remain in the array, and FindRow does not read them then.
                RNumberAliases[I] = Class->RNumberAliases();
                UncutFullNames[I] = JoinFullName(RNumber, Formula, ChemicalName);
            }
        }
    } catch (...) {
        // The table keeps the rows filled before the failure.
    }
    // Done after the table and also when filling it failed, so no fluid of the former set outlives
    // the change.
    Refrigerant.reset();
    FRefPropRow = 0;
}

// Null means either that the RefProp set is in use, which has no classes, or that the registry
// gives no class for this number. Callers test FRefProp first to tell the two apart.
const TRefrigerantClass* TRefrigerantWrapper::GetRefrigerantClass(int N) const
{
    if (FRefProp)
        return nullptr;
    return RefrigerantRegistryClass(N);
}

// N must be a row of the current table. The old fluid is released before the new one is made, so a
// failure leaves no fluid chosen: InternalNumber then answers NotDefInt, and the same row can be
// tried again.
void TRefrigerantWrapper::CreateRefrigerant(int N)
{
    Refrigerant.reset();
    FRefPropRow = 0;
    if (FRefProp) {
        Refrigerant = CreateRefPropFluid(FFluidsDir, FMixFile, RefPropTableRow(N).RNumber);
        // Set after the fluid was made, since from here on the name methods read the table at this
        // row.
        FRefPropRow = N;
    } else {
        const TRefrigerantClass* Class = GetRefrigerantClass(N);
        if (!Class)
            throw ERefrigerantAbstractError("fluid of internal number " + std::to_string(N));
        Refrigerant = Class->Create();
    }
    // Comes last, so that a handler asking the wrapper already meets the new fluid.
    if (FOnRNumberChange)
        FOnRNumberChange(this);
}

// Copies settings and the choice of fluid, and makes a fluid object of its own through SetRNumber.
// The reference values are carried over; a composition set on the source is not copied here.
void TRefrigerantWrapper::Assign(const TRefrigerantWrapper& ARef)
{
    // The order counts. SetRefProp checks the folder and the mixture file, so they go first; the
    // units go after it, because CommonCreate sets them back to SI when the fluid set changes.
    FFluidsDir = ARef.FFluidsDir;
    FMixFile = ARef.FMixFile;
    SetRefProp(ARef.RefProp());
    SetTemperatureUnit(ARef.TemperatureUnit());
    SetPressureUnit(ARef.PressureUnit());
    SetVolumeUnit(ARef.VolumeUnit());
    SetEnthalpyUnit(ARef.EnthalpyUnit());
    SetEntropyUnit(ARef.EntropyUnit());
    SetSpecificHeatUnit(ARef.SpecificHeatUnit());
    SetViscosityUnit(ARef.ViscosityUnit());
    SetConductivityUnit(ARef.ConductivityUnit());
    SetVelocityUnit(ARef.VelocityUnit());
    const std::string Source = ARef.RNumber();
    // A source without a fluid answers NotDefStr, which is not a number to look up.
    if (!SameTextAscii(Source, NotDefStr)) {
        SetRNumber(Source);
        // Needs both the units and the fluid in place: the source gives these values in its own
        // units, this wrapper reads them in the same units by now, and without a fluid the setter
        // does nothing.
        SetHSReferenceInfo(ARef.HSReferenceInfo());
    } else {
        FError = true;
    }
}

// ---- lookup and selection -------------------------------------------------------

std::string TRefrigerantWrapper::RowFullName(int Row) const
{
    // Joined from the cut columns, so it can be shorter than the name the fluid itself gives.
    return JoinFullName(RNumbers[Row], Formulas[Row], ChemicalNames[Row]);
}

std::string TRefrigerantWrapper::RowText(int Row, TLookupKind Kind) const
{
    switch (Kind) {
        case lkRNumber:
            return RNumbers[Row];
        case lkFormula:
            return Formulas[Row];
        case lkChemicalName:
            return ChemicalNames[Row];
        case lkFullName:
            break;
    }
    return RowFullName(Row);
}

// Keeps the last search, including one that found nothing, so that setting the same text again
// costs no walk through the table. The text is compared to the letter here: r22 after R22 is
// searched anew and ends at the same row.
int TRefrigerantWrapper::FindRefrigerant(const std::string& Text, TLookupKind Kind, bool& NotFound)
{
    TLastLookup& last = FLastLookup;
    if (last.Valid && last.Kind == Kind && last.Text == Text) {
        NotFound = last.NotFound;
        return last.Row;
    }
    // Stays invalid while the record is rewritten. If the search or the copy of the text throws, a
    // mixture of old and new values is not taken for an answer later.
    last.Valid = false;
    last.Row = FindRow(Text, Kind, last.NotFound);
    last.Kind = Kind;
    last.Text = Text;
    last.Valid = true;
    NotFound = last.NotFound;
    return last.Row;
}

// Tries the rows in order, and the first match wins. When nothing matches, the result is one past
// the last row and must not be used as an index. The remembered lookup is left alone, which lets
// the const FilterRNumbers call this.
int TRefrigerantWrapper::FindRow(const std::string& Text, TLookupKind Kind, bool& NotFound) const
{
    for (int I = 1; I <= NumRefrig; ++I) {
        // A row without a class holds empty texts that would match an empty Text, and
        // CreateRefrigerant could not make its fluid.
        if (!FRefProp && !GetRefrigerantClass(I))
            continue;
        bool Match = SameTextAscii(RowText(I, Kind), Text);
        // Aliases count for lookups by number in the built-in set, so an alias selects the row
        // just as its main number does.
        if (!Match && Kind == lkRNumber && !FRefProp)
            for (const std::string& Alias : RNumberAliases[I])
                Match = Match || SameTextAscii(Alias, Text);
        // Accepts the whole name too, for rows whose columns had to be cut.
        if (!Match && Kind == lkFullName)
            Match = SameTextAscii(UncutFullNames[I], Text);
        if (Match) {
            NotFound = false;
            return I;
        }
    }
    NotFound = true;
    return NumRefrig + 1;
}

// A row already chosen is not created again: the fluid keeps the composition and reference values
// set on it, and the change event does not fire. When nothing was found the former fluid stays,
// and FError alone tells of the miss.
void TRefrigerantWrapper::SelectFound(int Row, bool NotFound)
{
    FError = NotFound;
    if (!NotFound && Row != InternalNumber()) {
        try {
            CreateRefrigerant(Row);
        } catch (...) {
            // No fluid is chosen now: the selection failed.
            FError = true;
            throw;
        }
    }
}

// The selection methods compare a found row with this value, so NotDefInt must not be a row
// number; otherwise that row could not be chosen while no fluid is held.
int TRefrigerantWrapper::InternalNumber() const
{
    return Refrigerant ? Refrigerant->InternalNumber() : NotDefInt;
}

void TRefrigerantWrapper::SetInternalNumber(int Value)
{
    // The range is tested first, so the registry is asked only about numbers of the table. A
    // refused number leaves the former fluid in place.
    if (Value < 1 || Value > NumRefrig || (!FRefProp && !GetRefrigerantClass(Value))) {
        FError = true;
        return;
    }
    if (Value == InternalNumber()) {
        // The fluid already chosen stays chosen.
        FError = false;
        return;
    }
    SelectFound(Value, false);
}

// With RefProp the name comes from the table row, cut to the column width; a built-in fluid gives
// its own, uncut. Formula, ChemicalName and Category choose their source in the same way.
std::string TRefrigerantWrapper::RNumber() const
{
    if (!Refrigerant)
        return NotDefStr;
    if (FRefProp && FRefPropRow > 0)
        return RNumbers[FRefPropRow];
    return Refrigerant->RNumber();
}

void TRefrigerantWrapper::SetRNumber(const std::string& Value)
{
    bool NotFound = true;
    const int Row = FindRefrigerant(Value, lkRNumber, NotFound);
    FError = NotFound;
    if (!NotFound && Row != InternalNumber()) {
        SelectFound(Row, false);
        return;
    }
    RNumError = true;
    TriedRNum = Value;
}

std::string TRefrigerantWrapper::Formula() const
{
    if (!Refrigerant)
        return NotDefStr;
    if (FRefProp && FRefPropRow > 0)
        return Formulas[FRefPropRow];
    return Refrigerant->Formula();
}

void TRefrigerantWrapper::SetFormula(const std::string& Value)
{
    bool NotFound = true;
    const int Row = FindRefrigerant(Value, lkFormula, NotFound);
    SelectFound(Row, NotFound);
}

std::string TRefrigerantWrapper::ChemicalName() const
{
    if (!Refrigerant)
        return NotDefStr;
    if (FRefProp && FRefPropRow > 0)
        return ChemicalNames[FRefPropRow];
    return Refrigerant->ChemicalName();
}

void TRefrigerantWrapper::SetChemicalName(const std::string& Value)
{
    bool NotFound = true;
    const int Row = FindRefrigerant(Value, lkChemicalName, NotFound);
    SelectFound(Row, NotFound);
}

std::string TRefrigerantWrapper::FullName() const
{
    return Refrigerant ? Refrigerant->FullName() : NotDefStr;
}

void TRefrigerantWrapper::SetFullName(const std::string& Value)
{
    bool NotFound = true;
    const int Row = FindRefrigerant(Value, lkFullName, NotFound);
    // Reached when no row matched. The fluid's own full name need not equal the text joined from
    // the table, yet writing back what FullName returned has to succeed.
    if (NotFound && Refrigerant && SameTextAscii(Refrigerant->FullName(), Value)) {
        // The full name read from this wrapper: the fluid stays chosen.
        FError = false;
        return;
    }
    SelectFound(Row, NotFound);
}

// Index counts from 1. A number outside the table gives an empty text, and so does a built-in row
// without a class.
std::string TRefrigerantWrapper::RefrigerantNumbers(int Index) const
{
    if (Index < 1 || Index > NumRefrig)
        return std::string();
    return RNumbers[Index];
}

// Compares exactly, case included, unlike the lookups: while R22 is chosen, r22 is not taken for
// it unless the aliases hold that spelling.
bool TRefrigerantWrapper::IsSelectedRNumber(const std::string& ARNumber) const
{
    if (RNumber() == ARNumber)
        return true;
    if (!Refrigerant)
        return false;
    // Held in a local variable so that begin and end belong to the same container.
    const TRefrigNameAliases Aliases = Refrigerant->RNumberAliases();
    return std::find(Aliases.begin(), Aliases.end(), ARNumber) != Aliases.end();
}

// ---- fluid set ---------------------------------------------------------------------

void TRefrigerantWrapper::SetRefProp(bool Value)
{
    // Asking for the set already in use keeps the fluid, the units and the table.
    if (Value == FRefProp)
        return;
    // The change to RefProp can be refused, the change back cannot. A refusal raises LoadedError
    // and returns before FRefProp changes, so the table, the fluid and the units stay as they
    // were; the folder text may already have its new ending.
    if (Value) {
        // The folder ends in one path delimiter (either delimiter is accepted).
        if (!FFluidsDir.empty()) {
            if (FFluidsDir.back() == '/' || FFluidsDir.back() == '\\')
                FFluidsDir.pop_back();
            FFluidsDir += '/';
        }
        std::error_code Ec;
        // The overloads taking an error code answer false for a folder that cannot be read, where
        // the others would throw.
        if (FFluidsDir.empty() || !std::filesystem::is_directory(FFluidsDir, Ec)) {
            LoadedError = true;
            return;
        }
        // The library is asked for last, when the folder and the mixture file are known to exist.
        if (!std::filesystem::is_regular_file(FFluidsDir + FMixFile, Ec) || !RefPropAvailable()) {
            LoadedError = true;
            return;
        }
    }
    // Must precede CommonCreate, which reads it to pick the table. Afterwards no fluid is chosen,
    // so the caller or the event handler has to select one and set its units again.
    FRefProp = Value;
    CommonCreate();
    if (FOnRefPropChange)
        FOnRefPropChange(this);
}

// ---- name lists ----------------------------------------------------------------------

int TRefrigerantWrapper::AppendRows(TvbkStringList& StrList, TLookupKind Kind) const
{
    // The result is the length of the whole list, with the entries it held before. On a failure it
    // is -1, and the rows added so far remain. Built-in rows without a class add empty texts, so
    // the k-th text added belongs to row k.
    try {
        for (int I = 1; I <= NumRefrig; ++I)
            StrList.Add(RowText(I, Kind));
        return StrList.Count();
    } catch (...) {
        return -1;
    }
}

int TRefrigerantWrapper::GetRNumbers(TvbkStringList& StrList) const
{
    return AppendRows(StrList, lkRNumber);
}
int TRefrigerantWrapper::GetFormulas(TvbkStringList& StrList) const
{
    return AppendRows(StrList, lkFormula);
}
int TRefrigerantWrapper::GetChemicalNames(TvbkStringList& StrList) const
{
    return AppendRows(StrList, lkChemicalName);
}
int TRefrigerantWrapper::GetFullNames(TvbkStringList& StrList) const
{
    return AppendRows(StrList, lkFullName);
}

// Fills the list but returns the length in bytes of the names' comma text after conversion to the
// ANSI code page, not the number of names. That is the number the char* overload returns too.
int TRefrigerantWrapper::GetFullNamesSorted(TvbkStringList& StrList) const
{
    std::vector<std::string> Names;
    for (int I = 1; I <= NumRefrig; ++I)
        Names.push_back(RowFullName(I));
    std::sort(Names.begin(), Names.end(), LessTextAscii);
    for (const std::string& N : Names)
        StrList.Add(N);
    return static_cast<int>(Utf8ToAnsi(CommaTextOf(Names)).size());
}

// Returns the length without the closing zero. With AStr null nothing is written, so a caller can
// ask for the length first. R22 and R134a give the 9 bytes R22,R134a and need a buffer of 10.
int TRefrigerantWrapper::CommaTextTo(char* AStr, TLookupKind Kind, bool Sorted) const
{
    std::vector<std::string> Names;
    for (int I = 1; I <= NumRefrig; ++I)
        Names.push_back(RowText(I, Kind));
    if (Sorted)
        std::sort(Names.begin(), Names.end(), LessTextAscii);
    // Converted before measuring, since a character can take a different number of bytes in UTF-8
    // than in the ANSI code page.
    const std::string Text = Utf8ToAnsi(CommaTextOf(Names));
    // AStr must have room for the returned length plus one byte.
    if (AStr) {
        std::memcpy(AStr, Text.data(), Text.size());
        AStr[Text.size()] = '\0';
    }
    return static_cast<int>(Text.size());
}

int TRefrigerantWrapper::GetRNumbers(char* AStr) const
{
    return CommaTextTo(AStr, lkRNumber, false);
}
int TRefrigerantWrapper::GetFormulas(char* AStr) const
{
    return CommaTextTo(AStr, lkFormula, false);
}
int TRefrigerantWrapper::GetChemicalNames(char* AStr) const
{
    return CommaTextTo(AStr, lkChemicalName, false);
}
int TRefrigerantWrapper::GetFullNames(char* AStr) const
{
    return CommaTextTo(AStr, lkFullName, false);
}
int TRefrigerantWrapper::GetFullNamesSorted(char* AStr) const
{
    return CommaTextTo(AStr, lkFullName, true);
}

void TRefrigerantWrapper::GetNamesByCategory(TvbkStringList& StrList, TCategorySet SearchCat, bool BAnd,
                                             TLookupKind Kind) const
{
    // Unlike AppendRows, rows without a class are passed over: their empty category set is
    // contained in any other and would pass the BAnd test.
    try {
        for (int I = 1; I <= NumRefrig; ++I)
            if ((FRefProp || GetRefrigerantClass(I)) && CategoryMatches(Categories[I], SearchCat, BAnd))
                StrList.Add(RowText(I, Kind));
    } catch (...) {
        // The list ends here.
    }
}

void TRefrigerantWrapper::GetRNumbersByCategory(TvbkStringList& StrList, TCategorySet SearchCat,
                                                bool BAnd) const
{
    GetNamesByCategory(StrList, SearchCat, BAnd, lkRNumber);
}
void TRefrigerantWrapper::GetFormulasByCategory(TvbkStringList& StrList, TCategorySet SearchCat,
                                                bool BAnd) const
{
    GetNamesByCategory(StrList, SearchCat, BAnd, lkFormula);
}
void TRefrigerantWrapper::GetChemicalNamesByCategory(TvbkStringList& StrList, TCategorySet SearchCat,
                                                     bool BAnd) const
{
    GetNamesByCategory(StrList, SearchCat, BAnd, lkChemicalName);
}
void TRefrigerantWrapper::GetFullNamesByCategory(TvbkStringList& StrList, TCategorySet SearchCat,
                                                 bool BAnd) const
{
    GetNamesByCategory(StrList, SearchCat, BAnd, lkFullName);
}

// Translates each entry to the table's number of its row, drops entries that match no row, and
// returns the rest in the order of CompareRNumbers. The chosen fluid and FError are not touched.
TvbkStringList TRefrigerantWrapper::FilterRNumbers(const TvbkStringList& RNumberList) const
{
    // Sorted without regard to case and without duplicates while filling.
    std::set<std::string, decltype(&LessTextAscii)> Found(&LessTextAscii);
    for (const std::string& Entry : RNumberList.Lines()) {
        bool NotFound = true;
        const int Row = FindRow(Entry, lkRNumber, NotFound);
        // The table's spelling is inserted, not the entry's, so R22, r22 and an alias of the same
        // row give one item.
        if (!NotFound)
            Found.insert(RNumbers[Row]);
    }
    std::vector<std::string> Items(Found.begin(), Found.end());
    // The set has R134a before R22, by character; this second sort goes by number and puts R22
    // first.
    std::sort(Items.begin(), Items.end(),
              [](const std::string& A, const std::string& B) { return CompareRNumbers(A, B) < 0; });
    TvbkStringList Result;
    for (std::string& S : Items)
        Result.Add(std::move(S));
    return Result;
}

// ---- fluid-level values ---------------------------------------------------------------

double TRefrigerantWrapper::TCK() const
{
    // Fluid-level values are read straight from the fluid, not through Guarded, so an exception of
    // the fluid reaches the caller. NotDefValue is returned as it is, since a conversion would
    // turn it into an ordinary looking number.
    return Refrigerant ? FTFromSI(Refrigerant->TCK()) : NotDefValue;
}
double TRefrigerantWrapper::TMin() const
{
    return Refrigerant ? FTFromSI(Refrigerant->TMIN()) : NotDefValue;
}
double TRefrigerantWrapper::TMax() const
{
    return Refrigerant ? FTFromSI(Refrigerant->TMax()) : NotDefValue;
}
double TRefrigerantWrapper::PCK() const
{
    return Refrigerant ? FPFromSI(Refrigerant->PCK()) : NotDefValue;
}
double TRefrigerantWrapper::PMax() const
{
    return Refrigerant ? FPFromSI(Refrigerant->PMax()) : NotDefValue;
}
double TRefrigerantWrapper::PMin() const
{
    return Refrigerant ? FPFromSI(Refrigerant->PMin()) : NotDefValue;
}
double TRefrigerantWrapper::VCK() const
{
    return Refrigerant ? FVFromSI(Refrigerant->VCK()) : NotDefValue;
}
// No unit can be chosen for this value, so it is returned as the fluid gives it.
double TRefrigerantWrapper::RMOL() const
{
    return Refrigerant ? Refrigerant->RMOL() : NotDefValue;
}
std::string TRefrigerantWrapper::RefTer() const
{
    return Refrigerant ? Refrigerant->RefTer() : NotDefStr;
}
std::string TRefrigerantWrapper::RefFys() const
{
    return Refrigerant ? Refrigerant->RefFys() : NotDefStr;
}

TInitDiagramVals TRefrigerantWrapper::InitDiagramVals() const
{
    // Without a fluid the caller gets a default-constructed record, not an error; the two methods
    // below do the same.
    return Refrigerant ? Refrigerant->InitDiagramVals() : TInitDiagramVals();
}
TInitDiagramValsTs TRefrigerantWrapper::InitDiagramValsTs() const
{
    return Refrigerant ? Refrigerant->InitDiagramValsTs() : TInitDiagramValsTs();
}
TInitDiagramValsHs TRefrigerantWrapper::InitDiagramValsHs() const
{
    return Refrigerant ? Refrigerant->InitDiagramValsHs() : TInitDiagramValsHs();
}

TCategorySet TRefrigerantWrapper::Category() const
{
    if (!Refrigerant)
        return TCategorySet();
    if (FRefProp && FRefPropRow > 0)
        return Categories[FRefPropRow];
    return Refrigerant->Category();
}

bool TRefrigerantWrapper::SupportLiq() const
{
    return Refrigerant ? Refrigerant->SupportLiq() : false;
}
int TRefrigerantWrapper::NumComponents() const
{
    return Refrigerant ? Refrigerant->NumComponents() : NotDefInt;
}
bool TRefrigerantWrapper::CheckVals() const
{
    // The switch lives in the fluid object. It goes with that object when another fluid is chosen,
    // and setting it while there is none has no effect.
    return Refrigerant ? Refrigerant->CheckVals : true;
}
void TRefrigerantWrapper::SetCheckVals(bool Value)
{
    if (Refrigerant)
        Refrigerant->CheckVals = Value;
}

TConcentrationVector TRefrigerantWrapper::Concentrations() const
{
    return Refrigerant ? Refrigerant->Concentrations() : TConcentrationVector();
}
void TRefrigerantWrapper::SetConcentrations(const TConcentrationVector& Value)
{
    // Without a fluid the composition is dropped silently, so the fluid has to be chosen first.
    // The memo is not emptied here: answers kept for the former composition are kept apart by the
    // fluid's StateStamp.
    if (Refrigerant)
        Refrigerant->SetConcentrations(Value);
}
TConcentrationVector TRefrigerantWrapper::VapourComposition() const
{
    return Refrigerant ? Refrigerant->VapourComposition() : TConcentrationVector();
}
void TRefrigerantWrapper::SetVapourComposition(const TConcentrationVector& Value)
{
    if (Refrigerant)
        Refrigerant->SetVapourComposition(Value);
}
TConcentrationVector TRefrigerantWrapper::LiquidComposition() const
{
    return Refrigerant ? Refrigerant->LiquidComposition() : TConcentrationVector();
}
void TRefrigerantWrapper::SetLiquidComposition(const TConcentrationVector& Value)
{
    if (Refrigerant)
        Refrigerant->SetLiquidComposition(Value);
}
TConcentrationVector TRefrigerantWrapper::ConcentrationsWeight() const
{
    return Refrigerant ? Refrigerant->ConcentrationsWeight() : TConcentrationVector();
}

THSReferenceInfo TRefrigerantWrapper::HSReferenceInfo() const
{
    if (!Refrigerant)
        return THSReferenceInfo();
    // The four numbers are converted in a copy; whatever else the record holds passes unchanged.
    // Without a fluid a default record is returned.
    THSReferenceInfo Info = Refrigerant->HSReferenceInfo();
    Info.H = FHFromSI(Info.H);
    Info.S = FSFromSI(Info.S);
    Info.T = FTFromSI(Info.T);
    Info.P = FPFromSI(Info.P);
    return Info;
}

void TRefrigerantWrapper::SetHSReferenceInfo(const THSReferenceInfo& Value)
{
    if (!Refrigerant)
        return;
    // The exact reverse of HSReferenceInfo: the numbers are read in the units chosen now, so a
    // record taken under other units must not be passed in after a change of units.
    THSReferenceInfo Info = Value;
    Info.H = FHToSI(Info.H);
    Info.S = FSToSI(Info.S);
    Info.T = FTToSI(Info.T);
    Info.P = FPToSI(Info.P);
    Refrigerant->SetHSReferenceInfo(Info);
}

double TRefrigerantWrapper::HRef() const
{
    return Refrigerant ? FHFromSI(Refrigerant->HRef()) : NotDefValue;
}
void TRefrigerantWrapper::SetHRef(double Value)
{
    // Converted with the unit in force at this moment. The fluid holds the SI value, so a later
    // change of unit alters what HRef returns but not the reference itself.
    if (Refrigerant)
        Refrigerant->SetHRef(FHToSI(Value));
}
double TRefrigerantWrapper::SRef() const
{
    return Refrigerant ? FSFromSI(Refrigerant->SRef()) : NotDefValue;
}
void TRefrigerantWrapper::SetSRef(double Value)
{
    if (Refrigerant)
        Refrigerant->SetSRef(FSToSI(Value));
}
double TRefrigerantWrapper::TRef() const
{
    return Refrigerant ? FTFromSI(Refrigerant->TRef()) : NotDefValue;
}
void TRefrigerantWrapper::SetTRef(double Value)
{
    if (Refrigerant)
        Refrigerant->SetTRef(FTToSI(Value));
}

// ---- units ----------------------------------------------------------------------------

namespace {

// Changes the unit and its two conversion functions together, so that they cannot disagree. Values
// already handed out or held by the fluid are not touched: the fluid works in SI, and the new
// functions apply from the next call on.
template <class TUnit>
void InstallUnit(TUnit& Field, TUnit Value, TConversionFunc& ToSI, TConversionFunc& FromSI)
{
    if (Value == Field)
        return;
    Field = Value;
    const TConversionPair Pair = ConversionPairOf(Value);
    ToSI = Pair.ToSI;
    FromSI = Pair.FromSI;
}

}  // namespace

void TRefrigerantWrapper::SetTemperatureUnit(TTemperatureUnit Value)
{
    InstallUnit(FTemperatureUnit, Value, FTToSI, FTFromSI);
}
void TRefrigerantWrapper::SetPressureUnit(TPressureUnit Value)
{
    InstallUnit(FPressureUnit, Value, FPToSI, FPFromSI);
}
void TRefrigerantWrapper::SetVolumeUnit(TVolumeUnit Value)
{
    InstallUnit(FVolumeUnit, Value, FVToSI, FVFromSI);
}
void TRefrigerantWrapper::SetEnthalpyUnit(TEnthalpyUnit Value)
{
    InstallUnit(FEnthalpyUnit, Value, FHToSI, FHFromSI);
}
void TRefrigerantWrapper::SetEntropyUnit(TEntropyUnit Value)
{
    InstallUnit(FEntropyUnit, Value, FSToSI, FSFromSI);
}
void TRefrigerantWrapper::SetSpecificHeatUnit(TSpecificHeatUnit Value)
{
    InstallUnit(FSpecificHeatUnit, Value, FCToSI, FCFromSI);
}
void TRefrigerantWrapper::SetViscosityUnit(TViscosityUnit Value)
{
    InstallUnit(FViscosityUnit, Value, FMuToSI, FMuFromSI);
}
void TRefrigerantWrapper::SetConductivityUnit(TConductivityUnit Value)
{
    InstallUnit(FConductivityUnit, Value, FCondToSI, FCondFromSI);
}
void TRefrigerantWrapper::SetVelocityUnit(TVelocityUnit Value)
{
    InstallUnit(FVelocityUnit, Value, FVelToSI, FVelFromSI);
}

void TRefrigerantWrapper::SetSI()
{
    // The caller's units are saved on the first call alone. A second call before RestoreUnitSystem
    // would otherwise save SI over them, and they would be lost.
    if (!FSISet) {
        TOld = FTemperatureUnit;
        POld = FPressureUnit;
        VOld = FVolumeUnit;
        HOld = FEnthalpyUnit;
        SOld = FEntropyUnit;
        COld = FSpecificHeatUnit;
        VisOld = FViscosityUnit;
        CondOld = FConductivityUnit;
        VelOld = FVelocityUnit;
        SetTemperatureUnit(tuK);
        SetPressureUnit(TPressureUnit::puPa);
        SetVolumeUnit(vuMKg);
        SetEnthalpyUnit(euJKg);
        SetEntropyUnit(euJKgK);
        SetSpecificHeatUnit(suJKgK);
        SetViscosityUnit(vuPaS);
        SetConductivityUnit(cuWmK);
        SetVelocityUnit(vuMS);
    }
    FSISet = true;
}

void TRefrigerantWrapper::RestoreUnitSystem()
{
    // Calls are not counted: after two calls of SetSI one restore brings the units back, and a
    // further one does nothing. A unit chosen in between is overwritten by the saved one.
    if (FSISet) {
        SetTemperatureUnit(TOld);
        SetPressureUnit(POld);
        SetVolumeUnit(VOld);
        SetEnthalpyUnit(HOld);
        SetEntropyUnit(SOld);
        SetSpecificHeatUnit(COld);
        SetViscosityUnit(VisOld);
        SetConductivityUnit(CondOld);
        SetVelocityUnit(VelOld);
    }
    FSISet = false;
}

// ---- property operations ------------------------------------------------------------------

double TRefrigerantWrapper::FromSIKeepNotDef(TConversionFunc F, double X)
{
    // SI needs no call of the conversion
    return (X <= NotDefLimit || F == &ConvIdentity) ? X : F(X);
}

// The status flags are read once, after the fluid call: reading them costs
// about as much as a saturation pressure, as it waits for every operation
// before it. A flag found raised may have been left by the caller's own
// arithmetic before the call, so the flags are cleared and the fluid, its
// kept answers forgotten, is asked once more: a fault raised inside the
// call shows again and answers NotDefValue. Every failure leaves the flags
// cleared, so that the next call needs no second asking. The guard and the
// checks of inputs and results are inlined into each operation: they cost
// less than the calls would.
template <class TOp>
[[gnu::always_inline]] inline double TRefrigerantWrapper::Guarded(TOp&& Op)
{
    // This test lets the lambdas and the input and result checks use the fluid without testing for
    // null.
    if (!Refrigerant)
        return NotDefValue;
    try {
        double Result = Op(*Refrigerant);
        if (FaultsRaised()) {
            ClearFaults();
            // Otherwise the second asking could be met from a value the fluid kept during the
            // first, and a fault raised inside the call would not show again.
            Refrigerant->ForgetKeptAnswers();
            Result = Op(*Refrigerant);
            if (FaultsRaised()) {
                ClearFaults();
                return NotDefValue;
            }
        }
        // Catches infinity and NaN even when no flag is up. A NaN gets this far because each
        // comparison in ResultRefused is false for it.
        return std::isfinite(Result) ? Result : NotDefValue;
    } catch (...) {
        ClearFaults();
        return NotDefValue;
    }
}

// The counterpart of Guarded for operations that write their results through references. Op writes
// straight into the caller's variables, and it may run twice, so it must not rely on what they
// held before.
template <class TOp, class... TOut>
void TRefrigerantWrapper::GuardedOut(TOp&& Op, TOut&... Out)
{
    if (Refrigerant) {
        try {
            Op(*Refrigerant);
            bool Faulted = FaultsRaised();
            if (Faulted) {
                ClearFaults();
                Refrigerant->ForgetKeptAnswers();
                Op(*Refrigerant);
                Faulted = FaultsRaised();
            }
            // One result that is not finite voids them all, so the caller does not get a defined
            // value next to an undefined one from the same call.
            if (!Faulted && (std::isfinite(Out) && ...))
                return;
        } catch (...) {
        }
        ClearFaults();
    }
    ((Out = NotDefValue), ...);
}

// Needs a fluid, and is called inside the guarded lambdas for that reason. With Saturation,
// temperature and pressure may reach the critical value but not pass it; a critical value of 0 or
// less sets no limit. Finite numbers of the last two kinds pass.
[[gnu::always_inline]] inline bool TRefrigerantWrapper::InputRefused(TQuantity Kind, double SI,
                                                                     bool Saturation) const
{
    if (!std::isfinite(SI))
        return true;
    const TRefrigerant& R = *Refrigerant;
    switch (Kind) {
    case TQuantity::T:
        return SI <= 0.0 || (Saturation && R.TCK() > 0.0 && SI > R.TCK());
    case TQuantity::P:
        return SI <= 0.0 || (Saturation && R.PCK() > 0.0 && SI > R.PCK());
    case TQuantity::V:
        return SI <= 0.0;
    case TQuantity::H:
        return std::fabs(SI) >= MaxAbsEnthalpy;
    case TQuantity::S:
        return std::fabs(SI) >= MaxAbsEntropy;
    case TQuantity::Transport:
    case TQuantity::None:
        break;
    }
    return false;
}

// Runs on the SI value before conversion, where the limits hold whatever unit is chosen. A limit
// of 0 or less from the fluid is not applied. Enthalpy and entropy have no bound here, as zero and
// negative values are ordinary results.
[[gnu::always_inline]] inline bool TRefrigerantWrapper::ResultRefused(TQuantity Kind, double SI) const
{
    if (SI <= NotDefLimit)
        return false;  // the fluid's own not-defined value passes through
    const TRefrigerant& R = *Refrigerant;
    switch (Kind) {
    case TQuantity::T:
        return SI <= 0.0 || (R.TMIN() > 0.0 && SI < R.TMIN() - TMinMargin) ||
               (R.TMax() > 0.0 && SI > TMaxFactor * R.TMax());
    case TQuantity::P:
    case TQuantity::V:
    case TQuantity::Transport:
        return SI <= 0.0;
    case TQuantity::H:
    case TQuantity::S:
    case TQuantity::None:
        break;
    }
    return false;
}

// Refused is raised but not lowered, so one flag can be passed through all inputs of an operation
// and read once at the end. It has to start as false.
[[gnu::always_inline]] inline double TRefrigerantWrapper::CheckedSI(const TUnitInput& Input, bool Saturation,
                                                                     bool& Refused) const
{
    const double SI = Input.ToSI == &ConvIdentity ? Input.Value : Input.ToSI(Input.Value);
    Refused = Refused || InputRefused(Input.Kind, SI, Saturation);
    return SI;
}

// For plain numbers such as guesses and xLiqGas: they are not converted, and the one demand is
// that they are finite. The values 0 to 255 of xLiqGas pass through double without loss.
double TRefrigerantWrapper::CheckedSI(double Value, bool, bool& Refused) const
{
    Refused = Refused || !std::isfinite(Value);
    return Value;
}

// The long way of Forward: converts, checks, looks into the memo, asks the fluid and keeps the
// answer. Rule is a template argument, so its tests are settled at compile time.
template <TRefrigerantWrapper::TOpRule Rule, class... TParams, class... TArgs>
double TRefrigerantWrapper::ForwardAsk(TConversionFunc FromSI, double (TRefrigerant::*Op)(TParams...),
                                       const TArgs&... Args)
{
    // Declared outside the lambda because the answer is stored after Guarded has returned, when it
    // is known whether a fault was raised.
    TPropertyMemo::TKey Key;
    bool Keep = false;
    double AnswerSI = NotDefValue;
    const double Answer = Guarded([&](TRefrigerant& R) __attribute__((always_inline)) {
        // The inputs are converted into SI from left to right and checked
        // before the fluid is asked.
        bool Refused = false;
        const std::tuple<TParams...> SI{CheckedSI(Args, Rule.Saturation, Refused)...};
        if (Refused)
            return NotDefValue;
        // An operation with more inputs than a key can hold is still answered, just not kept.
        if constexpr (Rule.Kept && sizeof...(TParams) <= TPropertyMemo::MaxInputs) {
            // The outside library's fluids have state of their own: only
            // the built-in fluids' answers are kept.
            if (!FRefProp) {
                TPropertyMemo::SetOp(Key, Op);
                // The operation's pointer is the same for every fluid, and the memo is not emptied
                // when another is chosen. The stamp alone keeps the answers of two fluids, or of
                // two states of one fluid, apart.
                Key.Stamp = R.StateStamp();
                std::size_t I = 0;
                std::apply([&](auto... X) { ((Key.In[I++] = TPropertyMemo::Bits(static_cast<double>(X))), ...); },
                           SI);
                // Must come after the last input is stored, as the hash covers them. A key changed
                // later would be looked for in the wrong set.
                Key.Seal();
                // Made at the first need, so a wrapper that asks nothing does not carry it. An
                // entry takes 96 bytes (a key of 72, two results and the flag), so 2048 of them
                // take 192 KiB.
                if (!FMemo)
                    FMemo = std::make_unique<TPropertyMemo>();
                double Kept = 0.0;
                // Answers are kept in SI and converted on the way out, so a change of the result's
                // unit leaves them valid.
                if (FMemo->Find(Key, Kept))
                    return FromSIKeepNotDef(FromSI, Kept);
                Keep = true;
            }
        }
        const double Result = std::apply([&](auto... X) { return (R.*Op)(X...); }, SI);
        if (ResultRefused(Rule.A, Result))
            return NotDefValue;
        // Saved before the conversion, for the memo.
        AnswerSI = Result;
        return FromSIKeepNotDef(FromSI, Result);
    });
    // Only a defined answer of a call that raised no fault is kept.
    if (Keep && Answer > NotDefLimit && AnswerSI > NotDefLimit)
        FMemo->Keep(Key, AnswerSI);
    return Answer;
}

// The long way of ForwardPair. Op must take its two inputs first, then the two results, then the
// rest. BFromSI is null when no unit can be chosen for the second result, as for X in TXPH.
template <TRefrigerantWrapper::TOpRule Rule, class... TParams, class... TArgs>
void TRefrigerantWrapper::ForwardPairAsk(void (TRefrigerant::*Op)(TParams...), TUnitInput In1,
                                         TUnitInput In2, double& A, TConversionFunc AFromSI, double& B,
                                         TConversionFunc BFromSI, const TArgs&... Rest)
{
    // The two unit inputs and the rest share the five places of a key. TVSP fills them all: S, P,
    // xLiqGas, TGuess and VGuess.
    static_assert(sizeof...(TArgs) + 2 <= TPropertyMemo::MaxInputs, "too many inputs to keep");
    TPropertyMemo::TKey Key;
    bool Keep = false;
    double ASI = NotDefValue;
    double BSI = NotDefValue;
    GuardedOut(
        [&](TRefrigerant& R) {
            // GuardedOut can run this lambda twice, and the second run must not inherit the first
            // one's decision.
            Keep = false;
            bool Refused = false;
            const double X1 = CheckedSI(In1, Rule.Saturation, Refused);
            const double X2 = CheckedSI(In2, Rule.Saturation, Refused);
            (CheckedSI(Rest, Rule.Saturation, Refused), ...);
            if (Refused) {
                // Both results are set on a refusal, since the fluid was not asked and the
                // caller's variables still hold what they held before.
                A = B = NotDefValue;
                return;
            }
            if (Rule.Kept && !FRefProp) {
                TPropertyMemo::SetOp(Key, Op);
                Key.Stamp = R.StateStamp();
                Key.In[0] = TPropertyMemo::Bits(X1);
                Key.In[1] = TPropertyMemo::Bits(X2);
                std::size_t I = 2;
                ((Key.In[I++] = TPropertyMemo::Bits(static_cast<double>(Rest))), ...);
                Key.Seal();
                if (!FMemo)
                    FMemo = std::make_unique<TPropertyMemo>();
                // Find writes the kept SI values straight into A and B, hence the conversion in
                // place after it. On a miss it leaves them untouched.
                if (FMemo->Find(Key, A, B)) {
                    A = FromSIKeepNotDef(AFromSI, A);
                    if (BFromSI)
                        B = FromSIKeepNotDef(BFromSI, B);
                    return;
                }
                Keep = true;
            }
            (R.*Op)(X1, X2, A, B, Rest...);
            // The two results describe one state, so a refusal of either discards both.
            if (ResultRefused(Rule.A, A) || ResultRefused(Rule.B, B)) {
                A = B = NotDefValue;
                Keep = false;
                return;
            }
            // A and B are converted in place below, so the SI values for the memo are set aside
            // first.
            ASI = A;
            BSI = B;
            A = FromSIKeepNotDef(AFromSI, A);
            if (BFromSI)
                B = FromSIKeepNotDef(BFromSI, B);
        },
        A, B);
    // Only defined answers of a call that raised no fault are kept.
    if (Keep && A > NotDefLimit && B > NotDefLimit && ASI > NotDefLimit && BSI > NotDefLimit)
        FMemo->Keep(Key, ASI, BSI);
}

// The memo's key of an operation when every input the caller gave is its
// own SI value (no unit conversion): the operation, the fluid's state stamp
// and those inputs, sealed as ForwardAsk seals it. False (Key unused) when
// Rule or the fluid keeps no answers or an input is converted.
template <TRefrigerantWrapper::TOpRule Rule, class TMemberOp, class... TArgs>
[[gnu::always_inline]] inline bool TRefrigerantWrapper::SIMemoKey(TMemberOp Op,
                                                                 TPropertyMemo::TKey& Key,
                                                                 const TArgs&... Args) const
{
    // The outside library's fluids have state of their own: only the
    // built-in fluids' answers are kept.
    if (!Rule.Kept || FRefProp || !Refrigerant || !(InputInSI(Args) && ...))
        return false;
    TPropertyMemo::SetOp(Key, Op);
    Key.Stamp = Refrigerant->StateStamp();
    std::size_t I = 0;
    ((Key.In[I++] = TPropertyMemo::Bits(InputValue(Args))), ...);
    // Hashes the given inputs alone, while the long way hashes all five places. Both get the same
    // hash, because an unused place is 0 and adds (0 ^ 0) * k = 0; a key kept there is found here.
    Key.template Seal<sizeof...(TArgs)>();
    return true;
}

// A kept answer of inputs in SI is taken at once: it was kept for these very
// inputs in this state of the fluid, so they pass the input checks again and
// the fluid would answer the same. A floating-point flag raised before the
// call sends it the long way, which asks the fluid again.
template <TRefrigerantWrapper::TOpRule Rule, class... TParams, class... TArgs>
double TRefrigerantWrapper::Forward(TConversionFunc FromSI, double (TRefrigerant::*Op)(TParams...),
                                    const TArgs&... Args)
{
    // The short way in front of ForwardAsk: with SI inputs and a kept answer there is no guard, no
    // input check and no call of the fluid.
    if constexpr (Rule.Kept && sizeof...(TParams) <= TPropertyMemo::MaxInputs) {
        TPropertyMemo::TKey Key;
        double KeptSI = 0.0;
        // The order saves work: no key is built before a memo exists, and the flags, which are
        // slow to read, are read after a hit alone.
        if (FMemo && SIMemoKey<Rule>(Op, Key, Args...) && FMemo->Find(Key, KeptSI) && !FaultsRaised())
            return FromSIKeepNotDef(FromSI, KeptSI);
    }
    return ForwardAsk<Rule>(FromSI, Op, Args...);
}

// Does for two results what Forward does for one. A and B are written after a hit is certain, so a
// miss hands them on unchanged.
template <TRefrigerantWrapper::TOpRule Rule, class... TParams, class... TArgs>
void TRefrigerantWrapper::ForwardPair(void (TRefrigerant::*Op)(TParams...), TUnitInput In1,
                                      TUnitInput In2, double& A, TConversionFunc AFromSI, double& B,
                                      TConversionFunc BFromSI, const TArgs&... Rest)
{
    TPropertyMemo::TKey Key;
    double KeptA = 0.0;
    double KeptB = 0.0;
    if (FMemo && SIMemoKey<Rule>(Op, Key, In1, In2, Rest...) && FMemo->Find(Key, KeptA, KeptB) &&
        !FaultsRaised()) {
        A = FromSIKeepNotDef(AFromSI, KeptA);
        B = BFromSI ? FromSIKeepNotDef(BFromSI, KeptB) : KeptB;
        return;
    }
    ForwardPairAsk<Rule>(Op, In1, In2, A, AFromSI, B, BFromSI, Rest...);
}

// Collects what a built-in fluid's answer depends on besides its inputs: the fluid object, its
// stamp, and the two conversion functions of each of the nine quantities, 18 in all. Without a
// fluid or with RefProp the state is returned as constructed, as no such promise can be given.
TRefrigerantWrapper::TAnswerState TRefrigerantWrapper::AnswerState() const
{
    TAnswerState state;
    if (!Refrigerant || FRefProp)
        return state;
    state.Pure = true;
    state.Fluid = Refrigerant.get();
    state.Stamp = Refrigerant->StateStamp();
    state.Conversions = {FTToSI, FTFromSI, FPToSI,    FPFromSI,    FVToSI,     FVFromSI,
                         FHToSI, FHFromSI, FSToSI,    FSFromSI,    FCToSI,     FCFromSI,
                         FMuToSI, FMuFromSI, FCondToSI, FCondFromSI, FVelToSI, FVelFromSI};
    return state;
}

// The operations from here on differ in the rule, the conversion of the result and the kinds of
// their inputs. InT, InP and the like attach a kind and a conversion to a value; a bare number is
// passed on as given.
double TRefrigerantWrapper::PDewT(double T)
{
    return Forward<RuleSatPOfT>(FPFromSI, &TRefrigerant::PDewT, InT(T));
}
// Converted as a pressure, while the temperature in the denominator is not: with pressure in bar
// and temperature in Fahrenheit the result is still bar per kelvin.
double TRefrigerantWrapper::DPDewDT(double T)
{
    return Forward<RuleSat>(FPFromSI, &TRefrigerant::DPDewDT, InT(T));
}
double TRefrigerantWrapper::PBubT(double T)
{
    return Forward<RuleSatPOfT>(FPFromSI, &TRefrigerant::PBubT, InT(T));
}
// TGuess is a bare number, so it reaches the fluid unconverted whatever temperature unit is
// chosen. It is also part of the memo's key: the same pressure with another guess is a new
// question.
double TRefrigerantWrapper::TDewP(double P, double TGuess)
{
    return Forward<RuleSatT>(FTFromSI, &TRefrigerant::TDewP, InP(P), TGuess);
}
double TRefrigerantWrapper::TBubP(double P, double TGuess)
{
    return Forward<RuleSatT>(FTFromSI, &TRefrigerant::TBubP, InP(P), TGuess);
}
double TRefrigerantWrapper::RT(double T)
{
    return Forward<RuleSatP>(FHFromSI, &TRefrigerant::RT, InT(T));
}
double TRefrigerantWrapper::VDewT(double T, double VGuess)
{
    return Forward<RuleSatV>(FVFromSI, &TRefrigerant::VDewT, InT(T), VGuess);
}
double TRefrigerantWrapper::VDewP(double P, double TGuess, double VGuess)
{
    return Forward<RuleSatV>(FVFromSI, &TRefrigerant::VDewP, InP(P), TGuess, VGuess);
}
double TRefrigerantWrapper::HDewT(double T, double VGuess)
{
    return Forward<RuleSat>(FHFromSI, &TRefrigerant::HDewT, InT(T), VGuess);
}
double TRefrigerantWrapper::HDewP(double P, double TGuess, double VGuess)
{
    return Forward<RuleSat>(FHFromSI, &TRefrigerant::HDewP, InP(P), TGuess, VGuess);
}
double TRefrigerantWrapper::SDewT(double T, double VGuess)
{
    return Forward<RuleSat>(FSFromSI, &TRefrigerant::SDewT, InT(T), VGuess);
}
double TRefrigerantWrapper::SDewP(double P, double TGuess, double VGuess)
{
    return Forward<RuleSat>(FSFromSI, &TRefrigerant::SDewP, InP(P), TGuess, VGuess);
}
double TRefrigerantWrapper::TDewV(double V, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::TDewV, InV(V), TGuess);
}
// Has three results, one more than the memo can hold, so it calls GuardedOut itself and asks the
// fluid each time. The checks follow the order of ForwardPairAsk.
void TRefrigerantWrapper::TPVDewS(double S, double& T, double& P, double& V, double TGuess)
{
    GuardedOut(
        [&](TRefrigerant& R) {
            bool Refused = false;
            const double SSI = CheckedSI(InS(S), false, Refused);
            // Called for the flag alone; the guess goes to the fluid unconverted below.
            CheckedSI(TGuess, false, Refused);
            if (Refused) {
                T = P = V = NotDefValue;
                return;
            }
            R.TPVDewS(SSI, T, P, V, TGuess);
            // Tested on all three SI values before the first conversion, since a converted value
            // would be measured against limits in another unit.
            if (ResultRefused(TQuantity::T, T) || ResultRefused(TQuantity::P, P) || ResultRefused(TQuantity::V, V)) {
                T = P = V = NotDefValue;
                return;
            }
            T = FromSIKeepNotDef(FTFromSI, T);
            P = FromSIKeepNotDef(FPFromSI, P);
            V = FromSIKeepNotDef(FVFromSI, V);
        },
        T, P, V);
}
// The second argument is accepted but not used: the fluid's operation takes the temperature alone.
// This holds for each method here whose last parameter has no name.
double TRefrigerantWrapper::CpDewT(double T, double)
{
    return Forward<RuleSat>(FCFromSI, &TRefrigerant::CpDewT, InT(T));
}
double TRefrigerantWrapper::MuDewT(double T, double)
{
    return Forward<RuleSatTransport>(FMuFromSI, &TRefrigerant::MuDewT, InT(T));
}
double TRefrigerantWrapper::CondDewT(double T, double)
{
    return Forward<RuleSatTransport>(FCondFromSI, &TRefrigerant::CondDewT, InT(T));
}
double TRefrigerantWrapper::VBubT(double T, double)
{
    return Forward<RuleSatVOfT>(FVFromSI, &TRefrigerant::VBubT, InT(T));
}
double TRefrigerantWrapper::MuBubT(double T, double)
{
    return Forward<RuleSatTransport>(FMuFromSI, &TRefrigerant::MuBubT, InT(T));
}
double TRefrigerantWrapper::CondBubT(double T, double)
{
    return Forward<RuleSatTransport>(FCondFromSI, &TRefrigerant::CondBubT, InT(T));
}
double TRefrigerantWrapper::HBubT(double T, double VGuess)
{
    return Forward<RuleSat>(FHFromSI, &TRefrigerant::HBubT, InT(T), VGuess);
}
double TRefrigerantWrapper::SBubT(double T, double VGuess)
{
    return Forward<RuleSat>(FSFromSI, &TRefrigerant::SBubT, InT(T), VGuess);
}
double TRefrigerantWrapper::HBubP(double P, double TGuess, double VGuess)
{
    return Forward<RuleSat>(FHFromSI, &TRefrigerant::HBubP, InP(P), TGuess, VGuess);
}
double TRefrigerantWrapper::SBubP(double P, double TGuess, double VGuess)
{
    return Forward<RuleSat>(FSFromSI, &TRefrigerant::SBubP, InP(P), TGuess, VGuess);
}
double TRefrigerantWrapper::VBubP(double P, double TGuess)
{
    return Forward<RuleSatV>(FVFromSI, &TRefrigerant::VBubP, InP(P), TGuess);
}
double TRefrigerantWrapper::TBubV(double V, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::TBubV, InV(V), TGuess);
}
double TRefrigerantWrapper::TBubH(double H, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::TBubH, InH(H), TGuess);
}
double TRefrigerantWrapper::TBubS(double S, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::TBubS, InS(S), TGuess);
}
double TRefrigerantWrapper::CpBubT(double T, double VGuess)
{
    return Forward<RuleSat>(FCFromSI, &TRefrigerant::CpBubT, InT(T), VGuess);
}
// xLiqGas is passed to the fluid as given and takes a place in the key, so the answers for two
// values of it at the same T and V are kept apart.
double TRefrigerantWrapper::PTV(double T, double V, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FPFromSI, &TRefrigerant::PTV, InT(T), InV(V), xLiqGas);
}
double TRefrigerantWrapper::HTV(double T, double V, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FHFromSI, &TRefrigerant::HTV, InT(T), InV(V), xLiqGas);
}
double TRefrigerantWrapper::STV(double T, double V, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FSFromSI, &TRefrigerant::STV, InT(T), InV(V), xLiqGas);
}
double TRefrigerantWrapper::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return Forward<RuleOfV>(FVFromSI, &TRefrigerant::VTP, InT(T), InP(P), xLiqGas, VGuess);
}
double TRefrigerantWrapper::HTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return Forward<RulePlain>(FHFromSI, &TRefrigerant::HTP, InT(T), InP(P), xLiqGas, VGuess);
}
double TRefrigerantWrapper::STP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return Forward<RulePlain>(FSFromSI, &TRefrigerant::STP, InT(T), InP(P), xLiqGas, VGuess);
}
double TRefrigerantWrapper::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess)
{
    return Forward<RuleOfV>(FVFromSI, &TRefrigerant::VTS, InT(T), InS(S), xLiqGas, VGuess);
}
double TRefrigerantWrapper::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::TVP, InV(V), InP(P), xLiqGas, TGuess);
}
double TRefrigerantWrapper::TSV(double S, double V, std::uint8_t xLiqGas, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::TSV, InS(S), InV(V), xLiqGas, TGuess);
}
double TRefrigerantWrapper::THV(double H, double V, std::uint8_t xLiqGas, double TGuess)
{
    return Forward<RuleOfT>(FTFromSI, &TRefrigerant::THV, InH(H), InV(V), xLiqGas, TGuess);
}
// PGuess goes to the fluid unconverted, as the temperature and volume guesses do.
double TRefrigerantWrapper::PHT(double H, double T, std::uint8_t xLiqGas, double PGuess)
{
    return Forward<RuleOfP>(FPFromSI, &TRefrigerant::PHT, InH(H), InT(T), xLiqGas, PGuess);
}
// The inputs stand in the order of the fluid's operation, S before P. When either result is
// refused or not finite, both T and V become NotDefValue.
void TRefrigerantWrapper::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                               double VGuess)
{
    ForwardPair<RuleOfTV>(&TRefrigerant::TVSP, InS(S), InP(P), T, FTFromSI, V, FVFromSI, xLiqGas, TGuess, VGuess);
}
void TRefrigerantWrapper::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                               double VGuess)
{
    ForwardPair<RuleOfTV>(&TRefrigerant::TVHP, InH(H), InP(P), T, FTFromSI, V, FVFromSI, xLiqGas, TGuess, VGuess);
}
void TRefrigerantWrapper::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                               double VGuess)
{
    ForwardPair<RuleOfTV>(&TRefrigerant::TVHS, InH(H), InS(S), T, FTFromSI, V, FVFromSI, xLiqGas, TGuess, VGuess);
}
double TRefrigerantWrapper::VLiqTP(double T, double P, double VGuess)
{
    return Forward<RuleOfV>(FVFromSI, &TRefrigerant::VLiqTP, InT(T), InP(P), VGuess);
}
void TRefrigerantWrapper::TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess)
{
    ForwardPair<RuleOfTV>(&TRefrigerant::TVLiqSP, InS(S), InP(P), T, FTFromSI, V, FVFromSI, TGuess, VGuess);
}
double TRefrigerantWrapper::CpGasTP(double T, double P, double VGuess)
{
    return Forward<RulePlain>(FCFromSI, &TRefrigerant::CpGasTP, InT(T), InP(P), VGuess);
}
double TRefrigerantWrapper::CvGasTV(double T, double V)
{
    return Forward<RulePlain>(FCFromSI, &TRefrigerant::CvGasTV, InT(T), InV(V));
}
double TRefrigerantWrapper::SoundVelocityTVP(double T, double V, double P)
{
    return Forward<RulePlain>(FVelFromSI, &TRefrigerant::SoundVelocityTVP, InT(T), InV(V), InP(P));
}
// The result is a ratio without a unit, and ConvIdentity passes it through.
double TRefrigerantWrapper::IsentExpTV(double T, double V)
{
    return Forward<RulePlain>(&ConvIdentity, &TRefrigerant::IsentExpTV, InT(T), InV(V));
}

// Defines a derivative operation of T and V that has the same name in the wrapper and in the
// fluid.
#define QV_DERIV(Name, FromSI)                                                     \
    double TRefrigerantWrapper::Name(double T, double V)                           \
    {                                                                              \
        return Forward<RulePlain>(FromSI, &TRefrigerant::Name, InT(T), InV(V)); \
    }
// The numerator's conversion is the one applied, as in DPDewDT: the temperature or volume below
// the line stays in SI, so DHDV is in the chosen enthalpy unit per m3/kg.
QV_DERIV(DPDT, FPFromSI)
QV_DERIV(DPDV, FPFromSI)
QV_DERIV(DHDT, FHFromSI)
QV_DERIV(DHDV, FHFromSI)
QV_DERIV(DSDT, FSFromSI)
QV_DERIV(DSDV, FSFromSI)
#undef QV_DERIV

double TRefrigerantWrapper::MuGasT(double T)
{
    return Forward<RuleTransport>(FMuFromSI, &TRefrigerant::MuGasT, InT(T));
}
double TRefrigerantWrapper::MuGasTP(double T, double P)
{
    return Forward<RuleTransport>(FMuFromSI, &TRefrigerant::MuGasTP, InT(T), InP(P));
}
double TRefrigerantWrapper::CondGasT(double T)
{
    return Forward<RuleTransport>(FCondFromSI, &TRefrigerant::CondGasT, InT(T));
}
double TRefrigerantWrapper::CondGasTP(double T, double P)
{
    return Forward<RuleTransport>(FCondFromSI, &TRefrigerant::CondGasTP, InT(T), InP(P));
}
// Converted as an enthalpy, and c0IntDivT_T as an entropy; the two antiderivatives below are split
// in the same way.
double TRefrigerantWrapper::c0IntT_T(double T, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FHFromSI, &TRefrigerant::c0IntT_T, InT(T), xLiqGas);
}
double TRefrigerantWrapper::c0IntDivT_T(double T, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FSFromSI, &TRefrigerant::c0IntDivT_T, InT(T), xLiqGas);
}
double TRefrigerantWrapper::Energy_Antiderivative(double T, double V, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FHFromSI, &TRefrigerant::Energy_Antiderivative, InT(T), InV(V), xLiqGas);
}
double TRefrigerantWrapper::Entropy_Antiderivative(double T, double V, std::uint8_t xLiqGas)
{
    return Forward<RulePlain>(FSFromSI, &TRefrigerant::Entropy_Antiderivative, InT(T), InV(V), xLiqGas);
}
// The null conversion leaves X as the fluid gave it. P comes first here, while TVHP takes H first;
// swapped arguments would compile, as both are double.
void TRefrigerantWrapper::TXPH(double P, double H, double& T, double& X, double TGuess)
{
    ForwardPair<RuleSatT>(&TRefrigerant::TXPH, InP(P), InH(H), T, FTFromSI, X, nullptr, TGuess);
}
void TRefrigerantWrapper::TXPS(double P, double S, double& T, double& X, double TGuess)
{
    ForwardPair<RuleSatT>(&TRefrigerant::TXPS, InP(P), InS(S), T, FTFromSI, X, nullptr, TGuess);
}
// Takes no guess, so T and H are the whole key.
void TRefrigerantWrapper::PXTH(double T, double H, double& P, double& X)
{
    ForwardPair<RuleSatP>(&TRefrigerant::PXTH, InT(T), InH(H), P, FPFromSI, X, nullptr);
}
double TRefrigerantWrapper::XTP(double T, double P)
{
    return Forward<RuleSat>(&ConvIdentity, &TRefrigerant::XTP, InT(T), InP(P));
}
// X is a bare number, tested only for being finite, so a range test is left to the fluid. HGuess
// is not converted either.
double TRefrigerantWrapper::HPX(double P, double X, double HGuess)
{
    return Forward<RuleSat>(FHFromSI, &TRefrigerant::HPX, InP(P), X, HGuess);
}
double TRefrigerantWrapper::SPX(double P, double X, double SGuess)
{
    return Forward<RuleSat>(FSFromSI, &TRefrigerant::SPX, InP(P), X, SGuess);
}
double TRefrigerantWrapper::VPX(double P, double X, double VGuess)
{
    return Forward<RuleSatV>(FVFromSI, &TRefrigerant::VPX, InP(P), X, VGuess);
}
// With no inputs there is nothing to convert or refuse, and a key would consist of the operation
// and the fluid's stamp.
double TRefrigerantWrapper::HCK()
{
    return Forward<RulePlain>(FHFromSI, &TRefrigerant::HCK);
}
double TRefrigerantWrapper::SCK()
{
    return Forward<RulePlain>(FSFromSI, &TRefrigerant::SCK);
}
// Neither the inputs nor the result are converted in the three gas cooler methods, so the caller
// has to use the fluid's own units whatever units are chosen here. The guard against faults still
// applies.
double TRefrigerantWrapper::GetGasCoolerPinch_DTDH_P(double DTDHSink, double Pgc)
{
    return Forward<RulePlain>(&ConvIdentity, &TRefrigerant::GetGasCoolerPinch_DTDH_P, DTDHSink, Pgc);
}
double TRefrigerantWrapper::GetGasCoolerPseudoTc(double Pgc)
{
    return Forward<RulePlain>(&ConvIdentity, &TRefrigerant::GetGasCoolerPseudoTc, Pgc);
}
double TRefrigerantWrapper::GetGasCoolerPseudoPc(double TcPseudo)
{
    return Forward<RulePlain>(&ConvIdentity, &TRefrigerant::GetGasCoolerPseudoPc, TcPseudo);
}
