// The progress window of long table operations (the table export, and the
// database editor's own long operations): an overall bar, a detail bar and a
// Stop button. It is shown without being modal; every step and caption
// change processes the pending window events, which is how a click on Stop
// reaches the loop that runs.
#pragma once

#include "UvbkControlEvents.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The stop flag of every progress window and every export: Stop sets it,
// showing a new progress window and closing or destroying one clear it, the
// export loops read it.
extern bool ExportStopped;

using TOnStopEvent = std::function<void()>;

class TTableProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTableProgressDlg(QWidget* AOwner = nullptr);
    ~TTableProgressDlg() override;

    void SetDlgCaption(const QString& Value);
    // While visible: the text, shortened in the middle to the width of the
    // overall bar, goes into the overall label.
    void SetOverAllCaption(const QString& Value);
    void SetDetailCaption(const QString& Value);
    void SetOverAllMax(int Value);
    void SetDetailMax(int Value);
    void SetOverAllStep(int Value);
    void SetDetailStep(int Value);
    void SetDetailPosition(int Value);
    bool AllowStop() const { return FAllowStop; }
    void SetAllowStop(bool Value);
    bool OnlyOne() const { return FOnlyOne; }
    void SetOnlyOne(bool Value) { FOnlyOne = Value; }

    void OverAllStepIt();
    void DetailStepIt();
    void DetailDeStepIt();
    // Hides the detail bar and its label and moves Stop up in their place.
    void OnlyOverAll();
    void InitProgress();

    TNotifyEvent OnStop;
    TOnStopEvent OnStopSimple;

    QLabel* LblOverAll;
    QProgressBar* PBOverall;
    QLabel* LblDetail;
    QLabel* LblHint;
    QProgressBar* PBDetail;
    QPushButton* StopBtn;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void StopBtnClick();
    static void ProcessMessages();

    bool FAllowStop = true;
    bool FOnlyOne = false;
    int FOverAllStep = 1;
    int FDetailStep = 1;
};

// Creates the progress window without owner, captioned Caption, the overall
// maximum Max, with only the overall bar when OnlyOne; clears ExportStopped
// and shows it, not modal. The caller frees it.
TTableProgressDlg* ShowTableProgress(bool OnlyOne, int Max, const QString& Caption);
