/*
 * Reaches the MT, LT and AC stages of one pack system and reads values from them. Each stage is
 * resolved afresh on every call, from the system to its properties to its pack model, so nothing
 * is cached here. The voltage getters follow that same path and end in one shared helper. The
 * system pointer is dereferenced without a check, so it must be set and outlive the calculator.
 */
#include "Zav.Pack.h"

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"

namespace {

double FirstCompressorVoltage(const TvbkCompressorPackModel& Pack)
{
    // Index 0 exists only when the pack has a compressor, so an empty pack answers 0 V.
    if (Pack.NComp() < 1)
        return 0.0;
    return Pack.GetCompressor(0).CompressorPoly().Voltage();
}

}  // namespace

TZavSystemCalculator::TZavSystemCalculator(TvbkPackSystem* ASystem) : FSystem(ASystem) {}

TZavSystemCalculator::~TZavSystemCalculator()
{
    FSystem = nullptr;
}

TvbkPackProperties& TZavSystemCalculator::PackPropertiesMT() const
{
    return FSystem->Properties();
}

TvbkPackProperties& TZavSystemCalculator::PackPropertiesLT() const
{
    return FSystem->LTProperties();
}

TvbkPackProperties& TZavSystemCalculator::PackPropertiesAC() const
{
    return FSystem->ACProperties();
}

TvbkCompressorPackModel& TZavSystemCalculator::PackMT() const
{
    return PackPropertiesMT().Pack();
}

TvbkCompressorPackModel& TZavSystemCalculator::PackLT() const
{
    return PackPropertiesLT().Pack();
}

TvbkCompressorPackModel& TZavSystemCalculator::PackAC() const
{
    return PackPropertiesAC().Pack();
}

double TZavSystemCalculator::VoltMT() const
{
    return FirstCompressorVoltage(PackMT());
}

double TZavSystemCalculator::VoltLT() const
{
    return FirstCompressorVoltage(PackLT());
}

double TZavSystemCalculator::VoltAC() const
{
    return FirstCompressorVoltage(PackAC());
}

std::unique_ptr<TvbkCompressorQuelvor> TZavSystemCalculator::CreateQuelvor(TvbkPackProperties& Properties) const
{
    // The caller owns the returned solver; the pack it works on stays with Properties.
    return std::make_unique<TvbkCompressorQuelvor>(&Properties.Pack());
}

bool TZavSystemCalculator::Transcritical() const
{
    return TranscriticalSystemTypes.Contains(FSystem->SystemType());
}
