// The main window's unit commands (European, American, SI, Custom), the
// re-display after a unit change and the preferences command.
#include "MQuelvor.h"

#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkColor.h"
#include "DQuelvorPreferences.h"
#include "DUnitSystem.h"
#include "DvbkPlotHelp.h"
#include "FLifeCycleCosts.h"
#include "FRatingPoints.h"
#include "FSystem.h"
#include "UQuelvorVersionHandler.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "CvbkMessageService.h"
#include "UvbkTranslate.h"
#include "Zav.Units.BasicUnits.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The bytes are read as UTF-8, which is what fromStdString expects, so the degree sign of a unit
// comes through only from a UTF-8 string.
QString UnitText(const std::string& Unit)
{
    return QString::fromStdString(Unit);
}

// The edit's bounds and value from the previous to the current unit, with
// the range check off while they change.
void ConvertEdit(TvbkNumInp& Edit, double (*FromPrevUnit)(double), bool WithBounds)
{
    // Read before the bounds move, so that the conversion at the end starts from the number shown
    // in the previous unit, whatever the edit does while its range changes.
    const double value = Edit.Value();
    Edit.SetValidate(vaNone);
    if (WithBounds) {
        // Both new bounds are worked out before either is set, because the test below still
        // compares the new minimum with the old maximum.
        const double low = FromPrevUnit(Edit.Min());
        const double high = FromPrevUnit(Edit.Max());
        // The bounds never cross on the way: a range moving up takes its
        // new maximum first.
        if (low > Edit.Max()) {
            // From -100..100 °C to kelvin the new range is 173.15..373.15. Its minimum lies above
            // the old maximum of 100, so the maximum has to move first.
            Edit.SetMax(high);
            Edit.SetMin(low);
        } else {
            // The way back, from 173.15..373.15 K to -100..100 °C, comes here: -100 is below the
            // old maximum, so the minimum can go down first and the maximum follows.
            Edit.SetMin(low);
            Edit.SetMax(high);
        }
    }
    // The value goes in after the bounds, when the range is already in the same unit as the
    // number.
    Edit.SetValue(FromPrevUnit(value));
    // The check is set to vaMessage, not to what it was before the call, so an edit passed here
    // ends with message checking on.
    Edit.SetValidate(vaMessage);
}

}  // namespace

// Gives the four unit actions from BuildMenus their full texts and ties them together, so it has
// to run after those actions exist. Each action runs its own Execute method, and these meet again
// in UnitSystemChanged.
void TFQuelvor::BuildUnitCommands()
{
    OptionsUnitsEuropean->setText("&European (°C, bar, kW,...)");
    OptionsUnitsAmerican->setText("&American (°F, psi, kBTU/h,...)");
    OptionsUnitsSI->setText("&SI (K, Pa, W,...)");
    OptionsUnitsCustom->setText("&Custom...");
    UnitActions = new QActionGroup(this);
    UnitActions->setObjectName("UnitActions");
    // Ticking one action clears the others, so checkedAction() has at most one answer and the code
    // need not untick the old choice itself.
    UnitActions->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const auto bind = [this](QAction* Action, void (TFQuelvor::*Execute)()) {
        UnitActions->addAction(Action);
        Action->setCheckable(true);
        // The signal is triggered, not toggled: a setChecked from code, as in ReadSettings or the
        // Execute methods, moves the tick without running the command. With toggled, the Execute
        // methods would be called from their own setChecked.
        connect(Action, &QAction::triggered, this, vbkGuarded(this, [this, Execute](auto&&...) {
                    if (!RefuseWhileCalculating())
                        (this->*Execute)();
                }));
    };
    bind(OptionsUnitsEuropean, &TFQuelvor::OptionsUnitsEuropeanExecute);
    bind(OptionsUnitsAmerican, &TFQuelvor::OptionsUnitsAmericanExecute);
    bind(OptionsUnitsSI, &TFQuelvor::OptionsUnitsSIExecute);
    bind(OptionsUnitsCustom, &TFQuelvor::OptionsUnitsCustomExecute);
    connect(OptionsPreferencesCmd, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) {
                if (!RefuseWhileCalculating())
                    OptionsPreferencesCmdExecute();
            }));
}

// Called by ReadSettings once the stored unit system is ticked. It remembers that action, so that
// a cancelled Custom dialog can put the tick back, and then brings the edits and labels to the
// units in force.
void TFQuelvor::UnitSettingsRead()
{
    FUnitActionShown = UnitActions->checkedAction();
    UnitSystemChanged();
}

void TFQuelvor::OptionsUnitsEuropeanExecute()
{
    OptionsUnitsEuropean->setChecked(true);
    FUnitActionShown = OptionsUnitsEuropean;
    // The units change before the re-display, since UnitSystemChanged takes both the unit texts
    // and the conversion factors from the units now in force.
    SetEuropeanUnits();
    UnitSystemChanged();
}

