/*
 * Runs the plot's dialogs on behalf of the code that holds the settings. The editing methods pass
 * RunModal two lambdas, one that copies the caller's objects into the dialog and one that copies
 * them back after OK, and return whether OK was chosen. The last three methods of the class only
 * create a dialog and leave showing it to the caller, who owns it. One shared factory object is
 * reached through vbkStdPlotDialogs.
 */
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

namespace {

// A dialog for one use: Fill sets it up from the objects, it is shown
// modally and only after OK Take writes it back.
template <class TDialog, class TFill, class TTake>
bool RunModal(QWidget* Parent, TFill Fill, TTake Take)
{
    // The dialog lives on the stack and is gone at either return, so Take has to fetch everything
    // the caller needs.
    TDialog dialog(Parent);
    Fill(dialog);
    // Any result other than Accepted, such as closing the window, skips Take, and the caller's
    // objects keep the values they had.
    if (dialog.ShowModal() != QDialog::Accepted) {
        return false;
    }
    Take(dialog);
    return true;
}

}  // namespace

bool TvbkStdPlotDialogs::CurveLabelStyle(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                         bool TypeEdit, const std::string& Caption, TvbkLineStyle& Style,
                                         TvbkCurveLabel& Label, TvbkString* Name, TDvbkFont* NameFont,
                                         bool& OnlyChangeLabeled)
{
    // The name belongs to one curve; a curve type has none.
    const bool withName = !TypeEdit && Name != nullptr && NameFont != nullptr;
    // The lambdas capture by reference, which holds because RunModal calls both before it returns.
    // Both test the same withName, so the two pointers are followed only when neither is null, and
    // the name is read back only if it was set.
    return RunModal<TvbkCurveLabelStyleDlg>(
        Parent,
        [&](TvbkCurveLabelStyleDlg& D) {
            D.SetHelp(HelpFile, HelpId);
            D.SetTypeEdit(TypeEdit);
            D.setWindowTitle(QString::fromStdString(Caption));
            D.SetLineStyle(Style);
            D.SetLabelStyle(Label);
            if (withName) {
                D.SetNameAndFont(*Name, *NameFont);
            }
        },
        [&](TvbkCurveLabelStyleDlg& D) {
            D.GetLineStyle(Style);
            D.GetLabelStyle(Label);
            if (withName) {
                D.GetNameAndFont(*Name, *NameFont);
            }
            // When a single curve is edited this becomes false whatever the box shows; after a
            // cancel it keeps the caller's value.
            OnlyChangeLabeled = TypeEdit && D.CBOnlyLabeled->isChecked();
        });
}

bool TvbkStdPlotDialogs::PlotOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                     TvbkPlotSettings& Settings, QSize)
{
    // The unnamed QSize argument has no effect here.
    return RunModal<TvbkPlotOptionsDlg>(
        Parent,
        [&](TvbkPlotOptionsDlg& D) {
            D.SetHelp(HelpFile, HelpId);
            D.SetPlotSettings(Settings);
        },
        [&](TvbkPlotOptionsDlg& D) { D.GetPlotSettings(Settings); });
}

bool TvbkStdPlotDialogs::AxisOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                     TvbkLogLinAxis& Axis)
{
    return RunModal<TvbkAxisOptionsDlg>(
        Parent,
        [&](TvbkAxisOptionsDlg& D) {
            D.SetHelp(HelpFile, HelpId);
            D.SetAxisSettings(Axis);
        },
        [&](TvbkAxisOptionsDlg& D) { D.GetAxisSettings(Axis); });
}

bool TvbkStdPlotDialogs::FormatText(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                                    TvbkTextSettings& Text)
{
    return RunModal<TvbkFormatTextDlg>(
        Parent,
        [&](TvbkFormatTextDlg& D) {
            D.SetHelp(HelpFile, HelpId);
            D.SetValues(Text);
        },
        [&](TvbkFormatTextDlg& D) { D.GetValues(Text); });
}

bool TvbkStdPlotDialogs::LogoCorner(QWidget* Parent, TCorner& Corner)
{
    return RunModal<TvbkLogoCornerDlg>(
        Parent, [&](TvbkLogoCornerDlg& D) { D.SetCorner(Corner); },
        [&](TvbkLogoCornerDlg& D) { Corner = D.GetCorner(); });
}

bool TvbkStdPlotDialogs::MouseSelect(QWidget* Parent, double& XMax, double& XMin, double& YMax, double& YMin,
                                     char Check, bool XTime, bool YTime, std::int32_t& Result)
{
    return RunModal<TvbkMouseselectDlg>(
        Parent,
        [&](TvbkMouseselectDlg& D) {
            // Each maximum comes before its minimum, here and in GetValues. All four are doubles,
            // so the compiler would not notice a swapped pair.
            D.SetValues(XMax, XMin, YMax, YMin);
            D.SetCheck(Check);
            // The time modes are only ever switched on; for false the dialog stays as it was
            // constructed.
            if (XTime) {
                D.SetXTime();
            }
            if (YTime) {
                D.SetYTime();
            }
        },
        [&](TvbkMouseselectDlg& D) {
            D.GetValues(XMax, XMin, YMax, YMin);
            // Written only after OK, so the caller must look at the returned bool before using
            // Result.
            Result = D.ShowResult();
        });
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
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference but must not delete the object.
    static TvbkStdPlotDialogs dialogs;
    return dialogs;
}
