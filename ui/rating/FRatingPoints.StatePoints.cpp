// The picked rating point's state-point table, the picture of its system
// and the condenser or gas-cooler temperature profiles.
#include "FRatingPoints.h"

#include "CRefrigWrapper.h"
#include "CvbkChart.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkSortStringGrid.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.StatePointRows.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// A state point the cycle computed: a pressure and an enthalpy that is not
// the unset mark.
bool IsStateSet(double P, double H)
{
    // A NaN pressure or enthalpy fails these comparisons as well, so it counts as unset, just like
    // a pressure left at 0.
    return P >= 1 && H > -1e99;
}

// The values of one row in SI; unset ones keep the not-computed mark.
struct TStateRow {
    bool Set = false;
    double T = 0, P = 0, V = 0, H = 0, S = 0, X = 0, MDot = 0;
};

// Reads entry i of the result arrays and fills the rest of the row from the wrapper R, which must
// hold the refrigerant those results belong to. An unset point returns before any property call,
// with Set still false. The pressure then decides between the dew and bubble limits and a plain
// two-sided split.
TStateRow CalcStatePoint(const TvbkPackResults& Source, TRefrigerantWrapper& R, int i, bool LTRow)
{
    TStateRow row;
    row.P = Source.P[i];
    row.H = Source.H[i];
    row.MDot = Source.mDot[i];
    if (!IsStateSet(row.P, row.H)) {
        return row;
    }
    row.Set = true;
    double T = Source.T[i];
    // A temperature outside 1 to 1e10 is worked out from enthalpy and pressure below. A
    // temperature the cycle did deliver is kept as it is, and only the other properties are
    // computed from it.
    const bool missing = T < 1 || T > 1e10;
    const double p = row.P;
    const double h = row.H;
    double v = 0;
    if (p < R.PCK()) {
        const double hdew = R.HDewP(p, -1, -1);
        const double hbub = R.HBubP(p, -1, -1);
        // The LT row gets a margin of 0.1 J/kg: a point 0.05 J/kg under the dew enthalpy still
        // counts as vapour with quality 1, where an MT point would take the two-phase branch.
        const bool vapour = LTRow ? h >= hdew - 0.1 : h >= hdew;
        if (vapour) {
            if (missing) {
                R.TVHP(h, p, T, v, 1, -1, -1);
            } else {
                v = R.VTP(T, p, 1, -1);
            }
            row.S = R.STV(T, v, 1);
            row.X = 1;
        } else if (h <= hbub) {
            if (missing) {
                // Needed for T alone; the volume it returns is replaced in both branches below.
                R.TVHP(h, p, T, v, 0, -1, -1);
            }
            if (R.SupportLiq()) {
                v = R.VTP(T, p, 0, -1);
                row.S = R.STV(T, v, 0);
            } else {
                // Without compressed-liquid support the bubble point at T stands in for the
                // subcooled state, so volume and entropy no longer depend on the pressure p.
                v = R.VBubT(T, -1);
                row.S = R.SBubT(T, -1);
            }
            row.X = 0;
        } else {
            double t2 = 0;
            double x = 0;
            // The quality comes from pressure and enthalpy, and volume and entropy follow from p
            // and x. The temperature t2 is taken over only when the cycle gave none.
            R.TXPH(p, h, t2, x, missing ? -1 : T);
            if (missing) {
                T = t2;
            }
            v = R.VPX(p, x, -1);
            row.S = R.SPX(p, x, -1);
            row.X = x;
        }
    } else {
        // From PCK() upwards no dew or bubble enthalpy is requested; comparing h with HCK() alone
        // picks the side passed to the property calls.
        const std::uint8_t side = h > R.HCK() ? 1 : 0;
        if (missing) {
            R.TVHP(h, p, T, v, side, -1, -1);
        } else {
            v = R.VTP(T, p, side, -1);
        }
        row.S = R.STV(T, v, side);
        // Rounds to zero at three decimals.
        row.X = -1e-100;
    }
    row.T = T;
    row.V = v;
    return row;
}

// Gives an empty text for a non-finite value or a failed unit conversion, so the cell stays blank.
// With 3 decimals the zero limit is 0.5 * 0.001 = 0.0005, so -0.0004 is shown as plain zero and
// not as a negative one.
std::string Fixed(double X, int Decimals)
{
    if (!std::isfinite(X) || X <= UnitConvFailValue) {
        return {};
    }
    // A value that rounds to zero shows without sign.
    if (std::fabs(X) < 0.5 * std::pow(10.0, -Decimals)) {
        X = 0.0;
    }
    return vbkFormatFixed(X, Decimals, vbkUserFormatSettings().DecimalSeparator);
}

