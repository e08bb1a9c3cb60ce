// The example systems of the headless year run, built from compressors of
// the default master database:
// - "r744-booster": a two-stage transcritical R744 booster (three
//   transcritical reciprocating compressors on the medium-temperature pack
//   with an air gas cooler, two subcritical R744 compressors on the
//   low-temperature pack), whose compressors run inside their data in
//   every hour of a year in Frankfurt and cover its load at the
//   dimensioning ambient;
// - "r404a-mt": a one-stage R404A medium-temperature pack of four scrolls
//   with an air-cooled condenser and floating condensing;
// - "r404a-packs": the booster's duty on a conventional R404A system of two
//   one-stage packs (medium and low temperature, each with its own
//   air-cooled condenser and floating condensing) of 50 Hz reciprocating
//   compressors, the sample project's system beside the booster.
// Each has its heat exchangers sized from its compressors and cooling loads
// that follow the ambient temperature.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TvbkManufacturerList;
class TvbkPackSystem;

// The cooling loads (W) at the dimensioning ambient.
inline constexpr double kBoosterLoadMT = 45000.0;
inline constexpr double kBoosterLoadLT = 18000.0;
inline constexpr double kPackLoadMT = 25000.0;
// The compressors of the R404A packs' medium- and low-temperature packs.
inline constexpr int kR404APacksCompressorsMT = 24;
inline constexpr int kR404APacksCompressorsLT = 10;

// The names the program accepts, in the order it lists them.
const std::vector<std::string>& ExampleSystemNames();
// The names as a list for a message ("a, b or c").
std::string ExampleSystemList();

// The system of that name; EYearRunError for another name or when a
// compressor is missing from the database (the message names it).
std::unique_ptr<TvbkPackSystem> MakeExampleSystem(const std::string& Name, TvbkManufacturerList& ManList);

std::unique_ptr<TvbkPackSystem> MakeR744Booster(TvbkManufacturerList& ManList);
// The booster's compressors and gas cooler with other cooling loads (W at
// the dimensioning ambient); without a low-temperature load (LoadLT 0) a
// one-stage transcritical pack ("R744 pack") without the low stage.
std::unique_ptr<TvbkPackSystem> MakeR744Booster(TvbkManufacturerList& ManList, double LoadMT, double LoadLT);
std::unique_ptr<TvbkPackSystem> MakeR404APack(TvbkManufacturerList& ManList);
std::unique_ptr<TvbkPackSystem> MakeR404APacks(TvbkManufacturerList& ManList);
