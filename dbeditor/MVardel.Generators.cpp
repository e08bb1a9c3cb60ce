// The variant generators of the "&Edit" menu: each asks for its figures in
// its dialog, derives the new compressor from the selected one
// (UVariantGenerators.h) and adds it to the database as a user compressor
// of its group, selected in the refilled tree. A generator that refuses its
// figures adds nothing.
#include "MVardel.h"

#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "DCompVariants.h"
#include "UVariantGenerators.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QComboBox>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

TVariantDrive DriveOf(TvbkNumInp& MinSpeed, TvbkNumInp& MaxSpeed, TvbkNumInp& Loss, QComboBox& Correlation)
{
    TVariantDrive drive;
    drive.MinFreq = MinSpeed.Value();
    drive.MaxFreq = MaxSpeed.Value();
    drive.LossPercent = Loss.Value();
    drive.Correlation = CorrelationOfChoice(Correlation);
    return drive;
}

}  // namespace

void TMainVardel::CreateGeneratorCommands()
{
    ScaleSizeDlg = new TScaleSizeDlg(this);
    ScaleEfficiencyDlg = new TScaleEfficiencyDlg(this);
    TwoStepCompDlg = new TTwoStepCompDlg(this);
    DigitalCompDlg = new TDigitalCompDlg(this);
    TwoStageDigitalDlg = new TTwoStageDigitalDlg(this);
    SpeedCompDlg = new TSpeedCompDlg(this);
    TwoStepSpeedDlg = new TTwoStepSpeedDlg(this);
    TwoStepSpeedSpeedDlg = new TTwoStepSpeedSpeedDlg(this);
    ShiftEfficiencyDlg = new TShiftEfficiencyDlg(this);
    const auto bind = [this](QAction* Action, void (TMainVardel::*Command)()) {
        connect(Action, &QAction::triggered, this,
                vbkGuarded(this, [this, Command](auto&&...) { (this->*Command)(); }));
    };
    bind(EditScaleSizeCmd, &TMainVardel::EditScaleCompressorCmdExecute);
    bind(EditScaleEfficiencyCmd, &TMainVardel::EditScaleEfficiencyCmdExecute);
    bind(EditTwoStepCmd, &TMainVardel::EditTwoStepCompressorCmdExecute);
    bind(EditDigitalCmd, &TMainVardel::EditCreateDigitalVersionCmdExecute);
    bind(EditTwoStepDigitalCmd, &TMainVardel::EditTwoStepDigitalCmdExecute);
    bind(EditSpeedCtrlCmd, &TMainVardel::EditCreateSpeedCmdExecute);
    bind(EditTwoStepSpeedFixedCmd, &TMainVardel::EditTwoStepSpeedCmdExecute);
    bind(EditTwoStepSpeedVariableCmd, &TMainVardel::EditTwoStepSpeedSpeedCmdExecute);
    bind(EditShiftOptimumCmd, &TMainVardel::EditShiftOptimalPRatioExecute);
}

void TMainVardel::AddGeneratedCompressor(std::unique_ptr<TvbkCompressorPolynomial> Comp)
{
    const std::string id = Comp->GetIDName();
    AddCompressorToDatabase(std::move(Comp));
    FillCompressorTree(id);
    FModified = true;
}

void TMainVardel::EditScaleCompressorCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    ScaleSizeDlg->SetCompName(source.GetIDName());
    if (RunModal(*ScaleSizeDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeSizeVariant(source, ScaleSizeDlg->EditSize->Value(), VardelToday()));
}

void TMainVardel::EditScaleEfficiencyCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    ScaleEfficiencyDlg->SetCompName(source.GetIDName());
    if (RunModal(*ScaleEfficiencyDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeEfficiencyVariant(source, ScaleEfficiencyDlg->EditEfficiency->Value(), VardelToday()));
}

