/*
 * Keeps a project's data and moves it to and from a binary ini container. Loading fills a
 * temporary project through ReadFrom and exchanges it with the current one only when the whole
 * file was readable, then selects the weather file. The file save and the in-memory saves share
 * WriteTo, so both produce the same sections and keys. A stored field appears in Assign, Swap,
 * ReadFrom and WriteTo, and a new one has to be added to all four. The weather data holder is
 * borrowed and takes no part in copying or swapping.
 */
#include "CvbkPackProject.h"

#include "CvbkParallelRuns.h"
#include "CvbkReportPlot.h"
#include "CvbkWeatherDataHolder.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Platform.ZipArchive.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <exception>
#include <sstream>
#include <utility>

namespace {

// One kWh is 1000 W for 3600 s, hence 3,600,000 J.
constexpr double kJoulePerKWh = 3600000.0;

// ReadFrom, Load and WriteTo share these section names. Changing one would make existing files
// fall back to default values for that section without an error. "Systems" also holds the
// currency, prices and emission factors beside the systems themselves.
const char* const kSystems = "Systems";
const char* const kWeather = "Weather";
const char* const kReporting = "Reporting";

// A standard currency of "EUR" is replaced by the user's own currency string; another one, such as
// "USD", is taken as it is.
std::string NewProjectCurrency()
{
    const std::string std = StdValues().StdCurrency;
    return std == "EUR" ? vbkUserCurrencyString() : std;
}

}  // namespace

TvbkPackProject::TvbkPackProject()
    : FSystems(std::make_unique<TvbkPackSystemList>()),
      FRepPlots(std::make_unique<TvbkReportPlotList>()),
      FRatingPointsInfoList(std::make_unique<TRatingPointsInfoList>()),
      FRatingPointsInfoListHP(std::make_unique<TRatingPointsInfoListHP>()),
      FRunSchedule(std::make_unique<TvbkRunSchedule>()),
      FAddToAmb(std::make_unique<TvbkTemperatureDiff>(0.0))
{
    const TvbkStdValues& std = StdValues();
    Currency = NewProjectCurrency();
    PowerCosts = std.StdPowerCosts;
    EnergyCostsGas = std.StdPowerCostsGas;
    EnergyCostsOil = std.StdPowerCostsOil;
    EnergyCostsSolid = std.StdPowerCostsSolid;
    LifeTime = std.StdLifetime;
    InvestRate = std.StdInvestRate;
    Inflation = std.StdInflation;
    // The standard values count CO2 per kWh, while the fields hold it per J: 0.36 kg per kWh
    // becomes 0.0000001 kg per J. ReadFrom applies the same division to its defaults, so a file
    // without these keys gets the same factors as a new project.
    CO2Release = std.StdCO2Release / kJoulePerKWh;
    CO2ReleaseGas = std.StdCO2ReleaseGasBoiler / kJoulePerKWh;
    CO2ReleaseOil = std.StdCO2ReleaseOilBoiler / kJoulePerKWh;
    CO2ReleaseSolid = std.StdCO2ReleaseSolidBoiler / kJoulePerKWh;
}

// Defined here because the header only forward-declares TvbkReportPlotList, and unique_ptr needs
// the complete type to delete it.
TvbkPackProject::~TvbkPackProject() = default;

