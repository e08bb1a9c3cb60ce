/*
 * Draws and runs a titled panel that folds down to its header and whose check box enables its
 * children, and a container that stacks such panels from top to bottom. SetChecked and SetExpanded
 * carry the state changes; folding ends in SetBounds, which recomputes the hit rectangles and
 * calls FOnInternalSizeChanged. The container installs that callback to run AlignComponents, so
 * one panel folding moves those below it and resizes the container. Between BeginLoad and Loaded,
 * checked and expanded values are only stored, and Loaded then applies them. Mouse handlers and
 * Paint recompute the rectangles before using them.
 */
#include "CvbkCheckCollapse.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <vector>

// The byte order puts blue highest: 0xEBFFFF has blue EB and green and red FF, which gives a pale
// yellow.
TColor PastelColorToColor(TPastelColor Value)
{
    // 0x00BBGGRR
    switch (Value) {
        case TPastelColor::clPastelYellow:
            return 0xEBFFFF;
        case TPastelColor::clPastelBlue:
            return 0xFFFFEB;
        case TPastelColor::clPastelGreen:
            return 0xEBFFEB;
        case TPastelColor::clPastelGrey:
            return 0xEBEBEB;
        case TPastelColor::clPastelRed:
            return 0xEBEBFF;
        case TPastelColor::clPastelPurple:
            return 0xFFEBEB;
        case TPastelColor::clPastelPink:
            return 0xFFEBFF;
    }
    // A value outside the enumeration falls through the switch and gets the same grey as
    // clPastelGrey.
    return 0xEBEBEB;
}

// ---------------------------------------------------------------------------

TvbkCustomCheckCollapse::TvbkCustomCheckCollapse(QWidget* Parent) : TvbkPanel(Parent)
{
    SetBevelOuter(TBevelCut::bvNone);
    SetBevelInner(TBevelCut::bvNone);
    SetBorderWidth(1);
    SetParentBackground(true);
    resize(211, 88);
    FDefHeight = 88;
    // Qt holds back the resize event of a widget not yet shown, so margins and rectangles are
    // worked out here instead of waiting for resizeEvent.
    UpdateClientRect();
    ComputeGeometry();
    HookParent();
}

TvbkCustomCheckCollapse::~TvbkCustomCheckCollapse() = default;

bool TvbkCustomCheckCollapse::ThemesInEffect() const
{
    return FUseThemes && vbkStyleServicesEnabled();
}

int TvbkCustomCheckCollapse::TextHeightW() const
{
    // The text height of "W": the font's line height.
    return fontMetrics().height();
}

int TvbkCustomCheckCollapse::HeaderHeight() const
{
    return 2 * FHeaderSpace + TextHeightW() - FHeaderRect.top();
}

int TvbkCustomCheckCollapse::ExpandedHeight() const
{
    // While folded, height() is only the header, so the height remembered by Collapse is the one
    // reported.
    return FExpanded ? height() : FDefHeight;
}

int TvbkCustomCheckCollapse::CollapseHitWidth() const
{
    // The right margin counts on both sides of the glyph, so the clickable strip is wider than the
    // drawing: a margin of 4 gives 18 pixels themed and 15 classic.
    return 2 * FRightMargin + (ThemesInEffect() ? 10 : 7);
}

int TvbkCustomCheckCollapse::CaptionWidth() const
{
    // The room left for the caption between the left margin and the fold strip or right margin.
    // The 16 pixels are the 13 pixel check box and a gap of 3. With width 211, both margins 6, no
    // themes, a fold strip of 19 and a check box, 170 remain.
    return width() - FLeftMargin - (FCanCollapse ? CollapseHitWidth() : FRightMargin) -
           (FHasCheckBox ? 16 : 0);
}

void TvbkCustomCheckCollapse::SetChecked(bool Value)
{
    // While loading, the value is only noted; Loaded passes it through here again once FLoading is
    // false.
    if (FLoading) {
        FLoadCheck = Value;
        return;
    }
    // Without a check box the state is fixed unless FEnableSetCheck allows changes from code. An
    // unchanged value stops here too, so no handler runs for it.
    if ((!FHasCheckBox && !FEnableSetCheck) || Value == FChecked) {
        return;
    }
    FChecked = Value;
    SetChildrenEnabled(Value);
    // Checking a folded panel also unfolds it, so OnCollapseExpand runs before OnCheck. Unchecking
    // leaves the panel as open or folded as it was.
    if (FCanCollapse && FChecked && !FExpanded) {
        SetExpanded(true);
    } else {
        update();
    }
    if (FFireOnCheckAtPropChange) {
        DoCheck();
    }
}

