/*
 * Builds and fills the floating data sheet of one compressor record. SetCompPoly sets the caption,
 * draws the envelope and refills the value table; SetCondition then lays a blue cross over the
 * same plot. That order matters, because drawing an envelope clears the plot's curves, an earlier
 * cross included. The outline has curve type 1 and the cross type 2, so a new condition replaces
 * the cross and leaves the outline. The single window hangs on a static guarded pointer, is
 * created on demand and survives its OK button, which merely hides it.
 */
#include "DCompressorInfo.h"

#include "CvbkCurve.h"
#include "CvbkGrids.h"
#include "CvbkPlot.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Compressor.Types.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A QPointer turns null when the dialog is deleted anywhere, so EnsureCompressorInfoDlg then makes
// a new window instead of returning a dangling one.
QPointer<TCompressorInfoDlg>& Instance()
{
    static QPointer<TCompressorInfoDlg> instance;
    return instance;
}

std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// These two words do not pass through Tr, so they stay English in every language.
std::string YesNo(bool Value)
{
    return Value ? "True" : "False";
}

// Removes trailing zeros of a fraction (and its separator).
std::string TrimFraction(std::string S)
{
    // Text without a point is returned as it is, which keeps the zeros of whole numbers: "1200"
    // stays "1200", while "12.50" becomes "12.5" and "3.000" becomes "3".
    if (S.find('.') == std::string::npos)
        return S;
    while (!S.empty() && S.back() == '0')
        S.pop_back();
    if (!S.empty() && S.back() == '.')
        S.pop_back();
    return S;
}

}  // namespace

