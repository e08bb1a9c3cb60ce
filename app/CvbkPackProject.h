// The project document of Quelvor: the systems of the project in page
// order, the report plots, the economy inputs (currency, energy prices,
// life-cycle cost parameters, CO2 emission factors), the report
// identification and choices, the run schedule, the ambient offset and the
// rating-point definitions, stored in one project file (".qvrprj", a
// binary ini container).
#pragma once

#include "CRatingpoints.h"
#include "CvbkRunSchedule.h"
#include "Zav.Base.StringList.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkManufacturerList;
class TvbkReportPlotList;
class TvbkWeatherDataHolder;

// The file-dialog filter and extension of project files.
inline constexpr const char* ProjectFileFilter = "Quelvor project (*.qvrprj)|*.qvrprj";
inline constexpr const char* ProjectFileExt = "qvrprj";
// The reference year of a file that names none.
inline constexpr const char* DefaultProjectWeatherFile = "DEU/Frankfurt TMYx.dat";

class TvbkPackProject {
public:
    // Empty lists and the new-project values of the standard values of the
    // calling thread.
    TvbkPackProject();
    ~TvbkPackProject();
    TvbkPackProject(const TvbkPackProject&) = delete;
    TvbkPackProject& operator=(const TvbkPackProject&) = delete;

    // Deep copy of everything but the weather data holder.
    void Assign(const TvbkPackProject& AProject);
    // Empties the systems and the report plots; everything else stays.
    void Clear();
    // Reads a project file. False, with the project as it was, when the
    // container does not load (missing, empty, damaged or unreadable file)
    // or a part of it cannot be read. The weather holder's selection
    // changes only after everything else was read.
    bool Load(const std::string& FileName, TvbkManufacturerList& ManList);
    // Writes the project file with the systems in the order of SysOrder
    // (index 0 to High; the caller passes them in page order; an empty
    // SysOrder writes the list's order). False when a write or the file
    // failed: the previous file stays untouched. When the content could not
    // be built (a part raised) the partial content goes to the ".part" file
    // beside it; a file that cannot be written at all leaves nothing.
    bool Save(const std::string& FileName, const std::vector<TvbkPackSystem*>& SysOrder);
    bool Save(const std::string& FileName, const std::vector<TvbkPackSystem*>& SysOrder, int High);
    // Why the last Save failed, as the system gives it (for example
    // 'Cannot create file "<file>": Permission denied'); empty after a save
    // that succeeded. SaveLeftPartFile: the failed save left its content in
    // "<file>.part".
    const std::string& SaveError() const { return FSaveError; }
    bool SaveLeftPartFile() const { return FSaveLeftPartFile; }
    // The bytes Save would write for SysOrder (a part that raises raises).
    // With Jobs above 1 the systems are written side by side on that many
    // threads (0: as many as the machine has cores); the bytes are the same.
    std::string SaveToBytes(const std::vector<TvbkPackSystem*>& SysOrder, int Jobs = 1) const;
    // The same as the container of the file, apart from the project (its
    // bytes are the container's SaveToStream).
    std::unique_ptr<TvbkBinaryIniFile> SaveToContainer(const std::vector<TvbkPackSystem*>& SysOrder,
                                                       int Jobs = 1) const;

    TvbkPackSystemList& Systems() { return *FSystems; }
    const TvbkPackSystemList& Systems() const { return *FSystems; }
    // The plots chosen for the report (section "RepPlots").
    TvbkReportPlotList& RepPlots() { return *FRepPlots; }
    const TvbkReportPlotList& RepPlots() const { return *FRepPlots; }
    TRatingPointsInfoList& RatingPointsInfoList() { return *FRatingPointsInfoList; }
    const TRatingPointsInfoList& RatingPointsInfoList() const { return *FRatingPointsInfoList; }
    TRatingPointsInfoListHP& RatingPointsInfoListHP() { return *FRatingPointsInfoListHP; }
    const TRatingPointsInfoListHP& RatingPointsInfoListHP() const { return *FRatingPointsInfoListHP; }
    TvbkRunSchedule& RunSchedule() { return *FRunSchedule; }
    const TvbkRunSchedule& RunSchedule() const { return *FRunSchedule; }
    TvbkTemperatureDiff& AddToAmb() { return *FAddToAmb; }
    const TvbkTemperatureDiff& AddToAmb() const { return *FAddToAmb; }
    TvbkStringList& CreatedBy() { return FCreatedBy; }
    const TvbkStringList& CreatedBy() const { return FCreatedBy; }
    TvbkStringList& Comments() { return FComments; }
    const TvbkStringList& Comments() const { return FComments; }

