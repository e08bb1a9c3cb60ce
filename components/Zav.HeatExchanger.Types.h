// What every outside heat exchanger of a pack shares: the ambient record
// handed to each condenser and evaporator calculation and returned as the
// conditions the exchanger worked against.
//
// Header only: the compressor model's solver records hold ambients without
// linking the heat exchangers.
#pragma once

// Temperatures in degrees Celsius, relative humidity in percent.
struct TvbkAmb {
    double TAmb = 0.0;      // the medium the exchanger actually works against, set by each model
    double Tdry = 0.0;      // dry-bulb air temperature
    double Twb = 0.0;       // wet-bulb air temperature
    double RH = 0.0;        // relative humidity
    double TDayMean = 0.0;  // daily mean air temperature
    double TSupply = 0.0;   // supply temperature of the secondary-fluid loop
    double TReturn = 0.0;   // return temperature of that loop

    // An ambient without humidity information: every temperature T, RH 50.
    void SetConstTemp(double T)
    {
        TAmb = T;
        Tdry = T;
        Twb = T;
        TDayMean = T;
        TSupply = T;
        TReturn = T;
        RH = 50.0;
    }
};