// Rounds to four significant digits before choosing the notation, so the choice fits the digits
// shown. 9999.6 rounds to 10000 and comes out as "1E+0004"; 12345.6 gives "1.235E+0004".
std::string CompressorInfoNumber(double Value)
{
    // NaN is the one value that differs from itself. Infinities and NaN must leave here, since the
    // exponent below is a cast of a logarithm to int.
    if (!std::isfinite(Value))
        return Value != Value ? "NAN" : (Value > 0 ? "INF" : "-INF");
    // Zero has no finite logarithm, so it cannot go through the exponent calculation either.
    if (Value == 0)
        return "0";
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    // Four significant digits first, then the form by the rounded value.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3e", Value);
    const double rounded = std::strtod(buffer, nullptr);
    const double magnitude = std::fabs(rounded);
    std::string text;
    if (magnitude >= 0.00001 && magnitude < 10000.0) {
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        // Four significant digits need 3 - exponent decimals: 12.346 has exponent 1 and prints as
        // "12.35"; 0.012 has exponent -2, prints as "0.01200" and is trimmed to "0.012".
        const int decimals = std::max(0, 3 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
        text = TrimFraction(buffer);
    } else {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        double mantissa = rounded / std::pow(10.0, exponent);
        // A logarithm that falls slightly short at a power of ten leaves a mantissa near 10. From
        // 9.9995 on, three decimals would print "10.000", so the value moves up one exponent.
        if (std::fabs(mantissa) >= 9.9995) {
            mantissa /= 10.0;
            ++exponent;
        }
        std::snprintf(buffer, sizeof buffer, "%.3f", mantissa);
        // The second half of the buffer takes the exponent, leaving the mantissa text at its start
        // intact. The sign is added separately, hence the absolute value.
        std::snprintf(buffer + 32, 32, "%04d", std::abs(exponent));
        text = TrimFraction(std::string(buffer)) + "E" + (exponent < 0 ? "-" : "+") + std::string(buffer + 32);
    }
    // The user's separator goes in last, because TrimFraction looks for a point.
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

TCompressorInfoDlg::TCompressorInfoDlg() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CompressorInfoDlg"));
    setWindowTitle(vbkTranslate("Compressor information"));
    setModal(false);
    resize(755, 510);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    SGValues = new TvbkStringGrid(Splitter1);
    SGValues->setObjectName(QStringLiteral("SGValues"));
    SGValues->SetBorderStyle(bsNone);
    SGValues->SetFlat(true);
    SGValues->SetColCount(2);
    SGValues->SetRowCount(1);
    SGValues->SetFixedRows(0);
    SGValues->SetFixedCols(0);
    // A starting width; FillValues sets it anew from the column widths.
    SGValues->setFixedWidth(221);
    Plot = new TvbkPlot(Splitter1);
    Plot->setObjectName(QStringLiteral("Plot"));
    Plot->setMinimumSize(300, 300);
    // Over the top of the plot, across its width.
    LblNoEnvelope = new QLabel(vbkTranslate("no application envelope in the data"), Plot);
    LblNoEnvelope->setObjectName(QStringLiteral("LblNoEnvelope"));
    LblNoEnvelope->setAlignment(Qt::AlignCenter);
    LblNoEnvelope->setVisible(false);
    // The label is a child of the plot but in no layout, so eventFilter has to adjust its width
    // whenever the plot is resized.
    Plot->installEventFilter(this);
    Splitter1->addWidget(SGValues);
    Splitter1->addWidget(Plot);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    layout->addWidget(Splitter1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(35);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(5, 5, 8, 5);
    bottom->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), Panel1);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setFixedSize(75, 25);
    OKBtn->setDefault(true);
    bottom->addWidget(OKBtn);
    layout->addWidget(Panel1);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { OKBtnClick(); }));

    // The plot as the data sheet wants it.
    for (TvbkLogLinAxis* axis : {&Plot->XAxis(), &Plot->YAxis()}) {
        // Automatic limits are off for both axes; Refit asks for them explicitly after the curves
        // have changed.
        axis->AutoMaxMin().SetValue(false);
        axis->cMax().SetValue(10);
        axis->LabelType().SetValue(ltFixed);
        axis->LabelNumDec().SetIntValue(2);
        axis->LabelMajor().SetValue(true);
        axis->LabelMinor().SetValue(false);
        axis->MajorTickLength().SetValue(8);
        axis->MinorTickLength().SetValue(4);
        axis->MinorTickPrMajor().SetIntValue(9);
        axis->TitleMargin().SetValue(4);
        axis->TickNumSpace().SetValue(0);
        axis->GridMajor().SetValue(false);
        axis->GridMinor().SetValue(false);
    }
    // Starting titles. ShowEnvelope replaces them, with the units then in use, once a record has
    // an envelope.
    Plot->XAxis().Title().SetValue("Te [\u00B0C]");
    Plot->YAxis().Title().SetValue("Tc [\u00B0C]");
    Plot->SetXRight(TvbkMarginValue(10, utmm));
    Plot->SetYTop(TvbkMarginValue(10, utmm));
    TvbkBoolean border;
    border.SetValue(true);
    Plot->SetDrawBorder(border);
}

TCompressorInfoDlg::~TCompressorInfoDlg() = default;

// The resize is only observed: the event goes on to QDialog's filter, so the plot still handles it
// itself.
bool TCompressorInfoDlg::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Plot && Event->type() == QEvent::Resize)
        vbkEventBoundary(this, [this] { PlaceNoEnvelope(); });
    return QDialog::eventFilter(Watched, Event);
}

void TCompressorInfoDlg::PlaceNoEnvelope()
{
    LblNoEnvelope->setGeometry(0, 6, Plot->width(), LblNoEnvelope->sizeHint().height());
    LblNoEnvelope->raise();
}

void TCompressorInfoDlg::OKBtnClick()
{
    hide();
}

void TCompressorInfoDlg::SetCompPoly(TvbkCompressorPolynomial& ACompPoly)
{
    setWindowTitle(vbkTranslate("Compressor information") + " [" + QString::fromStdString(ACompPoly.Manufacturer()) +
                   " - " + QString::fromStdString(ACompPoly.Name()) + "]");
    ShowEnvelope(ACompPoly);
    FillValues(ACompPoly);
}

// Needed after each change of the curves. SetCondition calls it again after ShowEnvelope because a
// cross outside the outline needs wider axes than the outline alone.
void TCompressorInfoDlg::Refit()
{
    Plot->AutoXMaxMin();
    Plot->AutoYMaxMin();
    Plot->AutoUpdate();
}

