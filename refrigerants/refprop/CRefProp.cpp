/*
 * Answers refrigerant property queries by passing every request through one entry point of the
 * Refprop library. Set-up loads the library, sends the fluid files, then reads molar mass,
 * critical point and limits, throwing on failure; later queries return NotDefValue instead. All
 * requests share the same input, output and text blocks, so each reply is copied into the F fields
 * before the next call overwrites it. Saturation, Flash and PhaseFlash fill those fields and can
 * reuse the last result, the property methods read them, and the iterative methods at the end
 * invert the property methods numerically. Callers use Pa, m³/kg and J/kg, while the library works
 * in kPa, mol/L and J/mol.
 */
#include "CRefProp.h"

#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Platform.DynamicLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Decodes one sequence per pass. A byte that starts no sequence fitting in the remaining text
// becomes U+FFFD and advances by one byte, so the loop ends on any input.
std::u16string RefPropUtf8ToUtf16(const std::string& Text)
{
    std::u16string Result;
    std::size_t I = 0;
    while (I < Text.size()) {
        unsigned char C = static_cast<unsigned char>(Text[I]);
        char32_t Code = 0xFFFD;
        std::size_t Len = 1;
        if (C < 0x80) {
            Code = C;
        } else if ((C >> 5) == 0x6 && I + 1 < Text.size()) {
            Code = ((C & 0x1Fu) << 6) | (static_cast<unsigned char>(Text[I + 1]) & 0x3Fu);
            Len = 2;
        } else if ((C >> 4) == 0xE && I + 2 < Text.size()) {
            Code = ((C & 0x0Fu) << 12) | ((static_cast<unsigned char>(Text[I + 1]) & 0x3Fu) << 6) |
                   (static_cast<unsigned char>(Text[I + 2]) & 0x3Fu);
            Len = 3;
        } else if ((C >> 3) == 0x1E && I + 3 < Text.size()) {
            Code = ((C & 0x07u) << 18) | ((static_cast<unsigned char>(Text[I + 1]) & 0x3Fu) << 12) |
                   ((static_cast<unsigned char>(Text[I + 2]) & 0x3Fu) << 6) |
                   (static_cast<unsigned char>(Text[I + 3]) & 0x3Fu);
            Len = 4;
        }
        // Code points above the 16-bit range need a surrogate pair. U+1F600 leaves 0xF600 after
        // the subtraction, which gives 0xD83D from the upper bits and 0xDE00 from the lower ten.
        if (Code >= 0x10000) {
            Code -= 0x10000;
            Result.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
            Result.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
        } else {
            Result.push_back(static_cast<char16_t>(Code));
        }
        I += Len;
    }
    return Result;
}

// Writes at most three bytes, which is enough because ReplyText passes single UTF-16 units with
// surrogates already replaced.
void RefPropAppendUtf8(std::string& Out, char32_t Code)
{
    if (Code < 0x80) {
        Out.push_back(static_cast<char>(Code));
    } else if (Code < 0x800) {
        Out.push_back(static_cast<char>(0xC0 | (Code >> 6)));
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else {
        Out.push_back(static_cast<char>(0xE0 | (Code >> 12)));
        Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    }
}

// The library's text fields have a fixed width, so blanks and NULs at the end are padding. Blanks
// inside or in front of the text are kept.
std::string RefPropTrimRight(std::string Text)
{
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\0'))
        Text.pop_back();
    return Text;
}

// Compares without regard to case. The casts to unsigned char are needed because std::tolower is
// undefined for negative char values.
bool RefPropSameText(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
            return false;
    return true;
}

// FluidDir without one trailing backslash, then "\|", MixFile and "|".
std::string RefPropSetupHead(const std::string& FluidDir, const std::string& MixFile)
{
    std::string Dir = FluidDir;
    if (!Dir.empty() && Dir.back() == '\\')
        Dir.pop_back();
    return Dir + "\\|" + MixFile + "|";
}

// Absolute tolerance for reusing a cached state. It is applied to K, Pa, m³/kg, J/kg and J/(kg K)
// alike, so a finite-difference step must stay well above it or the shifted point would return the
// unshifted state.
constexpr double RefPropTol = 1e-8;

}  // namespace

std::string& TRefProp::LibraryFolderSetting()
{
    // A function-local static is built on first use, so the setting can be used during the
    // initialisation of other statics. It is shared by all objects.
    static std::string Folder;
    return Folder;
}

void TRefProp::SetLibraryFolder(const std::string& Folder)
{
    // LoadLibrary reads the folder once per object, so a change affects only objects initialised
    // afterwards.
    LibraryFolderSetting() = Folder;
}
std::string TRefProp::LibraryFolder()
{
    return LibraryFolderSetting();
}

TRefProp::TRefProp()
{
    FSupportLiq = true;
}

TRefProp::~TRefProp()
{
    // The handle is zero after a failed load, so only a library that was really opened is
    // released. This also covers an exception thrown halfway through Initialize, where the
    // unique_ptr destroys the object.
    if (FDLLHandle != 0) {
        vbkFreeLibrary(FDLLHandle);
        FDLLHandle = 0;
    }
}

