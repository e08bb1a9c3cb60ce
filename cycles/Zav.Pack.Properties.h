// Everything configured for one pack stage of a system: the pack model,
// the suction and discharge sides of a refrigeration stage and their
// heat-pump variants, and the stage's options. The stage stores and
// restores itself, copies itself, and drives the standard sizing of the
// stage's condenser, evaporator and ejector from its compressors, copying
// the sized nominal values back into the side designs where the user has
// not chosen non-standard values.
//
// Stored in the stage section S: "SysOp_Flooded", then the subsections
// S + "_Pack", "_Suction", "_SuctionHP", "_Discharge" and "_DischargeHP".
// The indirect option and the refrigerant lock are not stored.
//
// Units: Te, Tint and Tgo in degC, DTsh in K, Tc of the ejector sizing the
// gas-cooler pressure in bar, QcAdd in W. Main thread only.
#pragma once

#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Types.h"

#include <memory>
#include <string>

class TvbkBinaryIniFile;
class TvbkManufacturerList;

class TvbkPackProperties {
public:
    // No options, the refrigerant may be changed; a low stage's pack gets
    // the LT design condition (Te -35 degC) and its suction side the
    // low-stage defaults.
    explicit TvbkPackProperties(bool IsLowStage);
    ~TvbkPackProperties();
    TvbkPackProperties(const TvbkPackProperties&) = delete;
    TvbkPackProperties& operator=(const TvbkPackProperties&) = delete;

    // The options, the refrigerant lock, the pack and the four sides.
    void Assign(const TvbkPackProperties& APackProperties);
    void LoadFromIni(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AProjFile, const std::string& Section);

    // The refrigeration condenser (and with it the evaporator) of the
    // discharge side's type, sized by the pack; nothing is copied back.
    void StandardCondenser(double QcAdd);
    // The refrigeration evaporator of the suction side's type, sized by
    // the pack; nothing is copied back.
    void StandardEvaporator();
    // The heat-pump condenser of the heat-pump discharge side's type, sized
    // by the pack; the sized values go back into the air-cooled or
    // zone-model design unless it is non-standard (ForceSetVals copies
    // anyway). The non-standard flag stays.
    void StandardCondenserHP(bool ForceSetVals);
    // The heat-pump evaporator of the heat-pump suction side's type, sized
    // by the pack; the sized values go back into that type's design unless
    // it is non-standard (ForceSetVals copies anyway), which then is
    // standard.
    void StandardEvaporatorHP(bool ForceSetVals);
    // The vapour ejector sized at the given nominal point; the point and
    // the sized entrainment ratio go into the suction side's ejector
    // design unless it is non-standard (ForceSetVals copies anyway).
    void StandardEjector(double Te, double DTsh, double Tc, double Tint, double Tgo, double QcAdd,
                         bool AllowParallel, bool ForceSetVals);
    // The same at the nominal point of the suction side's ejector design.
    void StandardEjector(double QcAdd, bool AllowParallel, bool ForceSetVals);

    TvbkCompressorPackModel& Pack() const { return *FPack; }
    TvbkSuctionSide& SuctionSide() const { return *FSuctionSide; }
    TvbkSuctionSideHP& SuctionSideHP() const { return *FSuctionSideHP; }
    TvbkDischargeSide& DischargeSide() const { return *FDischargeSide; }
    TvbkDischargeSideHP& DischargeSideHP() const { return *FDischargeSideHP; }
    TvbkSystemOptions SystemOptions() const { return FSystemOptions; }
    void SetSystemOptions(TvbkSystemOptions Value) { FSystemOptions = Value; }
    bool AllowRNumberChange() const { return FAllowRNumberChange; }
    void SetAllowRNumberChange(bool Value) { FAllowRNumberChange = Value; }

private:
    // The pack's refrigerant for the zone models that need it.
    void GiveRefrigToAdvancedModels();

    std::unique_ptr<TvbkCompressorPackModel> FPack;
    std::unique_ptr<TvbkSuctionSide> FSuctionSide;
    std::unique_ptr<TvbkSuctionSideHP> FSuctionSideHP;
    std::unique_ptr<TvbkDischargeSide> FDischargeSide;
    std::unique_ptr<TvbkDischargeSideHP> FDischargeSideHP;
    TvbkSystemOptions FSystemOptions;
    bool FAllowRNumberChange = true;
};
