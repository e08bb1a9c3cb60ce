#include "CvbkPlotDialogFactory.h"

#include "DvbkAxisOptionsDlg.h"
#include "DvbkColumnsDlg.h"
#include "DvbkCurveLabelStyleDlg.h"
#include "DvbkFormatTextDlg.h"
#include "DvbkLogoCornerDlg.h"
#include "DvbkMouseselectDlg.h"
#include "DvbkPlotOptionsDlg.h"
#include "DvbkSeperatorDlg.h"
#include "UvbkPlatformFileDialogs.h"

#include <QCheckBox>

bool TvbkStdPlotDialogs::CurveLabelStyle(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                         bool TypeEdit, const std::string& Caption, TvbkLineStyle& Style,
                                         TvbkCurveLabel& Label, TvbkString* Name, TDvbkFont* NameFont,
                                         bool& OnlyChangeLabeled)
{
    TvbkCurveLabelStyleDlg dialog(Parent);
    dialog.SetHelp(HelpFile, HelpId);
    dialog.SetTypeEdit(TypeEdit);
    dialog.setWindowTitle(QString::fromStdString(Caption));
    dialog.SetLineStyle(Style);
    dialog.SetLabelStyle(Label);
    // The name belongs to one curve; a curve type has none.
    const bool withName = !TypeEdit && Name != nullptr && NameFont != nullptr;
    if (withName) {
        dialog.SetNameAndFont(*Name, *NameFont);
    }
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    dialog.GetLineStyle(Style);
    dialog.GetLabelStyle(Label);
    if (withName) {
        dialog.GetNameAndFont(*Name, *NameFont);
    }
    OnlyChangeLabeled = TypeEdit && dialog.CBOnlyLabeled->isChecked();
    return true;
}

bool TvbkStdPlotDialogs::PlotOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                     TvbkPlotSettings& Settings, QSize)
{
    TvbkPlotOptionsDlg dialog(Parent);
    dialog.SetHelp(HelpFile, HelpId);
    dialog.SetPlotSettings(Settings);
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    dialog.GetPlotSettings(Settings);
    return true;
}

bool TvbkStdPlotDialogs::AxisOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                     TvbkLogLinAxis& Axis)
{
    TvbkAxisOptionsDlg dialog(Parent);
    dialog.SetHelp(HelpFile, HelpId);
    dialog.SetAxisSettings(Axis);
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    dialog.GetAxisSettings(Axis);
    return true;
}

bool TvbkStdPlotDialogs::FormatText(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                    TvbkTextSettings& Text)
{
    TvbkFormatTextDlg dialog(Parent);
    dialog.SetHelp(HelpFile, HelpId);
    dialog.SetValues(Text);
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    dialog.GetValues(Text);
    return true;
}

bool TvbkStdPlotDialogs::LogoCorner(QWidget* Parent, TCorner& Corner)
{
    TvbkLogoCornerDlg dialog(Parent);
    dialog.SetCorner(Corner);
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    Corner = dialog.GetCorner();
    return true;
}

bool TvbkStdPlotDialogs::MouseSelect(QWidget* Parent, double& XMax, double& XMin, double& YMax, double& YMin,
                                     char Check, bool XTime, bool YTime, std::int32_t& Result)
{
    TvbkMouseselectDlg dialog(Parent);
    dialog.SetValues(XMax, XMin, YMax, YMin);
    dialog.SetCheck(Check);
    if (XTime) {
        dialog.SetXTime();
    }
    if (YTime) {
        dialog.SetYTime();
    }
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    dialog.GetValues(XMax, XMin, YMax, YMin);
    Result = dialog.ShowResult();
    return true;
}

std::unique_ptr<TvbkOpenDialog> TvbkStdPlotDialogs::OpenDialog(QWidget* Parent)
{
    return std::make_unique<TvbkOpenDialog>(Parent);
}

std::unique_ptr<TvbkColumnsDlg> TvbkStdPlotDialogs::ColumnsDialog(QWidget* Parent)
{
    return std::make_unique<TvbkColumnsDlg>(Parent);
}

std::unique_ptr<TvbkSeperatorDlg> TvbkStdPlotDialogs::SeperatorDialog(QWidget* Parent)
{
    return std::make_unique<TvbkSeperatorDlg>(Parent);
}

TvbkPlotDialogFactory& vbkStdPlotDialogs()
{
    static TvbkStdPlotDialogs dialogs;
    return dialogs;
}
