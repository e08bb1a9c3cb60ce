/*
 * Builds a glossary of plot curve symbols and shows it in a modeless dialog, and also looks up
 * single symbols for other code. One constant table feeds both uses, and the same filter picks the
 * COP or the EER rows, so the dialog and the lookup agree on which symbols exist. Unit labels and
 * translations are fetched when text is produced, not stored, so the dialog rebuilds its memo each
 * time it is shown. A single dialog instance is created on first request, hidden rather than
 * destroyed by its button, and kept until it is explicitly freed.
 */
#include "DvbkPlotHelp.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Units.BasicUnits.h"
#include "UvbkFontStandIns.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The unit part of a line.
enum TUnit { uNone, uTemp, uPressure, uPower, uHeating, uCooling, uMassFlow, uVolumeFlow, uCOP, uPct, uDash, uDashTight, u0100 };

// Returns the bracketed unit with its leading space, ready to append to an explanation; uDashTight
// alone omits that space. The label functions are asked on each call, so a changed unit setting
// shows up the next time text is built.
QString UnitPart(TUnit U)
{
    const auto label = [](const std::string& L) { return " [" + QString::fromStdString(L) + "]"; };
    switch (U) {
    case uNone: return {};
    case uTemp: return label(TemperatureUnitStr());
    case uPressure: return label(PressureUnitStr());
    case uPower: return label(PowerUnitStr());
    case uHeating: return label(HeatingCapacityUnitStr());
    case uCooling: return label(CoolingCapacityUnitStr());
    case uMassFlow: return label(MassFlowUnitStr());
    case uVolumeFlow: return label(VolumeFlowUnitStr());
    case uCOP: return label(COPUnitStr());
    case uPct: return QStringLiteral(" [%]");
    case uDash: return QStringLiteral(" [-]");
    case uDashTight: return QStringLiteral("[-]");
    case u0100: return QStringLiteral(" [0-100]");
    }
    // Reached only by a value without a case above: a new enumerator that is not added to the
    // switch yields no unit text instead of an error.
    return {};
}

// Builds one glossary line: two spaces of indent, the symbol, dots up to the text column, then the
// translated explanation and unit.
QString Entry(const char* Symbol, const char* Text, TUnit U)
{
    QString symbol = QStringLiteral("  ") + QString::fromLatin1(Symbol);
    // Pads to 19 characters including the indent: "Tdry" gives 2 + 4 = 6 and gets 13 dots,
    // "Qe_del_only_MT" gives 16 and gets 3. A symbol of 17 or more characters would get no dots
    // and run straight into its explanation.
    while (symbol.size() < 19)
        symbol += QLatin1Char('.');
    return symbol + vbkTranslate(Text) + UnitPart(U);
}

// The glossary's lines in order: headings, an empty line and the symbols
// with their explanation and unit (COP or EER names as the unit system
// shows them).
enum TLineKind { gHeading, gGap, gAlways, gCOP, gEER };

// Symbol is null for headings and gaps, which is how the lookup tells them from real entries; the
// memo goes by Kind instead. Text is the untranslated key passed to vbkTranslate, and Unit is read
// only for symbol rows.
struct TGlossaryLine {
    const char* Symbol;
    const char* Text;
    TUnit Unit;
    TLineKind Kind;
};

