// "Compressor Database Browser": a compressor database as a read-only tree
// (manufacturers, series, compressors, every filter open): a database file
// chosen with "Open DB" or named by the caller (OpenFile), or a database in
// memory from which the caller wants one compressor picked
// (BrowseExisting, with OK and Cancel). The panel above the tree names the
// file, shortened in the middle to its width. Created per use.
#pragma once

#include "Zav.Base.FontData.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;
class TvbkCompressorPolynomial;
class TvbkManufacturerList;

class TVardelBrowserDlg : public QDialog {
    Q_OBJECT

public:
    explicit TVardelBrowserDlg(QWidget* Owner = nullptr);
    ~TVardelBrowserDlg() override;

    // Loads the file into the dialog's own database and shows it.
    void OpenFile(const std::string& FileName);
    // Shows a database the caller keeps (never freed here), with OK and
    // Cancel in place of "Open DB" and "Close".
    void BrowseExisting(TvbkManufacturerList& List);
    // The compressor of the selected node; nullptr on a manufacturer or a
    // series node and without a selection.
    TvbkCompressorPolynomial* SelectedComp() const;

    TColor DiscontinuedCompColor = 255;
    TColor UserCompColor = 0x8000;
    // The colour a compressor's text takes (not selected).
    TColor CompressorTextColor(const TvbkCompressorPolynomial& Comp) const;

    const std::string& FileName() const { return FFileName; }
    TvbkManufacturerList* Database() const { return AManList; }
    // The text of the file panel for its present width.
    void UpdateFilePanel();

    QLabel* Panel2;
    QTreeWidget* TVComps;
    QPushButton* BtnOpen;
    QPushButton* BtnClose;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FillTree();
    void BtnOpenClick();

    TvbkManufacturerList* AManList = nullptr;
    std::unique_ptr<TvbkManufacturerList> FOwnList;
    std::string FFileName;
};
