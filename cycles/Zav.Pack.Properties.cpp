/*
 * Keeps a stage's pack model and its four side designs in step. The sizing methods share one path:
 * they set the heat-pump flag or ejector type on the pack, pass it the exchanger type chosen in
 * the matching side, let the pack size the model, and in the heat-pump and ejector cases write the
 * nominal values back into the side's design in SI units. All of them work on the same pack, so
 * the latest condenser or evaporator call decides its heat-pump flag.
 */
#include "Zav.Pack.Properties.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Condenser.h"
#include "Zav.Ejector.h"
#include "Zav.Evaporator.h"
#include "Zav.PackSide.Common.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

// All five parts are created here and the pointers are never reseated, so the accessors
// dereference them without a check.
TvbkPackProperties::TvbkPackProperties(bool IsLowStage)
    : FPack(std::make_unique<TvbkCompressorPackModel>()),
      FSuctionSide(std::make_unique<TvbkSuctionSide>(IsLowStage)),
      FSuctionSideHP(std::make_unique<TvbkSuctionSideHP>()),
      FDischargeSide(std::make_unique<TvbkDischargeSide>()),
      FDischargeSideHP(std::make_unique<TvbkDischargeSideHP>())
{
    if (IsLowStage)
        FPack->SetDesignCondition(DefaultConditionLT());
}

TvbkPackProperties::~TvbkPackProperties() = default;

void TvbkPackProperties::Assign(const TvbkPackProperties& APackProperties)
{
    // Copying a stage onto itself would hand every part its own object as the source.
    if (&APackProperties == this)
        return;
    FSystemOptions = APackProperties.FSystemOptions;
    FAllowRNumberChange = APackProperties.FAllowRNumberChange;
    // The parts are copied through their pointers, not replaced, so references obtained earlier
    // from Pack() or the side accessors stay valid.
    FPack->Assign(*APackProperties.FPack);
    FSuctionSide->Assign(*APackProperties.FSuctionSide);
    FSuctionSideHP->Assign(*APackProperties.FSuctionSideHP);
    FDischargeSide->Assign(*APackProperties.FDischargeSide);
    FDischargeSideHP->Assign(*APackProperties.FDischargeSideHP);
}

void TvbkPackProperties::LoadFromIni(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile,
                                     const std::string& Section)
{
    // Starting from an empty set stops options of a previously loaded stage from surviving;
    // soIndirect is therefore cleared as well, while FAllowRNumberChange keeps its value.
    FSystemOptions = TvbkSystemOptions();
    if (AProjFile.ReadBool(Section, "SysOp_Flooded", false))
        FSystemOptions.Include(soFloodedEvap);
    // The suffixes must match those in SaveToIni: a Section of "A" reads the pack from "A_Pack".
    FPack->Load(ManList, AProjFile, Section + "_Pack");
    FSuctionSide->LoadFromIni(AProjFile, Section + "_Suction");
    FSuctionSideHP->LoadFromIni(AProjFile, Section + "_SuctionHP");
    FDischargeSide->LoadFromIni(AProjFile, Section + "_Discharge");
    FDischargeSideHP->LoadFromIni(AProjFile, Section + "_DischargeHP");
}

void TvbkPackProperties::SaveToIni(TvbkBinaryIniFile& AProjFile, const std::string& Section)
{
    // Written for false as well as true, so a saved section holds the key in either case.
    AProjFile.WriteBool(Section, "SysOp_Flooded", FSystemOptions.Contains(soFloodedEvap));
    FPack->Save(AProjFile, Section + "_Pack");
    FSuctionSide->SaveToIni(AProjFile, Section + "_Suction");
    FSuctionSideHP->SaveToIni(AProjFile, Section + "_SuctionHP");
    FDischargeSide->SaveToIni(AProjFile, Section + "_Discharge");
    FDischargeSideHP->SaveToIni(AProjFile, Section + "_DischargeHP");
}

