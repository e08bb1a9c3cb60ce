// "Export design condition sets": a check list of the names of design
// condition sets, none ticked, with OK and Cancel; the caller reads the
// ticks after OK.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class TExportConditionSetsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TExportConditionSetsDlg(QWidget* AOwner = nullptr);

    // One unticked line per name, in order.
    void SetNames(const std::vector<std::string>& ANames);
    // The indexes of the ticked lines, in order.
    std::vector<int> Ticked() const;

    QListWidget* LBConditions;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