void TvbkPackProject::Assign(const TvbkPackProject& AProject)
{
    // Without this return the owned lists would be assigned from themselves.
    if (&AProject == this)
        return;
    // Copies into the existing objects instead of replacing them, so references obtained earlier
    // from Systems() or RepPlots() remain valid as references to those members.
    FSystems->Assign(*AProject.FSystems);
    FRepPlots->Assign(*AProject.FRepPlots);
    Currency = AProject.Currency;
    PowerCosts = AProject.PowerCosts;
    EnergyCostsGas = AProject.EnergyCostsGas;
    EnergyCostsOil = AProject.EnergyCostsOil;
    EnergyCostsSolid = AProject.EnergyCostsSolid;
    LifeTime = AProject.LifeTime;
    InvestRate = AProject.InvestRate;
    Inflation = AProject.Inflation;
    CO2Release = AProject.CO2Release;
    CO2ReleaseGas = AProject.CO2ReleaseGas;
    CO2ReleaseOil = AProject.CO2ReleaseOil;
    CO2ReleaseSolid = AProject.CO2ReleaseSolid;
    ProjectName = AProject.ProjectName;
    Customer = AProject.Customer;
    FCreatedBy = AProject.FCreatedBy;
    FComments = AProject.FComments;
    IncMonthDiagram = AProject.IncMonthDiagram;
    IncMonthTable = AProject.IncMonthTable;
    IncLCC = AProject.IncLCC;
    IncCO2 = AProject.IncCO2;
    Use100YearGwp = AProject.Use100YearGwp;
    Use20YearGwp = AProject.Use20YearGwp;
    IncOverview = AProject.IncOverview;
    FRunSchedule->Assign(*AProject.FRunSchedule);
    FAddToAmb->Assign(*AProject.FAddToAmb);
    DLLProject = AProject.DLLProject;
    FRatingPointsInfoList->Assign(*AProject.FRatingPointsInfoList);
    FRatingPointsInfoListHP->Assign(*AProject.FRatingPointsInfoListHP);
}

void TvbkPackProject::Clear()
{
    FSystems->Clear();
    FRepPlots->Clear();
}

// Exchanges the owning pointers, not the objects' contents. After a successful Load, references
// taken earlier from Systems(), RunSchedule() and the like point to objects that are destroyed
// with the temporary project, so callers must fetch them again. The save error state and the
// weather holder stay with their project.
void TvbkPackProject::Swap(TvbkPackProject& AOther)
{
    std::swap(FSystems, AOther.FSystems);
    std::swap(FRepPlots, AOther.FRepPlots);
    std::swap(FRatingPointsInfoList, AOther.FRatingPointsInfoList);
    std::swap(FRatingPointsInfoListHP, AOther.FRatingPointsInfoListHP);
    std::swap(FRunSchedule, AOther.FRunSchedule);
    std::swap(FAddToAmb, AOther.FAddToAmb);
    std::swap(FCreatedBy, AOther.FCreatedBy);
    std::swap(FComments, AOther.FComments);
    std::swap(Currency, AOther.Currency);
    std::swap(PowerCosts, AOther.PowerCosts);
    std::swap(EnergyCostsGas, AOther.EnergyCostsGas);
    std::swap(EnergyCostsOil, AOther.EnergyCostsOil);
    std::swap(EnergyCostsSolid, AOther.EnergyCostsSolid);
    std::swap(LifeTime, AOther.LifeTime);
    std::swap(InvestRate, AOther.InvestRate);
    std::swap(Inflation, AOther.Inflation);
    std::swap(CO2Release, AOther.CO2Release);
    std::swap(CO2ReleaseGas, AOther.CO2ReleaseGas);
    std::swap(CO2ReleaseOil, AOther.CO2ReleaseOil);
    std::swap(CO2ReleaseSolid, AOther.CO2ReleaseSolid);
    std::swap(ProjectName, AOther.ProjectName);
    std::swap(Customer, AOther.Customer);
    std::swap(IncMonthDiagram, AOther.IncMonthDiagram);
    std::swap(IncMonthTable, AOther.IncMonthTable);
    std::swap(IncLCC, AOther.IncLCC);
    std::swap(IncCO2, AOther.IncCO2);
    std::swap(Use100YearGwp, AOther.Use100YearGwp);
    std::swap(Use20YearGwp, AOther.Use20YearGwp);
    std::swap(IncOverview, AOther.IncOverview);
    std::swap(DLLProject, AOther.DLLProject);
}

