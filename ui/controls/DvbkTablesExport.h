// The check list in which the user picks the tables to export: one entry per
// table, All and None to tick or clear them all, and OK and Cancel. With
// OnlyOne a single entry can be ticked at a time, and All and None are
// hidden.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TTablesExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTablesExportDlg(QWidget* AOwner = nullptr);

    void SetIDText(const QString& Value);
    QString IDText() const;
    bool OnlyOne() const { return FOnlyOne; }
    void SetOnlyOne(bool Value);

    QLabel* LblCaption;
    QListWidget* LBTables;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* AllBtn;
    QPushButton* NoneBtn;

private:
    void AllBtnClick();
    void NoneBtnClick();
    void LBTablesClickCheck(QListWidgetItem* Item);
    void SetAllChecked(bool Checked);

    bool FOnlyOne = false;
};