void TFQuelvor::OptionsUnitsAmericanExecute()
{
    OptionsUnitsAmerican->setChecked(true);
    FUnitActionShown = OptionsUnitsAmerican;
    SetAmericanUnits();
    UnitSystemChanged();
}

// The same three steps as for the other fixed systems: tick and remember the action, switch the
// units, then re-display. A re-display before the switch would convert nothing and leave the old
// labels.
void TFQuelvor::OptionsUnitsSIExecute()
{
    OptionsUnitsSI->setChecked(true);
    FUnitActionShown = OptionsUnitsSI;
    SetSIUnits();
    UnitSystemChanged();
}

// Unlike the fixed systems there is no call here that sets units; after an accepted dialog the
// re-display relies on the chosen units being in force already.
void TFQuelvor::OptionsUnitsCustomExecute()
{
    TUnitSystemDlg dialog(this);
    if (RunModal(dialog) == QDialog::Accepted) {
        OptionsUnitsCustom->setChecked(true);
        FUnitActionShown = OptionsUnitsCustom;
        UnitSystemChanged();
    } else if (FUnitActionShown) {
        // The menu ticked Custom when it was chosen.
        FUnitActionShown->setChecked(true);
    } else {
        // No earlier choice is remembered, so there is no tick to go back to and the menu is left
        // without one.
        OptionsUnitsCustom->setChecked(false);
    }
}

// Converts in place what the controls hold, from the previous units to the current ones, and
// passes the change on to the frames. The numbers are overwritten, so the previous units must
// match what is on show when this starts; SavePreviousUnits comes last for that reason, after the
// last conversion that needs them.
void TFQuelvor::UnitSystemChanged()
{
    const QString emissionUnit = UnitText(MassUnitStr()) + "/" + UnitText(ElectricEnergyUnitStr());
    for (QLabel* label : {LblCO2CostsUnit, LblCO2CostsGasUnit, LblCO2CostsOilUnit, LblCO2CostsSolidUnit})
        label->setText(emissionUnit);
    // An emission factor is mass per energy, so the mass factor is divided by the energy factor.
    // With the mass unit unchanged and kWh going to MJ it is 1 / 3.6, and 0.36 kg/kWh becomes 0.1
    // kg/MJ.
    const double emissionFactor = MassFromPrevUnit(1.0) / ElectricEnergyFromPrevUnit(1.0);
    for (TvbkNumInp* edit : {EditCO2Emission, EditCO2CostsGas, EditCO2CostsOil, EditCO2CostsSolid}) {
        const double value = edit->Value();
        // The check is off while the scaled number replaces the old one. Only the value is
        // converted here, not the edit's bounds.
        edit->SetValidate(vaNone);
        edit->SetValue(value * emissionFactor);
        edit->SetValidate(vaMessage);
    }

    // The charges in the new mass unit (an Update would read the old
    // figures as the new unit) and the emissions with their headers.
    if (FProject) {
        // When Init reads the settings there is no project yet, as DBLoadCompleted creates it
        // later, and this block is passed over.
        LayoutChargeTable();
        ShowChargeTable();
        CalcCO2Emissions();
    }

    LblTAmbAboveUnit->setText(UnitText(TemperatureUnitStr()));
    // A threshold is a point on the temperature scale, so the conversion includes the offset: 5 °C
    // becomes 41 °F. Its bounds are points too and move with it.
    ConvertEdit(*EditTAmbAbove, TemperatureFromPrevUnit, true);
    LblAddToAmbUnit->setText(UnitText(TemperatureDiffUnitStr()));
    // An offset is a temperature difference and takes the scale factor alone: 5 K becomes 9 °F,
    // not 41. Its bounds keep their numbers in the new unit.
    ConvertEdit(*EditAddToAmb, TemperatureDiffFromPrevUnit, false);

    // A tab can be without a system page, or a page without its frame; both are passed over.
    for (int i = AsTabs(PCSystems)->count() - 1; i >= 0; --i)
        if (TSystemTabSheet* page = SystemPage(i); page && page->SysFrame)
            page->SysFrame->UpdateUnits();
    if (FLCCFrame)
        FLCCFrame->UpdateUnits();
    if (FRatingPointsFrame)
        FRatingPointsFrame->UpdateUnits();
    PlotHelpDlg()->UpdateUnits();
    SavePreviousUnits();
}