// Builds a ready object or throws. The order matters: the set-up fixes the component count and
// fractions, the molar mass is needed for every unit conversion, and the limits request uses the
// critical point. A non-empty ARNumber selects a row of the built-in table; otherwise the files
// and the composition given are used.
std::unique_ptr<TRefProp> TRefProp::Initialize(const std::string& FluidDir, const std::string& MixFile,
                                               const std::vector<std::string>& FluidFiles,
                                               const std::vector<double>& Composition,
                                               const std::string& ARNumber)
{
    std::unique_ptr<TRefProp> R(new TRefProp());
    R->LoadLibrary();
    R->FInternalNumber = 1000;
    R->FHRef = 0.0;
    R->FSRef = 0.0;
    R->FH0 = 0.0;
    R->FS0 = 0.0;
    if (!ARNumber.empty())
        R->SetUpByRNumber(FluidDir, MixFile, ARNumber);
    else
        R->SetUpFromFiles(FluidDir, MixFile, FluidFiles, Composition);
    // Can be read only after the set-up, which is what assigns the component count.
    const int nc = R->FNumComponents;

    // Composition: mole fractions and molar mass.
    R->PutComposition(2);
    R->FMode = 0;
    R->FnIn = nc + 1;
    R->In(1) = 20;
    R->Call();
    R->CheckConstruction("composition");
    // The fractions given by the caller or the table are replaced by the library's mole fractions,
    // and all later requests send these.
    for (int I = 1; I <= nc; ++I)
        R->FConcentrations[I] = R->Out(I);
    R->FRMOL = R->Out(nc + 1);
    // Written as a negated comparison so that NaN is rejected too. Every specific quantity is
    // later divided or multiplied by this value.
    if (!(R->FRMOL > 0.0) || !std::isfinite(R->FRMOL))
        throw Exception("Refprop returned no valid molar mass");

    // Default reference state.
    R->FMode = -2;
    // Same slot layout as in SetHSReferenceInfo, with the four state values left at zero because
    // this kind of reference needs none.
    R->In(1) = 3;
    R->In(2) = 2;
    R->In(3) = R->In(4) = R->In(5) = R->In(6) = 0.0;
    R->In(7) = nc;
    R->PutComposition(8);
    R->FnIn = nc + 7;
    R->Call();
    R->CheckConstruction("reference state");

    // Critical point.
    R->PutComposition(2);
    R->FMode = 0;
    R->FnIn = nc + 1;
    R->In(1) = 8;
    R->Call();
    R->CheckConstruction("critical point");
    R->FTCK = R->Out(1);
    R->FPCK = 1000.0 * R->Out(2);
    const double DCrit = R->Out(3);
    if (!(DCrit > 0.0))
        throw Exception("Refprop returned no valid critical density");
    // With density in mol/L and molar mass in g/mol the result is in m³/kg: 5 mol/L at 100 g/mol
    // gives (1 / 5) / 100 = 0.002 m³/kg. DensityOf is the reverse.
    R->FVCK = (1.0 / DCrit) / R->FRMOL;

    // Limits.
    R->FMode = 0;
    R->In(1) = 23;
    R->In(2) = 1;
    // The critical point just read serves as the state for this request, with its pressure turned
    // back into kPa.
    R->In(3) = R->FTCK;
    R->In(4) = DCrit;
    R->In(5) = R->FPCK / 1000.0;
    R->PutComposition(6);
    R->FnIn = nc + 5;
    R->Call();
    R->CheckConstruction("limits");
    R->FTMIN = R->Out(1);
    R->FTMax = R->Out(2);
    R->FPMax = 1000.0 * R->Out(4);

    // A fluid from the table already has its names from its row, so the library is asked only when
    // files were given.
    if (ARNumber.empty())
        R->RequestNames();
    // Has to come after the critical point and the limits, because it uses both and already runs a
    // dew-point query.
    R->SetDiagramDefaults();
    R->FRefTer = "NIST RefProp";
    R->FRefFys = "NIST RefProp";
    return R;
}

// Opens the library and resolves its one entry point, or throws. On return FDLLHandle and FRefProp
// are both valid, which Call depends on.
void TRefProp::LoadLibrary()
{
    const std::string Folder = LibraryFolder();
    std::string Path = Folder;
    if (!Path.empty() && Path.back() != '/')
        Path += '/';
    Path += LibraryFileName;
    // An empty or relative folder is refused before anything is loaded, so the library found
    // cannot depend on the working directory.
    if (Folder.empty() || Folder.front() != '/')
        throw Exception("Error loading Refprop DLL! (the library folder \"" + Folder +
                        "\" is not an absolute path)");
    std::string Reason;
    FDLLHandle = vbkLoadLibrary(Path, Reason);
    if (FDLLHandle == 0)
        throw Exception("Error loading Refprop DLL! (" + Path + ": " + Reason + ")");
    FRefProp = reinterpret_cast<TRefPropProc>(vbkGetProcAddress(FDLLHandle, EntryName));
    if (FRefProp == nullptr) {
        vbkFreeLibrary(FDLLHandle);
        // Cleared before the throw, because the destructor would otherwise release the same handle
        // a second time.
        FDLLHandle = 0;
        throw Exception("Error loading Refprop function! (" + std::string(EntryName) + " in " + Path + ")");
    }
}

// Finds the first table row whose number matches without regard to case, then takes files,
// fractions, names and category from it. Table rows and FConcentrations count from 1, while the
// arrays inside a row count from 0. An unknown number throws before any field is changed.
void TRefProp::SetUpByRNumber(const std::string& FluidDir, const std::string& MixFile,
                              const std::string& ARNumber)
{
    int Row = 0;
    for (int R = 1; R <= RefPropTableRows && Row == 0; ++R)
        if (RefPropSameText(rpRNumbers[R], ARNumber))
            Row = R;
    if (Row == 0)
        throw Exception("Unknown Refprop fluid \"" + ARNumber + "\"");
    const TRefPropSetupRow& S = rpSetupRows[Row];
    std::string Text = RefPropSetupHead(FluidDir, MixFile);
    // With folder "D:\fl\", mixture file "m.bnc" and files "a" and "b", the text becomes
    // "D:\fl\|m.bnc|a.fld|b.fld|".
    for (int I = 0; I < S.NumFiles; ++I)
        Text += std::string(S.Files[static_cast<std::size_t>(I)]) + ".fld|";
    FNumComponents = S.NumFiles;
    FConcentrations = TConcentrationVector{};
    for (int I = 1; I <= S.NumFiles; ++I)
        FConcentrations[I] = S.Composition[static_cast<std::size_t>(I - 1)];
    FRNumber = S.RNumber;
    FFormula = S.Formula;
    FChemicalName = S.ChemicalName;
    // Row 5 gives 1005; the plain 1000 set in Initialize stays in place for mixtures given by
    // files.
    FInternalNumber = 1000 + Row;
    FFullName = FRNumber + ", " + FFormula + ", " + FChemicalName;
    FCategory = S.Category;
    SendSetUp(Text);
}

// Checks the sizes before anything is stored, since the composition goes into a fixed vector
// indexed from 1. The file names are passed on exactly as given; unlike in the table path, no
// extension is added.
void TRefProp::SetUpFromFiles(const std::string& FluidDir, const std::string& MixFile,
                              const std::vector<std::string>& FluidFiles,
                              const std::vector<double>& Composition)
{
    if (Composition.empty() || Composition.size() > static_cast<std::size_t>(MaxRefrigComponents))
        throw Exception("A Refprop mixture needs 1 to 12 components, not " +
                        std::to_string(Composition.size()));
    if (FluidFiles.size() != Composition.size())
        throw Exception("A Refprop mixture needs one fluid file per fraction (" +
                        std::to_string(FluidFiles.size()) + " files, " + std::to_string(Composition.size()) +
                        " fractions)");
    FNumComponents = static_cast<std::int32_t>(Composition.size());
    FConcentrations = TConcentrationVector{};
    for (int I = 1; I <= FNumComponents; ++I)
        FConcentrations[I] = Composition[static_cast<std::size_t>(I - 1)];
    std::string Text = RefPropSetupHead(FluidDir, MixFile);
    for (const std::string& F : FluidFiles)
        Text += F + "|";
    SendSetUp(Text);
}