// Pads to two digits with a leading zero: 3 becomes "03" and 12 stays "12".
std::string TwoDigits(int N)
{
    // Formatted in place: the optimised build warns on the concatenation.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", N);
    return text;
}

// One digit per option, flooded evaporator first and indirect second, so a pack with only
// soIndirect gives "01". The order is part of the picture file names; changing it would make the
// mask in ShowSystemPicture miss them.
std::string OptionDigits(const TvbkPackProperties& P)
{
    std::string d;
    for (TvbkSystemOption o : {soFloodedEvap, soIndirect}) {
        d += P.SystemOptions().Contains(o) ? "1" : "0";
    }
    return d;
}

constexpr TColor RefrigerantColor = 0x000080;
constexpr TColor SinkColor = 0x800000;

}  // namespace

void TFrameRatingPoints::FillStatePoints(TRPResultList& L)
{
    TvbkSortStringGrid& g = *SGStatePoints;
    if (FRPIdx < 0 || FRPIdx >= L.Count()) {
        return;
    }
    const TRPResult& r = L.GetItem(FRPIdx);
    const TvbkPackResults& w = r.WeightCalc();
    const TvbkPackResults& wl = r.WeightCalcLT();
    TRefrigerantWrapper& rm = L.Properties().Pack().Refrig();
    TRefrigerantWrapper& rl = L.LTProperties().Pack().Refrig();
    // Must run before FSystemType is overwritten below, because the comparison with the previous
    // type decides whether the picture is loaded again.
    if (!FSystemTypeShown || L.SystemType != FSystemType) {
        ShowSystemPicture(L);
    }
    FSystemType = L.SystemType;
    FSystemTypeShown = true;

    // The point-7 flow of the flooded intercooler types was put right when
    // the result was stored.
    const TvbkStatePointRows rows = vbkStatePointRows(L.SystemType, L.HasFloodedMT);
    const int n = static_cast<int>(rows.MT.size());
    std::vector<TStateRow> values;
    for (int k = 0; k < n; ++k) {
        const int m = rows.MT[static_cast<std::size_t>(k)];
        const int l = rows.LT[static_cast<std::size_t>(k)];
        // An MT index of 1 or more selects the MT results with the MT refrigerant; otherwise the
        // LT index at the same position is used with the LT refrigerant. Both lists are read at
        // the same k, so rows.LT must be at least as long as rows.MT.
        values.push_back(m >= 1 ? CalcStatePoint(w, rm, m, false) : CalcStatePoint(wl, rl, l, true));
    }

    g.Clear();
    g.SetColCount(9);
    g.SetRowCount(n + 1);
    // With no state points the header is the grid's only row, and then it is not fixed.
    g.SetFixedRows(n > 0 ? 1 : 0);
    g.SetFixedCols(0);
    const std::array<std::string, 9> headers{
        vbkTranslate("Point").toStdString(),
        "T [" + TemperatureUnitStr() + "]",
        "P [" + PressureUnitStr() + "]",
        "v [" + VolumeUnitStr() + "/" + MassUnitStr() + "]",
        "d [" + MassUnitStr() + "/" + VolumeUnitStr() + "]",
        "h [" + SpecificEnthalpyUnitStr() + "]",
        "s [" + SpecificEntropyUnitStr() + "]",
        "x [-]",
        "mDot [" + MassFlowUnitStr() + "]",
    };
    for (int c = 0; c < 9; ++c) {
        g.SetCells(c, 0, headers[static_cast<std::size_t>(c)]);
    }
    for (int k = 0; k < n; ++k) {
        const TStateRow& v = values[static_cast<std::size_t>(k)];
        const int row = k + 1;
        // The number shown is the position in the table, 1 to n, not the index m or l into the
        // result arrays.
        g.SetCells(0, row, std::to_string(row));
        // A point the cycle did not compute shows its number only.
        if (!v.Set) {
            continue;
        }
        g.SetCells(1, row, Fixed(TemperatureFromSI(v.T), 1));
        g.SetCells(2, row, Fixed(PressureFromSI(v.P), 1));
        g.SetCells(5, row, Fixed(SpecificEnthalpyFromSI(v.H), 1));
        g.SetCells(8, row, Fixed(MassFlowFromSI(v.MDot), 1));
        g.SetCells(3, row, Fixed(SpecificVolumeFromSI(v.V), 3));
        // Density is the reciprocal of the volume, so its cell stays empty when the volume is
        // practically zero.
        if (std::fabs(v.V) > 1e-12) {
            g.SetCells(4, row, Fixed(DensityFromSI(1.0 / v.V), 3));
        }
        g.SetCells(6, row, Fixed(SpecificEntropyFromSI(v.S), 3));
        g.SetCells(7, row, Fixed(v.X, 3));
    }
    SetGridColors(g);
    AutoSizeGridColumns(g, false);
    // Columns 1 to 8 share the width of the widest one plus 5: if the widest is 62 after the
    // automatic sizing, all eight become 67. The point column keeps its own width.
    int width = 0;
    for (int c = 1; c < 9; ++c) {
        width = std::max(width, g.GetColWidths(c) + 5);
    }
    for (int c = 1; c < 9; ++c) {
        g.SetColWidths(c, width);
    }
    // The alignment lists take one entry per column in column order. They are emptied first
    // because Add appends, and a second fill would otherwise leave the old entries in front.
    g.ClearAlign();
    g.ColumnAlign().Add("0");
    g.FixedColumnAlign().Add("0");
    for (int c = 1; c < 9; ++c) {
        g.ColumnAlign().Add("1");
        g.FixedColumnAlign().Add("1");
    }
    g.InvalidateGrid();
}