// Copies the settings into the dialog, and back again once it is accepted, then applies them to
// the open system pages and writes them. Cancelling leaves before the first assignment, so
// FSettings and the curve colours keep their values.
void TFQuelvor::OptionsPreferencesCmdExecute()
{
    TQuelvorPreferencesDlg dialog(this, *FProductVersionHandler, FSettings.LogoFileName);
    std::array<TColorSpec, CurveColorCount> palette{};
    // Curves count from 1 and the palette from 0, so curve 1 sits in palette[0]. The loop after
    // the dialog uses the same shift.
    for (int i = 1; i <= CurveColorCount; ++i)
        palette[static_cast<std::size_t>(i - 1)] = GetCurveColorSpec(i);
    dialog.SetCurveColors(palette);
    dialog.CGBDefCustDir->SetChecked(FSettings.FUseDefFileDir);
    dialog.EditDefSetDir->setText(QString::fromStdString(FSettings.FDefFileDir));
    dialog.CBUseWindowsThemes->setChecked(FSettings.FUseWindowsThemes);
    dialog.CBUseCommonColor->setChecked(FSettings.FUseCommonColor);
    // The page colour has no setting of its own: it is the choice when neither the themes nor the
    // common colour is on, and it is not read back below.
    dialog.RBUsePage->setChecked(!FSettings.FUseWindowsThemes && !FSettings.FUseCommonColor);
    dialog.CBCommonColor->SetSelectedColor(FSettings.FCommonColor);
    dialog.CBAlwaysExpanded->setChecked(FSettings.FAlwaysExpanded);
    dialog.CBEqualCoolCap->setChecked(FSettings.FEqualCoolCap);
    dialog.CBEqualHeatCap->setChecked(FSettings.FEqualHeatCap);
    dialog.CBIncludeScheduledOffHours->setChecked(FSettings.FIncludeScheduledOffHours);
    dialog.SECalculationThreads->setValue(FSettings.FCalculationThreads);
    dialog.CBShowLogoInSplash->setChecked(FSettings.ShowLogoInSplash);
    dialog.CBShowLogoInReports->setChecked(FSettings.ShowLogoInReports);
    for (int i = 0; i < FSettings.DefaultCreatedBy.Count(); ++i)
        dialog.MemoCreatedBy->appendPlainText(QString::fromStdString(FSettings.DefaultCreatedBy[i]));
    if (RunModal(dialog) != QDialog::Accepted)
        return;

    dialog.GetCurveColors(palette);
    for (int i = 1; i <= CurveColorCount; ++i) {
        const TColorSpec& spec = palette[static_cast<std::size_t>(i - 1)];
        SetCurveColorSpec(i, spec.Color, spec.Used);
    }
    FSettings.FUseDefFileDir = dialog.CGBDefCustDir->Checked();
    FSettings.FDefFileDir = dialog.EditDefSetDir->text().toStdString();
    FSettings.FUseWindowsThemes = dialog.CBUseWindowsThemes->isChecked();
    FSettings.FUseCommonColor = dialog.CBUseCommonColor->isChecked();
    FSettings.FCommonColor = dialog.CBCommonColor->SelectedColor();
    FSettings.FAlwaysExpanded = dialog.CBAlwaysExpanded->isChecked();
    FSettings.FEqualCoolCap = dialog.CBEqualCoolCap->isChecked();
    FSettings.FEqualHeatCap = dialog.CBEqualHeatCap->isChecked();
    FSettings.FIncludeScheduledOffHours = dialog.CBIncludeScheduledOffHours->isChecked();
    FSettings.FCalculationThreads = dialog.SECalculationThreads->value();
    // Runs after the new values are in FSettings, as it does in ReadSettings after the settings
    // are read.
    SetCommonProfiles();
    // Open system frames were built with the old look and are told the new one here; tabs without
    // a frame are passed over.
    for (int i = 0; i < AsTabs(PCSystems)->count(); ++i)
        if (TSystemTabSheet* page = SystemPage(i); page && page->SysFrame)
            page->SysFrame->UpdateUseThemes(FSettings.FUseWindowsThemes, FSettings.FUseCommonColor,
                                            FSettings.FCommonColor, FSettings.FAlwaysExpanded);
    UpdateReference();
    // SetLogo runs only after the logo was changed in the dialog. If it fails, the user is told
    // and the remaining settings are still taken over and written.
    if (dialog.LogoChanged() &&
        !SetLogo(*FProductVersionHandler, FSettings.LogoFileName, dialog.OriginalLogoFile()))
        vbkShowError(this, vbkTranslate("The logo could not be stored."));
    FSettings.ShowLogoInSplash = dialog.CBShowLogoInSplash->isChecked();
    FSettings.ShowLogoInReports = dialog.CBShowLogoInReports->isChecked();
    FSettings.DefaultCreatedBy.SetText(dialog.MemoCreatedBy->toPlainText().toStdString());
    // Kept at once, so that the headless year run reads the settings the
    // window calculates with (the equal loads among them).
    WriteSettings();
}