// Sends the set-up request. FNumComponents must already hold the number of files in the text,
// because it goes along as the first input.
void TRefProp::SendSetUp(const std::string& Text)
{
    const std::u16string Wide = RefPropUtf8ToUtf16(Text);
    // The comparison uses >= so that at least one NUL remains after the text as its end mark.
    if (Wide.size() >= FCStr.size())
        throw Exception("The Refprop set-up text is too long (" + std::to_string(Wide.size()) +
                        " characters, at most " + std::to_string(FCStr.size() - 1) + "): " + Text);
    // The buffer also carries replies, so remains of earlier text are wiped before the shorter new
    // text is copied in.
    FCStr.fill(u'\0');
    std::copy(Wide.begin(), Wide.end(), FCStr.begin());
    FMode = -1;
    FnIn = 3;
    In(1) = FNumComponents;
    In(2) = 3;
    In(3) = 2;
    Call();
    CheckConstruction("set-up");
}

// The library returns its status in FMode, where zero means success, and its message in the text
// buffer. The message therefore has to be read before another call is made. Used only during
// construction; later queries report failure as NotDefValue.
void TRefProp::CheckConstruction(const char* What)
{
    if (FMode == 0)
        return;
    std::string Message = RefPropTrimRight(ReplyText(1, static_cast<int>(FCStr.size())));
    throw Exception(std::string("Refprop ") + What + " request failed (" + std::to_string(FMode) +
                    "): " + Message);
}

// Asks for the names of one component at a time and joins them with commas, so components named
// R32 and R125 give "R32,R125". Formula, chemical name and category stay empty on this path.
void TRefProp::RequestNames()
{
    FRNumber.clear();
    FFormula.clear();
    FChemicalName.clear();
    FFullName.clear();
    for (int I = 1; I <= FNumComponents; ++I) {
        FMode = 0;
        FnIn = 2;
        In(1) = 21;
        In(2) = I;
        Call();
        CheckConstruction("names");
        // The short name occupies characters 1 to 12 of the reply and the full name characters 13
        // to 92.
        const std::string Short = RefPropTrimRight(ReplyText(1, 12));
        const std::string Full = RefPropTrimRight(ReplyText(13, 92));
        if (I > 1) {
            FRNumber += ",";
            FFullName += ",";
        }
        FRNumber += Short;
        FFullName += Full;
    }
    FCategory = TCategorySet{};
}

// From and To count from 1 and are both included. Reading stops early at a NUL or at the end of
// the buffer, so asking for too wide a range does no harm.
std::string TRefProp::ReplyText(int From, int To) const
{
    std::string Result;
    for (int I = From; I <= To && I <= static_cast<int>(FCStr.size()); ++I) {
        char16_t C = FCStr[static_cast<std::size_t>(I - 1)];
        if (C == u'\0')
            break;
        // Each surrogate unit is replaced separately, so a pair yields two replacement characters.
        RefPropAppendUtf8(Result, (C >= 0xD800 && C <= 0xDFFF) ? char32_t{0xFFFD} : char32_t{C});
    }
    return Result;
}

// Derives the start values of the three diagram types from the critical point, held inside the
// limits of the fluid. The values are in bar and °C: a critical pressure of 4,000,000 Pa gives a
// top of 40 and a lower end of 35, and a critical temperature of 374.15 K gives a top of 111 °C.
void TRefProp::SetDiagramDefaults()
{
    const double p = std::min(FPCK, FPMax) / 100000.0;
    const double t = std::min(FTCK + 10.0, FTMax) - 273.15;
    TInitDiagramVals D;
    D.PInitMin = p - 5;
    D.PInitMax = p;
    D.TInitMax = t;
    D.TInitStep = 10;
    D.TInitNumInt = 20;
    D.SInitStep = 50;
    D.HInitStep = 100;
    D.HInitNumInt = 100;
    D.HInitNul = 0;
    D.NumIsochorInit = 10;
    D.XDistInit = 0.1;
    D.OnlySupHeatInit = false;
    FInitDiagramVals = D;

    TInitDiagramValsTs Ts;
    Ts.PInitMax = p;
    // The diagram records hold deg C: the dew temperature is converted.
    const double TDew = TDewP((p - 5) * 100000.0, -1);
    // The failure mark is passed through unchanged, since subtracting 273.15 would turn it into an
    // ordinary-looking temperature.
    Ts.TInitMin = IsNotDefValue(TDew) ? NotDefValue : TDew - 273.15;
    Ts.TInitMax = t;
    Ts.TInitNumInt = 20;
    Ts.VInitMinFac = 1;
    Ts.HInitStep = 100;
    Ts.SInitStep = 100;
    Ts.SInitNumInt = 100;
    Ts.SInitNul = 0;
    Ts.NumIsochorInit = 2;
    Ts.NumIsobarInit = 2;
    Ts.XDistInit = 0.1;
    FInitDiagramValsTs = Ts;

    TInitDiagramValsHs Hs;
    Hs.HInitStep = 100;
    Hs.HInitNumInt = 100;
    Hs.PInitMax = p;
    Hs.PInitMin = p - 5;
    Hs.TInitMax = t;
    Hs.TInitNumInt = 20;
    Hs.VInitMinFac = 1;
    Hs.SInitStep = 50;
    Hs.SInitNumInt = 100;
    Hs.SInitNul = 0;
    Hs.NumIsochorInit = 2;
    Hs.NumIsobarInit = 2;
    Hs.XDistInit = 0.1;
    Hs.XMaxInit = 90;
    Hs.InitFocusSupHeat = true;
    FInitDiagramValsHs = Hs;
}

std::string TRefProp::FullName() const
{
    return FFullName;
}
std::string TRefProp::RNumber() const
{
    throw ERefrigerantAbstractError("TRefProp.RNumber");
}
std::string TRefProp::Formula() const
{
    throw ERefrigerantAbstractError("TRefProp.Formula");
}
std::string TRefProp::ChemicalName() const
{
    throw ERefrigerantAbstractError("TRefProp.ChemicalName");
}
TCategorySet TRefProp::Category() const
{
    return FCategory;
}

// Only the flags are dropped. The old values stay in the fields until the next successful request
// replaces them.
void TRefProp::ClearCaches()
{
    FFlashCached = false;
    FSatCached = false;
}