void TMainVardel::EditTwoStepCompressorCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    TwoStepCompDlg->SetCompName(source.GetIDName());
    if (RunModal(*TwoStepCompDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeTwoStepVariant(source, TwoStepCompDlg->EditPartLoad->Value(),
                                              TwoStepCompDlg->EditExtraLoss->Value(), VardelToday()));
}

void TMainVardel::EditCreateDigitalVersionCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    DigitalCompDlg->SetCompName(source.GetIDName());
    if (RunModal(*DigitalCompDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeDigitalVariant(source, DigitalCompDlg->EditOffTimeLoss->Value(),
                                              DigitalCompDlg->EditMinCap->Value(), VardelToday()));
}

void TMainVardel::EditTwoStepDigitalCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    TwoStageDigitalDlg->SetCompName(source.GetIDName());
    if (RunModal(*TwoStageDigitalDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeTwoStageDigitalVariant(
        source, TwoStageDigitalDlg->EditOffTimeLoss->Value(), TwoStageDigitalDlg->EditMinCap->Value(),
        TwoStageDigitalDlg->EditPartLoad->Value(), TwoStageDigitalDlg->EditExtraLoss->Value(), VardelToday()));
}

void TMainVardel::EditCreateSpeedCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    SpeedCompDlg->SetCompName(source.GetIDName());
    PresetCorrelation(*SpeedCompDlg->CBEffCorr, source.CompressorType());
    if (RunModal(*SpeedCompDlg) != QDialog::Accepted)
        return;
    const TVariantDrive drive = DriveOf(*SpeedCompDlg->EditMinSpeed, *SpeedCompDlg->EditMaxSpeed,
                                        *SpeedCompDlg->EditDriveLoss, *SpeedCompDlg->CBEffCorr);
    AddGeneratedCompressor(MakeSpeedVariant(source, drive, VardelToday()));
}

void TMainVardel::EditTwoStepSpeedCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    TwoStepSpeedDlg->SetCompName(source.GetIDName());
    PresetCorrelation(*TwoStepSpeedDlg->CBEffCorr, source.CompressorType());
    if (RunModal(*TwoStepSpeedDlg) != QDialog::Accepted)
        return;
    const TVariantDrive drive = DriveOf(*TwoStepSpeedDlg->EditMinSpeed, *TwoStepSpeedDlg->EditMaxSpeed,
                                        *TwoStepSpeedDlg->EditDriveLoss, *TwoStepSpeedDlg->CBEffCorr);
    AddGeneratedCompressor(MakeTwoStepSpeedVariant(source, drive, TwoStepSpeedDlg->EditPartLoad->Value(),
                                                   TwoStepSpeedDlg->EditExtraLoss->Value(), VardelToday()));
}

void TMainVardel::EditTwoStepSpeedSpeedCmdExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    if (!IsVariableSpeedCompressor(source)) {
        vbkShowError(this, Tr("Selected compressor") + ":\n" + QString::fromStdString(source.GetIDName()) + "\n" +
                               Tr("Is not a variable speed compressor."));
        return;
    }
    TwoStepSpeedSpeedDlg->SetCompName(source.GetIDName());
    if (RunModal(*TwoStepSpeedSpeedDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeTwoStepSpeedFromSpeedVariant(source, TwoStepSpeedSpeedDlg->EditPartLoad->Value(),
                                                            TwoStepSpeedSpeedDlg->EditExtraLoss->Value(), VardelToday()));
}

void TMainVardel::EditShiftOptimalPRatioExecute()
{
    if (NoCompressorSelected())
        return;
    const TvbkCompressorPolynomial& source = *SelectedCompressor();
    if (source.SimpleModel())
        return;
    ShiftEfficiencyDlg->SetCompName(source.GetIDName());
    if (RunModal(*ShiftEfficiencyDlg) != QDialog::Accepted)
        return;
    AddGeneratedCompressor(MakeShiftedVariant(source, ShiftEfficiencyDlg->EditShift->Value(), VardelToday()));
}
