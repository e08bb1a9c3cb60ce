// "Application envelope picture": the visible top-level windows of the
// desktop by title (each title once, ignoring case, never "Window
// Resizer"), so that the user brings the one showing a manufacturer's
// envelope chart to the front before it is captured. The list is built
// anew on every show; OK restores and activates the selected window and
// closes the dialog with OK in any case.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

struct TWindowInfo {
    std::uint32_t WindowHandle = 0;
};

class TSelectWindowDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSelectWindowDlg(QWidget* Owner = nullptr);
    ~TSelectWindowDlg() override;

    // Lists the windows (also run by every show).
    void FillWindowList();
    // The window of a list row, nullptr outside.
    const TWindowInfo* WindowInfo(int Row) const;

    QLabel* Label1;
    QListWidget* LBWindows;
    // Shown instead of a list where the desktop cannot be listed.
    QLabel* LblNoDesktop;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void OKBtnClick();

    std::vector<std::unique_ptr<TWindowInfo>> FInfos;
};