void TvbkCustomCheckCollapse::SetChildrenEnabled(bool Value)
{
    // Only direct child widgets are switched; Qt passes the disabled state on to the widgets
    // inside them.
    for (QObject* child : children()) {
        if (child->isWidgetType()) {
            static_cast<QWidget*>(child)->setEnabled(Value);
        }
    }
}

void TvbkCustomCheckCollapse::DoCheck()
{
    if (OnCheck) {
        OnCheck(this);
    }
}

void TvbkCustomCheckCollapse::SetExpanded(bool Value)
{
    if (FLoading) {
        FLoadExpand = Value;
        return;
    }
    // FCanCollapse is tested here and not in Collapse or Expand, so a direct call to either of
    // those works on a panel that the user cannot fold.
    if (!FCanCollapse || Value == FExpanded) {
        return;
    }
    if (Value) {
        Expand();
    } else {
        Collapse();
    }
}

void TvbkCustomCheckCollapse::Collapse()
{
    if (!FExpanded) {
        return;
    }
    // The flag changes first because ApplyHeight derives the folded state from it, and the open
    // height must be saved before ApplyHeight overwrites it. OnCollapseExpand comes last, when the
    // new bounds are set and the container has been told.
    FExpanded = false;
    FDefHeight = height();
    ApplyHeight(2 * FHeaderSpace + TextHeightW());
    update();
    if (OnCollapseExpand) {
        OnCollapseExpand(this);
    }
}

void TvbkCustomCheckCollapse::Expand()
{
    if (FExpanded) {
        return;
    }
    FExpanded = true;
    ApplyHeight(FDefHeight);
    update();
    if (OnCollapseExpand) {
        OnCollapseExpand(this);
    }
}

void TvbkCustomCheckCollapse::ApplyHeight(int Value)
{
    // FExpanded must already hold the new state here. The size limits are dealt with before
    // SetBounds because setGeometry clamps to the widget's minimum and maximum size.
    vbkApplyFoldedHeight(*this, Value, !FExpanded, FSavedLimits);
    SetBounds(x(), y(), width(), Value);
}

void TvbkCustomCheckCollapse::SetHeight(int Value)
{
    SetBounds(x(), y(), width(), Value);
}

void TvbkCustomCheckCollapse::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    {
        // setGeometry can send both a move and a resize event at once. The flag keeps those
        // handlers from reporting, so the change is reported once, below, and also when Qt holds
        // the events back for a hidden widget. The inner block ends the flag before BoundsChanged
        // runs.
        QScopedValueRollback<bool> reset(FInBounds, true);
        setGeometry(ALeft, ATop, AWidth, AHeight);
    }
    BoundsChanged();
}

void TvbkCustomCheckCollapse::BoundsChanged()
{
    // The rectangles are renewed before the callback, so a container that reacts by moving this
    // panel finds them up to date.
    ComputeGeometry();
    if (FOnInternalSizeChanged) {
        FOnInternalSizeChanged(this);
    }
}

void TvbkCustomCheckCollapse::Realign()
{
    UpdateClientRect();
    ComputeGeometry();
    if (layout() != nullptr) {
        layout()->invalidate();
    }
    update();
}

void TvbkCustomCheckCollapse::UpdateClientRect()
{
    // Children aligned in the panel start under the header, inside the
    // border and the frame.
    const int border = BorderWidth() + 1 + ((FCtl3D && !ThemesInEffect()) ? 1 : 0);
    // With border width 1, header space 3, a line height of 16 and a classic 3D frame, the side
    // margins are 3 and the top margin is 1 + 6 + 16 - 1 + 1 + 1 = 24.
    const int top =
        BorderWidth() + 2 * FHeaderSpace + TextHeightW() - 1 + 1 + ((FCtl3D && !ThemesInEffect()) ? 1 : 0);
    setContentsMargins(border, top, border, border);
}

void TvbkCustomCheckCollapse::SetHasCheckBox(bool Value)
{
    if (Value != FHasCheckBox) {
        FHasCheckBox = Value;
        Realign();
    }
}

