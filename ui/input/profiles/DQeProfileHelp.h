// "Qe Profile": how the ambient temperature corrects a cooling-load profile.
#pragma once

#include "UvbkProfileHelpPage.h"

class TQeProfileHelpDlg : public TvbkProfileHelpDlg {
    Q_OBJECT

public:
    explicit TQeProfileHelpDlg(QWidget* AOwner = nullptr);
};