void TFrameRatingPoints::ShowSystemPicture(TRPResultList& L)
{
    // The old picture goes first, so a missing folder or no match leaves the display empty instead
    // of showing another system's picture.
    FPicture = QImage();
    ImageSystem->clear();
    const std::string base = FProductVersionHandler != nullptr ? FProductVersionHandler->PFDir() : std::string();
    if (base.empty()) {
        return;
    }
    const QDir folder(QString::fromStdString(base) + QStringLiteral("/System diagrams statepoints"));
    // For system type 3 with only soIndirect set on the MT side and no option on the LT side the
    // mask is "03_01_00_*.*".
    const QString mask = QString::fromStdString(TwoDigits(static_cast<int>(L.SystemType)) + "_" +
                                                OptionDigits(L.Properties()) + "_" +
                                                OptionDigits(L.LTProperties()) + "_*.*");
    if (!folder.exists()) {
        return;
    }
    // The matches in name order: the last one stays.
    const QStringList files = folder.entryList({mask}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QImage image(folder.filePath(f));
        // An unreadable file is passed over and the last good picture stays. FPictureLoads
        // therefore counts decoded images, not calls.
        if (image.isNull()) {
            continue;
        }
        FPicture = image;
        ++FPictureLoads;
    }
    if (!FPicture.isNull()) {
        // Centred and unscaled; a larger picture shows its middle.
        ImageSystem->setPixmap(QPixmap::fromImage(FPicture));
    }
}