void TvbkCustomCheckCollapse::SetCanCollapse(bool Value)
{
    if (Value != FCanCollapse) {
        FCanCollapse = Value;
        Realign();
    }
}

void TvbkCustomCheckCollapse::SetHeaderSpace(int Value)
{
    if (Value != FHeaderSpace) {
        FHeaderSpace = Value;
        Realign();
    }
}

void TvbkCustomCheckCollapse::SetLeftMargin(int Value)
{
    if (Value != FLeftMargin) {
        // The minimum of 4 is applied when the margin is set, so a margin set while themes are off
        // is kept as given when they are switched on later.
        FLeftMargin = ThemesInEffect() ? std::max(4, Value) : Value;
        Realign();
    }
}

void TvbkCustomCheckCollapse::SetRightMargin(int Value)
{
    if (Value != FRightMargin) {
        FRightMargin = ThemesInEffect() ? std::max(4, Value) : Value;
        Realign();
    }
}

void TvbkCustomCheckCollapse::SetFlatCheck(bool Value)
{
    if (Value != FFlatCheck) {
        FFlatCheck = Value;
        update();
    }
}

void TvbkCustomCheckCollapse::SetHeaderColor(TColor Value)
{
    if (Value != FHeaderColor) {
        FHeaderColor = Value;
        update();
    }
}

void TvbkCustomCheckCollapse::SetHeaderPastelColor(TPastelColor Value)
{
    // The pastel value is remembered beside the colour; a later SetHeaderColor changes the colour
    // alone.
    FHeaderPastelColor = Value;
    SetHeaderColor(PastelColorToColor(Value));
}

void TvbkCustomCheckCollapse::SetAutoHeight(bool Value)
{
    if (!FLoading) {
        FAutoHeight = Value;
    }
}

void TvbkCustomCheckCollapse::SetUseThemes(bool Value)
{
    if (Value == FUseThemes) {
        return;
    }
    FUseThemes = Value;
    // Direct child buttons are repainted along with the panel. The margins are recomputed too,
    // because the extra 3D frame pixel counts only without themes.
    for (QObject* child : children()) {
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            button->update();
        }
    }
    UpdateClientRect();
    ComputeGeometry();
    update();
}

void TvbkCustomCheckCollapse::SetThemeGroupFill(bool Value)
{
    if (Value != FThemeGroupFill) {
        FThemeGroupFill = Value;
        if (ThemesInEffect()) {
            update();
        }
    }
}

void TvbkCustomCheckCollapse::SetCtl3D(bool Value)
{
    if (Value != FCtl3D) {
        FCtl3D = Value;
        Realign();
    }
}

void TvbkCustomCheckCollapse::BeginUpdate()
{
    // This is a flag and not a counter: the first EndUpdate ends the pause, however many
    // BeginUpdate calls came before it.
    FNoDraw = true;
}

void TvbkCustomCheckCollapse::EndUpdate()
{
    FNoDraw = false;
    update();
}

void TvbkCustomCheckCollapse::BeginLoad()
{
    FLoading = true;
    // Starting from the current state means that a property not set during loading is applied by
    // Loaded as it was.
    FLoadExpand = FExpanded;
    FLoadCheck = FChecked;
}

void TvbkCustomCheckCollapse::Loaded()
{
    // This must come first: SetExpanded and SetChecked would otherwise only store their values
    // again, and a container that is still loading would refuse the connection in Inserted.
    FLoading = false;
    FHeaderRect = QRect(0, 0, width(), std::min(height(), 2 * FHeaderSpace + TextHeightW()));
    FDefHeight = height();
    HookParent();
    // Through the writers, so a panel stored unchecked disables its
    // children, also without a check box.
    SetExpanded(FLoadExpand);
    SetChecked(FLoadCheck);
    ComputeGeometry();
}

void TvbkCustomCheckCollapse::HookParent()
{
    // Runs at construction, after loading and at each change of parent. Under any other kind of
    // parent the callback is cleared, so a panel taken out of a container no longer triggers its
    // alignment.
    if (auto* panel = qobject_cast<TvbkCheckCollapsePanel*>(parentWidget())) {
        panel->Inserted(this);
    } else {
        FOnInternalSizeChanged = nullptr;
    }
}

