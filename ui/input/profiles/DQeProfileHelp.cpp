/*
 * Supplies the texts and the drawing coordinates of one help page and passes them to the common
 * help dialog in the base class. The curve is a fixed picture and does not depend on a user's
 * profile.
 */
#include "DQeProfileHelp.h"

namespace {

// The cooling load does not change below the limit and rises with the
// ambient temperature above it, through 100 % at the dimensioning point.
TvbkProfileHelpFigure Figure()
{
    TvbkProfileHelpFigure figure;
    // The first two curve points share the height 196, which draws the flat part. From there the
    // line climbs to 112 at the dimensioning point and on to 46, since smaller vertical values lie
    // higher.
    figure.LimitPoint = QPoint(270, 196);
    figure.DimPoint = QPoint(450, 112);
    figure.Curve = {QPoint(106, 196), figure.LimitPoint, figure.DimPoint, QPoint(600, 46)};
    figure.HorizontalLabel = QRect(360, 256, 250, 20);
    figure.LimitLabel = QRect(112, 202, 152, 46);
    figure.DimLabel = QRect(460, 120, 160, 34);
    figure.SlopeLabel = QRect(300, 194, 140, 34);
    return figure;
}

TvbkProfileHelpTexts Texts()
{
    TvbkProfileHelpTexts texts;
    texts.Caption = "Qe Profile";
    texts.HorizontalAxis = "Ambient temperature";
    texts.LimitLabel = "Temperature under which profile doesn't change with ambient temperature";
    texts.DimLabel = "Ambient temperature at dimensioning capacity";
    texts.SlopeLabel = "Change in profile with ambient temperature";
    texts.Procedure = {"Calculation procedure (for relative profile):",
                       "   1) Find cooling capacity percent value from profile",
                       "   2) Norm capacity = (cooling capacity percent value)*(dimensioning capacity)/100",
                       "   3) Capacity = (norm capacity)*(Tamb correction)/100",
                       "   4) Tamb correction is found from curve above"};
    // The numbers belong together: 20 °C lies 10 K below the dimensioning temperature, and 10 K *
    // 1 %/K = 10 %, so the correction stays at 90 % for lower temperatures. It does not fall to
    // zero as heating does.
    texts.Example = {"Example:", "  Tamb at dimensioning capacity = 30 °C", "  Change in profile with Tamb = 1 %/K",
                     "  Profile doesn't change when Tamb gets below 20 °C"};
    return texts;
}

}  // namespace

TQeProfileHelpDlg::TQeProfileHelpDlg(QWidget* AOwner) : TvbkProfileHelpDlg(AOwner, Texts(), Figure())
{
    setObjectName(QStringLiteral("QeProfileHelpDlg"));
}
