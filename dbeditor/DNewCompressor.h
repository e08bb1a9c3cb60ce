// "Compressor model": the wizard through which a compressor of the
// database is entered or edited, with its tabs "Compressor data", "Model
// data" and "Application limits". The last edits the application envelope:
// its points typed into a list beside their plot, loaded from the editor's
// envelope store, or digitised from a picture of a manufacturer's envelope
// chart (a grab of the screen or an image file): two clicks on each axis,
// their values typed, then a click on every corner. Kept by the main window
// for the whole run.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class TCompressorDataFrame;
class TDefCapStepsDlg;
class TPasteLineSelectDlg;
class TRefrig;
class TRefrigCombo;
class TSimpleCompModelFrame;
class TvbkCheckGroupBox;
class TvbkEnabledGroupBox;
class TCalcDisplacementDlg;
class TEnvelopePictureSource;
class TLoadEnvelopeDlg;
class TSelectWindowDlg;
class TvbkCanvasPanel;
class TvbkCompressorEnvelope;
class TvbkCompressorPolynomial;
class TvbkNumInp;
class TvbkPlot;
class TvbkPointerService;
class TvbkProductVersionHandler;
class TvbkSortStringGrid;

class TNewCompressorDlg : public QDialog {
    Q_OBJECT

public:
    // The three dialogs of the wizard are the main window's; without them
    // the wizard makes its own.
    explicit TNewCompressorDlg(TvbkProductVersionHandler& Handler, QWidget* Owner = nullptr,
                               TSelectWindowDlg* SelectWindow = nullptr, TLoadEnvelopeDlg* LoadEnvelope = nullptr,
                               TCalcDisplacementDlg* CalcDisplacement = nullptr);
    ~TNewCompressorDlg() override;

    // The working copy of the record being edited; its envelope is the
    // envelope of the "Application limits" tab.
    TvbkCompressorPolynomial& CurPoly() { return *FCurPoly; }

    // The record into every control (the only reset of the dialog).
    void SetCompPoly(const TvbkCompressorPolynomial& Comp);
    // The controls into the record; the working copy keeps all but its
    // envelope.
    void GetCompPoly(TvbkCompressorPolynomial& Comp);
    // The names the manufacturer box lists (sorted).
    void SetManufacturers(const QStringList& Names);
    QStringList Manufacturers() const;
    // Set by "OK", cleared by "Cancel" and on every show: while set, a close
    // runs the checks.
    bool OKPressed = false;
    // The checks of a close after "OK"; false (after the message, with its
    // tab selected and its control focused) when one fails.
    bool FormCloseQuery();

    // The handlers the controls call.
    void CBTranscriticalClick();
    void CBTestCondChange();
    void RBDTshClick();
    void CBCompTypeChange();
    void RBDCClick();
    void CBIgnoreFrequencyCheck();
    void RBRealClick();
    void CalcDispBtnClick();
    void CapStepsCountChange();
    void FirstStepCapacityChange();
    void RBDiscreteClick();
    void BtnDefineCapStepsClick();
    void PasteFromBitzerAll(TCompressorDataFrame* Sender);
    void LoadFromCopelandAll(TCompressorDataFrame* Sender);
    // The dialog "Define capacity steps" while it is shown (tests answer it).
    TDefCapStepsDlg* DefCapStepsDlg = nullptr;

    // ---- "Compressor data" ----
    QLineEdit* EditCompName;
    QComboBox* CBManufacturer;
    QComboBox* CBCompType;
    QComboBox* CBMotorConfig;
    QLabel* LblNCyl;
    QSpinBox* EditNCyl;
    QCheckBox* CBAsercom;
    QCheckBox* CBTranscritical;
    QLineEdit* EditCompCategory;
    QCheckBox* cbDiscontinuedModel;
    QPlainTextEdit* MemoNameAliases;
    QLineEdit* EditUserName;
    QLineEdit* EditCompany;
    QLineEdit* EditReference;
    QPlainTextEdit* MemoContact;
    QDateEdit* DateTimePicker;
    QComboBox* CBTestCond;
    QComboBox* CBTestAppl;
    TvbkEnabledGroupBox* GBCustom;
    QRadioButton* RBT1;
    TvbkNumInp* EditT1;
    QRadioButton* RBDTsh;
    TvbkNumInp* EditDTsh;
    QLabel* LblCondTe;
    TvbkNumInp* EditTe;
    QLabel* LblCondTc;
    TvbkNumInp* EditTc;
    QLabel* LblCondDTsc;
    TvbkNumInp* EditDTsc;
    TvbkNumInp* EditU;
    TvbkNumInp* EditMOC;
    QRadioButton* RBAC;
    QRadioButton* RBDC;
    QRadioButton* RB50Hz;
    QRadioButton* RB60Hz;
    QLabel* LblPhases;
    QComboBox* CBPhases;
    TvbkCheckGroupBox* CBIgnoreFrequency;
    TvbkNumInp* EditMinCapFrequency;
    TvbkNumInp* EditMaxCapFrequency;
    TRefrig* Refrig;
    TRefrigCombo* CBRefrig;
    TvbkNumInp* EditVDisp;
    TvbkNumInp* EditSpeed;
    QPushButton* CalcDispBtn;
    QRadioButton* RBContinuous;
    QLabel* LblContinuousCapSteps;
    QSpinBox* EditContinuousCapSteps;
    QRadioButton* RBDiscrete;
    QLabel* LblDiscreteCapSteps;
    QSpinBox* EditDiscreteCapSteps;
    TvbkNumInp* EditFirstStepCapacity;
    QPushButton* BtnDefineCapSteps;