void TvbkPackProject::ReadFrom(TvbkBinaryIniFile& AIni, TvbkManufacturerList& ManList)
{
    // ManList is needed only for the systems; the other parts are read from the container alone.
    FSystems->Load(ManList, AIni, kSystems);
    FRepPlots->Load(AIni, "RepPlots");
    FAddToAmb->LoadFromIni(AIni, kWeather, "AddToAmb");
    DLLProject = AIni.ReadBool("DllSpecific", "DLLProject", false);
    // A file without a currency gets the user's currency string directly, whatever the standard
    // currency is.
    Currency = AIni.ReadString(kSystems, "Currency", vbkUserCurrencyString());
    const TvbkStdValues& std = StdValues();
    // Each missing key takes the current standard value, so a file lacking a price can give
    // different figures once the standard values change.
    PowerCosts = AIni.ReadFloat(kSystems, "PowerCosts", std.StdPowerCosts);
    EnergyCostsGas = AIni.ReadFloat(kSystems, "EnergyCostsGas", std.StdPowerCostsGas);
    EnergyCostsOil = AIni.ReadFloat(kSystems, "EnergyCostsOil", std.StdPowerCostsOil);
    EnergyCostsSolid = AIni.ReadFloat(kSystems, "EnergyCostsSolid", std.StdPowerCostsSolid);
    LifeTime = AIni.ReadFloat(kSystems, "LifeTime", std.StdLifetime);
    InvestRate = AIni.ReadFloat(kSystems, "InvestRate", std.StdInvestRate);
    Inflation = AIni.ReadFloat(kSystems, "Inflation", std.StdInflation);
    CO2Release = AIni.ReadFloat(kSystems, "CO2Release", std.StdCO2Release / kJoulePerKWh);
    CO2ReleaseGas = AIni.ReadFloat(kSystems, "CO2ReleaseGas", std.StdCO2ReleaseGasBoiler / kJoulePerKWh);
    CO2ReleaseOil = AIni.ReadFloat(kSystems, "CO2ReleaseOil", std.StdCO2ReleaseOilBoiler / kJoulePerKWh);
    CO2ReleaseSolid = AIni.ReadFloat(kSystems, "CO2ReleaseSolid", std.StdCO2ReleaseSolidBoiler / kJoulePerKWh);
    ProjectName = AIni.ReadString(kReporting, "ProjectName", "");
    Customer = AIni.ReadString(kReporting, "Customer", "");
    // Both text lists are emptied first, so no earlier lines can remain in front of or instead of
    // those in the file.
    FCreatedBy.Clear();
    AIni.ReadStringList(kReporting, "CreatedBy", FCreatedBy);
    FComments.Clear();
    AIni.ReadStringList(kReporting, "Comments", FComments);
    IncMonthDiagram = AIni.ReadBool(kReporting, "IncMonthDiagram", true);
    IncMonthTable = AIni.ReadBool(kReporting, "IncMonthTable", true);
    IncLCC = AIni.ReadBool(kReporting, "IncLCC", true);
    IncCO2 = AIni.ReadBool(kReporting, "IncCO2", true);
    // The defaults for missing keys choose the 100-year figures and leave out the 20-year ones.
    // They differ from the header's initial values, which are false for both.
    Use100YearGwp = AIni.ReadBool(kReporting, "Use100YearGwp", true);
    Use20YearGwp = AIni.ReadBool(kReporting, "Use20YearGwp", false);
    IncOverview = AIni.ReadBool(kReporting, "IncOverview", true);
    FRunSchedule->LoadFromIni(AIni, "RunSchedule");
    FRatingPointsInfoList->Load(AIni, "RatingPoints");
    FRatingPointsInfoListHP->Load(AIni, "RatingPointsHP");
}

bool TvbkPackProject::Load(const std::string& FileName, TvbkManufacturerList& ManList)
{
    std::string weather;
    // Has no weather holder of its own, so the holder tests below concern this project. Everything
    // read goes here first, and an exception simply discards it.
    TvbkPackProject loaded;
    try {
        TvbkBinaryIniFile ini(false);
        // Asks for the project format; a container that is refused ends the load before anything
        // is changed.
        if (!ini.LoadFromFile(FileName, TvbkInputFormat::Project))
            return false;
        loaded.ReadFrom(ini, ManList);
        if (FWeatherDataHolder) {
            // The name is looked up in steps: "FileNameAlpha3" first, then the older "FileName",
            // then the default file. The result goes through modernFileName in each case, so a
            // name found only under the old key is converted too. It is merely stored for now,
            // because selecting it here would alter the shared holder even if the load still
            // failed.
            const std::string legacy = ini.ReadString(kWeather, "FileName", DefaultProjectWeatherFile);
            weather = FWeatherDataHolder->modernFileName(ini.ReadString(kWeather, "FileNameAlpha3", legacy));
        }
    } catch (const std::exception&) {
        // A file that raises anywhere is refused whole.
        return false;
    }
    // From here on the load counts as successful, and the old content is destroyed with the
    // temporary project on return.
    Swap(loaded);
    if (FWeatherDataHolder) {
        try {
            FWeatherDataHolder->SetSelectedFileName(weather);
        } catch (const std::exception&) {
            // A year that cannot be read keeps the previous selection; the
            // project itself is read.
        }
    }
    return true;
}