void TFrameRatingPoints::PlotTemperatureProfiles(TRPResultList& L)
{
    TvbkChart& chart = *CondenserChart;
    chart.ClearSeries();
    // The stored pointers refer to the series just removed, so they are reset together with them.
    FCondenserPlotInfo = {};
    chart.LeftAxis().SetTitle(vbkTranslate("Temperature") + " [" + QString::fromStdString(TemperatureUnitStr()) +
                              "]");
    chart.BottomAxis().SetTitle(vbkTranslate("Accumulated heating capacity") + " [" +
                                QString::fromStdString(HeatingCapacityUnitStr()) + "]");
    chart.LeftAxis().TitleFont().SetSize(10);
    chart.BottomAxis().TitleFont().SetSize(10);
    auto curve = [&chart](const QString& Title) {
        TvbkChartSeries* s = chart.AddSeries(cskCurve, Title);
        s->SetColor(RefrigerantColor);
        s->SetPenWidth(2);
        s->SetPointerVisible(true);
        s->SetPointerSize(6);
        s->SetShowInLegend(false);
        return s;
    };
    // Both series are created before the index check, so the pointers are set even when no rating
    // point is chosen.
    FCondenserPlotInfo.FTRefTemp = curve(vbkTranslate("Refrigerant"));
    FCondenserPlotInfo.FTSinkTemp = curve(vbkTranslate("Heat sink"));
    if (FRPIdx < 0 || FRPIdx >= L.Count()) {
        return;
    }
    const TvbkPackResults& w = L.GetItem(FRPIdx).WeightCalc();
    TvbkChartSeries& sink = *FCondenserPlotInfo.FTSinkTemp;
    // The sink is a straight line from the return temperature at zero capacity to the supply
    // temperature at Qc. A boiler gets only this line.
    sink.AddXYColor(0, TemperatureFromSI(w.TCondReturn), SinkColor);
    sink.AddXYColor(HeatingCapacityFromSI(w.Qc), TemperatureFromSI(w.TCondSupply), SinkColor);
    if (FSystemType == stBoiler) {
        return;
    }
    // FSystemType is the type FillStatePoints stored last, so that method has to run first for the
    // same list.
    PCMain->setTabText(2, TranscriticalSystemTypes.Contains(FSystemType)
                              ? vbkTranslate("Gas cooler temperature profiles")
                              : vbkTranslate("Condenser temperature profiles"));
    TRefrigerantWrapper& r = L.Properties().Pack().Refrig();
    const double ho = w.H[4];
    const double m = w.mDot[4];
    if (!IsStateSet(w.pDisc, ho) || !std::isfinite(m)) {
        return;
    }
    // The inlet enthalpy follows from the heat balance: ho = 250000 J/kg, Qc = 20000 W and m = 0.1
    // kg/s give 450000 J/kg. Without flow hi equals ho and the check below returns, which also
    // keeps hi - ho from being a zero divisor in the zone shares.
    const double hi = std::fabs(m) < 1e-12 ? ho : ho + w.Qc / m;
    const double p = w.pDisc;
    if (std::fabs(hi - ho) < 1e-12) {
        return;
    }
    std::array<double, 101> h{};
    std::array<double, 101> t{};
    std::array<double, 101> v{};
    std::array<double, 101> q{};
    r.TVHP(hi, p, t[100], v[100], 1, -1, -1);
    h[100] = hi;
    q[100] = w.Qc;
    const bool subcritical = p < r.PCK() - 0.1;
    double hbub = 0;
    double hdew = 0;
    int nsub = 0;
    int ndes = 0;
    int ncond = 0;
    // The 100 steps are shared out by enthalpy. With ho = 200, hbub = 220, hdew = 410 and hi = 450
    // kJ/kg, nsub is 100 * 20 / 250 = 8, ndes is 16 and ncond the remaining 76. The clamps keep
    // the sum at 100.
    if (subcritical) {
        hbub = r.HBubP(p, -1, -1);
        hdew = r.HDewP(p, -1, -1);
        // Each zone rounded up; a zone without steps is left out.
        nsub = std::clamp(static_cast<int>(std::ceil(100 * (hbub - ho) / (hi - ho))), 0, 100);
        ndes = std::clamp(static_cast<int>(std::ceil(100 * (hi - hdew) / (hi - ho))), 0, 100 - nsub);
        ncond = std::max(100 - ndes - nsub, 0);
    }
    const bool pureLiquid = r.NumComponents() == 1 && r.SupportLiq();
    // Runs from the inlet down to the outlet, since each step passes the temperature and volume of
    // entry i + 1 to the property calls; entry 100 was filled above. In the example k = 84 lands
    // on hdew and k = 8 on hbub, so the zone limits are plotted points.
    for (int k = 99; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        double tk = t[i + 1];
        double vk = v[i + 1];
        double hk = 0;
        if (!subcritical) {
            hk = ho + (hi - ho) * k / 100;
            r.TVHP(hk, p, tk, vk, 1, tk, vk);
        } else if (k > nsub + ncond && ndes > 0) {
            hk = hdew + (hi - hdew) / ndes * (k - nsub - ncond);
            r.TVHP(hk, p, tk, vk, 1, tk, vk);
        } else if (k >= nsub && ncond > 0) {
            hk = hbub + (hdew - hbub) / ncond * (k - nsub);
            double x = 0;
            r.TXPH(p, hk, tk, x, tk);
            vk = r.VPX(p, x, vk);
        } else if (nsub > 0) {
            hk = ho + (hbub - ho) / nsub * std::min(k, nsub);
            if (pureLiquid) {
                r.TVHP(hk, p, tk, vk, 0, tk, vk);
            } else {
                // Here the temperature is the bubble temperature for the enthalpy alone; the
                // volume is carried over from the step before.
                tk = r.TBubH(hk, tk);
            }
        } else {
            // No zone holds the step: the outlet state.
            hk = ho;
            r.TVHP(hk, p, tk, vk, 0, tk, vk);
        }
        h[i] = hk;
        t[i] = tk;
        v[i] = vk;
        // Heat is counted from the outlet, so hk = ho gives 0 and the refrigerant shares its
        // capacity axis with the sink line, outlet above sink return.
        q[i] = m * (hk - ho);
    }
    TvbkChartSeries& ref = *FCondenserPlotInfo.FTRefTemp;
    for (std::size_t k = 0; k <= 100; ++k) {
        // The arrays stay in SI; the user's units come in only here.
        ref.AddXYColor(HeatingCapacityFromSI(q[k]), TemperatureFromSI(t[k]), RefrigerantColor);
    }
}

void TFrameRatingPoints::BtnExportOverviewClick()
{
    ExportGridToExcel(*SGStatePoints, true, nullptr);
}

void TFrameRatingPoints::BitBtn1Click()
{
    // Copies the full image, even where the label shows only its middle.
    QApplication::clipboard()->setImage(FPicture);
}
