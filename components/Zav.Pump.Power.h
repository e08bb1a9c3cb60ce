// A pump power the user enters, with the load at which it is drawn and how
// it scales with the load: constant, or in proportion to the load. The
// value itself is the nominal electric power (W).
#pragma once

#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

class TvbkPumpPower : public TvbkPower {
public:
    explicit TvbkPumpPower(double SIDefault);

    // The value, then the control and the dimensioning load when the
    // source is a pump power too.
    void Assign(const TvbkValueWithUnit& AValue) override;
    // The value under Key, the control under Key + "_Ctrl" (an integer;
    // missing or outside 0..1: pcProp). The dimensioning load is its
    // owner's to store.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key) override;
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key) const override;

    // The pump power (W) at the load CurLoadSI (W): 0 without a
    // dimensioning load; the nominal power with pcCst or a negative load;
    // else in proportion to the load.
    double WPumpSI(double CurLoadSI) const;

    TvbkPumpControl PumpCtrl = pcProp;
    TvbkCoolingCapacity& DimLoad() { return FDimLoad; }
    const TvbkCoolingCapacity& DimLoad() const { return FDimLoad; }

private:
    TvbkCoolingCapacity FDimLoad{0.0};
};