void TvbkPackProject::WriteTo(TvbkBinaryIniFile& AIni, const std::vector<TvbkPackSystem*>& SysOrder,
                              const TvbkPackSystemList::TSystemsWriter& WriteSystems) const
{
    // An empty WriteSystems leaves the writing of the systems to the list itself; SaveToContainer
    // passes a function when it wants them written in parallel.
    FSystems->Save(AIni, kSystems, SysOrder, WriteSystems);
    FRepPlots->Save(AIni, "RepPlots");
    if (FWeatherDataHolder) {
        std::string selected;
        // Without a selected item the name stays empty, and the keys are still written.
        if (const TvbkZipItem* item = FWeatherDataHolder->SelectedZipItem())
            selected = item->FileName;
        // The selection is stored twice: converted to the old naming under "FileName", and
        // unchanged under "FileNameAlpha3", the key Load prefers.
        AIni.WriteString(kWeather, "FileName", FWeatherDataHolder->legacyFileName(selected));
        AIni.WriteString(kWeather, "FileNameAlpha3", selected);
    }
    // Stored in the weather section, but written even when there is no holder, since the offset
    // belongs to the project.
    FAddToAmb->SaveToIni(AIni, kWeather, "AddToAmb");
    AIni.WriteBool("DllSpecific", "DLLProject", DLLProject);
    AIni.WriteString(kSystems, "Currency", Currency);
    AIni.WriteFloat(kSystems, "PowerCosts", PowerCosts);
    AIni.WriteFloat(kSystems, "EnergyCostsGas", EnergyCostsGas);
    AIni.WriteFloat(kSystems, "EnergyCostsOil", EnergyCostsOil);
    AIni.WriteFloat(kSystems, "EnergyCostsSolid", EnergyCostsSolid);
    AIni.WriteFloat(kSystems, "LifeTime", LifeTime);
    AIni.WriteFloat(kSystems, "InvestRate", InvestRate);
    AIni.WriteFloat(kSystems, "Inflation", Inflation);
    AIni.WriteFloat(kSystems, "CO2Release", CO2Release);
    AIni.WriteFloat(kSystems, "CO2ReleaseGas", CO2ReleaseGas);
    AIni.WriteFloat(kSystems, "CO2ReleaseOil", CO2ReleaseOil);
    AIni.WriteFloat(kSystems, "CO2ReleaseSolid", CO2ReleaseSolid);
    AIni.WriteString(kReporting, "ProjectName", ProjectName);
    AIni.WriteString(kReporting, "Customer", Customer);
    AIni.WriteStringList(kReporting, "CreatedBy", FCreatedBy);
    AIni.WriteStringList(kReporting, "Comments", FComments);
    AIni.WriteBool(kReporting, "IncMonthDiagram", IncMonthDiagram);
    AIni.WriteBool(kReporting, "IncMonthTable", IncMonthTable);
    AIni.WriteBool(kReporting, "IncLCC", IncLCC);
    AIni.WriteBool(kReporting, "IncCO2", IncCO2);
    AIni.WriteBool(kReporting, "Use100YearGwp", Use100YearGwp);
    AIni.WriteBool(kReporting, "Use20YearGwp", Use20YearGwp);
    AIni.WriteBool(kReporting, "IncOverview", IncOverview);
    FRunSchedule->SaveToIni(AIni, "RunSchedule");
    FRatingPointsInfoList->Save(AIni, "RatingPoints");
    FRatingPointsInfoListHP->Save(AIni, "RatingPointsHP");
}

