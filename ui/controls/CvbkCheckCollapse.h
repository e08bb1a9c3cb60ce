// The check collapse: a panel with a header bar that carries an optional
// check box, the caption and an optional collapse button. The check box
// switches the group on or off (every direct child gets Checked as its own
// enabled state), the collapse button folds the panel to its header; the
// children stay where they are and are clipped. TvbkCheckCollapsePanel
// stacks the check collapses placed on it one below the other.
#pragma once

#include "CvbkPanel.h"
#include "UvbkPlatformThemes.h"
#include "Zav.Base.FontData.h"

#include <QRect>

class TvbkCheckCollapsePanel;

// The light header colours.
enum class TPastelColor {
    clPastelYellow,
    clPastelBlue,
    clPastelGreen,
    clPastelGrey,
    clPastelRed,
    clPastelPurple,
    clPastelPink
};

// The header colour of a pastel value (grey for any other value).
TColor PastelColorToColor(TPastelColor Value);

class TvbkCustomCheckCollapse : public TvbkPanel {
    Q_OBJECT

public:
    explicit TvbkCustomCheckCollapse(QWidget* Parent = nullptr);
    ~TvbkCustomCheckCollapse() override;

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    // Fold or unfold regardless of CanCollapse.
    void Collapse();
    void Expand();

    bool HasCheckBox() const { return FHasCheckBox; }
    void SetHasCheckBox(bool Value);
    bool EnableSetCheck() const { return FEnableSetCheck; }
    void SetEnableSetCheck(bool Value) { FEnableSetCheck = Value; }
    bool CanCollapse() const { return FCanCollapse; }
    void SetCanCollapse(bool Value);
    bool FlatCheck() const { return FFlatCheck; }
    void SetFlatCheck(bool Value);
    int HeaderSpace() const { return FHeaderSpace; }
    void SetHeaderSpace(int Value);
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int Value);
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int Value);
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor Value);
    TPastelColor HeaderPastelColor() const { return FHeaderPastelColor; }
    void SetHeaderPastelColor(TPastelColor Value);
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    bool FireOnCheckAtPropChange() const { return FFireOnCheckAtPropChange; }
    void SetFireOnCheckAtPropChange(bool Value) { FFireOnCheckAtPropChange = Value; }
    bool UseThemes() const { return FUseThemes; }
    void SetUseThemes(bool Value);
    bool ThemeGroupFill() const { return FThemeGroupFill; }
    void SetThemeGroupFill(bool Value);
    // The classic frame is etched (true) or a single window-frame line.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);

    // UseThemes and the program's visual styles both on.
    bool ThemesInEffect() const;

    // 2 x HeaderSpace + text height of "W" - top of the header rectangle.
    int HeaderHeight() const;
    // Height when expanded, else the height it expands to.
    int ExpandedHeight() const;
    // The room of the caption between the check box and the collapse button.
    int CaptionWidth() const;

    // Painting is suspended from BeginUpdate to EndUpdate, which repaints.
    void BeginUpdate();
    void EndUpdate();

    // Moves and sizes the panel and tells an enclosing stacking panel.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetHeight(int Value);

    // Form building: between BeginLoad and Loaded, Expanded and Checked are
    // only recorded and AutoHeight is ignored; Loaded applies them.
    void BeginLoad();
    virtual void Loaded();
    bool Loading() const { return FLoading; }

    // Geometry of the last paint, in client coordinates.
    QRect OuterRect() const { return FOuterRect; }
    QRect HeaderRect() const { return FHeaderRect; }
    QRect CheckBoxRect() const { return FCheckBoxRect; }
    QRect CheckRect() const { return FCheckRect; }
    QRect CollapseRect() const { return FCollapseRect; }

    TNotifyEvent OnCheck;
    TPaintEvent OnPaint;
    TNotifyEvent OnCollapseExpand;

    // Set by an enclosing stacking panel; called after every bounds change.
    TNotifyEvent FOnInternalSizeChanged;

protected:
    // Raises OnCheck.
    virtual void DoCheck();
    void Paint(QPainter& Canvas) override;
    void FocusChanged(QWidget* Old, QWidget* Now) override;

    bool event(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void Realign();
    void UpdateClientRect();
    void SetChildrenEnabled(bool Value);
    void ApplyHeight(int Value);
    void BoundsChanged();
    void HookParent();
    // The header, check and collapse rectangles for the current size, font
    // and flags.
    void ComputeGeometry();
    int TextHeightW() const;
    int CollapseHitWidth() const;
    QRect CaptionRect() const;
    void UpdateHotState(const QPoint& At, bool LeftDown);

    QRect FOuterRect;
    QRect FCheckBoxRect;
    QRect FHeaderRect;
    QRect FCollapseRect;
    QRect FCheckRect;
    TColor FHeaderColor = 0xEBEBEB;
    bool FHasCheckBox = true;
    bool FChecked = true;
    bool FFlatCheck = true;
    bool FCanCollapse = true;
    bool FExpanded = true;
    int FDefHeight = 88;
    int FHeaderSpace = 5;
    int FLeftMargin = 5;
    int FRightMargin = 5;
    bool FMouseDown = false;
    TPastelColor FHeaderPastelColor = TPastelColor::clPastelYellow;
    bool FAutoHeight = true;
    bool FLoadExpand = true;
    bool FLoadCheck = true;
    bool FFireOnCheckAtPropChange = false;
    bool FNoDraw = false;
    bool FUseThemes = true;
    bool FThemeGroupFill = false;
    bool FEnableSetCheck = true;
    bool FCtl3D = true;
    bool FLoading = false;
    // Height limits before collapsing, restored on expanding.
    TvbkFoldedLimits FSavedLimits;
    TvbkElementState FCollapseState = TvbkElementState::esNormal;
    bool FCheckHot = false;
    bool FInBounds = false;
};

// The published check collapse of the forms.
class TvbkCheckCollapse : public TvbkCustomCheckCollapse {
    Q_OBJECT

public:
    explicit TvbkCheckCollapse(QWidget* Parent = nullptr);
};

// Stacks the visible check collapses on it by their tops, XSpace from the
// left and YSpace apart, and sizes itself around them.
class TvbkCheckCollapsePanel : public TvbkPanel {
    Q_OBJECT

public:
    explicit TvbkCheckCollapsePanel(QWidget* Parent = nullptr);
    ~TvbkCheckCollapsePanel() override;

    int XSpace() const { return FXSpace; }
    void SetXSpace(int Value);
    int YSpace() const { return FYSpace; }
    void SetYSpace(int Value);

    // Re-stacks; Control (or none) is placed last.
    void AlignComponents(TvbkCustomCheckCollapse* Control);
    // Hooks Control's bounds changes to the re-stacking and re-stacks.
    void AddCheckCollapse(TvbkCustomCheckCollapse* Control);

    void BeginLoad() { FLoading = true; }
    void Loaded();

protected:
    bool event(QEvent* Event) override;

private:
    friend class TvbkCustomCheckCollapse;
    // A check collapse was created on the panel or moved onto it.
    void Inserted(TvbkCustomCheckCollapse* Control);

    int FYSpace = 5;
    int FXSpace = 5;
    bool FAligning = false;
    bool FUseThemes = true;
    bool FLoading = false;
    bool FDestroying = false;
};
