// "Te Profile": how the refrigerant evaporates against the secondary side
// of a water-source evaporator (the superheat DTsh, the pinch DT, the
// secondary side's cooling DTsec over the capacity Qe).
#pragma once

#include "UvbkExchangerProfileHelp.h"

class TTeProfileHelpDlg : public TvbkExchangerProfileHelpDlg {
    Q_OBJECT

public:
    explicit TTeProfileHelpDlg(QWidget* AOwner = nullptr);
};