bool TvbkPackProject::Save(const std::string& FileName, const std::vector<TvbkPackSystem*>& SysOrder)
{
    // The container is written here, not when it is freed, so that a file
    // that cannot be written reports false.
    TvbkBinaryIniFile ini(FileName, false);
    bool result = true;
    // Cleared at the start, so messages from an earlier failed save do not survive a successful
    // one.
    FSaveError.clear();
    FSaveLeftPartFile = false;
    try {
        WriteTo(ini, SysOrder);
    } catch (const std::exception& e) {
        // Has to precede UpdateFile, which still runs after a failure in WriteTo: the incomplete
        // content must go beside the project file and not over it.
        ini.PreventOverwrite();
        result = false;
        FSaveError = e.what();
        FSaveLeftPartFile = true;
    }
    try {
        ini.UpdateFile();
    } catch (const std::exception& e) {
        result = false;
        // A failure here replaces the message from WriteTo and withdraws the claim of a part file,
        // as nothing could be written.
        FSaveError = e.what();
        FSaveLeftPartFile = false;
    }
    return result;
}

// High is an inclusive index: with five systems and a High of 1, the first two are passed on. A
// High beyond the end takes them all, and a negative one gives an empty order, which stands for
// the list's own order.
bool TvbkPackProject::Save(const std::string& FileName, const std::vector<TvbkPackSystem*>& SysOrder, int High)
{
    std::vector<TvbkPackSystem*> order;
    for (int i = 0; i <= High && i < static_cast<int>(SysOrder.size()); ++i)
        order.push_back(SysOrder[static_cast<std::size_t>(i)]);
    return Save(FileName, order);
}

std::string TvbkPackProject::SaveToBytes(const std::vector<TvbkPackSystem*>& SysOrder, int Jobs) const
{
    // Builds everything in memory and leaves SaveError alone. The string is a byte buffer that may
    // hold zero bytes, so its length must come from size().
    const std::unique_ptr<TvbkBinaryIniFile> ini = SaveToContainer(SysOrder, Jobs);
    std::ostringstream out;
    ini->SaveToStream(out);
    return out.str();
}

std::unique_ptr<TvbkBinaryIniFile> TvbkPackProject::SaveToContainer(const std::vector<TvbkPackSystem*>& SysOrder,
                                                                    int Jobs) const
{
    auto ini = std::make_unique<TvbkBinaryIniFile>(false);
    // Each system into a container of its own on a worker (a system's
    // writing touches that system alone), then the containers in the order
    // of the systems, as the systems would have been written one after the
    // other.
    const auto sideBySide = [Jobs](TvbkBinaryIniFile& AIni,
                                   const std::vector<std::pair<TvbkPackSystem*, std::string>>& Systems) {
        std::vector<std::unique_ptr<TvbkBinaryIniFile>> parts;
        // The containers are all created before the workers start. Each worker then uses only the
        // element at its own index, and the vector is never resized while they run, so no lock is
        // needed here.
        for (std::size_t i = 0; i < Systems.size(); ++i)
            parts.push_back(std::make_unique<TvbkBinaryIniFile>(false));
        TvbkParallelRuns::RunAll(static_cast<int>(Systems.size()), Jobs, [&](int I) {
            const auto i = static_cast<std::size_t>(I);
            Systems[i].first->Save(*parts[i], Systems[i].second);
        });
        // Relies on RunAll having finished all the systems. Appending in index order, not in order
        // of completion, keeps the bytes independent of thread timing.
        for (const auto& part : parts)
            AIni.AppendSections(std::move(*part));
    };
    // One job passes an empty writer and takes the plain sequential path. Other values, including
    // 0 for one thread per core, use the parallel writer for the systems only; the remaining
    // sections are written on the calling thread.
    WriteTo(*ini, SysOrder, Jobs == 1 ? TvbkPackSystemList::TSystemsWriter() : sideBySide);
    return ini;
}

// Scales the mass up and divides by the size of one joule in display units. With kg and kWh, one
// joule is 1/3,600,000 kWh, so 0.0000001 kg per J shows as 0.36 kg per kWh.
double TvbkPackProject::ToDisp(double KgPerJ)
{
    return KgPerJ * MassFromSI(1.0) / ElectricEnergyFromSI(1.0);
}

// The inverse of ToDisp, using the same two factors: 0.36 kg per kWh returns to 0.0000001 kg per
// J. Both must read the units at the same setting, or an edited value would be stored on the wrong
// scale.
double TvbkPackProject::FromDisp(double Value)
{
    return Value * ElectricEnergyFromSI(1.0) / MassFromSI(1.0);
}
