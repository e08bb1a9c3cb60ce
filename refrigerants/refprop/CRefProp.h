// TRefProp: a fluid whose properties come from the outside fluid-property
// library, loaded at run time and reached through its one dispatcher entry
// "REFP32". The library file "REFPRP64.DLL" is loaded by absolute path from
// the library folder setting (TRefProp::SetLibraryFolder).
//
// The unit also holds the table of the 65 named fluids of the library mode
// (rpRNumbers, rpFormulas, rpChemicalNames, rpCategories, rpRNumbersSorted,
// read by row 1 to 65) and the set-up data of each row (rpSetupRows).
//
// Only one outside-library fluid may exist at a time: the library keeps the
// set-up of the last fluid created. Not thread-safe.
#pragma once

#include "CRefrigerant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Text buffer of the dispatcher: 255 UTF-16 characters including the terminator.
using TCStr = std::array<char16_t, 255>;
// Input and output vector of the dispatcher (element 1 is index 0).
using TXinArray = std::array<double, 100>;
// REFP32(CStr, mode32, nin32, xIn, nOut32, xOut), all six by reference.
using TRefPropProc = void (*)(char16_t* CStr, std::int32_t* mode32, std::int32_t* nin32, double* xIn,
                              std::int32_t* nOut32, double* xOut);

inline constexpr int RefPropTableRows = 65;

// One column of the fluid table, read by row 1 to 65 (out_of_range otherwise).
template <class T>
struct TrpTableColumn {
    std::array<T, RefPropTableRows> Items;
    const T& operator[](int Row) const
    {
        if (Row < 1 || Row > RefPropTableRows)
            throw std::out_of_range("fluid table row " + std::to_string(Row) + " outside 1..65");
        return Items[static_cast<std::size_t>(Row - 1)];
    }
};

using TrpRNumbers = TrpTableColumn<std::string_view>;
using TrpFormulas = TrpTableColumn<std::string_view>;
using TrpChemicalNames = TrpTableColumn<std::string_view>;
using TrpCategories = TrpTableColumn<TCategorySet>;
using TrpRNumbersSorted = TrpTableColumn<std::int32_t>;

// Set-up data of one table row: the identity texts it gives the fluid, its
// fluid files (".fld" is appended in the set-up text) and mass fractions.
struct TRefPropSetupRow {
    std::string_view RNumber;
    std::string_view Formula;
    std::string_view ChemicalName;
    TCategorySet Category;
    int NumFiles;
    std::array<std::string_view, 4> Files;
    std::array<double, 4> Composition;
};
using TrpSetupRows = TrpTableColumn<TRefPropSetupRow>;

extern const TrpRNumbers rpRNumbers;
extern const TrpFormulas rpFormulas;
extern const TrpChemicalNames rpChemicalNames;
extern const TrpCategories rpCategories;
extern const TrpRNumbersSorted rpRNumbersSorted;  // rows in display order
extern const TrpSetupRows rpSetupRows;

class TRefProp : public TRefrigerant {
public:
    // Creates and sets up the fluid. A non-empty ARNumber selects the table
    // row of that R-number (ignoring case; an unknown one is an error);
    // otherwise the custom mixture of FluidFiles (passed unchanged) and
    // Composition (mass fractions, one per file). Raises Exception when the
    // library or its entry cannot be loaded or a set-up request fails.
    static std::unique_ptr<TRefProp> Initialize(const std::string& FluidDir, const std::string& MixFile,
                                                const std::vector<std::string>& FluidFiles,
                                                const std::vector<double>& Composition,
                                                const std::string& ARNumber);
    ~TRefProp() override;
    TRefProp(const TRefProp&) = delete;
    TRefProp& operator=(const TRefProp&) = delete;

    // The folder of the library file (an absolute path; a setting of the program).
    static void SetLibraryFolder(const std::string& Folder);
    static std::string LibraryFolder();
    static constexpr const char* LibraryFileName = "REFPRP64.DLL";
    static constexpr const char* EntryName = "REFP32";

    std::string FullName() const override;
    void SetHSReferenceInfo(const THSReferenceInfo& Value) override;

    // Not implemented by this fluid: raise ERefrigerantAbstractError. The
    // identity is in FullName and the fields of the base.
    std::string RNumber() const override;
    std::string Formula() const override;
    std::string ChemicalName() const override;
    // The run-time category (FCategory), so the inherited operations that
    // ask for the category work.
    TCategorySet Category() const override;

