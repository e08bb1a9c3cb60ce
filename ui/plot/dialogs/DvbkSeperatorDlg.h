// "Save curve to ASCII-file": the target file of a curve text export and the
// number format of its lines (separator between the values of a line, total
// characters and decimals), with the writer of single values in that
// format.
//
// The file part is a folder tree, the list of the folder's files under the
// chosen file-type mask, and the name edit; a typed name never leaves the
// chosen folder. OK checks the name: blanks are ignored by the check (not
// removed from the name), a name with any of \ / : * ? " < > |, a name of
// dots only or one that is empty without its extension is refused, and with
// the overwrite prompt an existing file is replaced only after Yes. A
// refused name keeps the dialog open and becomes the file list's mask, so
// typing a pattern such as *.txt filters the list.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

class QComboBox;
class QFontMetrics;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeView;

enum class TSeperators : std::uint8_t { Space, Comma, Semicolon, Tab, Aligned, Other };

class TvbkSeperatorDlg : public QDialog {
public:
    explicit TvbkSeperatorDlg(QWidget* AParent = nullptr);

    // "description|mask" pairs ("Data files (*.dat)|*.dat|All files
    // (*.*)|*.*"); a mask may hold several patterns separated by ";".
    std::string Filter() const { return FFilter; }
    void SetFilter(const std::string& AFilter);
    // The chosen folder joined with the name edit's text. Writing a path
    // moves to its folder and puts its name into the edit.
    std::string FileName() const;
    void SetFileName(const std::string& AFileName);
    std::string Directory() const;
    void SetDirectory(const std::string& ADirectory);
    // The folder tree shows the folders below ARoot instead of the whole
    // file system; ARoot itself becomes the chosen folder when the chosen
    // one lies outside it.
    void SetRootDirectory(const std::string& ARoot);
    // Checks the separator's radio button.
    void CheckSeperator(TSeperators ASeperator);
    int ShowModal() { return exec(); }

    // Writes x in fixed notation (NumChars significant digits, NumDecimals
    // decimals, the user's decimal separator, no blanks), then unless ALast
    // the separator. Flushes; a failed write raises EInOutError.
    void WriteToFile(std::ostream& F, double x, bool ALast) const;
    // The number as WriteToFile writes it, and the separator (UTF-8; none
    // for Aligned).
    std::string FormatValue(double x) const;
    std::string SeperatorText() const;
    // Ends a line (CR LF).
    static void EndLine(std::ostream& F);

    // The name check of OK.
    bool ValidExportFileName();
    void OKBtnClick();
    void CancelBtnClick();

    // After OK.
    TSeperators Seperator = TSeperators::Space;
    std::string OtherSeperator;
    std::int32_t NumChars = 10;
    std::int32_t NumDecimals = 5;
    bool OkClicked = false;
    // Set by the caller: ask before replacing a file.
    bool FOverwritePrompt = false;

    QLineEdit* EditFileName;
    QListWidget* FileList;
    QTreeView* DirectoryList;
    QLabel* DirectoryLabel;
    QComboBox* ComboFilter;
    QRadioButton* RadioSpace;
    QRadioButton* RadioComma;
    QRadioButton* RadioSemicolon;
    QRadioButton* RadioTab;
    QRadioButton* RadioOther;
    QLineEdit* EditOther;
    QSpinBox* EditChars;
    QSpinBox* EditDecimals;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The mask the file list shows.
    QString FileMask() const { return FMask; }

protected:
    // Closing after OK only with a valid name.
    void done(int Result) override;
    void reject() override;
    // The folder line is elided to the width it gets.
    void resizeEvent(QResizeEvent* Event) override;
    // The tree fitted, its chosen folder in the middle.
    void showEvent(QShowEvent* Event) override;

private:
    // Centre: keep the folder in the middle of the tree while the tree
    // fills (not for a folder the user clicked).
    void ShowFolder(const QString& Folder, bool Centre = true);
    // The folder as the line above the tree shows it: the whole path as its
    // tip, its leading folders left out where it is wider than the line.
    void ShowFolderLine();
    // The tree as wide as its widest row, up to what the dialog can give.
    void FitTree();
    // Scrolls the chosen folder into the middle of the tree once the tree
    // has laid out its rows.
    void CentreChosenFolder();
    void ApplyMask(const QString& Mask);
    void RefreshFiles();
    QString FilterMask() const;

    static constexpr int cFileColumnWidth = 120;
    static constexpr int cMinTreeWidth = 120;

    std::string FFilter;
    QFileSystemModel* FDirModel;
    QString FFolder;
    QString FMask;
    bool FFollowChosen = false;
    bool FCentrePending = false;
};

// APath as it fits into AWidth pixels: whole, else with its leading folders
// replaced by one ellipsis character (".../folder/file.pdf"), else its end
// alone.
QString vbkElidePathStart(const QString& APath, const QFontMetrics& AMetrics, int AWidth);

// Writes a file through the program's replacing writer (a temporary file of
// its own beside FileName, which replaces FileName only after Write
// completed and the content is on the disk, with FileName's permissions);
// on any failure FileName stays as it was, nothing is left beside it and
// EInOutError is raised (an exception of Write passes as it is).
void vbkWriteFileReplacing(const std::string& FileName, const std::function<void(std::ostream&)>& Write);
