// "Qc Profile": how the day's mean ambient temperature corrects a
// heating-load profile.
#pragma once

#include "UvbkProfileHelpPage.h"

class TQcProfileHelpDlg : public TvbkProfileHelpDlg {
    Q_OBJECT

public:
    explicit TQcProfileHelpDlg(QWidget* AOwner = nullptr);
};
