// The design-condition selector: a named condition set (a rating standard,
// "Custom" first, or a set of the user's) and an application (LBP, MBP,
// HBP) choose one design condition of a compressor pack; in "Custom" the
// user types it. Temperatures and pressures are shown in the display units;
// the condition record holds Te, T1 and Tc in degrees Celsius, DTsh and DTsc
// in K, and for a transcritical condition the gas-cooler pressure in bar
// (in the Tc slot) and the gas-cooler outlet temperature in degrees Celsius
// (in the DTsc slot). "Edit..." opens the condition-set editor.
//
// OnConditionChanged fires whenever the user changes a control of the
// frame and after an "Edit..." closed with OK; never while the frame fills
// its own controls (writing DesignCondition fires nothing). Main thread
// only.
#pragma once

#include "UvbkControlEvents.h"
#include "Zav.Compressor.TestCondition.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TvbkNumInp;
class TvbkProductVersionHandler;

class TFrameVbkDesignCondition : public QWidget {
    Q_OBJECT

public:
    // The frame keeps the version handler (not owned) for the program's
    // condition sets and fills its set list from them.
    TFrameVbkDesignCondition(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TFrameVbkDesignCondition() override;

    // The condition shown: the selected set's for the selected application,
    // or in "Custom" the typed one.
    TTestCondition DesignCondition();
    // Selects the set of the condition's type and its application and shows
    // its values ("Custom" keeps the given ones); fires nothing.
    void SetDesignCondition(const TTestCondition& Value);
    // A record's own rating condition: while the set selected is the
    // standard of the rating's type, with its application and transcritical
    // flag (NamesRatingCondition), the frame shows this condition as the
    // record stores it (its fixed superheat or suction-gas temperature, its
    // subcooling or gas-cooler outlet, its Te and Tc) in place of the
    // standard's values, and DesignCondition returns it. Shows the condition
    // again; fires nothing.
    void SetRatingCondition(const TTestCondition& Value);

    // Te and Tc may be edited in "Custom" (from the next display of a
    // condition on).
    bool TeTcEnabled() const { return FTeTcEnabled; }
    void SetTeTcEnabled(bool Value) { FTeTcEnabled = Value; }
    bool EditVisible() const { return FEditVisible; }
    void SetEditVisible(bool Value);
    bool TranscriticalEnabled() const { return FTranscriticalEnabled; }
    void SetTranscriticalEnabled(bool Value);
    bool TranscriticalVisible() const;
    void SetTranscriticalVisible(bool Value);

    TNotifyEvent OnConditionChanged;

    // Refills the set list from the program's condition sets and selects
    // the default medium-temperature condition's set and application.
    void FillConditionSets();
    // Shows the selected set's condition (nothing for "Custom", whose fields
    // become editable) and the labels of the units and the captions.
    void ShowCondition();
    // "Edit...": the condition-set editor on the shown condition.
    void EditDesignCondBtnClick();

    // The sets listed, in list order (the items of CBTestCond).
    const std::vector<TTestConditionSet>& Sets() const { return FSets; }

    QComboBox* CBTestCond;
    QComboBox* CBTestAppl;
    QPushButton* EditDesignCondBtn;
    QLabel* LblTeCap;
    TvbkNumInp* EditTe;
    QLabel* LblTeUnit;
    QRadioButton* RBDTshCap;
    TvbkNumInp* EditDTsh;
    QLabel* RBDTshUnit;
    QRadioButton* RBT1Cap;
    TvbkNumInp* EditT1;
    QLabel* RBT1Unit;
    QLabel* LblTcCap;
    TvbkNumInp* EditTc;
    QLabel* LblTcUnit;
    QLabel* LblDTscCap;
    TvbkNumInp* EditDTsc;
    QLabel* LblDTscUnit;
    QCheckBox* CBTranscritical;

protected:
    // Raises OnConditionChanged.
    virtual void ConditionChanged();

private:
    void CreateControls();
    void ConnectControls();
    // On for "Custom", off for the other sets.
    void EnableControls(bool On);
    // The DTsh field is editable exactly when "Fixed DTsh:" is checked, the
    // T1 field when "Fixed T1:" is.
    void ApplyDTshT1Choice();
    void UpdateLabels();
    // Te, Tc and DTsc of a condition into their fields.
    void ShowTeTcDTsc(const TTestCondition& ACondition);
    // A change by the user: reactions and the event unless the frame is
    // filling its controls.
    void UserChange();
    TTestApplication SelectedApplication() const;
    // The condition of the set at Index for the application: the set's, or
    // the rating condition where that set and application name it.
    TTestCondition SetCondition(int Index, TTestApplication Application) const;

    TvbkProductVersionHandler& FProductVersionHandler;
    std::vector<TTestConditionSet> FSets;
    std::optional<TTestCondition> FRatingCondition;
    bool FTeTcEnabled = true;
    bool FEditVisible = true;
    bool FTranscriticalEnabled = true;
    bool FInternalCall = false;
};
