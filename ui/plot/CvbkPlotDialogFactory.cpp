#include "CvbkPlotDialogFactory.h"

#include "DvbkColumnsDlg.h"
#include "DvbkSeperatorDlg.h"
#include "UvbkPlatformFileDialogs.h"

bool TvbkStdPlotDialogs::CurveLabelStyle(QWidget*, const std::string&, std::int32_t, bool, const std::string&,
                                         TvbkLineStyle&, TvbkCurveLabel&, TvbkString*, TDvbkFont*, bool&)
{
    return false;
}

bool TvbkStdPlotDialogs::PlotOptions(QWidget*, const std::string&, std::int32_t, TvbkPlotSettings&, QSize)
{
    return false;
}

bool TvbkStdPlotDialogs::AxisOptions(QWidget*, const std::string&, std::int32_t, TvbkLogLinAxis&)
{
    return false;
}

bool TvbkStdPlotDialogs::FormatText(QWidget*, const std::string&, std::int32_t, TvbkTextSettings&)
{
    return false;
}

bool TvbkStdPlotDialogs::LogoCorner(QWidget*, TCorner&)
{
    return false;
}

bool TvbkStdPlotDialogs::MouseSelect(QWidget*, double&, double&, double&, double&, char, bool, bool,
                                     std::int32_t&)
{
    return false;
}

std::unique_ptr<TvbkOpenDialog> TvbkStdPlotDialogs::OpenDialog(QWidget* Parent)
{
    return std::make_unique<TvbkOpenDialog>(Parent);
}

std::unique_ptr<TvbkColumnsDlg> TvbkStdPlotDialogs::ColumnsDialog(QWidget* Parent)
{
    return std::make_unique<TvbkColumnsDlg>(Parent);
}

std::unique_ptr<TvbkSeperatorDlg> TvbkStdPlotDialogs::SeperatorDialog(QWidget* Parent)
{
    return std::make_unique<TvbkSeperatorDlg>(Parent);
}

TvbkPlotDialogFactory& vbkStdPlotDialogs()
{
    static TvbkStdPlotDialogs dialogs;
    return dialogs;
}