void TvbkPackProperties::GiveRefrigToAdvancedModels()
{
    // The cast yields null for any other condenser model, which is then left alone. Because it
    // looks at the model currently in the pack, this method has to run after the type is set and
    // before the sizing.
    if (auto* cond = dynamic_cast<TvbkAdvancedCondenser*>(&FPack->Condenser().Condenser()))
        cond->SetRefrig(&FPack->Refrig());
    if (auto* evap = dynamic_cast<TAdvancedWaterEvaporator*>(&FPack->Evaporator().Evaporator()))
        evap->SetRefrig(&FPack->Refrig());
}

void TvbkPackProperties::StandardCondenser(double QcAdd)
{
    // The pack also serves the heat-pump sizing, so the flag is set anew each time instead of
    // relying on the previous call.
    FPack->SetIsHeatPump(false);
    FPack->Condenser().SetCondenserType(FDischargeSide->CondenserType());
    FPack->StandardCondenser(QcAdd);
}

void TvbkPackProperties::StandardEvaporator()
{
    FPack->SetIsHeatPump(false);
    FPack->Evaporator().SetEvaporatorType(FSuctionSide->EvaporatorType);
    FPack->StandardEvaporator();
}

void TvbkPackProperties::StandardCondenserHP(bool ForceSetVals)
{
    FPack->SetIsHeatPump(true);
    FPack->Condenser().SetCondenserType(FDischargeSideHP->CondenserType());
    GiveRefrigToAdvancedModels();
    // No extra condenser heat is added in heat-pump mode, unlike the refrigeration variant, which
    // passes on its QcAdd.
    FPack->StandardCondenser(0.0);

    // Fetched after the type is set and the sizing is done, so the casts below meet the model that
    // belongs to the case and read its sized values.
    TvbkBasicCondenser& model = FPack->Condenser().Condenser();
    switch (FDischargeSideHP->CondenserType()) {
    case ctAirCooled: {
        TvbkAirCooledCondenserDesignHP& design = FDischargeSideHP->AirCooledCondenserDesignHP();
        if (ForceSetVals || !design.NonStandard) {
            const auto& air = CastModel<TvbkAirCooledCondenser>(model);
            design.DTNom().SetSIValue(air.DTNom());
            design.QNom().SetSIValue(air.QNom());
            design.WFanNom().SetSIValue(0.0);
        }
        break;
    }
    case ctWaterCooledAdvanced: {
        TAdvancedWaterCooledCondenserDesign& design = FDischargeSideHP->AdvancedWaterCooledCondenserDesign();
        if (ForceSetVals || !design.NonStandard) {
            const auto& water = CastModel<TAdvancedWaterCooledCondenser>(model);
            design.DTNom().SetSIValue(water.DTNom());
            design.QNom().SetSIValue(water.QNom());
            design.WPumpNom().SetSIValue(water.WPumpNom());
            design.DToutNom().SetSIValue(water.DToutNom());
            design.DTsecNom().SetSIValue(water.DTsecNom());
        }
        break;
    }
    // For other condenser types the pack is still sized, but no design receives values.
    default:
        break;
    }
}

