// The preferences dialog of Quelvor ("Preferences"): the default "created
// by" lines and the logo of reports, the default project folder, the look
// of the collapsible group boxes, the hourly data export, the 25-entry
// curve palette with its templates, the economic defaults of new projects
// and the standard values with which new components and systems are
// dimensioned, one page per component kind with a "Default values" button.
//
// The standard values are shown from the thread's standard values and the
// compressor default values when the dialog is made and written back only
// by OK; the main window's preferences command fills and takes back the
// other settings. (The class is not called TPreferencesDlg: the database
// editor, which links this library, has a dialog of that name.)
#pragma once

#include "UvbkColorValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QSpinBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TvbkCheckCollapse;
class TvbkCheckGroupBox;
class TvbkColorComboBox;
class TvbkNumInp;
class TvbkProductVersionHandler;

using TColorSpecArray = std::array<TColorSpec, CurveColorCount>;

// How a standard value is shown: in the display unit of a quantity, as a
// fraction times 100, as stored, as an emission factor (stored in kg per
// kWh, shown in display mass per display electric energy) or as a price
// per electric energy (as stored, labelled with the currency).
enum class TStdValueShownAs { Temperature, TemperatureDiff, Pressure, PressureDiff, PctPerK, Times100, Raw, Emission, Price };

// One row of the standard values: where it is, its edit, what it shows
// and which "Default values" buttons put back which value. A row names
// either a standard value (its member, stored under its ini key) or a
// compressor default value (its index).
struct TStdValueRow {
    const char* Sheet;
    const char* Group;
    const char* Edit;
    const char* Caption;
    double TvbkStdValues::*Value;
    int CompressorIndex;
    TStdValueShownAs ShownAs;
    // The unit of a row shown as stored or times 100.
    const char* Unit;
    // Bit i: button i of PreferencesDefaultButtons() puts back Default.
    unsigned Buttons;
    double Default;
};

// A "Default values" button: its name, its page and group, and whether it
// asks about all values (the discharge side) or those of its page.
struct TStdValueButton {
    const char* Name;
    const char* Sheet;
    const char* Group;
    bool AllValuesQuestion;
};

const std::vector<TStdValueRow>& PreferencesStdValueRows();
const std::vector<TStdValueButton>& PreferencesDefaultButtons();
// The stored (SI) value of a row and its shown value in the current units.
double StdValueRowStored(const TStdValueRow& Row);
double StdValueRowShown(const TStdValueRow& Row, double Stored);

// A curve-colour template: its name and its colours in order.
struct TCurveColorTemplate {
    const char* Name;
    std::vector<TColor> Colors;
};
const std::vector<TCurveColorTemplate>& CurveColorTemplates();

class TQuelvorPreferencesDlg : public QDialog {
    Q_OBJECT

public:
    // The product version handler locates the stored logo, whose name the
    // settings keep.
    TQuelvorPreferencesDlg(QWidget* Owner, TvbkProductVersionHandler& PVH, const std::string& LogoFileName);
    ~TQuelvorPreferencesDlg() override;

    void SetCurveColors(const TColorSpecArray& Palette);
    void GetCurveColors(TColorSpecArray& Palette) const;

    // The standard values into the edits and back (OK).
    void ShowStdValues();
    void ReadStdValues();
    void OKBtnClick();

    // A loaded logo: the chosen picture's full name and whether one was
    // loaded since the dialog was shown.
    const std::string& OriginalLogoFile() const { return FOriginalLogoFile; }
    bool LogoChanged() const { return FLogoChanged; }
    // "Load logo...": a file chosen in the picture dialog is decoded first;
    // one that is not a picture gives one error and changes nothing.
    void LoadLogoClick();
    // Loads FileName as the logo (false, with the error, when it is no picture).
    bool LoadLogo(const std::string& FileName);
    void BrowseBtnClick();
    // The template of the list's index applied to the colour rows.
    void ApplyTemplate(int Index);
    // The "Default values" button of index (of PreferencesDefaultButtons).
    void DefaultButtonClick(int Index);
    void EditStdCurrencyChange();
    void UpdateSample();

    // The folder chooser of "..." (Qt's folder dialog unless replaced).
    std::function<bool(QWidget* Parent, std::string& Folder)> ChooseFolder;

    // The edit of a standard-value row (by its name) and its unit label.
    TvbkNumInp* StdEdit(const std::string& Name) const;
    QLabel* StdUnitLabel(const std::string& Name) const;
    QPushButton* DefaultButton(int Index) const { return FDefaultButtons.at(static_cast<std::size_t>(Index)); }

    QTabWidget* PCMain;
    QTabWidget* PCCalculation;
    QTabWidget* PCCondenserCalc;
    QTabWidget* PageControlHP;
    QPlainTextEdit* MemoCreatedBy;
    QLabel* ImageLogo;
    QCheckBox* CBShowLogoInReports;
    QCheckBox* CBShowLogoInSplash;
    QPushButton* Button1;
    TvbkCheckGroupBox* CGBDefCustDir;
    QLineEdit* EditDefSetDir;
    QPushButton* BrowseBtn;
    QRadioButton* CBUseWindowsThemes;
    QRadioButton* CBUseCommonColor;
    QRadioButton* RBUsePage;
    TvbkColorComboBox* CBCommonColor;
    TvbkCheckCollapse* CCSample;
    QCheckBox* CBAlwaysExpanded;
    QCheckBox* CBIncludeScheduledOffHours;
    // The systems the yearly calculation calculates at a time (0: as many
    // as the machine has cores).
    QSpinBox* SECalculationThreads;
    QComboBox* CBTemplates;
    std::array<TvbkColorComboBox*, CurveColorCount> FCBColors{};
    std::array<QCheckBox*, CurveColorCount> FCheckCol{};
    QLineEdit* EditStdCurrency;
    QCheckBox* CBEqualCoolCap;
    QCheckBox* CBEqualHeatCap;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void BuildPersonalization();
    void BuildGeneral();
    void BuildCurveColors();
    void BuildStdValuePages();
    void UpdateColorEnabling();
    void ShowLogo(const QImage& Picture);

    TvbkProductVersionHandler& FProductVersionHandler;
    std::string FLogoFileName;
    std::string FOriginalLogoFile;
    bool FLogoChanged = false;
    // Per row: its edit and unit label, the value it was given and the
    // stored value that value stands for (written back as it is while
    // the edit still shows it).
    struct TRowState {
        TvbkNumInp* Edit = nullptr;
        QLabel* UnitLabel = nullptr;
        double Shown = 0.0;
        double Stored = 0.0;
    };
    std::vector<TRowState> FRows;
    std::vector<QPushButton*> FDefaultButtons;
    // The colour rows given no colour (shown black until a colour comes).
    std::array<bool, CurveColorCount> FNoColor{};
};