QRect TvbkCustomCheckCollapse::CaptionRect() const
{
    const QString caption = Caption();
    if (caption.isEmpty()) {
        return {};
    }
    const int checkOffset = FHasCheckBox ? 16 : 0;
    // The themed caption is drawn in bold and must be measured in bold, or its end would be cut
    // off and the clickable area would stop short of it.
    if (ThemesInEffect()) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int w = metrics.horizontalAdvance(caption) + 10;
        return QRect(checkOffset + FLeftMargin, FHeaderSpace, w, metrics.height() + FHeaderSpace);
    }
    const QFontMetrics& metrics = fontMetrics();
    const int w = metrics.horizontalAdvance(caption) + (FHasCheckBox ? 2 : 0);
    return QRect(FLeftMargin + checkOffset, FHeaderSpace, w, metrics.height());
}

void TvbkCustomCheckCollapse::ComputeGeometry()
{
    // The order matters: the header rectangle comes first, since the check box is centred in it
    // and HeaderHeight subtracts its top.
    FOuterRect = rect();
    const int h = TextHeightW();
    FHeaderRect = QRect(FOuterRect.left(), FOuterRect.top(), FOuterRect.width(),
                        2 * FHeaderSpace + h - FOuterRect.top());
    FCheckBoxRect = FHeaderRect;
    if (FHasCheckBox) {
        // Centres the 13 pixel box on the middle of the header: a header 22 high gives 11 - 6 = 5,
        // so the box covers rows 5 to 17.
        const int top = (FHeaderRect.top() + FHeaderRect.top() + FHeaderRect.height()) / 2 - 6;
        FCheckRect = QRect(FLeftMargin, top, 13, 13);
        const QRect caption = CaptionRect();
        // The clickable area runs from the box to the end of the caption over the whole header
        // height. With left margin 6 and a classic caption rectangle at 22 that is 82 wide, it
        // spans 6 to 104. An empty caption gives a null rectangle, and only the box itself counts.
        const int right = caption.isNull()
                              ? FCheckRect.left() + 13
                              : std::max(caption.left() + caption.width(), FCheckRect.left() + 13);
        FCheckBoxRect =
            QRect(FCheckRect.left(), FHeaderRect.top(), right - FCheckRect.left(), FHeaderRect.height());
    } else {
        FCheckRect = QRect();
    }
    if (FCanCollapse) {
        // Left plus width is used because QRect::right() is one pixel less than the true edge.
        const int outerRight = FOuterRect.left() + FOuterRect.width();
        const int left = outerRight - CollapseHitWidth();
        FCollapseRect = QRect(left, FOuterRect.top(), outerRight - left, HeaderHeight() - FOuterRect.top());
    } else {
        FCollapseRect = QRect();
    }
}