// Translates the chosen reference into the library's kind number plus an optional state, then
// sends it. The values are gathered in locals first because the saturated-liquid case runs a query
// of its own, which overwrites the shared input block.
void TRefProp::SetHSReferenceInfo(const THSReferenceInfo& Value)
{
    FHSReferenceInfo = Value;
    const int nc = FNumComponents;
    double T = 0, P = 0, H = 0, S = 0;
    int Kind = 3;
    bool Send = true;
    switch (Value.HSReference) {
        case hsDefault:
        case hsIIR:
            Kind = 3;
            break;
        case hsASHRAE:
            Kind = 2;
            break;
        case hsNBP:
            Kind = 1;
            break;
        case hsSatLiq:
            Kind = 4;
            T = Value.T;
            P = PBubT(Value.T);
            // From J/kg to J/mol: 200,000 J/kg at 102 g/mol becomes 20,400 J/mol.
            H = Value.H * FRMOL / 1000.0;
            S = Value.S * FRMOL / 1000.0;
            // Tested before the conversion to kPa, so a failed bubble-point query prevents the
            // request from being sent.
            Send = P > 0;
            P /= 1000.0;
            break;
        case hsTP:
            Kind = 4;
            T = Value.T;
            P = Value.P / 1000.0;
            H = Value.H * FRMOL / 1000.0;
            S = Value.S * FRMOL / 1000.0;
            Send = Value.P > -1 && Value.T > -1;
            break;
    }
    if (Send) {
        FMode = -2;
        In(1) = Kind;
        In(2) = 2;
        In(3) = T;
        In(4) = P;
        In(5) = H;
        In(6) = S;
        In(7) = nc;
        PutComposition(8);
        FnIn = nc + 7;
        Call();
        // Every state the library answered before was on the old reference.
        ClearCaches();
    }
}

// Writes all component slots, including unused ones, not just the first FNumComponents. Inputs
// that follow the fractions must therefore be set after this call, or they are overwritten.
void TRefProp::PutComposition(int From)
{
    for (int I = 1; I <= MaxRefrigComponents; ++I)
        In(From + I - 1) = FConcentrations[I];
}

// FMode goes in as the kind of request and comes back as the status, so it must be set anew before
// every call.
void TRefProp::Call()
{
    FRefProp(FCStr.data(), &FMode, &FnIn, FxIn.data(), &FnOut, FxOut.data());
}

// Sends a property request whose other inputs are already in place; NIn counts all inputs
// including the code. A false result leaves the F fields as they were, because callers copy the
// reply only on success.
bool TRefProp::CallMode0(int Code, int NIn)
{
    FMode = 0;
    FnIn = NIn;
    In(1) = Code;
    Call();
    return FMode == 0;
}

// From m³/kg to mol/L, with the molar mass in g/mol: 0.002 m³/kg at 100 g/mol gives 5 mol/L. V
// must not be zero.
double TRefProp::DensityOf(double V) const
{
    return 1.0 / (V * FRMOL);
}

// Copies the part of the reply that Flash and PhaseFlash have in common, converting kPa to Pa,
// mol/L to m³/kg and J/mol to J/kg. M is the molar mass in kg/mol. Fq is kept as delivered and
// turned into the caller's quality only by Quality.
void TRefProp::StoreStateBlock()
{
    const double M = FRMOL / 1000.0;
    FT = Out(1);
    FP = Out(2) * 1000.0;
    FV = Out(4) / FRMOL;
    FH = Out(6) / M;
    FS = Out(7) / M;
    FCv = Out(8) / M;
    FCp = Out(9) / M;
    Fw = Out(10);
    Fq = Out(11);
}

// The positions move with the component count: for two components the liquid fractions start at
// output 33 and the vapour fractions at output 50.
void TRefProp::StorePhaseCompositions()
{
    const int nc = FNumComponents;
    for (int I = 1; I <= nc; ++I) {
        FLiquidComposition[I] = Out(nc + 30 + I);
        FVapourComposition[I] = Out(2 * nc + 45 + I);
    }
}

// One request returns both the bubble and the dew side, so all ten fields are filled whichever
// kind was asked for. The kind selects temperature or pressure as input and which field is
// compared with Value in the cache check. After a failure the previous saturation state stays
// stored and marked as cached.
bool TRefProp::Saturation(TSatKind Kind, double Value)
{
    const int Code = (Kind == TSatKind::DewT || Kind == TSatKind::BubT) ? 6 : 7;
    if (CheckVals && FSatCached && FSatCode == Code) {
        const double Key = Kind == TSatKind::DewT   ? FTDew
                           : Kind == TSatKind::DewP ? FPDew
                           : Kind == TSatKind::BubT ? FTBub
                                                    : FPBub;
        if (std::fabs(Key - Value) < RefPropTol)
            return true;
    }
    const int nc = FNumComponents;
    In(2) = Code == 6 ? Value : Value / 1000.0;
    PutComposition(3);
    if (!CallMode0(Code, nc + 2))
        return false;
    const double M = FRMOL / 1000.0;
    // The bubble block starts after nc + 15 outputs and the dew block after 2 nc + 30: for two
    // components the temperatures are at 18 and 35.
    FTBub = Out(nc + 16);
    FPBub = Out(nc + 17) * 1000.0;
    FVBub = Out(nc + 19) / FRMOL;
    FHBub = Out(nc + 21) / M;
    FSBub = Out(nc + 22) / M;
    FTDew = Out(2 * nc + 31);
    FPDew = Out(2 * nc + 32) * 1000.0;
    FVDew = Out(2 * nc + 34) / FRMOL;
    FHDew = Out(2 * nc + 36) / M;
    FSDew = Out(2 * nc + 37) / M;
    FSatCached = true;
    FSatCode = Code;
    return true;
}

// Code 1: (T, P); 2: (T, V); 3: (P, H); 4: (P, S).
bool TRefProp::Flash(int Code, double A, double B)
{
    // The cached state counts only for the same code, because the code decides which two fields
    // act as the key. Fields left by PhaseFlash carry code 25 and never match here.
    if (CheckVals && FFlashCached && FFlashCode == Code) {
        double KA = Code <= 2 ? FT : FP;
        double KB = Code == 1 ? FP : Code == 2 ? FV : Code == 3 ? FH : FS;
        if (std::fabs(KA - A) < RefPropTol && std::fabs(KB - B) < RefPropTol)
            return true;
    }
    const int nc = FNumComponents;
    const double M = FRMOL / 1000.0;
    switch (Code) {
        case 1:
            In(2) = A;
            In(3) = B / 1000.0;
            break;
        case 2:
            In(2) = A;
            In(3) = DensityOf(B);
            break;
        case 3:
            In(2) = A / 1000.0;
            In(3) = B * M;
            break;
        default:
            In(2) = A / 1000.0;
            In(3) = B * M;
            break;
    }
    PutComposition(4);
    if (!CallMode0(Code, nc + 3))
        return false;
    StoreStateBlock();
    StorePhaseCompositions();
    FFlashCached = true;
    FFlashCode = Code;
    FFlashKind = 0;
    return true;
}