void TCompressorInfoDlg::ShowEnvelope(TvbkCompressorPolynomial& ACompPoly)
{
    const TvbkCompressorEnvelopePoints& points = ACompPoly.Envelope().Points();
    // Without an envelope in the data the plot shows none: the outline of the
    // record shown before is not this one's.
    Plot->ClearCurves();
    LblNoEnvelope->setVisible(points.size() < 2);
    PlaceNoEnvelope();
    if (points.size() < 2) {
        Plot->AutoUpdate();
        return;
    }
    const bool trans = ACompPoly.Transcritical();
    const bool units = UnitSystemInitialized();
    std::unique_ptr<TvbkCurve> curve = Plot->GetCurve();
    curve->SetCurveType(1);
    // Envelope points are in °C, and in bar for a gas-cooler pressure, while the unit functions
    // take K and Pa: 40 °C goes in as 313.15 and 90 bar as 9000000. Without a unit system the
    // stored numbers are plotted directly.
    const auto x = [&](const TvbkCompressorEnvelopeCoord& P) { return units ? TemperatureFromSI(P.Te + 273.15) : P.Te; };
    const auto y = [&](const TvbkCompressorEnvelopeCoord& P) {
        if (!units)
            return P.Tc;
        return trans ? PressureFromSI(P.Tc * 100000.0) : TemperatureFromSI(P.Tc + 273.15);
    };
    for (const TvbkCompressorEnvelopeCoord& p : points)
        curve->AddXY(x(p), y(p));
    // Repeating the first point closes the outline.
    if (curve->GetNumber() > 1)
        curve->AddXY(x(points.front()), y(points.front()));
    curve->SetColor(clRed);
    curve->SetWidth(3);
    Plot->DrawCurve(*curve);
    if (units) {
        Plot->XAxis().Title().SetValue("Te [" + TemperatureUnitStr() + "]");
        Plot->YAxis().Title().SetValue(trans ? "Pgc [" + PressureUnitStr() + "]" : "Tc [" + TemperatureUnitStr() + "]");
    } else {
        Plot->XAxis().Title().SetValue("Te [\u00B0C]");
        Plot->YAxis().Title().SetValue(trans ? "Pgc [bar]" : "Tc [\u00B0C]");
    }
    Plot->XAxis().GridMajor().SetValue(true);
    Plot->YAxis().GridMajor().SetValue(true);
    Refit();
}

// Draws two diagonal arms, one display unit to each side. For Te = -10 and Tc = 40 they run from
// (-11, 41) to (-9, 39) and from (-11, 39) to (-9, 41). Both values must be in the units of the
// envelope plot.
void TCompressorInfoDlg::SetCondition(double Te, double Tc)
{
    // The previous cross goes (its curves, not only their points).
    Plot->ClearCurveType(2);
    Plot->Curves().RemoveCurveType(2);
    for (const double sign : {1.0, -1.0}) {
        std::unique_ptr<TvbkCurve> arm = Plot->GetCurve();
        arm->SetCurveType(2);
        arm->AddXY(Te - 1.0, Tc + sign);
        arm->AddXY(Te + 1.0, Tc - sign);
        arm->SetColor(clBlue);
        arm->SetWidth(3);
        Plot->DrawCurve(*arm);
    }
    Refit();
}