void TvbkCustomCheckCollapse::Paint(QPainter& Canvas)
{
    // A paused panel draws nothing at all, and OnPaint is not called either; EndUpdate asks for
    // the repaint.
    if (FNoDraw) {
        return;
    }
    ComputeGeometry();
    const bool themed = ThemesInEffect();
    const QPalette& colours = palette();
    Canvas.setFont(font());
    const int h = TextHeightW();
    const QRect client = rect();
    // 1. Background.
    if (!themed && !ParentBackground()) {
        Canvas.fillRect(client, Color());
    }
    // 2. Frame.
    if (themed) {
        vbkDrawThemedGroupFrame(Canvas, *this, client, isEnabled());
    } else if (FCtl3D) {
        vbkFrameEtched(Canvas, *this, client);
    } else {
        vbkFrameRect(Canvas, client, colours.color(QPalette::Active, QPalette::Shadow));
    }
    // 3., 4. Header.
    const QRect header = FHeaderRect;
    if (themed) {
        // The body is filled from below the header only while open, as a folded panel has no body
        // to fill.
        if (FExpanded && FThemeGroupFill) {
            vbkDrawThemedGroupBackground(Canvas, *this,
                                         QRect(FOuterRect.left(), header.top() + header.height(),
                                               FOuterRect.width(), FOuterRect.height() - header.height()));
        }
        vbkDrawThemedGroupHead(Canvas, *this, header);
    } else {
        const QRect area(client.left(), client.top(), client.width(),
                         std::min(client.height(), 2 * FHeaderSpace + h));
        QRect last = area;
        if (FCtl3D) {
            vbkFrameEtched(Canvas, *this, area);
            // The etched frame takes one pixel more at the right and bottom. For a header of 100 x
            // 22 the fill below is 96 x 18, against 97 x 19 inside the plain frame.
            last = area.adjusted(0, 0, -1, -1);
        } else {
            vbkFrameRect(Canvas, area, colours.color(QPalette::Active, QPalette::Shadow));
        }
        // Inside the last frame: left and top + 1, right and bottom - 2.
        const QRect inside(last.left() + 1, last.top() + 1, last.width() - 3, last.height() - 3);
        // A very small panel can leave no room inside the frame, and then nothing is filled.
        if (!inside.isEmpty()) {
            Canvas.fillRect(inside, vbkToQColor(FHeaderColor));
        }
    }
    // 5. Caption.
    const QString caption = Caption();
    if (!caption.isEmpty()) {
        const QRect textRect = CaptionRect();
        const QColor text =
            colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        Canvas.setPen(text);
        if (themed) {
            QFont bold = font();
            bold.setBold(true);
            Canvas.setFont(bold);
            Canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
            // The bold font was set on the shared painter, so the panel's own font goes back for
            // what is drawn next, OnPaint included.
            Canvas.setFont(font());
        } else {
            const Qt::Alignment align = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
            Canvas.drawText(QRect(textRect.left(), textRect.top(), std::max(textRect.width(), width()),
                                  textRect.height()),
                            static_cast<int>(align | Qt::AlignTop | Qt::TextSingleLine), caption);
        }
    }
    // 6. Check box.
    if (FHasCheckBox) {
        if (themed) {
            const TvbkElementState state = !isEnabled() ? TvbkElementState::esDisabled
                                           : FCheckHot  ? TvbkElementState::esHot
                                                        : TvbkElementState::esNormal;
            vbkDrawThemedCheckBox(Canvas, *this, FCheckRect, FChecked, state);
        } else {
            vbkDrawClassicCheckBox(Canvas, *this, FCheckRect, FChecked, isEnabled(), FFlatCheck);
        }
    }
    // 7. Collapse button.
    if (FCanCollapse) {
        if (themed) {
            vbkDrawThemedGroupButton(Canvas, *this, FCollapseRect, FExpanded, FCollapseState);
        } else {
            const int right = FOuterRect.left() + FOuterRect.width() - FRightMargin;
            const int top = FOuterRect.top() + (HeaderHeight() - FHeaderRect.top() - 9) / 2;
            const QColor pen = FCollapseState == TvbkElementState::esNormal
                                   ? colours.color(QPalette::Active, QPalette::Dark)
                                   : colours.color(QPalette::Active, QPalette::Highlight);
            vbkDrawChevrons(Canvas, right, top, FExpanded, pen);
        }
    }
    // 8.
    if (OnPaint) {
        // The handler comes last, so it paints over the finished panel.
        OnPaint(this, Canvas);
    }
}

void TvbkCustomCheckCollapse::UpdateHotState(const QPoint& At, bool LeftDown)
{
    if (FCanCollapse) {
        TvbkElementState state = TvbkElementState::esNormal;
        if (FCollapseRect.contains(At)) {
            state = LeftDown ? TvbkElementState::esPressed : TvbkElementState::esHot;
        }
        // Only a change of state triggers a repaint, and only of the part concerned, so plain
        // mouse movement over the panel costs no drawing.
        if (state != FCollapseState) {
            FCollapseState = state;
            update(FCollapseRect);
        }
    }
    if (FHasCheckBox && ThemesInEffect()) {
        const bool hot = FCheckBoxRect.contains(At);
        if (hot != FCheckHot) {
            FCheckHot = hot;
            update(FCheckBoxRect);
        }
    }
}

void TvbkCustomCheckCollapse::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        ComputeGeometry();
        const QPoint at = Event->position().toPoint();
        if (Event->button() == Qt::LeftButton) {
            FMouseDown = true;
            if (ThemesInEffect() && FCanCollapse && FCollapseRect.contains(at)) {
                FCollapseState = TvbkElementState::esPressed;
                update(FCollapseRect);
            }
        }
        // An unchecked panel keeps the mouse from the base class, yet its own header still reacts,
        // so it can be checked again or unfolded.
        if (FChecked) {
            TvbkPanel::mousePressEvent(Event);
        }
    });
}