// Evaluates the state for a prescribed phase rather than the one the library would choose. Phase
// compositions are not stored, so those of the last Flash remain. The volume guess is not part of
// the cache key; a repeated call with another guess returns the stored state.
bool TRefProp::PhaseFlash(double T, double P, int Kind, double VGuess)
{
    if (CheckVals && FFlashCached && FFlashCode == 25 && FFlashKind == Kind &&
        std::fabs(FT - T) < RefPropTol && std::fabs(FP - P) < RefPropTol)
        return true;
    const int nc = FNumComponents;
    In(2) = T;
    In(3) = P / 1000.0;
    PutComposition(4);
    // Set after PutComposition, which fills twelve slots from 4 on and would overwrite these
    // inputs.
    In(nc + 4) = Kind + 1;
    if (VGuess > 0) {
        In(nc + 5) = 1;
        In(nc + 6) = DensityOf(VGuess);
    } else {
        In(nc + 5) = 0;
        In(nc + 6) = 0;
    }
    if (!CallMode0(25, nc + 6))
        return false;
    StoreStateBlock();
    FFlashCached = true;
    FFlashCode = 25;
    FFlashKind = Kind;
    return true;
}

// Fills only FVis and FCond and leaves the stored flash state alone. Viscosity arrives in µPa s,
// so 12 becomes 0.000012 Pa s.
bool TRefProp::Transport(double T, double V)
{
    In(2) = T;
    In(3) = DensityOf(V);
    PutComposition(4);
    if (!CallMode0(9, FNumComponents + 3))
        return false;
    FVis = Out(1) / 1000000.0;
    FCond = Out(2);
    return true;
}

// Combines Fq with both phase compositions, so all three must come from the same state. Call it
// directly after a successful Flash; a PhaseFlash in between would replace Fq but not the
// compositions.
double TRefProp::Quality()
{
    const int nc = FNumComponents;
    In(2) = Fq;
    for (int I = 1; I <= nc; ++I) {
        In(2 + I) = FLiquidComposition[I];
        In(nc + 2 + I) = FVapourComposition[I];
    }
    if (!CallMode0(29, 2 * nc + 2))
        return NotDefValue;
    return Out(1);
}

// True when the caller wants gas but the flash ended on saturated liquid, with quality zero below
// the critical temperature. The callers then return the dew value instead.
bool TRefProp::DewSubstitute(std::uint8_t xLiqGas, double T) const
{
    return xLiqGas == 1 && std::fabs(Fq) < 1e-8 && T < FTCK;
}

// If the request fails, the components in use are set to NotDefValue; slots beyond the component
// count are zero either way.
TConcentrationVector TRefProp::ConcentrationsWeight()
{
    const int nc = FNumComponents;
    TConcentrationVector Result{};
    PutComposition(2);
    const bool Ok = CallMode0(19, nc + 1);
    for (int I = 1; I <= nc; ++I)
        Result[I] = Ok ? Out(I) : NotDefValue;
    return Result;
}

// ---- saturation ------------------------------------------------------------

double TRefProp::PDewT(double T)
{
    return Saturation(TSatKind::DewT, T) ? FPDew : NotDefValue;
}
double TRefProp::VDewT(double T, double)
{
    return Saturation(TSatKind::DewT, T) ? FVDew : NotDefValue;
}
double TRefProp::HDewT(double T, double)
{
    return Saturation(TSatKind::DewT, T) ? FHDew : NotDefValue;
}
double TRefProp::SDewT(double T, double)
{
    return Saturation(TSatKind::DewT, T) ? FSDew : NotDefValue;
}
double TRefProp::TDewP(double P, double)
{
    return Saturation(TSatKind::DewP, P) ? FTDew : NotDefValue;
}
double TRefProp::VDewP(double P, double, double)
{
    return Saturation(TSatKind::DewP, P) ? FVDew : NotDefValue;
}
double TRefProp::HDewP(double P, double, double)
{
    return Saturation(TSatKind::DewP, P) ? FHDew : NotDefValue;
}
double TRefProp::SDewP(double P, double, double)
{
    return Saturation(TSatKind::DewP, P) ? FSDew : NotDefValue;
}
double TRefProp::PBubT(double T)
{
    return Saturation(TSatKind::BubT, T) ? FPBub : NotDefValue;
}
double TRefProp::VBubT(double T)
{
    return Saturation(TSatKind::BubT, T) ? FVBub : NotDefValue;
}
double TRefProp::TBubP(double P, double)
{
    return Saturation(TSatKind::BubP, P) ? FTBub : NotDefValue;
}
double TRefProp::HBubT(double T, double)
{
    // The query runs first and fills FHBub. The test against zero detects failure only as long as
    // NotDefValue is not positive, which the other bubble methods also rely on.
    return PBubT(T) > 0 ? FHBub : NotDefValue;
}
double TRefProp::SBubT(double T, double)
{
    return PBubT(T) > 0 ? FSBub : NotDefValue;
}
double TRefProp::HBubP(double P, double, double)
{
    return TBubP(P, -1) > 0 ? FHBub : NotDefValue;
}
double TRefProp::SBubP(double P, double, double)
{
    return TBubP(P, -1) > 0 ? FSBub : NotDefValue;
}
double TRefProp::VBubP(double P, double)
{
    return TBubP(P, -1) > 0 ? FVBub : NotDefValue;
}

double TRefProp::MuBubT(double T)
{
    // The dew query is enough here, because the same request also fills the bubble temperature and
    // volume passed to Transport.
    if (!(PDewT(T) > 0) || !Transport(FTBub, FVBub))
        return NotDefValue;
    return FVis;
}

double TRefProp::CondBubT(double T)
{
    if (!(PDewT(T) > 0) || !Transport(FTBub, FVBub))
        return NotDefValue;
    return FCond;
}

double TRefProp::CpBubT(double T, double)
{
    if (!(PDewT(T) > 0) || !Flash(1, FTBub, FPBub))
        return NotDefValue;
    return FCp;
}

// Enthalpy of evaporation. For a mixture, bubble and dew pressure differ at one temperature, so
// saturation is evaluated again at the dew pressure and both enthalpies then belong to the same
// pressure.
double TRefProp::RT(double T)
{
    if (!Saturation(TSatKind::DewT, T))
        return NotDefValue;
    if (FNumComponents > 1) {
        const double PDew = FPDew;
        if (!Saturation(TSatKind::DewP, PDew))
            return NotDefValue;
    }
    return FHDew - FHBub;
}

double TRefProp::DPDewDT(double T)
{
    if (!(PDewT(T) > 0))
        return NotDefValue;
    In(2) = FTDew;
    In(3) = FVDew * FRMOL;
    PutComposition(4);
    if (!CallMode0(33, FNumComponents + 3))
        return NotDefValue;
    return 1000.0 * Out(1);
}

// ---- single phase ----------------------------------------------------------

template <class TDew>
double TRefProp::ValueTV(double T, double V, std::uint8_t xLiqGas, const double& Field, TDew DewValue)
{
    // Field is a reference to a member that this call refreshes. Passed by value, it would hold
    // the number from before the flash. DewValue is a callable so that the extra saturation
    // request is made only when needed.
    if (!Flash(2, T, V))
        return NotDefValue;
    if (DewSubstitute(xLiqGas, T))
        return DewValue();
    return Field;
}

