/*
 * Supplies the texts and the drawing coordinates of one help page and hands both to the common
 * help dialog, which is the base class. Nothing is calculated from a profile here; curve and
 * example are fixed illustrations.
 */
#include "DQcProfileHelp.h"

namespace {

// The heating load falls with the day's mean ambient temperature, through
// 100 % at the dimensioning point, down to no heating above the limit.
TvbkProfileHelpFigure Figure()
{
    TvbkProfileHelpFigure figure;
    // The vertical coordinate grows downwards, so the curve falls from 40 to 246. Its slope is
    // about 0.6 on both sides of the dimensioning point, which makes the two parts look like one
    // straight line.
    figure.DimPoint = QPoint(240, 112);
    figure.LimitPoint = QPoint(460, 246);
    figure.Curve = {QPoint(120, 40), figure.DimPoint, figure.LimitPoint, QPoint(600, 246)};
    figure.HorizontalLabel = QRect(330, 256, 280, 20);
    figure.LimitLabel = QRect(472, 196, 140, 46);
    figure.DimLabel = QRect(252, 64, 190, 34);
    figure.SlopeLabel = QRect(380, 120, 190, 34);
    return figure;
}

TvbkProfileHelpTexts Texts()
{
    TvbkProfileHelpTexts texts;
    texts.Caption = "Qc Profile";
    texts.HorizontalAxis = "Day mean ambient temperature";
    texts.LimitLabel = "Temperature over which there is no heating required";
    texts.DimLabel = "Ambient temperature at dimensioning capacity";
    texts.SlopeLabel = "Change in profile with ambient temperature";
    texts.Procedure = {"Calculation procedure (for relative profile):",
                       "   1) Find heating capacity percent value from profile",
                       "   2) Norm capacity = (heating capacity percent value)*(dimensioning capacity)/100",
                       "   3) Capacity = (norm capacity)*(Tamb correction)/100",
                       "   4) Tamb correction is found from curve above"};
    // The numbers belong together: from -12 °C to 13 °C are 25 K, and 25 K * 4 %/K = 100 %, so the
    // load just reaches zero at the limit. Change them only together.
    texts.Example = {"Example:", "  Tamb_mean at dimensioning capacity = -12 °C",
                     "  Change in profile with Tamb_mean = 4 %/K", "  No heating when Tamb_mean gets above 13 °C"};
    return texts;
}

}  // namespace

TQcProfileHelpDlg::TQcProfileHelpDlg(QWidget* AOwner) : TvbkProfileHelpDlg(AOwner, Texts(), Figure())
{
    setObjectName(QStringLiteral("QcProfileHelpDlg"));
}