    // The main window's weather data; not owned.
    TvbkWeatherDataHolder* WeatherDataHolder() const { return FWeatherDataHolder; }
    void SetWeatherDataHolder(TvbkWeatherDataHolder* Value) { FWeatherDataHolder = Value; }

    // The emission factors (kg per J) in the display units: mass unit per
    // electric-energy unit (kg per kWh in European units).
    double GetDispCO2Release() const { return ToDisp(CO2Release); }
    void SetDispCO2Release(double Value) { CO2Release = FromDisp(Value); }
    double GetDispCO2ReleaseGas() const { return ToDisp(CO2ReleaseGas); }
    void SetDispCO2ReleaseGas(double Value) { CO2ReleaseGas = FromDisp(Value); }
    double GetDispCO2ReleaseOil() const { return ToDisp(CO2ReleaseOil); }
    void SetDispCO2ReleaseOil(double Value) { CO2ReleaseOil = FromDisp(Value); }
    double GetDispCO2ReleaseSolid() const { return ToDisp(CO2ReleaseSolid); }
    void SetDispCO2ReleaseSolid(double Value) { CO2ReleaseSolid = FromDisp(Value); }

    std::string Currency;
    // Prices per unit of energy and the life-cycle parameters, as entered.
    double PowerCosts = 0.0;
    double EnergyCostsGas = 0.0;
    double EnergyCostsOil = 0.0;
    double EnergyCostsSolid = 0.0;
    double LifeTime = 0.0;
    double InvestRate = 0.0;
    double Inflation = 0.0;
    // kg CO2 equivalent per J.
    double CO2Release = 0.0;
    double CO2ReleaseGas = 0.0;
    double CO2ReleaseOil = 0.0;
    double CO2ReleaseSolid = 0.0;

    std::string ProjectName;
    std::string Customer;
    bool IncMonthDiagram = false;
    bool IncMonthTable = false;
    bool IncLCC = false;
    bool IncCO2 = false;
    bool Use100YearGwp = false;
    bool Use20YearGwp = false;
    bool IncOverview = false;
    // A flag of the file format, kept as read.
    bool DLLProject = false;

private:
    std::string FSaveError;
    bool FSaveLeftPartFile = false;
    static double ToDisp(double KgPerJ);
    static double FromDisp(double Value);
    // Reads everything but the weather selection from AIni.
    void ReadFrom(class TvbkBinaryIniFile& AIni, TvbkManufacturerList& ManList);
    void WriteTo(class TvbkBinaryIniFile& AIni, const std::vector<TvbkPackSystem*>& SysOrder,
                 const TvbkPackSystemList::TSystemsWriter& WriteSystems = {}) const;
    // Takes the content of AOther (which gets this one's).
    void Swap(TvbkPackProject& AOther);

    std::unique_ptr<TvbkPackSystemList> FSystems;
    std::unique_ptr<TvbkReportPlotList> FRepPlots;
    std::unique_ptr<TRatingPointsInfoList> FRatingPointsInfoList;
    std::unique_ptr<TRatingPointsInfoListHP> FRatingPointsInfoListHP;
    std::unique_ptr<TvbkRunSchedule> FRunSchedule;
    std::unique_ptr<TvbkTemperatureDiff> FAddToAmb;
    TvbkStringList FCreatedBy;
    TvbkStringList FComments;
    TvbkWeatherDataHolder* FWeatherDataHolder = nullptr;
};
