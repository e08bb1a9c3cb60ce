// The frame of one performance element of a compressor for all its
// capacity steps (cooling capacity or mass flow, power, current, heat
// rejection): a polynomial per step in a grid, filled by pasted
// coefficient lines (one step after the other), a selection program's
// clipboard text or export file, or typed; or a table of rated values per
// step on its own page, from which the polynomials are fitted. The Qc frame
// may instead hold only the share of the power rejected as heat.
#pragma once

#include "UPastedCompressorText.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDataTabSheet;
class TPasteLineSelectDlg;
class TvbkCompressorPolyElement;
class TvbkCompressorPolynomial;
class TvbkNumInp;
class TvbkSortStringGrid;

enum TFrameKind { fkQe, fkW, fkI, fkQc };

// Entry 0 the off step (0), entries 1 .. N the steps' capacities in %.
using TCapStepsArray = std::vector<double>;

class TCompressorDataFrame : public QWidget {
    Q_OBJECT

public:
    explicit TCompressorDataFrame(QWidget* Owner = nullptr);
    ~TCompressorDataFrame() override;

    void InitFrame(TFrameKind Kind, const std::string& BaseCaption);
    void StepChange(int N, double FirstStepCap);
    void UpdateCapacities();
    void SetPolyElement(TvbkCompressorPolynomial& Comp);
    void GetPolyElement(TvbkCompressorPolynomial& Comp);

    TFrameKind FrameKind() const { return FFrameKind; }
    void SetFrameKind(TFrameKind Value);
    const std::string& BaseCaption() const { return FBaseCaption; }
    void SetBaseCaption(const std::string& Value);
    int CurRow() const { return FCurRow; }
    // Moves forward to the step (never back).
    void SetCurRow(int Value);
    bool Transcritical() const { return FTranscritical; }
    void SetTranscritical(bool Value);
    bool PolyAvailable() const;
    void SetPolyAvailable(bool Value);
    // The line (from 0, after the blank-line rule) this frame reads of the
    // selection program's clipboard text, and of its export file.
    int LineNum() const { return FLineNum; }
    int CopelandLineNum() const;
    int NSteps() const { return FNSteps; }
    double MinCap() const { return FMinCap; }

    // The clipboard text of the selection program (its line for this
    // frame's element).
    void PasteFromBitzer();
    // The export file of the selection program (its line for this frame's
    // element).
    void LoadFromCopeland(const std::string& FileName, bool NewVersion);

    // The capacities of the steps; the wizard writes them, then calls
    // UpdateCapacities.
    TCapStepsArray FCapacities;
    const TPolyCoefficients& PastedPolyVals() const { return FPastedPolyVals; }

    // When set, the menu items call them instead of acting on this frame.
    std::function<void(TCompressorDataFrame* Sender)> OnPasteFromBitzer;
    std::function<void(TCompressorDataFrame* Sender)> OnLoadFromCopeland;
    // The "Paste polynomial" dialog (the editor's one; the frame makes its
    // own when none is given) and how it is run (exec when not set).
    TPasteLineSelectDlg* PasteDlg = nullptr;
    std::function<int(QDialog&)> RunModal;

    // The data sheet of step Index (0 .. N - 1).
    TDataTabSheet* DataSheet(int Index) const;

    QWidget* PanelQc;
    QCheckBox* CBData;
    QLabel* LblFq;
    TvbkNumInp* EditFq;
    QWidget* Panel2;
    QRadioButton* RBPoly;
    QRadioButton* RBTable;
    QLabel* LblUnit;
    QComboBox* CBUnit;
    QWidget* PanelPoly;
    QToolButton* PastePolyBtn;
    QMenu* PasteMenu;
    QAction* PasteFromBitzerItem;
    QAction* LoadFromCopelandItem;
    QPushButton* NoDataPolyBtn;
    QPushButton* ClearPolyBtn;
    TvbkSortStringGrid* SGPoly;
    QTabWidget* PCData;
    QPlainTextEdit* MemoPaste;

private:
    void SpreadCapacities();
    void UpdateStepButtons();
    void UpdateStepCaptions();
    void SyncDataPages();
    void NextStep();
    void ResetPolyGrid(int N, double FirstStepCap);
    void UpdateRadioCaptions();
    void FillUnits();
    int DataFactor() const;
    TvbkCompressorPolyElement& Element(TvbkCompressorPolynomial& Comp) const;
    void PolyToGrid(TvbkCompressorPolynomial& Comp);
    void RawDataToPages(TvbkCompressorPolyElement& Element);
    void GridToPoly(TvbkCompressorPolyElement& Element);
    void PagesToRawData(TvbkCompressorPolyElement& Element);
    // The memo's lines after the blank-line rule.
    std::vector<std::string> MemoLines();
    void ParsePolyLine(const std::vector<std::string>& Lines, std::size_t Index, bool DegF, bool BTU);
    void PastePolyBtnClick();
    void PasteFromBitzerClick();
    void LoadFromCopelandClick();
    void RBPolyClick();
    void CBDataClick();
    QString StepText(int Step) const;
    void WidenPolyColumns();

    TFrameKind FFrameKind = fkQe;
    int FLineNum = 1;
    int FNSteps = 1;
    double FMinCap = 100.0;
    std::string FBaseCaption = "Qe";
    int FCurRow = 1;
    TPolyCoefficients FPastedPolyVals{};
    bool FTranscritical = false;
    bool FInternalCall = false;
    TPasteLineSelectDlg* FOwnPasteDlg = nullptr;
};