// Values of xLiqGas from 2 up prescribe a phase and go to PhaseFlash as kind 0, 1 and so on.
// Smaller values leave the phase to the library, with the dew value used where DewSubstitute
// applies.
template <class TDew>
double TRefProp::ValueTP(double T, double P, std::uint8_t xLiqGas, double VGuess, const double& Field,
                         TDew DewValue)
{
    if (xLiqGas >= 2)
        return PhaseFlash(T, P, xLiqGas - 2, VGuess) ? Field : NotDefValue;
    if (!Flash(1, T, P))
        return NotDefValue;
    if (DewSubstitute(xLiqGas, T))
        return DewValue();
    return Field;
}

double TRefProp::PTV(double T, double V, std::uint8_t xLiqGas)
{
    return ValueTV(T, V, xLiqGas, FP, [&] { return PDewT(T); });
}

double TRefProp::HTV(double T, double V, std::uint8_t xLiqGas)
{
    return ValueTV(T, V, xLiqGas, FH, [&] { return HDewT(T, -1); });
}

double TRefProp::STV(double T, double V, std::uint8_t xLiqGas)
{
    return ValueTV(T, V, xLiqGas, FS, [&] { return SDewT(T, -1); });
}

double TRefProp::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return ValueTP(T, P, xLiqGas, VGuess, FV, [&] { return VDewT(T, -1); });
}

double TRefProp::HTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return ValueTP(T, P, xLiqGas, VGuess, FH, [&] { return HDewT(T, -1); });
}

double TRefProp::STP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return ValueTP(T, P, xLiqGas, VGuess, FS, [&] { return SDewT(T, -1); });
}

// The gas state is evaluated first because Transport needs a volume, which PhaseFlash leaves in
// FV.
double TRefProp::MuGasTP(double T, double P)
{
    if (!PhaseFlash(T, P, 1, -1) || !Transport(FT, FV))
        return NotDefValue;
    return FVis;
}

double TRefProp::CondGasTP(double T, double P)
{
    if (!PhaseFlash(T, P, 1, -1) || !Transport(FT, FV))
        return NotDefValue;
    return FCond;
}

// Falls back to the ordinary flash when the forced gas state cannot be computed; either one leaves
// its result in FCp.
double TRefProp::CpGasTP(double T, double P, double VGuess)
{
    if (!PhaseFlash(T, P, 1, VGuess) && !Flash(1, T, P))
        return NotDefValue;
    return FCp;
}

// Finds the pressure first, because the forced gas state is addressed by temperature and pressure.
// If either step fails, the value of the ordinary flash at T and V is used.
double TRefProp::CvGasTV(double T, double V)
{
    const double P = PTV(T, V, 1);
    if (!IsNotDefValue(P) && PhaseFlash(T, P, 1, -1))
        return FCv;
    if (!Flash(2, T, V))
        return NotDefValue;
    return FCv;
}

double TRefProp::SoundVelocityTVP(double T, double, double P)
{
    return Flash(1, T, P) ? Fw : NotDefValue;
}

double TRefProp::VLiqTP(double T, double P, double)
{
    return Flash(1, T, P) ? FV : NotDefValue;
}

double TRefProp::IsentExpTV(double T, double V)
{
    const double P = PTV(T, V, 1);
    if (IsNotDefValue(P))
        return NotDefValue;
    // Copied before DPDV, whose flashes at neighbouring volumes overwrite FCp and FCv.
    const double Cp = FCp;
    const double Cv = FCv;
    const double dPdV = DPDV(T, V);
    if (IsNotDefValue(dPdV))
        return NotDefValue;
    // For an ideal gas dP/dV equals -P / V, so the expression reduces to Cp / Cv.
    return -Divide(Cp, Cv) * Divide(V, P) * dPdV;
}

namespace {

// Forward difference, with no result if either point fails. The second evaluation leaves the
// stored state at X + DX, so callers must not read F fields of the original point afterwards.
template <class F>
double RefPropForward(F Fn, double X, double DX)
{
    const double A = Fn(X);
    const double B = Fn(X + DX);
    if (IsNotDefValue(A) || IsNotDefValue(B))
        return NotDefValue;
    return (B - A) / DX;
}

}  // namespace

double TRefProp::DSDT(double T, double V)
{
    return RefPropForward([&](double X) { return STV(X, V, 1); }, T, 0.05);
}
double TRefProp::DPDT(double T, double V)
{
    return RefPropForward([&](double X) { return PTV(X, V, 1); }, T, 0.05);
}
double TRefProp::DHDT(double T, double V)
{
    return RefPropForward([&](double X) { return HTV(X, V, 1); }, T, 0.05);
}
double TRefProp::DSDV(double T, double V)
{
    // The step is relative because volumes span orders of magnitude: 0.02 m³/kg is shifted by
    // 0.00002.
    return RefPropForward([&](double X) { return STV(T, X, 1); }, V, 0.001 * V);
}
double TRefProp::DPDV(double T, double V)
{
    return RefPropForward([&](double X) { return PTV(T, X, 1); }, V, 0.001 * V);
}
double TRefProp::DHDV(double T, double V)
{
    return RefPropForward([&](double X) { return HTV(T, X, 1); }, V, 0.001 * V);
}

// Both outputs start as NotDefValue, so a failed flash and a failed dew query each leave them
// undefined together. When gas is wanted and the flash ends on saturated liquid below the critical
// pressure, the dew point at that pressure is returned.
void TRefProp::FlashTVAtP(int Code, double P, double Y, double& T, double& V, std::uint8_t xLiqGas)
{
    T = NotDefValue;
    V = NotDefValue;
    if (!Flash(Code, P, Y))
        return;
    if (xLiqGas == 1 && std::fabs(Fq) < 1e-8 && P < FPCK) {
        if (Saturation(TSatKind::DewP, P)) {
            T = FTDew;
            V = FVDew;
        }
    } else {
        T = FT;
        V = FV;
    }
}

void TRefProp::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double, double)
{
    FlashTVAtP(4, P, S, T, V, xLiqGas);
}

void TRefProp::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double, double)
{
    FlashTVAtP(3, P, H, T, V, xLiqGas);
}

// Returns the flash state as it is, without the replacement by the dew point that FlashTVAtP
// makes.
void TRefProp::TVLiqSP(double S, double P, double& T, double& V, double, double)
{
    if (Flash(4, P, S)) {
        T = FT;
        V = FV;
    } else {
        T = NotDefValue;
        V = NotDefValue;
    }
}

