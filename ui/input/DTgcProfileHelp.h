// "Tgc Profile": how the refrigerant cools in a gas cooler against the
// heating water (the difference at the water inlet DTgc, the outlet
// difference DTgo, the water's heating DTsec over the capacity Qgc).
#pragma once

#include "UvbkExchangerProfileHelp.h"

class TTgcProfileHelpDlg : public TvbkExchangerProfileHelpDlg {
    Q_OBJECT

public:
    explicit TTgcProfileHelpDlg(QWidget* AOwner = nullptr);
};