// Row order is display order. Symbols should stay unique among the rows shown together, because
// the lookup stops at the first match.
const TGlossaryLine GlossaryLines[] = {
    {nullptr, "Weather:", uNone, gHeading},
    {"Tdry", "Dry bulb temperature", uTemp, gAlways},
    {"Twb", "Wet bulb temperature", uTemp, gAlways},
    {"RH", "Relative humidity", uPct, gAlways},
    {"TDayMean", "Daily mean temperature", uTemp, gAlways},
    {"Tground", "Ground temperature", uTemp, gAlways},
    {nullptr, "Refrigeration system or heat pump:", uNone, gHeading},
    {"LT", "Low temperature system", uNone, gAlways},
    {"MT", "Medium temperature system", uNone, gAlways},
    {"_IT", "Intermediate temperature - parallel compressor pack", uNone, gAlways},
    {nullptr, "", uNone, gGap},
    {"mDot", "Mass flow", uMassFlow, gAlways},
    {"PSuc", "Suction pressure", uPressure, gAlways},
    {"PDisc", "Discharge pressure", uPressure, gAlways},
    {"Pratio", "Pressure ratio", uDash, gAlways},
    {"PEvap", "Evaporation pressure (gas ejector)", uPressure, gAlways},
    {"PLift_ge", "Pressure lift (gas ejector)", uPressure, gAlways},
    {"WComp", "Compressor power consumption", uPower, gAlways},
    {"QComp", "Compressor heat loss", uHeating, gAlways},
    {"WCond", "Condenser power consumption  (refrigeration, fan+pump)", uPower, gAlways},
    {"WEvap", "Evaporator power consumption (heat pump, fan+pump)", uPower, gAlways},
    {"WAdd", "Additional power consumption (refrigerant pump, secondary pump, free cooling, ground water pump)", uPower, gAlways},
    {"WAux", "Auxiliary heater energy consumption (heat pump)", uPower, gAlways},
    {"WTot", "Total power consumption", uPower, gAlways},
    {"Qe_req_tot", "Total required cooling from profile", uCooling, gAlways},
    {"Qe_req_mech", "Required mechanical cooling (rest delivered by ground water cooling)", uCooling, gAlways},
    {"Qe_del_tot", "Total delivered cooling", uCooling, gAlways},
    {"Qe_del_mech", "Delivered mechanical cooling", uCooling, gAlways},
    {"Qe_del_fg", "Delivered cooling from ground water and free cooling", uCooling, gAlways},
    {"Qe_del_only_MT", "Delivered cooling MT only (disregarding condensing heat from LT system, if present)", uCooling, gAlways},
    {"Qc_req_tot", "Total required heating from profile (heat pump)", uHeating, gAlways},
    {"Qc_req_aux", "Required auxiliary heating (heat pump)", uHeating, gAlways},
    {"Qc_del_tot", "Total delivered heating (heat pump)", uHeating, gAlways},
    {"Qc_del_mech", "Delivered mechanical heating (heat pump)", uHeating, gAlways},
    {"Qc_del_aux", "Delivered auxiliary heating (heat pump)", uHeating, gAlways},
    {"Qe", "Cooling capacity (heat pump)", uCooling, gAlways},
    {"Qc", "Condenser capacity (refrigeration)", uHeating, gAlways},
    {"Q_HR", "Heat recovery", uHeating, gAlways},
    {"TDisc", "Discharge temperature", uTemp, gAlways},
    {"Te", "Evaporation temperature", uTemp, gAlways},
    {"TSuc", "Suction temperature", uTemp, gAlways},
    {"Tc", "Condensation temperature", uTemp, gAlways},
    {"Pgc", "Gas cooler pressure (transcritical systems)", uPressure, gAlways},
    {"Tgo", "Gas cooler outlet temperature (transcritical systems)", uTemp, gAlways},
    {"TdSat", "Saturation temperature corresponding to discharge pressure", uTemp, gAlways},
    {"TLiquid", "Liquid temperature before expansion valve", uTemp, gAlways},
    {"TEndHR", "Heat recovery outlet temperature", uTemp, gAlways},
    {"TCondAmb", "Condenser ambient temperature (refrigeration)", uTemp, gAlways},
    {"TCondSupply", "Hot water loop supply temperature (heat pump))", uTemp, gAlways},
    {"TCondReturn", "Hot water loop return temperature (heat pump)", uTemp, gAlways},
    {"TEvapAmb", "Evaporator ambient temperature (heat pump)", uTemp, gAlways},
    {"TEvapSupply", "Cold water loop supply temperature (heat pump))", uTemp, gAlways},
    {"TEvapReturn", "Cold water loop return temperature (heat pump)", uTemp, gAlways},
    {"mWater", "Water usage (cooling tower)", uMassFlow, gAlways},
    {"VAir", "Air volume flow (cooling tower)", uVolumeFlow, gAlways},
    {"EtaSat", "Saturation effectiveness (hybrid cooler)", uDash, gAlways},
    {"Tsupply", "Supply temperature", uTemp, gAlways},
    {"EtaIs", "Isentropic efficiency", uDash, gAlways},
    {"EtaVol", "Volumetric efficiency", uDash, gAlways},
    {"r_ge", "Entrainment factor (gas ejector)", uDashTight, gAlways},
    {"COP", "COP only including compressor power consumption", uCOP, gCOP},
    {"EER", "EER only including compressor power consumption", uCOP, gEER},
    {"COSP", "COP including total power consumption", uCOP, gCOP},
    {"EERS", "EER including total power consumption", uCOP, gEER},
    {"COPCarnot", "Carnot COP for heat pumps", uCOP, gAlways},
    {"eta_hp", "Carnot grade of quality for heat pumps", uDash, gAlways},
    {"PackCap", "Percentage of total compressor capacity", u0100, gAlways},
    {"CondCap", "Percentage of total condenser fan and/or pump capacity (refrigeration)", u0100, gAlways},
    {"EvapCap", "Percentage of total evaporator fan and/or pump capacity (heat pump)", u0100, gAlways},
    {"CompCap_i", "Compressor capacity (run time or speed/slide/... percentage) for individual compressors in pack", u0100, gAlways},
    {"AuxBoilerCap", "Percentage of total auxiliary heater capacity (heat pump)", u0100, gAlways},
};

