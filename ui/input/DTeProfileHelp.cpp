/*
 * Supplies the picture that explains the temperature differences of an evaporator. Figure()
 * gathers curves, marks and guide lines in one structure, which the constructor passes to the base
 * dialog.
 */
#include "DTeProfileHelp.h"

namespace {

// The secondary side cools from 250 to 170 (px) over the capacity; the
// refrigerant evaporates at 290 and is superheated to 230 at the end.
TvbkExchangerHelpFigure Figure()
{
    TvbkExchangerHelpFigure f;
    f.Caption = "Te Profile";
    const int x0 = 130;
    const int x1 = 520;
    // The refrigerant line is flat up to this x and then rises to the right edge; that last
    // stretch is the superheating.
    const int xsh = 440;
    f.Secondary = {{QPoint(x0, 170), QPoint(x1, 110)},
                   QColor(0x1F, 0x5F, 0xBF),
                   "Secondary side",
                   "LblSecondary",
                   QRect(x1 - 120, 78, 130, 20)};
    f.Refrigerant = {{QPoint(x0, 250), QPoint(xsh, 250), QPoint(x1, 200)},
                     QColor(0xC0, 0x30, 0x30),
                     "Refrigerant",
                     "LblRefrigerant",
                     QRect(x0 + 10, 256, 120, 20)};
    // The marks repeat the curves' end values: DT spans 250 to 170 at the left, DTsh 250 to 200
    // and DTsec 170 to 110 at the right. Curves, marks and guides have to be changed together.
    f.Marks = {
        {"DTsh", "LblDTsh", QPoint(x1 + 24, 250), QPoint(x1 + 24, 200), QRect(x1 + 30, 214, 60, 20)},
        {"DT", "LblDT", QPoint(x0 - 16, 250), QPoint(x0 - 16, 170), QRect(x0 - 46, 200, 28, 20)},
        {"DTsec", "LblDTsec", QPoint(x1 + 54, 170), QPoint(x1 + 54, 110), QRect(x1 + 60, 130, 60, 20)},
        {"Qe", "LblQe", QPoint(x0, 310), QPoint(x1, 310), QRect((x0 + x1) / 2 - 10, 286, 40, 20)},
    };
    f.Guides = {{QPoint(x0, 170), QPoint(x0 - 24, 170)}, {QPoint(x0, 250), QPoint(x0 - 24, 250)},
                {QPoint(x1, 110), QPoint(x1 + 62, 110)}, {QPoint(x1, 170), QPoint(x1 + 62, 170)},
                {QPoint(x1, 200), QPoint(x1 + 32, 200)}, {QPoint(x1, 250), QPoint(x1 + 32, 250)},
                {QPoint(x0, 170), QPoint(x0, 318)},      {QPoint(x1, 110), QPoint(x1, 318)}};
    return f;
}

}  // namespace

TTeProfileHelpDlg::TTeProfileHelpDlg(QWidget* AOwner) : TvbkExchangerProfileHelpDlg(AOwner, Figure())
{
    setObjectName(QStringLiteral("TeProfileHelpDlg"));
}
