// "Delete Curve": the compressors shown on the plots as a check list, all
// unticked; the caller reads the ticks by index after OK.
#pragma once

#include "CvbkAddedCompressor.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TDeleteCurveDlg : public QDialog {
    Q_OBJECT

public:
    explicit TDeleteCurveDlg(QWidget* AOwner = nullptr);

    void SetCompressors(const TvbkAddedCompressorList& Compressors);
    bool Checked(int Index) const;

    QListWidget* CLBCurves;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
