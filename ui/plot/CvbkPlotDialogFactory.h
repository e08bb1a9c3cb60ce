// The dialogs a plot surface opens for its editing commands and mouse
// modes. Each call creates the dialog for one use, hands it the help file
// and help context, fills it from the objects given, shows it modally and,
// only when the user confirms with OK, writes the dialog's values back into
// the same objects (a value goes back only when it is enabled and visible);
// the result tells whether OK was chosen. A surface takes the program's own
// dialogs unless it is given another factory (tests drive the commands
// through one of their own).
#pragma once

#include <QSize>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;
class TDvbkFont;
class TvbkColumnsDlg;
class TvbkCurveLabel;
class TvbkLineStyle;
class TvbkLogLinAxis;
class TvbkOpenDialog;
class TvbkPlotSettings;
class TvbkSeperatorDlg;
class TvbkString;
class TvbkTextSettings;
enum TCorner : std::uint8_t;

class TvbkPlotDialogFactory {
public:
    virtual ~TvbkPlotDialogFactory() = default;

    // "Curve and Label style" under Caption. TypeEdit false: one curve,
    // with its name and name font (Name and NameFont given); true: a curve
    // type, and OnlyChangeLabeled tells after OK whether only labelled
    // curves are to change.
    virtual bool CurveLabelStyle(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId, bool TypeEdit,
                                 const std::string& Caption, TvbkLineStyle& Style, TvbkCurveLabel& Label,
                                 TvbkString* Name, TDvbkFont* NameFont, bool& OnlyChangeLabeled) = 0;
    // "Plot format" for the plot's screen settings; VisibleSize is the part
    // of the plot the user sees (the program's dialog draws a sample of its
    // own size and does not need it).
    virtual bool PlotOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                             TvbkPlotSettings& Settings, QSize VisibleSize) = 0;
    // "Axis Settings" for one axis.
    virtual bool AxisOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                             TvbkLogLinAxis& Axis) = 0;
    // "Text format" for one free text.
    virtual bool FormatText(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                            TvbkTextSettings& Text) = 0;
    // "Set logo corner", preset with Corner.
    virtual bool LogoCorner(QWidget* Parent, TCorner& Corner) = 0;
    // "Mouse select": the four limits of a rubber band, the preset axis
    // choice ('x', 'y', or 'z' for both) and whether each axis shows time;
    // after OK the limits as edited and in Result 1 (X axis), 2 (Y axis) or
    // 3 (both).
    virtual bool MouseSelect(QWidget* Parent, double& XMax, double& XMin, double& YMax, double& YMin, char Check,
                             bool XTime, bool YTime, std::int32_t& Result) = 0;
    // The file dialogs of the curve text files.
    virtual std::unique_ptr<TvbkOpenDialog> OpenDialog(QWidget* Parent) = 0;
    virtual std::unique_ptr<TvbkColumnsDlg> ColumnsDialog(QWidget* Parent) = 0;
    virtual std::unique_ptr<TvbkSeperatorDlg> SeperatorDialog(QWidget* Parent) = 0;
};

// The program's own dialogs.
class TvbkStdPlotDialogs : public TvbkPlotDialogFactory {
public:
    bool CurveLabelStyle(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId, bool TypeEdit,
                         const std::string& Caption, TvbkLineStyle& Style, TvbkCurveLabel& Label, TvbkString* Name,
                         TDvbkFont* NameFont, bool& OnlyChangeLabeled) override;
    bool PlotOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId, TvbkPlotSettings& Settings,
                     QSize VisibleSize) override;
    bool AxisOptions(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                     TvbkLogLinAxis& Axis) override;
    bool FormatText(QWidget* Parent, const std::string& HelpFile, std::int32_t HelpId,
                    TvbkTextSettings& Text) override;
    bool LogoCorner(QWidget* Parent, TCorner& Corner) override;
    bool MouseSelect(QWidget* Parent, double& XMax, double& XMin, double& YMax, double& YMin, char Check, bool XTime,
                     bool YTime, std::int32_t& Result) override;
    std::unique_ptr<TvbkOpenDialog> OpenDialog(QWidget* Parent) override;
    std::unique_ptr<TvbkColumnsDlg> ColumnsDialog(QWidget* Parent) override;
    std::unique_ptr<TvbkSeperatorDlg> SeperatorDialog(QWidget* Parent) override;
};

// The one instance of the program's own dialogs.
TvbkPlotDialogFactory& vbkStdPlotDialogs();