void TCompressorInfoDlg::FillValues(const TvbkCompressorPolynomial& C)
{
    std::vector<std::pair<std::string, std::string>> rows;
    const auto add = [&](std::string Name, std::string Value) { rows.emplace_back(std::move(Name), std::move(Value)); };
    add(Tr("Name"), C.Name());
    add(Tr("Manufacturer"), C.Manufacturer());
    static const char* const types[] = {"Reciprocating", "Scroll", "Screw", "Centrifugal", "RollingPiston"};
    // As unsigned, a negative value becomes a large one, so the single comparison below also
    // catches it. A type outside the table gives an empty cell; the motor configuration works the
    // same way.
    const unsigned type = static_cast<unsigned>(C.CompressorType());
    add(Tr("Compressor type"), type < 5 ? Tr(types[type]) : std::string());
    static const char* const motors[] = {"Hermetic", "SemiHermetic", "Open"};
    const unsigned motor = static_cast<unsigned>(C.MotorConfiguration());
    add(Tr("Motor configuration"), motor < 3 ? Tr(motors[motor]) : std::string());
    add(Tr("Asercom Certified"), YesNo(C.AsercomCertified()));
    add(Tr("Discontinued"), YesNo(C.Discontinued()));
    add(Tr("Num. cylinders"), C.NCylindersKnown() ? std::to_string(C.NCylinders()) : std::string("-"));
    add(Tr("Refrigerant"), C.RNumber());
    add(Tr("TestCondition"), TestConditionCaption(C.TestCondition()));
    if (UnitSystemInitialized())
        add(Tr("Displacement") + " [" + VolumeFlowUnitStr() + "]", CompressorInfoNumber(VolumeFlowFromSI(C.V_disp_cat())));
    else
        add(Tr("Displacement") + " [m^3/h]", CompressorInfoNumber(C.V_disp_cat() * 3600.0));
    add(Tr("Speed") + " [rpm]", CompressorInfoNumber(C.Speed()));
    add(Tr("Capacity steps"), std::to_string(C.CapacitySteps()));
    add(Tr("First step capacity"), CompressorInfoNumber(C.FirstStepCap()));
    add(Tr("Continuous step"), YesNo(C.ContinuousStep()));
    // The upper bound is included: four capacity steps give five rows, _0 to _4.
    for (int i = 0; i <= C.CapacitySteps(); ++i)
        add(Tr("Capacity") + "_" + std::to_string(i) + " %", CompressorInfoNumber(C.Capacity(i)));
    add(Tr("AC power"), YesNo(C.ACPower()));
    // Data that state no drive state no mains frequency either.
    const bool driveUnknown = !C.DriveKnown();
    // The dash needs both conditions. A record without drive data that does not ignore its
    // frequency still shows the frequency.
    add(Tr("Frequency"), driveUnknown && C.IgnoreFrequency() ? std::string("-") : FrequencyToStr(C.Frequency()));
    add(Tr("Voltage") + " [V]", CompressorInfoNumber(C.Voltage()));
    add(Tr("Phases"), std::to_string(C.Phases()));
    add(Tr("Max op. current") + " [A]", CompressorInfoNumber(C.MaxOpCurrent()));
    add(Tr("Ignore frequency"), driveUnknown ? std::string("-") : YesNo(C.IgnoreFrequency()));
    add(Tr("Min cap. frequency") + " [Hz]", driveUnknown ? std::string("-") : CompressorInfoNumber(C.MinCapFrequency()));
    add(Tr("Max cap. frequency") + " [Hz]", driveUnknown ? std::string("-") : CompressorInfoNumber(C.MaxCapFrequency()));

    SGValues->SetColCount(2);
    SGValues->SetRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SGValues->SetCells(0, static_cast<int>(r), rows[r].first);
        SGValues->SetCells(1, static_cast<int>(r), rows[r].second);
    }
    AutoSizeGridColumns(*SGValues, false);
    // A fixed width keeps the splitter from resizing the table, so the plot takes up the remaining
    // space.
    SGValues->setFixedWidth(SGValues->GetColWidths(0) + SGValues->GetColWidths(1) + 20);
}

TCompressorInfoDlg* CompressorInfoDlg()
{
    return Instance().data();
}

// The reference holds until FreeCompressorInfoDlg or another deletion of the window, so fetch it
// anew rather than keep it.
TCompressorInfoDlg& EnsureCompressorInfoDlg()
{
    if (!Instance())
        Instance() = new TCompressorInfoDlg();
    return *Instance();
}

void FreeCompressorInfoDlg()
{
    // Deleting a null pointer does nothing, so this may be called when no window was ever created.
    delete Instance().data();
    Instance() = nullptr;
}