// Quality works on the state the flash has just stored, so no other query may come between the
// two.
void TRefProp::FlashTXAtP(int Code, double P, double Y, double& T, double& X)
{
    if (Flash(Code, P, Y)) {
        T = FT;
        X = Quality();
    } else {
        T = NotDefValue;
        X = NotDefValue;
    }
}

void TRefProp::TXPH(double P, double H, double& T, double& X, double)
{
    FlashTXAtP(3, P, H, T, X);
}

void TRefProp::TXPS(double P, double S, double& T, double& X, double)
{
    FlashTXAtP(4, P, S, T, X);
}

void TRefProp::PXTH(double T, double H, double& P, double& X)
{
    P = PHT(H, T, 1, -1);
    X = P > 0 ? Quality() : NotDefValue;
}

double TRefProp::XTP(double T, double P)
{
    return Flash(1, T, P) ? Quality() : NotDefValue;
}

// ---- iterations --------------------------------------------------------------

double TRefProp::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess)
{
    // Dense states start at the critical temperature even if a guess is given. Otherwise the guess
    // is used, or the ideal-gas temperature P V / (R / M) if there is none.
    double T = V < 1.5 * FVCK ? FTCK : TGuess > 0 ? TGuess : P * V / (RefrigGasConstant / FRMOL);
    for (int I = 0; I <= FMaxIter; ++I) {
        const double P0 = PTV(T, V, xLiqGas);
        const double P1 = PTV(T + 0.1, V, xLiqGas);
        if (IsNotDefValue(P0) || IsNotDefValue(P1))
            return NotDefValue;
        const double d = (P1 - P0) / 0.1;
        // Newton step on the pressure. Where the pressure hardly changes with temperature the
        // division would throw T far away, so a fixed step of 0.1 K is taken instead.
        const double TNew = std::fabs(d) < 1e-6 ? T + (d < 0 ? -0.1 : 0.1) : T - (P0 - P) / d;
        // Needs both a relative pressure error below 1e-4 and a step below 0.1 K.
        if (std::fabs(Divide(P0 - P, P)) < 1e-4 && std::fabs(TNew - T) < 0.1)
            return TNew;
        T = TNew;
    }
    return NotDefValue;
}

// Newton iteration on the temperature with a numerical slope. The first five steps are cut to a
// tenth to limit overshoot from a poor guess, and running out of passes gives NotDefValue.
double TRefProp::TSV(double S, double V, std::uint8_t xLiqGas, double TGuess)
{
    double T = TGuess > 0 ? TGuess : 0.95 * FTCK;
    double Step = 0.1;
    int Count = 0;
    while (std::fabs(Step) > 0.01 && Count <= FMaxIter) {
        const double S0 = STV(T, V, xLiqGas);
        const double S1 = STV(T + 0.001, V, xLiqGas);
        if (IsNotDefValue(S0) || IsNotDefValue(S1))
            return NotDefValue;
        const double f = S - S0;
        // This is minus dS/dT. With S = 1710, S0 = 1700 and S1 = 1700.002 it is -2, so Step is 5 K
        // and an early pass moves T by 0.5 K.
        const double Slope = ((S - S1) - f) / 0.001;
        Step = std::fabs(Slope) > 1e-8 ? -f / Slope : 0.02;
        T += (Count < 5 ? 0.1 : 1.0) * Step;
        ++Count;
    }
    return Count > FMaxIter ? NotDefValue : T;
}

// Same scheme as TSV with the enthalpy in place of the entropy; the loop ends when the undamped
// step is at most 0.01 K.
double TRefProp::THV(double H, double V, std::uint8_t xLiqGas, double TGuess)
{
    double T = TGuess > 0 ? TGuess : 0.95 * FTCK;
    double Step = 0.1;
    int Count = 0;
    while (std::fabs(Step) > 0.01 && Count <= FMaxIter) {
        const double H0 = HTV(T, V, xLiqGas);
        const double H1 = HTV(T + 0.001, V, xLiqGas);
        if (IsNotDefValue(H0) || IsNotDefValue(H1))
            return NotDefValue;
        const double f = H - H0;
        const double Slope = ((H - H1) - f) / 0.001;
        Step = std::fabs(Slope) > 1e-8 ? -f / Slope : 0.02;
        T += (Count < 5 ? 0.1 : 1.0) * Step;
        ++Count;
    }
    return Count > FMaxIter ? NotDefValue : T;
}

// Undamped Newton iteration on the pressure, ending when the enthalpy is within 0.1 J/kg. A start
// that already meets this is returned without entering the loop.
double TRefProp::PHT(double H, double T, std::uint8_t xLiqGas, double PGuess)
{
    double P = PGuess > 0 ? PGuess : 0.9 * FPCK;
    double H0 = HTP(T, P, xLiqGas, -1);
    if (IsNotDefValue(H0))
        return NotDefValue;
    double f = H0 - H;
    int Count = 0;
    while (std::fabs(f) > 0.1 && Count < FMaxIter) {
        H0 = HTP(T, P, xLiqGas, -1);
        const double H1 = HTP(T, P + 0.1, xLiqGas, -1);
        if (IsNotDefValue(H0) || IsNotDefValue(H1))
            return NotDefValue;
        f = H0 - H;
        const double d = (H1 - H - f) / 0.1;
        if (d == 0.0)
            return NotDefValue;  // the enthalpy does not change with pressure here
        P -= f / d;
        ++Count;
    }
    return Count < FMaxIter ? P : NotDefValue;
}

double TRefProp::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess)
{
    double V = VGuess > 0 ? VGuess : FVCK;
    // Clearly below the critical temperature the start is the volume at the dew pressure, which
    // takes the place of any guess.
    if (T < 0.95 * FTCK) {
        const double PDew = PDewT(T);
        if (IsNotDefValue(PDew))
            return NotDefValue;
        V = VTP(T, PDew, xLiqGas, -1);
        if (IsNotDefValue(V))
            return NotDefValue;
    }
    const double Tol = 0.001 * FVCK;
    double Step = 10 * Tol;
    double S0 = STV(T, V, 1);
    if (IsNotDefValue(S0))
        return NotDefValue;
    double f = S - S0;
    int Count = 0;
    // Either a small step or an entropy within 0.1 J/(kg K) ends the loop.
    while (std::fabs(Step) > Tol && std::fabs(f) > 0.1 && Count <= FMaxIter) {
        S0 = STV(T, V, xLiqGas);
        const double S1 = STV(T, V + 0.001 * FVCK, xLiqGas);
        if (IsNotDefValue(S0) || IsNotDefValue(S1))
            return NotDefValue;
        f = S - S0;
        const double Slope = ((S - S1) - f) / (0.001 * FVCK);
        Step = std::fabs(Slope) > 1e-8 ? -f / Slope : 5 * Tol;
        V += (Count < 5 ? 0.1 : 1.0) * Step;
        ++Count;
    }
    return Count > FMaxIter ? NotDefValue : V;
}

