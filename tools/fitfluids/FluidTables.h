// Reader of the fluid reference tables that the fitted fluids' coefficients
// are fitted to: one folder per fluid holding saturation.csv,
// single_phase.csv, ideal_gas.csv, dilute_gas.csv and, for blends computed as
// mixtures, transport_approx.csv and transport_approx_vapour.csv; fluids.csv
// beside the folders indexes them, and README.md names the library version.
//
// Empty cells read as NaN; cells that are not numbers (the phase and state
// columns) are kept as text. Nothing here is part of the program: the fitting
// tool and its users read the tables when they are run by hand.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// One comma-separated table with a header line.
struct TFluidTable {
    std::vector<std::string> Header;
    std::vector<std::vector<double>> Rows;        // NaN where empty or not a number
    std::vector<std::vector<std::string>> Cells;  // the cells as written

    bool Empty() const { return Rows.empty(); }
    std::size_t Size() const { return Rows.size(); }
    bool HasColumn(const std::string& Name) const;
    // Index of a column; throws std::runtime_error for an unknown name.
    std::size_t Col(const std::string& Name) const;
    double At(std::size_t Row, const std::string& Name) const { return Rows[Row][Col(Name)]; }
    const std::string& Text(std::size_t Row, const std::string& Name) const { return Cells[Row][Col(Name)]; }
    std::vector<double> Column(const std::string& Name) const;
};

// Reads one table; throws std::runtime_error when the file cannot be opened
// or a row has another number of cells than the header.
TFluidTable ReadFluidTable(const std::string& Path);

// All tables of one fluid folder. The two approximate-transport tables are
// empty for the fluids that have their own transport model.
struct TFluidTables {
    std::string Folder;
    TFluidTable Saturation;
    TFluidTable SinglePhase;
    TFluidTable IdealGas;
    TFluidTable DiluteGas;
    TFluidTable TransportApprox;
    TFluidTable TransportApproxVapour;
    bool HasApproxTransport() const { return !TransportApprox.Empty(); }
};

// Reads the tables of the fluid folder Folder (for example ".../fluids/R404A").
TFluidTables ReadFluidTables(const std::string& Folder);

// The row of fluids.csv (in the folder Root) whose "folder" column is
// FolderName, as column name -> cell text; throws when there is none.
std::map<std::string, std::string> ReadFluidIndexRow(const std::string& Root, const std::string& FolderName);

// The version of the library the tables were computed with, as README.md in
// Root names it (the first bold text of its "## Source" section); empty when not found.
std::string ReadFluidTablesVersion(const std::string& Root);

// Moving the tables' enthalpy and entropy onto a fitted fluid's own
// reference. A fitted fluid fixes its reference by its constants: at
// T0 = 273.15 K its ideal-gas enthalpy is Cu + Ch + RGas T0 and its ideal-gas
// entropy at 1 m3/kg is Cs. The tables give the same two quantities
// (ideal_gas.csv, h0 and s0 at 1 m3/kg), so
//     h_fluid = h_table + Dh,  s_fluid = s_table + Ds
// with Dh = Cu + Ch + RGas T0 - h0(T0) and Ds = Cs - s0(T0), h0 and s0
// interpolated at T0 over the four nearest isotherms (cubic Lagrange).
struct TFluidReferenceShift {
    double Dh;  // J/kg
    double Ds;  // J/(kg K)
};
TFluidReferenceShift FluidTablesReferenceShift(const TFluidTables& Tables, double Cu, double Ch, double Cs,
                                               double RGas);

// Cubic Lagrange interpolation of the column Name of a table that is sorted
// by the column "T_K", over the four rows nearest to T (the rows whose value
// is NaN are skipped).
double FluidTableInterpolate(const TFluidTable& Table, const std::string& Name, double T);

// The folder name of a refrigerant number: "R1234ze(E)" -> "R1234zeE".
std::string FluidTableFolderName(const std::string& RNumber);