void TvbkPackProperties::StandardEvaporatorHP(bool ForceSetVals)
{
    FPack->SetIsHeatPump(true);
    FPack->Evaporator().SetEvaporatorType(FSuctionSideHP->EvaporatorType);
    GiveRefrigToAdvancedModels();
    FPack->StandardEvaporator();

    // The design's capacity and the power shares below use the pack's Qe, not a nominal capacity
    // read from the evaporator model.
    const double Qe = FPack->Qe();
    const double share = StdValues().StdEvapWNomPctHP;
    TvbkBasicEvaporator& model = FPack->Evaporator().Evaporator();
    TvbkBasicSuctionSide& side = *FSuctionSideHP;
    // The first switch only picks the design, so the non-standard test and the values common to
    // all types are written once; the second switch adds what differs by type.
    TBasicExchangerDesign* design = nullptr;
    switch (FSuctionSideHP->EvaporatorType) {
    case etGroundEvaporator:
        design = &side.GroundEvaporatorDesign();
        break;
    case etAirEvaporator:
        design = &side.AirEvaporatorDesign();
        break;
    case etCascade:
        design = &side.CascadeEvaporatorDesign();
        break;
    case etAdvancedWaterEvaporator:
        design = &side.AdvancedWaterEvaporatorDesign();
        break;
    }
    // An evaporator type without a case above leaves design null and ends here, as does a
    // non-standard design without ForceSetVals. The pack's model has been sized in either case.
    if (design == nullptr || !(ForceSetVals || !design->NonStandard))
        return;

    design->DTNom().SetSIValue(model.DTNom());
    design->QNom().SetSIValue(Qe);
    switch (FSuctionSideHP->EvaporatorType) {
    case etGroundEvaporator:
        // The share is a percentage of Qe: 5 % of 20000 W would give 1000 W. Ground evaporators
        // book it as pump power, air evaporators as fan power, and the other one is zeroed so that
        // no old value remains.
        design->WPumpNom().SetSIValue(share / 100.0 * Qe);
        design->WFanNom().SetSIValue(0.0);
        break;
    case etAirEvaporator: {
        const auto& air = CastModel<TvbkAirEvaporator>(model);
        auto& airDesign = side.AirEvaporatorDesign();
        airDesign.WFanNom().SetSIValue(share / 100.0 * Qe);
        airDesign.WPumpNom().SetSIValue(0.0);
        airDesign.DT_0().SetSIValue(air.DT_0());
        airDesign.Qe_0().SetSIValue(air.Qe_0());
        break;
    }
    case etCascade:
        design->WFanNom().SetSIValue(0.0);
        design->WPumpNom().SetSIValue(0.0);
        break;
    case etAdvancedWaterEvaporator: {
        auto& waterDesign = side.AdvancedWaterEvaporatorDesign();
        waterDesign.DTSourceNom().SetSIValue(model.DTsecNom());
        // Here the pump power comes from the sized model itself instead of the percentage share.
        waterDesign.WPumpNom().SetSIValue(model.WPumpNom());
        waterDesign.WFanNom().SetSIValue(0.0);
        break;
    }
    }
    design->NonStandard = false;
}

void TvbkPackProperties::StandardEjector(double Te, double DTsh, double Tc, double Tint, double Tgo,
                                         double QcAdd, bool AllowParallel, bool ForceSetVals)
{
    FPack->Ejector().SetEjectorType(VapourEjector);
    FPack->Ejector().Ejector().SetRefrig(&FPack->Refrig());
    FPack->StandardEjector(Te, DTsh, Tc, Tint, Tgo, QcAdd, AllowParallel);

    TZavVapourEjectorDesign& design = FSuctionSide->VapourEjectorDesign();
    if (ForceSetVals || !design.NonStandard) {
        // Temperatures are stored in kelvin and the pressure in pascal: Te = -10 becomes 263.15
        // and Tc = 90 becomes 9000000. DTsh is a difference and takes no offset.
        design.TeNom().SetSIValue(Te + 273.15);
        design.DTshNom().SetSIValue(DTsh);
        design.PgcNom().SetSIValue(Tc * 100000.0);
        design.TintNom().SetSIValue(Tint + 273.15);
        design.TgoNom().SetSIValue(Tgo + 273.15);
        design.EntrainmentNom().SetSIValue(FPack->Ejector().EntrainmentNom());
    }
}

void TvbkPackProperties::StandardEjector(double QcAdd, bool AllowParallel, bool ForceSetVals)
{
    FPack->Ejector().SetEjectorType(VapourEjector);
    const TZavVapourEjectorDesign& design = FSuctionSide->VapourEjectorDesign();
    // Undoes the conversions of the other overload, which expects degC and bar. All five values
    // are held in locals before the call, since that call may write to this same design.
    const double Te = design.TeNom().GetSIValue() - 273.15;
    const double DTsh = design.DTshNom().GetSIValue();
    const double Tc = design.PgcNom().GetSIValue() / 100000.0;
    const double Tint = design.TintNom().GetSIValue() - 273.15;
    const double Tgo = design.TgoNom().GetSIValue() - 273.15;
    StandardEjector(Te, DTsh, Tc, Tint, Tgo, QcAdd, AllowParallel, ForceSetVals);
}