void TvbkCustomCheckCollapse::mouseDoubleClickEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (FChecked) {
            // Raises OnDblClick and goes through mousePressEvent.
            TvbkPanel::mouseDoubleClickEvent(Event);
        } else {
            // Qt sends a double click in place of the second press. Treating it as a press sets
            // FMouseDown, so the second release of two quick clicks toggles as well.
            mousePressEvent(Event);
        }
    });
}

void TvbkCustomCheckCollapse::mouseMoveEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        ComputeGeometry();
        UpdateHotState(Event->position().toPoint(), (Event->buttons() & Qt::LeftButton) != 0);
        if (FChecked) {
            TvbkPanel::mouseMoveEvent(Event);
        }
    });
}

void TvbkCustomCheckCollapse::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        ComputeGeometry();
        const QPoint at = Event->position().toPoint();
        if (FMouseDown) {
            FMouseDown = false;
            // The place of the release decides what happens. The fold strip is tested first
            // because a long caption can stretch the check area underneath it.
            if (FCanCollapse && FCollapseRect.contains(at)) {
                SetExpanded(!FExpanded);
            } else if (FHasCheckBox && FCheckBoxRect.contains(at)) {
                SetChecked(!FChecked);
                // With FFireOnCheckAtPropChange set, SetChecked has raised OnCheck already; this
                // branch covers the other case, so one click does not raise it twice.
                if (!FFireOnCheckAtPropChange) {
                    DoCheck();
                }
            }
        }
        FMouseDown = false;
        if (FChecked) {
            TvbkPanel::mouseReleaseEvent(Event);
        }
    });
}

void TvbkCustomCheckCollapse::leaveEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (FCanCollapse && FCollapseState != TvbkElementState::esNormal) {
            FCollapseState = TvbkElementState::esNormal;
            update(FCollapseRect);
        }
        if (FHasCheckBox && ThemesInEffect() && FCheckHot) {
            FCheckHot = false;
            update(FCheckBoxRect);
        }
        TvbkPanel::leaveEvent(Event);
    });
}

void TvbkCustomCheckCollapse::FocusChanged(QWidget* Old, QWidget* Now)
{
    if (FChecked) {
        TvbkPanel::FocusChanged(Old, Now);
    }
}

void TvbkCustomCheckCollapse::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        TvbkPanel::resizeEvent(Event);
        // Covers moves and resizes made from outside, by a layout for example; those made by
        // SetBounds are reported there.
        if (!FInBounds) {
            BoundsChanged();
        }
    });
}

void TvbkCustomCheckCollapse::moveEvent(QMoveEvent* Event)
{
    vbkEventBoundary(this, [&] {
        TvbkPanel::moveEvent(Event);
        if (!FInBounds) {
            BoundsChanged();
        }
    });
}

void TvbkCustomCheckCollapse::changeEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        TvbkPanel::changeEvent(Event);
        if (Event->type() == QEvent::FontChange) {
            // Header height, margins and the check box position all follow from the font's line
            // height.
            Realign();
        } else if (Event->type() == QEvent::EnabledChange) {
            update();
        }
    });
}

bool TvbkCustomCheckCollapse::event(QEvent* Event)
{
    if (Event->type() == QEvent::ParentChange) {
        vbkEventBoundary(this, [&] { HookParent(); });
    } else if (Event->type() == QEvent::ChildPolished && !FChecked) {
        // A child placed on an unchecked panel follows Checked before it is
        // first shown.
        QObject* child = static_cast<QChildEvent*>(Event)->child();
        if (child != nullptr && child->isWidgetType()) {
            static_cast<QWidget*>(child)->setEnabled(false);
        }
    }
    return TvbkPanel::event(Event);
}

// ---------------------------------------------------------------------------

TvbkCheckCollapse::TvbkCheckCollapse(QWidget* Parent) : TvbkCustomCheckCollapse(Parent) {}

// ---------------------------------------------------------------------------

TvbkCheckCollapsePanel::TvbkCheckCollapsePanel(QWidget* Parent) : TvbkPanel(Parent)
{
    SetCaption(QString());
    SetBevelOuter(TBevelCut::bvNone);
    SetParentBackground(false);
}

