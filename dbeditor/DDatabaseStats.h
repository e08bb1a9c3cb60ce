// "Database statistics": the standard and user compressors of every
// manufacturer of the database and their totals.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TvbkManufacturerList;
class TvbkStringGrid;

class TDatabaseStatsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TDatabaseStatsDlg(QWidget* AOwner = nullptr);

    // One row per manufacturer in database order, the totals below.
    void SetCompressors(const TvbkManufacturerList& AManList);

    TvbkStringGrid* SGStats;
    QLineEdit* EditStandardComps;
    QLineEdit* EditUserComps;
    QLineEdit* EditTotalComps;
    QPushButton* OKBtn;
};
