// "Tc Profile": how the refrigerant condenses against the heating water of
// a water-cooled condenser (the condensing difference DTc, the outlet
// difference DTco, the water's heating DTsec over the capacity Qc).
#pragma once

#include "UvbkExchangerProfileHelp.h"

class TTcProfileHelpDlg : public TvbkExchangerProfileHelpDlg {
    Q_OBJECT

public:
    explicit TTcProfileHelpDlg(QWidget* AOwner = nullptr);
};
