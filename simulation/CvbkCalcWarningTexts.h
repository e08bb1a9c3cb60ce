// The text lines of a calculation warning, made from what the warning kept
// of its hour: the warning handler stores a warning's kind and values and
// formats nothing during the run; the lines are written the first time
// something reads them. Everything the lines depend on besides the values
// is taken when the warning is made and shared by the warnings of a
// handler: the system's name, the display unit labels of the quantities
// shown, the user's decimal separator and the translations of every
// message. Renaming the system, changing the unit system or the separator
// after a run therefore leaves the run's texts as they were.
//
// The messages are translated when the texts are taken, all at once: the
// language is chosen at start-up (the language command restarts the
// program), so a run's texts and today's lookups agree, and a catalogue
// that a test binds for a while gives the texts of the warnings made
// meanwhile.
#pragma once

#include "CvbkCalcWarnings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The messages of the warnings, in the order of their table.
enum class TvbkCalcWarningMessage : std::uint8_t {
    RequiredCooling,
    RequiredCapacity,
    MoreCompressors,
    MoreCompressorsOrAux,
    CannotFindTe,
    CannotFindTcFullCondenser,
    CannotFindTc,
    MoreCondenser,
    Disregarded,
    EtaTCorrected,
    EtaTSuperheat,
    EtaTCorrectedTo,
    EjectorNotSolved,
    EjectorTLigNotSolved,
    EjectorLTflowIntoEjecSuc,
    DTscNotSolved,
    FinalSubcooling,
    InnerPinchNotSolved,
    InnerPinchTooLow,
    FinalPinch,
    TcAndCapNotFound,
    TeAndDriveNotFound,
    CannotCalculate,
    OutsideEnvelope,
    TAmb,
    QeDelivered,
    QeRequiredMech,
    QeRequired,
    QcDelivered,
    QcDeliveredAux,
    QcRequired,
    Te,
    Tc,
    Pgc,
    LT,
    MT,
    Count
};
constexpr std::size_t CalcWarningMessageCount = static_cast<std::size_t>(TvbkCalcWarningMessage::Count);

// What the lines of the warnings of a run depend on besides their values.
// Never changed once taken; shared by the warnings that use it.
struct TvbkCalcWarningTexts {
    std::string SystemName;
    char DecimalSeparator = '.';
    // The labels as the unit system gives them (empty where it has none).
    std::string TemperatureUnit;
    std::string TemperatureDiffUnit;
    std::string PressureUnit;
    std::string CoolingCapacityUnit;
    std::string HeatingCapacityUnit;
    // The translated messages, by TvbkCalcWarningMessage.
    std::array<std::string, CalcWarningMessageCount> Messages;
};

// The texts of now for a system named SystemName: Last itself while its
// name, labels and separator are still those of now (the translations are
// not looked up again), else a new capture.
std::shared_ptr<const TvbkCalcWarningTexts> CurrentCalcWarningTexts(
    const std::string& SystemName, std::shared_ptr<const TvbkCalcWarningTexts> Last);

// Appends the lines of a warning made from Source (Source.Texts set).
void FormatCalcWarningLines(const TvbkCalcWarningSource& Source, TvbkStringList& Lines);