// Newton iteration on temperature and volume together. The outputs are set to NotDefValue at the
// start and assigned only on convergence, so every other way out reports failure.
void TRefProp::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                    double VGuess)
{
    double Tc = TGuess > 0 ? TGuess : FTCK;
    // Without a guess the volume is that of an ideal gas at the mean of the critical and the
    // lowest pressure.
    double Vc = VGuess > 0 ? VGuess : (RefrigGasConstant / FRMOL) * Tc / ((FPCK + PMin()) / 2);
    const double TolV = 1e-4 * Vc;
    T = NotDefValue;
    V = NotDefValue;
    for (int I = 0; I <= FMaxIter; ++I) {
        const double hT = DHDT(Tc, Vc), hV = DHDV(Tc, Vc), sT = DSDT(Tc, Vc), sV = DSDV(Tc, Vc);
        // Must come after the four derivatives, which leave the stored state at shifted points.
        // This flash at (Tc, Vc) is what makes FS below the entropy of the current point.
        const double H0 = HTV(Tc, Vc, xLiqGas);
        if (IsNotDefValue(hT) || IsNotDefValue(hV) || IsNotDefValue(sT) || IsNotDefValue(sV) ||
            IsNotDefValue(H0))
            return;
        const double fH = H0 - H;
        const double fS = FS - S;
        const double Det = hT * sV - hV * sT;
        // Solves the two linear equations for the temperature and volume corrections by Cramer's
        // rule.
        double TNew = Tc - Divide(fH * sV - fS * hV, Det);
        double VNew = Vc - Divide(fS * hT - fH * sT, Det);
        if (std::fabs(TNew - Tc) < 0.01 && std::fabs(VNew - Vc) < TolV && std::fabs(fH) < 100 &&
            std::fabs(fS) < 1) {
            T = TNew;
            V = VNew;
            return;
        }
        // An iterate outside the fluid's range restarts from the middle of the temperature range,
        // and a negative volume from half the critical one, so the next flash gets usable input.
        if (TNew < FTMIN || TNew > FTMax)
            TNew = (FTMIN + FTMax) / 2;
        if (VNew < 0)
            VNew = 0.5 * FVCK;
        Tc = TNew;
        Vc = VNew;
    }
}

double TRefProp::TBubV(double V, double TGuess)
{
    double T = TGuess > 0 ? TGuess : 0.9 * FTCK;
    double V0 = VBubT(T);
    if (IsNotDefValue(V0))
        return NotDefValue;
    double f = V0 - V;
    // Only has to exceed the 0.01 K limit so that the loop is entered.
    double Step = 0.02;
    int Count = 0;
    while (std::fabs(Step) > 0.01 && std::fabs(f) > 0.01 * FVCK && Count < FMaxIter) {
        V0 = VBubT(T);
        const double V1 = VBubT(T + 0.05);
        if (IsNotDefValue(V0) || IsNotDefValue(V1))
            return NotDefValue;
        f = V0 - V;
        Step = -Divide(f, (V1 - V0) / 0.05);
        T += Step;
        ++Count;
    }
    return Count < FMaxIter ? T : NotDefValue;
}

// Bisection between the lowest and the critical temperature, which relies on the bubble enthalpy
// rising with temperature. The tolerance is relative: for 250,000 J/kg a value within 25 J/kg is
// accepted. A failed midpoint ends the search.
double TRefProp::TBubH(double H, double)
{
    double Lo = FTMIN, Hi = FTCK;
    for (int I = 0; I <= FMaxIter; ++I) {
        const double Mid = (Lo + Hi) / 2;
        const double HM = HBubT(Mid, -1);
        if (IsNotDefValue(HM))
            return NotDefValue;
        if (std::fabs(HM - H) < std::fabs(H / 10000))
            return Mid;
        (HM > H ? Hi : Lo) = Mid;
    }
    return NotDefValue;
}

// Same bisection as TBubH, relying on the bubble entropy rising with temperature.
double TRefProp::TBubS(double S, double)
{
    double Lo = FTMIN, Hi = FTCK;
    for (int I = 0; I <= FMaxIter; ++I) {
        const double Mid = (Lo + Hi) / 2;
        const double SM = SBubT(Mid, -1);
        if (IsNotDefValue(SM))
            return NotDefValue;
        if (std::fabs(SM - S) < std::fabs(S / 10000))
            return Mid;
        (SM > S ? Hi : Lo) = Mid;
    }
    return NotDefValue;
}

void TRefProp::TPVDewS(double S, double& T, double& P, double& V, double TGuess)
{
    T = TGuess > 0 ? TGuess : 0.8 * FTCK;
    int Count = 0;
    for (;;) {
        P = PDewT(T);
        V = FVDew;
        // Saved, like V above, before the dew query at T + 0.1 overwrites the fields; the slope is
        // taken from the two values.
        const double S0 = FSDew;
        if (IsNotDefValue(P) || IsNotDefValue(PDewT(T + 0.1))) {
            // Setting the counter to its limit sends a failed query through the same exit as a
            // search that ran out of passes, where all three outputs become undefined.
            Count = FMaxIter;
            break;
        }
        const double Slope = (FSDew - S0) / 0.1;
        const double Step = Divide(S - S0, Slope);
        T += (Count < 5 ? 0.2 : 1.0) * Step;
        ++Count;
        if (Count >= FMaxIter)
            break;
        if (!(std::fabs(Step) > 0.05 || (std::fabs(S - S0) > 1 && Count < FMaxIter)))
            break;
    }
    if (Count >= FMaxIter) {
        T = NotDefValue;
        P = NotDefValue;
        V = NotDefValue;
    }
}

// Bisection on the relative difference of the saturated-vapour volume from V
// (in thousandths), so the result holds V within 1e-4 relative.
double TRefProp::TDewV(double V, double)
{
    double Lo = FTMIN, Hi = FTCK;
    for (int I = 0; I <= FMaxIter; ++I) {
        const double Mid = (Lo + Hi) / 2;
        if (IsNotDefValue(PDewT(Mid)))
            return NotDefValue;
        // Computed before the query at Lo replaces FVDew. For V = 0.05 a saturated volume of
        // 0.050004 gives 0.08 and is accepted.
        const double FMid = 1000.0 * (FVDew - V) / V;
        if (std::fabs(FMid) < 0.1)
            return Mid;
        if (IsNotDefValue(PDewT(Lo)))
            return NotDefValue;
        const double FLo = 1000.0 * (FVDew - V) / V;
        // Comparing signs rather than sizes makes the search work whether the volume rises or
        // falls with temperature.
        if ((FMid > 0) == (FLo > 0))
            Lo = Mid;
        else
            Hi = Mid;
    }
    return NotDefValue;
}