    TConcentrationVector ConcentrationsWeight() override;
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double PBubT(double T) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double RT(double T) override;
    double TDewP(double P, double TGuess) override;
    double VDewT(double T, double VGuess) override;
    double VDewP(double P, double TGuess, double VGuess) override;
    double HDewT(double T, double VGuess) override;
    double HDewP(double P, double TGuess, double VGuess) override;
    double SDewT(double T, double VGuess) override;
    double SDewP(double P, double TGuess, double VGuess) override;
    double TDewV(double V, double TGuess) override;
    void TPVDewS(double S, double& T, double& P, double& V, double TGuess) override;
    void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
              double VGuess) override;
    void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
              double VGuess) override;
    void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
              double VGuess) override;
    double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess) override;
    double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess) override;
    double THV(double H, double V, std::uint8_t xLiqGas, double TGuess) override;
    double PHT(double H, double T, std::uint8_t xLiqGas, double PGuess) override;
    double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) override;
    double HTP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    double STP(double T, double P, std::uint8_t xLiqGas, double VGuess) override;
    double CpGasTP(double T, double P, double VGuess) override;
    double CvGasTV(double T, double V) override;
    double SoundVelocityTVP(double T, double V, double P) override;
    double IsentExpTV(double T, double V) override;
    double HBubT(double T, double VGuess) override;
    double HBubP(double P, double TGuess, double VGuess) override;
    double SBubT(double T, double VGuess) override;
    double SBubP(double P, double TGuess, double VGuess) override;
    double TBubP(double P, double TGuess) override;
    double VBubP(double P, double TGuess) override;
    double TBubV(double V, double TGuess) override;
    double TBubH(double H, double TGuess) override;
    double TBubS(double S, double TGuess) override;
    double VLiqTP(double T, double P, double VGuess) override;
    void TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess) override;
    double CpBubT(double T, double VGuess) override;
    double DSDT(double T, double V) override;
    double DSDV(double T, double V) override;
    double DPDT(double T, double V) override;
    double DPDV(double T, double V) override;
    double DHDT(double T, double V) override;
    double DHDV(double T, double V) override;
    void TXPH(double P, double H, double& T, double& X, double TGuess) override;
    void TXPS(double P, double S, double& T, double& X, double TGuess) override;
    void PXTH(double T, double H, double& P, double& X) override;
    double XTP(double T, double P) override;

protected:
    TRefProp();

    std::uintptr_t FDLLHandle = 0;
    TRefPropProc FRefProp = nullptr;
    TCStr FCStr{};
    std::int32_t FMode = 0;
    std::int32_t FnIn = 0;
    TXinArray FxIn{};
    std::int32_t FnOut = 0;
    TXinArray FxOut{};
    double FT = 0.0, FP = 0.0, FV = 0.0, FH = 0.0, FS = 0.0, FCv = 0.0, FCp = 0.0, Fw = 0.0, Fq = 0.0;
    double FTDew = 0.0, FPDew = 0.0, FVDew = 0.0, FSDew = 0.0, FHDew = 0.0;
    double FTBub = 0.0, FPBub = 0.0, FVBub = 0.0, FSBub = 0.0, FHBub = 0.0;
    double FVis = 0.0, FCond = 0.0;
    std::string FFullName;

private:
    enum class TSatKind { DewT, DewP, BubT, BubP };

    // Which request filled the stored states: the caches hit only for the
    // same request (and, for the phase flash, the same phase kind).
    bool FFlashCached = false;
    int FFlashCode = 0;
    int FFlashKind = 0;
    bool FSatCached = false;
    int FSatCode = 0;

    void LoadLibrary();
    void SetUpByRNumber(const std::string& FluidDir, const std::string& MixFile, const std::string& ARNumber);
    void SetUpFromFiles(const std::string& FluidDir, const std::string& MixFile,
                        const std::vector<std::string>& FluidFiles, const std::vector<double>& Composition);
    void SendSetUp(const std::string& Text);
    void RequestNames();
    void SetDiagramDefaults();
    void CheckConstruction(const char* What);
    void ClearCaches();

    double& In(int K) { return FxIn[static_cast<std::size_t>(K - 1)]; }
    double Out(int K) const { return FxOut[static_cast<std::size_t>(K - 1)]; }
    void PutComposition(int From);
    void Call();
    bool CallMode0(int Code, int NIn);
    std::string ReplyText(int From, int To) const;

    double DensityOf(double V) const;
    void StoreStateBlock();
    void StorePhaseCompositions();
    bool Saturation(TSatKind Kind, double Value);
    bool Flash(int Code, double A, double B);
    bool PhaseFlash(double T, double P, int Kind, double VGuess);
    bool Transport(double T, double V);
    double Quality();
    bool DewSubstitute(std::uint8_t xLiqGas, double T) const;
    // Field after the flash at (T, V), or DewValue() where DewSubstitute holds.
    template <class TDew>
    double ValueTV(double T, double V, std::uint8_t xLiqGas, const double& Field, TDew DewValue);
    // Field after the flash at (T, P) (the phase flash for xLiqGas >= 2), or
    // DewValue() where DewSubstitute holds.
    template <class TDew>
    double ValueTP(double T, double P, std::uint8_t xLiqGas, double VGuess, const double& Field,
                   TDew DewValue);
    // T and V after the flash of request Code at (P, Y) (Y the entropy or
    // enthalpy); the saturated vapour on the vapour flag in the two-phase
    // region below the critical pressure.
    void FlashTVAtP(int Code, double P, double Y, double& T, double& V, std::uint8_t xLiqGas);
    // T and the quality after the flash of request Code at (P, Y).
    void FlashTXAtP(int Code, double P, double Y, double& T, double& X);

    static std::string& LibraryFolderSetting();
};