TvbkCheckCollapsePanel::~TvbkCheckCollapsePanel()
{
    // The child widgets are deleted by the base class destructors, after this body has run. With
    // the callbacks cleared, a late size change in a child cannot call into a container that is
    // already partly destroyed.
    FDestroying = true;
    for (QObject* child : children()) {
        if (auto* collapse = qobject_cast<TvbkCustomCheckCollapse*>(child)) {
            collapse->FOnInternalSizeChanged = nullptr;
        }
    }
}

void TvbkCheckCollapsePanel::SetXSpace(int Value)
{
    if (Value == FXSpace || FLoading) {
        return;
    }
    FXSpace = Value;
    AlignComponents(nullptr);
}

void TvbkCheckCollapsePanel::SetYSpace(int Value)
{
    if (Value == FYSpace || FLoading) {
        return;
    }
    FYSpace = Value;
    AlignComponents(nullptr);
}

void TvbkCheckCollapsePanel::AddCheckCollapse(TvbkCustomCheckCollapse* Control)
{
    if (Control == nullptr) {
        return;
    }
    Control->FOnInternalSizeChanged = [this](QObject*) { AlignComponents(nullptr); };
    // Without a named control, the new panel takes its place by its current y position, whereas
    // Inserted puts it at the end.
    AlignComponents(nullptr);
}

void TvbkCheckCollapsePanel::Inserted(TvbkCustomCheckCollapse* Control)
{
    // While loading, the collapse connects itself in its own Loaded.
    if (FLoading && Control->Loading()) {
        return;
    }
    Control->FOnInternalSizeChanged = [this](QObject*) { AlignComponents(nullptr); };
    if (!FLoading && !FDestroying) {
        AlignComponents(Control);
    }
}

void TvbkCheckCollapsePanel::Loaded()
{
    // AlignComponents returns at once while FLoading is set, so the flag is cleared first and the
    // stack is laid out once for all the panels.
    FLoading = false;
    AlignComponents(nullptr);
}

void TvbkCheckCollapsePanel::AlignComponents(TvbkCustomCheckCollapse* Control)
{
    // Each SetBounds below calls back into this method through FOnInternalSizeChanged; FAligning
    // ends that recursion at its first step.
    if (FAligning || FDestroying || FLoading) {
        return;
    }
    QScopedValueRollback<bool> reset(FAligning, true);

    std::vector<TvbkCustomCheckCollapse*> sorted;
    for (QObject* child : children()) {
        auto* collapse = qobject_cast<TvbkCustomCheckCollapse*>(child);
        // Visibility is judged relative to this container, so panels are also placed while the
        // container itself is not on the screen. Hidden ones take no room and keep their old
        // position.
        if (collapse != nullptr && collapse != Control && collapse->isVisibleTo(this)) {
            sorted.push_back(collapse);
        }
    }
    // The current y position sets the order, so moving a panel past another one swaps them at the
    // next alignment. The stable sort leaves panels of equal y in child order.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const TvbkCustomCheckCollapse* a, const TvbkCustomCheckCollapse* b) { return a->y() < b->y(); });
    // A panel just inserted goes to the end whatever its y, which would otherwise often be 0 and
    // put it first.
    if (Control != nullptr && Control->parentWidget() == this && Control->isVisibleTo(this)) {
        sorted.push_back(Control);
    }
    int bottom = 0;
    int widest = 0;
    for (TvbkCustomCheckCollapse* collapse : sorted) {
        // With FYSpace 5 and heights of 22 and 88, the tops are 5 and 32 and the last bottom is
        // 120, so the container becomes 125 high. Each panel keeps its own width and height.
        const int top = bottom + FYSpace;
        collapse->SetBounds(FXSpace, top, collapse->width(), collapse->height());
        bottom = top + collapse->height();
        widest = std::max(widest, collapse->width());
    }
    // The container shrinks as well as grows. With no visible panel only the spacing is left: 2 *
    // FXSpace wide and FYSpace high.
    resize(widest + 2 * FXSpace, bottom + FYSpace);
}

bool TvbkCheckCollapsePanel::event(QEvent* Event)
{
    // By the time this event arrives the child is no longer among children(), so aligning again
    // closes the gap it left.
    if (Event->type() == QEvent::ChildRemoved && !FDestroying) {
        vbkEventBoundary(this, [&] { AlignComponents(nullptr); });
    }
    return TvbkPanel::event(Event);
}