    // ---- "Model data" ----
    QRadioButton* RBReal;
    QRadioButton* RBSimple;
    QTabWidget* PCModel;
    QWidget* TSQe;
    QWidget* TSW;
    QWidget* TSI;
    QWidget* TSQc;
    QWidget* PanelSimple;
    TCompressorDataFrame* FQeData;
    TCompressorDataFrame* FWData;
    TCompressorDataFrame* FIData;
    TCompressorDataFrame* FQcData;
    TSimpleCompModelFrame* FSimpleCompModel;
    // "Paste polynomial", the one of the four frames, kept for the wizard's
    // life.
    TPasteLineSelectDlg* PasteLineSelectDlg;

    // ---- "Application limits" ----
    // The points into the list (and the plot); fewer than two points show
    // the page "Capture".
    void EnvelopeToGrid(const TvbkCompressorEnvelope& Envelope);
    // The rows whose two cells are numbers, in their order.
    void GridToEnvelope(TvbkCompressorEnvelope& Envelope) const;
    // Why the envelope of the points grid cannot be taken (two of its
    // edges cross); empty when it can.
    QString EnvelopeCrossingMessage() const;
    void DrawEnvelopePlot();
    void ResetCapture();
    void NextCaptureStep();
    void AddCapturedPoint(QPoint Point);
    // Rounded to the nearest half unit, with one decimal.
    static QString FormatHalfUnit(double Value);
    // The magnified square around a point of the picture panel.
    void DrawZoom(int X, int Y);
    // The digitiser's texts for a transcritical compressor (Pgc in bar in
    // place of Tc); the wizard calls it when the switch changes.
    void SetTranscriticalLabels(bool Transcritical);
    bool TranscriticalLabels() const { return FTranscritical; }

    // The picture's value at a pixel (after the calibration).
    double PixelToTe(int X) const;
    double PixelToTc(int Y) const;

    // Seams: modal dialogs (exec unless set), the screen grab, the mouse
    // pointer the arrow keys move.
    std::function<int(QDialog&)> RunModal;
    std::unique_ptr<TEnvelopePictureSource> PictureSource;
    TvbkPointerService* Pointer;

    TSelectWindowDlg* SelectWindowDlg;
    TLoadEnvelopeDlg* LoadEnvelopeDlg;
    TCalcDisplacementDlg* CalcDisplacementDlg;

    QTabWidget* PCMain;
    QWidget* TSCompData;
    QWidget* TSModelData;
    QWidget* TSCompLimits;
    QWidget* PanelBottom;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QWidget* PanelLimits;
    QLabel* PanelX;
    QLabel* PanelY;
    QPushButton* LoadBtn;
    QPushButton* SaveBtn;

    QTabWidget* PCApplicationLimits;
    QWidget* TabSheet1;
    QWidget* TabSheet5;
    QWidget* PanelLeft;
    QLabel* LblStep1;
    QLabel* LblStep2;
    QLabel* LblStep3;
    QLabel* LblStep4;
    QLabel* LblStep5a;
    QLabel* LblStep5b;
    QLabel* LblStep5c;
    QLabel* LblTe;
    QLabel* LblTc;
    QLabel* LblMin;
    QLabel* LblMax;
    TvbkNumInp* EditTeMin;
    TvbkNumInp* EditTeMax;
    TvbkNumInp* EditTcMin;
    TvbkNumInp* EditTcMax;
    QPushButton* Step5Btn;
    QLabel* LblStep6;
    QLabel* LblStep7;
    QPushButton* FinishedBtn;
    QPushButton* CaptureBtn;
    QPushButton* OpenPictureBtn;
    QScrollArea* ScrollBox;
    TvbkCanvasPanel* ImagePanel;
    QLabel* ImageZoom;
    TvbkPlot* Plot;
    QLabel* LblPoints;
    TvbkSortStringGrid* SGPoints;

    // The digitiser's state.
    int FCurrentStep = -1;
    std::unique_ptr<QImage> FCaptureBmp;
    QPoint FTeMinPoint, FTeMaxPoint, FTcMinPoint, FTcMaxPoint;
    double FXOm = 0.0;
    double FYOm = 0.0;
    QPoint FCurPoint;
    bool FDoDrawZoom = false;
    int FNPoints = 0;
    // The colour of the next mark.
    QColor FBrush;

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

private:
    void BuildCompDataTab();
    void BuildModelDataTab();
    // The capacity-step count of the selected kind.
    int SelectedCapSteps() const;
    QList<TCompressorDataFrame*> Frames() const;
    void BuildLimitsTab();
    void PageChange();
    // A new picture to digitise (the state is reset).
    void StartPicture(const QImage& Picture);

    void CaptureBtnClick();
    void OpenPictureBtnClick();
    void ImagePanelClick(QPoint At);
    void ImagePanelKeyDown(int& Key);
    void ImagePanelMouseMove(int X, int Y);
    void ImagePanelPaint(QPainter& Canvas);
    void Step5BtnClick();
    void FinishedBtnClick();
    void SGPointsGetEditText();
    void PlotMouseMove(int X, int Y);
    void LoadBtnClick();
    void SaveBtnClick();
    int Modal(QDialog& Dialog);

    TvbkProductVersionHandler& FHandler;
    std::unique_ptr<TvbkCompressorPolynomial> FCurPoly;
    bool FTranscritical = false;
    // The record's date as shown by the date picker.
    double FShownDate = 0.0;
    // While set, the capacity-step handlers do nothing.
    bool FInternalCall = false;
    // The number of point rows the list keeps at least.
    static constexpr int MinPointRows = 49;
};
