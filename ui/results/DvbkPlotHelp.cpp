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
    return {};
}

QString Entry(const char* Symbol, const char* Text, TUnit U)
{
    QString symbol = QStringLiteral("  ") + QString::fromLatin1(Symbol);
    while (symbol.size() < 19)
        symbol += QLatin1Char('.');
    return symbol + vbkTranslate(Text) + UnitPart(U);
}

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
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(vbkFixedPitchFont(8));
    layout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { hide(); }));
    resize(760, 520);
    UpdateUnits();
}

void TPlotHelpDlg::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        UpdateUnits();
        QDialog::showEvent(Event);
    });
}

void TPlotHelpDlg::UpdateUnits()
{
    const bool cop = UseCOP();
    const QStringList lines = {
        vbkTranslate("Weather:"),
        Entry("Tdry", "Dry bulb temperature", uTemp),
        Entry("Twb", "Wet bulb temperature", uTemp),
        Entry("RH", "Relative humidity", uPct),
        Entry("TDayMean", "Daily mean temperature", uTemp),
        Entry("Tground", "Ground temperature", uTemp),
        vbkTranslate("Refrigeration system or heat pump:"),
        Entry("LT", "Low temperature system", uNone),
        Entry("MT", "Medium temperature system", uNone),
        Entry("_IT", "Intermediate temperature - parallel compressor pack", uNone),
        QString(),
        Entry("mDot", "Mass flow", uMassFlow),
        Entry("PSuc", "Suction pressure", uPressure),
        Entry("PDisc", "Discharge pressure", uPressure),
        Entry("Pratio", "Pressure ratio", uDash),
        Entry("PEvap", "Evaporation pressure (gas ejector)", uPressure),
        Entry("PLift_ge", "Pressure lift (gas ejector)", uPressure),
        Entry("WComp", "Compressor power consumption", uPower),
        Entry("QComp", "Compressor heat loss", uHeating),
        Entry("WCond", "Condenser power consumption  (refrigeration, fan+pump)", uPower),
        Entry("WEvap", "Evaporator power consumption (heat pump, fan+pump)", uPower),
        Entry("WAdd",
              "Additional power consumption (refrigerant pump, secondary pump, free cooling, ground water pump)",
              uPower),
        Entry("WAux", "Auxiliary heater energy consumption (heat pump)", uPower),
        Entry("WTot", "Total power consumption", uPower),
        Entry("Qe_req_tot", "Total required cooling from profile", uCooling),
        Entry("Qe_req_mech", "Required mechanical cooling (rest delivered by ground water cooling)", uCooling),
        Entry("Qe_del_tot", "Total delivered cooling", uCooling),
        Entry("Qe_del_mech", "Delivered mechanical cooling", uCooling),
        Entry("Qe_del_fg", "Delivered cooling from ground water and free cooling", uCooling),
        Entry("Qe_del_only_MT",
              "Delivered cooling MT only (disregarding condensing heat from LT system, if present)", uCooling),
        Entry("Qc_req_tot", "Total required heating from profile (heat pump)", uHeating),
        Entry("Qc_req_aux", "Required auxiliary heating (heat pump)", uHeating),
        Entry("Qc_del_tot", "Total delivered heating (heat pump)", uHeating),
        Entry("Qc_del_mech", "Delivered mechanical heating (heat pump)", uHeating),
        Entry("Qc_del_aux", "Delivered auxiliary heating (heat pump)", uHeating),
        Entry("Qe", "Cooling capacity (heat pump)", uCooling),
        Entry("Qc", "Condenser capacity (refrigeration)", uHeating),
        Entry("Q_HR", "Heat recovery", uHeating),
        Entry("TDisc", "Discharge temperature", uTemp),
        Entry("Te", "Evaporation temperature", uTemp),
        Entry("TSuc", "Suction temperature", uTemp),
        Entry("Tc", "Condensation temperature", uTemp),
        Entry("Pgc", "Gas cooler pressure (transcritical systems)", uPressure),
        Entry("Tgo", "Gas cooler outlet temperature (transcritical systems)", uTemp),
        Entry("TdSat", "Saturation temperature corresponding to discharge pressure", uTemp),
        Entry("TLiquid", "Liquid temperature before expansion valve", uTemp),
        Entry("TEndHR", "Heat recovery outlet temperature", uTemp),
        Entry("TCondAmb", "Condenser ambient temperature (refrigeration)", uTemp),
        Entry("TCondSupply", "Hot water loop supply temperature (heat pump))", uTemp),
        Entry("TCondReturn", "Hot water loop return temperature (heat pump)", uTemp),
        Entry("TEvapAmb", "Evaporator ambient temperature (heat pump)", uTemp),
        Entry("TEvapSupply", "Cold water loop supply temperature (heat pump))", uTemp),
        Entry("TEvapReturn", "Cold water loop return temperature (heat pump)", uTemp),
        Entry("mWater", "Water usage (cooling tower)", uMassFlow),
        Entry("VAir", "Air volume flow (cooling tower)", uVolumeFlow),
        Entry("EtaSat", "Saturation effectiveness (hybrid cooler)", uDash),
        Entry("Tsupply", "Supply temperature", uTemp),
        Entry("EtaIs", "Isentropic efficiency", uDash),
        Entry("EtaVol", "Volumetric efficiency", uDash),
        Entry("r_ge", "Entrainment factor (gas ejector)", uDashTight),
        cop ? Entry("COP", "COP only including compressor power consumption", uCOP)
            : Entry("EER", "EER only including compressor power consumption", uCOP),
        cop ? Entry("COSP", "COP including total power consumption", uCOP)
            : Entry("EERS", "EER including total power consumption", uCOP),
        Entry("COPCarnot", "Carnot COP for heat pumps", uCOP),
        Entry("eta_hp", "Carnot grade of quality for heat pumps", uDash),
        Entry("PackCap", "Percentage of total compressor capacity", u0100),
        Entry("CondCap", "Percentage of total condenser fan and/or pump capacity (refrigeration)", u0100),
        Entry("EvapCap", "Percentage of total evaporator fan and/or pump capacity (heat pump)", u0100),
        Entry("CompCap_i",
              "Compressor capacity (run time or speed/slide/... percentage) for individual compressors in pack",
              u0100),
        Entry("AuxBoilerCap", "Percentage of total auxiliary heater capacity (heat pump)", u0100),
    };
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

TPlotHelpDlg* PlotHelpDlg()
{
    if (!Instance())
        Instance() = std::make_unique<TPlotHelpDlg>();
    return Instance().get();
}

void FreePlotHelpDlg()
{
    Instance().reset();
}