// Drops gCOP rows when COP is false and gEER rows when it is true; the other kinds pass in both
// cases. With COP true, "COSP" is shown and "EERS" is not.
bool Shown(const TGlossaryLine& L, bool COP)
{
    return (L.Kind != gCOP || COP) && (L.Kind != gEER || !COP);
}

// Holds the only dialog in a function-local static, empty until PlotHelpDlg fills it. Returning a
// reference lets the callers create and reset the same pointer.
std::unique_ptr<TPlotHelpDlg>& Instance()
{
    static std::unique_ptr<TPlotHelpDlg> dialog;
    return dialog;
}

}  // namespace

TPlotHelpDlg::TPlotHelpDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("PlotHelpDlg"));
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(vbkTranslate("Curves in plot"));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Without wrapping, each entry stays on one line, and long explanations are reached by the
    // horizontal scroll bar.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The dot padding counts characters, so the explanations line up only in a fixed-pitch font.
    Memo1->setFont(vbkFixedPitchFont(8));
    layout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    // Hiding keeps the instance and its window position for the next request.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { hide(); }));
    resize(760, 520);
    UpdateUnits();
}

// Refreshes the text before the base class handles the event, so units or a COP/EER choice changed
// while the dialog was hidden are current when it appears. A change made while it is visible needs
// a separate call to UpdateUnits.
void TPlotHelpDlg::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        UpdateUnits();
        QDialog::showEvent(Event);
    });
}

// Rebuilds the whole memo from the table, since a switch between COP and EER changes which rows
// are present as well as their units.
void TPlotHelpDlg::UpdateUnits()
{
    const bool cop = UseCOP();
    QStringList lines;
    for (const TGlossaryLine& l : GlossaryLines) {
        if (!Shown(l, cop))
            continue;
        if (l.Kind == gHeading)
            lines << vbkTranslate(l.Text);
        else if (l.Kind == gGap)
            lines << QString();
        else
            lines << Entry(l.Symbol, l.Text, l.Unit);
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// Finds the explanation and unit of one curve symbol by exact, case-sensitive comparison. On false
// both output strings are left untouched; a symbol hidden by the current COP/EER choice also
// counts as not found.
bool PlotGlossaryEntry(const QString& Symbol, QString& LongName, QString& UnitText)
{
    const bool cop = UseCOP();
    for (const TGlossaryLine& l : GlossaryLines) {
        // The null test must come first, as headings and gaps have no symbol to compare with.
        if (l.Symbol == nullptr || !Shown(l, cop) || Symbol != QLatin1String(l.Symbol))
            continue;
        LongName = vbkTranslate(l.Text);
        // Trimming removes the space meant for appending, so " [%]" becomes "[%]"; an entry
        // without a unit gives an empty string.
        UnitText = UnitPart(l.Unit).trimmed();
        return true;
    }
    return false;
}

// Creates the dialog on first use, or again after it was freed. The static pointer keeps
// ownership, so callers must not delete the result or hold it beyond FreePlotHelpDlg.
TPlotHelpDlg* PlotHelpDlg()
{
    if (!Instance())
        Instance() = std::make_unique<TPlotHelpDlg>();
    return Instance().get();
}

// Does nothing if no dialog exists. Call it while the QApplication is still alive, because a
// widget must not outlive it and the static pointer would otherwise be destroyed only at program
// exit.
void FreePlotHelpDlg()
{
    Instance().reset();
}
