// "Curves in plot": the glossary of the hourly result curves. One line per
// symbol (two blanks, the symbol and dots to 19 characters, the
// explanation and the unit in the current unit system), under the headings
// "Weather:" and "Refrigeration system or heat pump:", in a monospaced memo.
// Not modal, stays on top; one instance for the program (PlotHelpDlg). Main
// thread only.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TPlotHelpDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPlotHelpDlg(QWidget* AOwner = nullptr);

    // The text anew, with the unit labels and the COP or EER names of the
    // current unit system.
    void UpdateUnits();

    QPlainTextEdit* Memo1;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* Event) override;
};

// The glossary's line of a symbol ("WComp", "Tdry", ...) in the current unit
// system: its translated explanation and its unit in brackets ("[kW]", "[-]",
// empty for none). False for a symbol the glossary does not list (and for
// "COP" while it shows the EER names, and the reverse).
bool PlotGlossaryEntry(const QString& Symbol, QString& LongName, QString& UnitText);

// The program's glossary, made on first use (nullptr after FreePlotHelpDlg).
TPlotHelpDlg* PlotHelpDlg();
void FreePlotHelpDlg();
