// The wizard's "Application limits": the points list and its plot, the
// envelope store, and the digitiser of a picture of an envelope chart.
#include "DNewCompressor.h"

#include "CvbkCanvasPanel.h"
#include "CvbkCurve.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "CvbkSortStringGrid.h"
#include "DLoadEnvelope.h"
#include "DSelectWindow.h"
#include "UEnvelopePicture.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformPointer.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Polynomial.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

QLabel* NewLabel(QWidget* Owner, const char* Name, const QString& Text)
{
    auto* l = new QLabel(Text, Owner);
    l->setObjectName(Name);
    return l;
}

TvbkNumInp* NewEdit(QWidget* Owner, const char* Name, double Value)
{
    auto* e = new TvbkNumInp(Owner);
    e->setObjectName(Name);
    e->SetDecimals(2);
    e->SetValue(Value);
    e->setFixedWidth(70);
    return e;
}

// The side of the zoom image.
constexpr int ZoomSize = 150;

// The number of a points-list cell; false when it holds none.
bool CellValue(const std::string& Text, double& Value)
{
    // Blanks and tabs around the number are dropped first, so a cell holding only blanks counts as
    // empty. The second search cannot fail, because the first one has already found a character to
    // keep.
    const auto first = Text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::string trimmed = Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
    // Text is read with the same decimal separator that Fixed and FormatHalfUnit write, so numbers
    // the dialog puts in the list can be read back. The finite test also refuses an infinity or
    // NaN, which would spoil the plot's range and the crossing check.
    return vbkTextToFloat(trimmed, vbkUserFormatSettings().DecimalSeparator, Value) && std::isfinite(Value);
}

std::string Fixed(double Value, int Decimals)
{
    return vbkFormatFixed(Value, Decimals, vbkUserFormatSettings().DecimalSeparator);
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

void TNewCompressorDlg::BuildLimitsTab()
{
    auto* tab = new QVBoxLayout(TSCompLimits);
    PCApplicationLimits = new QTabWidget(TSCompLimits);
    PCApplicationLimits->setObjectName("PCApplicationLimits");
    TabSheet1 = new QWidget(PCApplicationLimits);
    TabSheet1->setObjectName("TabSheet1");
    TabSheet5 = new QWidget(PCApplicationLimits);
    TabSheet5->setObjectName("TabSheet5");
    PCApplicationLimits->addTab(TabSheet1, Tr("Capture"));
    PCApplicationLimits->addTab(TabSheet5, Tr("Enter data"));
    tab->addWidget(PCApplicationLimits);

    // "Capture": the steps, the picture, the zoom.
    auto* capture = new QHBoxLayout(TabSheet1);
    PanelLeft = new QWidget(TabSheet1);
    PanelLeft->setObjectName("PanelLeft");
    PanelLeft->setFixedWidth(250);
    auto* steps = new QVBoxLayout(PanelLeft);
    steps->setContentsMargins(4, 4, 4, 4);
    LblStep1 = NewLabel(PanelLeft, "LblStep1", Tr("Step 1: Click on Te-axis on Te min"));
    LblStep2 = NewLabel(PanelLeft, "LblStep2", Tr("Step 2: Click on Te-axis on Te max"));
    // Created blank, like the other labels that name the second axis; SetTranscriticalLabels fills
    // them in with Tc or Pgc.
    LblStep3 = NewLabel(PanelLeft, "LblStep3", "");
    LblStep4 = NewLabel(PanelLeft, "LblStep4", "");
    LblStep5a = NewLabel(PanelLeft, "LblStep5a", Tr("Step 5: Enter TeMin, TeMax, TcMin and"));
    LblStep5b = NewLabel(PanelLeft, "LblStep5b", "");
    LblStep5c = NewLabel(PanelLeft, "LblStep5c", Tr("Step 1..4:"));
    for (QLabel* l : {LblStep1, LblStep2, LblStep3, LblStep4, LblStep5a, LblStep5b, LblStep5c})
        steps->addWidget(l);
    auto* values = new QGridLayout;
    LblMin = NewLabel(PanelLeft, "LblMin", Tr("Min"));
    LblMax = NewLabel(PanelLeft, "LblMax", Tr("Max"));
    LblTe = NewLabel(PanelLeft, "LblTe", Tr("Te:"));
    LblTc = NewLabel(PanelLeft, "LblTc", "");
    EditTeMin = NewEdit(PanelLeft, "EditTeMin", -40);
    EditTeMax = NewEdit(PanelLeft, "EditTeMax", 10);
    EditTcMin = NewEdit(PanelLeft, "EditTcMin", 10);
    EditTcMax = NewEdit(PanelLeft, "EditTcMax", 60);
    values->addWidget(LblMin, 0, 1);
    values->addWidget(LblMax, 0, 2);
    values->addWidget(LblTe, 1, 0);
    values->addWidget(EditTeMin, 1, 1);
    values->addWidget(EditTeMax, 1, 2);
    values->addWidget(LblTc, 2, 0);
    values->addWidget(EditTcMin, 2, 1);
    values->addWidget(EditTcMax, 2, 2);
    values->setColumnStretch(3, 1);
    steps->addLayout(values);
    Step5Btn = new QPushButton(Tr("Click when data is entered"), PanelLeft);
    Step5Btn->setObjectName("Step5Btn");
    steps->addWidget(Step5Btn);
    steps->addSpacing(8);
    LblStep6 = NewLabel(PanelLeft, "LblStep6", Tr("Step 6: Click on corner points on envelope"));
    LblStep7 = NewLabel(PanelLeft, "LblStep7", Tr("Step 7: Click on button below when finished:"));
    steps->addWidget(LblStep6);
    steps->addWidget(LblStep7);
    FinishedBtn = new QPushButton(Tr("Finished"), PanelLeft);
    FinishedBtn->setObjectName("FinishedBtn");
    steps->addWidget(FinishedBtn);
    steps->addStretch(1);
    CaptureBtn = new QPushButton(Tr("Capture envelope picture"), PanelLeft);
    CaptureBtn->setObjectName("CaptureBtn");
    OpenPictureBtn = new QPushButton(Tr("Open envelope picture..."), PanelLeft);
    OpenPictureBtn->setObjectName("OpenPictureBtn");
    steps->addWidget(CaptureBtn);
    steps->addWidget(OpenPictureBtn);
    capture->addWidget(PanelLeft);

    ScrollBox = new QScrollArea(TabSheet1);
    ScrollBox->setObjectName("ScrollBox");
    // The panel keeps the fixed size StartPicture gives it and the area scrolls over it. Were it
    // stretched to the view, it would no longer match the picture's size.
    ScrollBox->setWidgetResizable(false);
    // Needs no parent here: the scroll area takes ownership in setWidget.
    ImagePanel = new TvbkCanvasPanel;
    ImagePanel->setObjectName("ImagePanel");
    ImagePanel->SetBevelOuter(TBevelCut::bvNone);
    ImagePanel->setCursor(Qt::CrossCursor);
    // Lets the panel take the keyboard, which the arrow keys and the space bar of
    // ImagePanelKeyDown depend on.
    ImagePanel->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the zoom and the
    // read-out would not follow a free pointer.
    ImagePanel->setMouseTracking(true);
    ImagePanel->setFixedSize(100, 100);
    ScrollBox->setWidget(ImagePanel);
    capture->addWidget(ScrollBox, 1);
    ImageZoom = new QLabel(TabSheet1);
    ImageZoom->setObjectName("ImageZoom");
    ImageZoom->setFixedSize(ZoomSize, ZoomSize);
    ImageZoom->setVisible(false);
    capture->addWidget(ImageZoom, 0, Qt::AlignTop);

    // "Enter data": the plot beside the points.
    auto* enter = new QHBoxLayout(TabSheet5);
    Plot = new TvbkPlot(TabSheet5);
    Plot->setObjectName("Plot");
    Plot->SetDrawBorder(TvbkBoolean(true));
    // Laid out beside the points, not over its page.
    Plot->SetAlign(alNone);
    for (TvbkLogLinAxis* axis : {&Plot->XAxis(), &Plot->YAxis()}) {
        axis->LabelType().SetValue(ltFixed);
        axis->LabelNumDec().SetValue(2);
    }
    enter->addWidget(Plot, 1);
    auto* points = new QVBoxLayout;
    LblPoints = NewLabel(TabSheet5, "LblPoints", Tr("  Points:"));
    SGPoints = new TvbkSortStringGrid(TabSheet5);
    SGPoints->setObjectName("SGPoints");
    SGPoints->SetColCount(2);
    // One row more than the points, for the header in row 0.
    SGPoints->SetRowCount(MinPointRows + 1);
    SGPoints->SetFixedCols(0);
    SGPoints->SetFixedRows(1);
    SGPoints->SetDefaultColWidth(70);
    TvbkGridOptions options = SGPoints->Options();
    options.Include(goEditing);
    options.Include(goTabs);
    SGPoints->SetOptions(options);
    // The row order is the order of the corners around the envelope; sorting by a column would
    // join them into a different shape.
    SGPoints->SetSortOnColumnClick(false);
    SGPoints->setFixedWidth(2 * 70 + 30);
    points->addWidget(LblPoints);
    points->addWidget(SGPoints, 1);
    enter->addLayout(points);

    SetTranscriticalLabels(false);

    connect(CaptureBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { CaptureBtnClick(); }));
    connect(OpenPictureBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { OpenPictureBtnClick(); }));
    connect(Step5Btn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { Step5BtnClick(); }));
    connect(FinishedBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { FinishedBtnClick(); }));
    // Points are taken when the left button is released; ImagePanelKeyDown reaches the same method
    // through the space bar.
    ImagePanel->OnMouseUp = [this](QObject*, Qt::MouseButton Button, TShiftState, int X, int Y) {
        if (Button == Qt::LeftButton)
            ImagePanelClick(QPoint(X, Y));
    };
    ImagePanel->OnMouseMove = [this](QObject*, TShiftState, int X, int Y) { ImagePanelMouseMove(X, Y); };
    ImagePanel->OnKeyDown = [this](QObject*, int& Key, TShiftState) { ImagePanelKeyDown(Key); };
    ImagePanel->OnPaint = [this](QObject*, QPainter& Canvas) { ImagePanelPaint(Canvas); };
    SGPoints->OnGetEditText = [this](QObject*, int, int, std::string&) { SGPointsGetEditText(); };
    Plot->OnMouseMove = [this](QObject*, TShiftState, int X, int Y) {
        vbkEventBoundary(this, [&] { PlotMouseMove(X, Y); });
    };
    ResetCapture();
}

// Switches the second axis between Tc and Pgc in the texts only. Values already in the list or the
// edits are not converted, and the plot's axis title follows at the next DrawEnvelopePlot, which
// reads the flag stored here.
void TNewCompressorDlg::SetTranscriticalLabels(bool Transcritical)
{
    FTranscritical = Transcritical;
    LblStep3->setText(Transcritical ? Tr("Step 3: Click on Pgc-axis on Pgc min") : Tr("Step 3: Click on Tc-axis on Tc min"));
    LblStep4->setText(Transcritical ? Tr("Step 4: Click on Pgc-axis on Pgc max") : Tr("Step 4: Click on Tc-axis on Tc max"));
    LblStep5a->setText(Transcritical ? Tr("Step 5: Enter TeMin, TeMax, PgcMin and") : Tr("Step 5: Enter TeMin, TeMax, TcMin and"));
    LblStep5b->setText(Transcritical ? Tr("PgcMax values, corresponding to") : Tr("TcMax values, corresponding to"));
    LblTc->setText(Transcritical ? Tr("Pgc:") : Tr("Tc:"));
    PanelY->setText(Transcritical ? " Pgc =" : " Tc =");
    SGPoints->SetCells(0, 0, "Te");
    SGPoints->SetCells(1, 0, Transcritical ? "Pgc" : "Tc");
}

// ---------------------------------------------------------------------------
// The points list and the plot

void TNewCompressorDlg::EnvelopeToGrid(const TvbkCompressorEnvelope& Envelope)
{
    ResetCapture();
    const int n = Envelope.NumPoints();
    if (n < 2) {
        PCApplicationLimits->setCurrentWidget(TabSheet1);
        return;
    }
    PCApplicationLimits->setCurrentWidget(TabSheet5);
    // Room for every point and some more to type.
    SGPoints->SetRowCount(std::max(MinPointRows, n + 10) + 1);
    for (int i = 0; i < n; ++i) {
        const auto& p = Envelope.Points()[static_cast<std::size_t>(i)];
        // The list holds one decimal, so GridToEnvelope later reads back the rounded value: 12.34
        // is shown, and returned, as 12.3.
        SGPoints->SetCells(0, i + 1, Fixed(p.Te, 1));
        SGPoints->SetCells(1, i + 1, Fixed(p.Tc, 1));
    }
    DrawEnvelopePlot();
}

// Replaces the envelope's contents with the points of the list, in row order. A row counts only if
// both cells hold a number, so empty, half-filled or unreadable rows are passed over without a
// message and gaps between points do no harm.
void TNewCompressorDlg::GridToEnvelope(TvbkCompressorEnvelope& Envelope) const
{
    Envelope.Clear();
    for (int r = 1; r < SGPoints->RowCount(); ++r) {
        double te = 0.0, tc = 0.0;
        if (CellValue(SGPoints->GetCells(0, r), te) && CellValue(SGPoints->GetCells(1, r), tc))
            Envelope.AddPoint(te, tc);
    }
}

// Redraws from the text in the list, not from a stored envelope, so the plot shows what
// GridToEnvelope would deliver at that moment.
void TNewCompressorDlg::DrawEnvelopePlot()
{
    Plot->ClearCurves();
    TvbkCompressorEnvelope envelope;
    GridToEnvelope(envelope);
    std::unique_ptr<TvbkCurve> curve = Plot->GetCurve();
    for (const auto& p : envelope.Points())
        curve->AddXY(p.Te, p.Tc);
    // Repeating the first point closes the outline. A single point has no edge to close, and an
    // empty list has no front() to read.
    if (envelope.NumPoints() > 1)
        curve->AddXY(envelope.Points().front().Te, envelope.Points().front().Tc);
    curve->SetColor(clRed);
    curve->SetWidth(3);
    if (envelope.NumPoints() > 0)
        Plot->DrawCurve(*curve);
    Plot->XAxis().Title().SetValue("Te [°C]");
    Plot->YAxis().Title().SetValue(FTranscritical ? "Pgc [bar]" : "Tc [°C]");
    Plot->XAxis().GridMajor().SetValue(true);
    Plot->YAxis().GridMajor().SetValue(true);
    Plot->AutoXMaxMin();
    Plot->AutoYMaxMin();
    Plot->AutoUpdate();
}

// Redraws while no digitising is under way, that is in step 0 or after step 7. During steps 1 to 7
// the plot is left alone; FinishedBtnClick draws it once the points are complete.
void TNewCompressorDlg::SGPointsGetEditText()
{
    if (FCurrentStep < 1 || FCurrentStep > 7)
        DrawEnvelopePlot();
}

void TNewCompressorDlg::PlotMouseMove(int X, int Y)
{
    double xc = 0.0, yc = 0.0;
    Plot->ScreenToCoordinate(X, Y, xc, yc);
    PanelX->setText(QString::fromStdString(" Te = " + Fixed(xc, 2)));
    PanelY->setText(QString::fromStdString((FTranscritical ? " Pgc = " : " Tc = ") + Fixed(yc, 2)));
}

void TNewCompressorDlg::LoadBtnClick()
{
    if (Modal(*LoadEnvelopeDlg) != QDialog::Accepted)
        return;
    // The chosen envelope goes straight into the current polynomial, and the list is then filled
    // from there. Cancelling the dialog leaves both as they were.
    LoadEnvelopeDlg->GetEnvelope(FCurPoly->Envelope());
    EnvelopeToGrid(FCurPoly->Envelope());
}

void TNewCompressorDlg::SaveBtnClick()
{
    QString name;
    if (!vbkInputQuery(this, Tr("New Envelope"), Tr("Envelope name") + ":", name))
        return;
    // What is saved is the list as it stands, including edits not yet taken over into the current
    // polynomial.
    TvbkCompressorEnvelope envelope;
    GridToEnvelope(envelope);
    SaveEnvelopeToStore(this, envelope, name.toStdString(), FHandler);
}

// ---------------------------------------------------------------------------
// The digitiser

QString TNewCompressorDlg::FormatHalfUnit(double Value)
{
    const long long n = std::llround(std::fabs(Value) * 100.0);
    long long whole = n / 100;
    const long long hundredths = n % 100;
    std::string decimal;
    if (hundredths > 75) {
        ++whole;
        decimal = "0";
    } else if (hundredths < 25) {
        decimal = "0";
    } else {
        decimal = "5";
    }
    // A small negative value that rounds to nothing loses its sign: -0.1 is written as 0.0, while
    // -0.3 becomes -0.5.
    const bool zero = whole == 0 && decimal == "0";
    const std::string text = (Value < 0 && !zero ? "-" : "") + std::to_string(whole) +
                             vbkUserFormatSettings().DecimalSeparator + decimal;
    return QString::fromStdString(text);
}

// Distance from the Te min click divided by the pixels per unit from step 5, plus the value
// entered for that click. With Te min -40 at pixel 100 and a scale of 10, pixel 350 gives 250 / 10
// - 40 = -15. Valid only once Step5BtnClick has set the scale.
double TNewCompressorDlg::PixelToTe(int X) const
{
    return (X - FTeMinPoint.x()) / FXOm + EditTeMin->Value();
}

// The subtraction is reversed compared with PixelToTe because pixel rows count downwards while the
// axis runs upwards. With Tc min 10 at row 500 and a scale of 8, row 300 gives 200 / 8 + 10 = 35.
double TNewCompressorDlg::PixelToTc(int Y) const
{
    return (FTcMinPoint.y() - Y) / FYOm + EditTcMin->Value();
}

// Returns to the idle state: no picture, no zoom, an empty list and no captured points. The points
// in the list are lost, so callers that fill it must do so afterwards.
void TNewCompressorDlg::ResetCapture()
{
    FCaptureBmp.reset();
    ImagePanel->update();
    // NextCaptureStep at the end raises this to 0, the idle step, in which every step's controls
    // are disabled.
    FCurrentStep = -1;
    FNPoints = 0;
    FDoDrawZoom = false;
    ImageZoom->setVisible(false);
    SGPoints->SetRowCount(MinPointRows + 1);
    // Row 0 is cleared as well, which is why the two headings are written again below.
    for (int r = 0; r < SGPoints->RowCount(); ++r)
        for (int c = 0; c < SGPoints->ColCount(); ++c)
            SGPoints->SetCells(c, r, "");
    SGPoints->SetCells(0, 0, "Te");
    SGPoints->SetCells(1, 0, FTranscritical ? "Pgc" : "Tc");
    NextCaptureStep();
}

// Advances the digitiser by one step and enables just the controls of that step. Step 0 is idle, 1
// to 4 are the axis clicks, 5 the entry of their values, 6 the first corner, 7 the further corners
// and 8 the finished state. The four value edits are open only in step 5, so the user cannot shift
// the origin that PixelToTe and PixelToTc read from them while corners are being clicked.
void TNewCompressorDlg::NextCaptureStep()
{
    ++FCurrentStep;
    const int s = FCurrentStep;
    LblStep1->setEnabled(s == 1);
    LblStep2->setEnabled(s == 2);
    LblStep3->setEnabled(s == 3);
    LblStep4->setEnabled(s == 4);
    for (QWidget* w : std::initializer_list<QWidget*>{LblStep5a, LblStep5b, LblStep5c, LblTe, LblTc, LblMin, LblMax,
                                                      EditTeMin, EditTeMax, EditTcMin, EditTcMax, Step5Btn})
        w->setEnabled(s == 5);
    LblStep6->setEnabled(s == 6);
    LblStep7->setEnabled(s == 7);
    FinishedBtn->setEnabled(s == 7);
    // Arrow keys and the space bar reach the picture only while it has the focus. Idle is left
    // out, so a plain reset does not pull the focus away.
    if (s > 0)
        ImagePanel->setFocus();
}

// Writes a clicked corner into the next row of the list. FNPoints is both the count and the row,
// as row 0 is the header: the first corner goes to row 1. The values are stored rounded to half
// units, the same as the read-out shows during the move.
void TNewCompressorDlg::AddCapturedPoint(QPoint Point)
{
    ++FNPoints;
    // Digitising adds rows as needed.
    if (FNPoints >= SGPoints->RowCount())
        SGPoints->SetRowCount(FNPoints + 1);
    SGPoints->SetCells(0, FNPoints, FormatHalfUnit(PixelToTe(Point.x())).toStdString());
    SGPoints->SetCells(1, FNPoints, FormatHalfUnit(PixelToTc(Point.y())).toStdString());
}

// Starts digitising a new picture, whether captured or opened. ResetCapture has to come first, as
// it would otherwise drop the new picture; it leaves step 0, and the NextCaptureStep below moves
// on to step 1.
void TNewCompressorDlg::StartPicture(const QImage& Picture)
{
    ResetCapture();
    // Markers are painted into this image, and QPainter cannot draw on indexed formats such as
    // those of many GIF files, hence the conversion.
    FCaptureBmp = std::make_unique<QImage>(Picture.convertToFormat(QImage::Format_RGB32));
    FBrush = QColor(0, 0, 255);
    // Panel and picture have the same size, so a mouse position on the panel is directly a pixel
    // of the picture, however far the view is scrolled.
    ImagePanel->setFixedSize(FCaptureBmp->size());
    PCApplicationLimits->setCurrentWidget(TabSheet1);
    NextCaptureStep();
    ImageZoom->setVisible(true);
    ImagePanel->update();
}

void TNewCompressorDlg::CaptureBtnClick()
{
    if (Modal(*SelectWindowDlg) != QDialog::Accepted)
        return;
    // A cancelled selection keeps the picture and the step there were.
    std::optional<QImage> picture = PictureSource ? PictureSource->TakePicture(this) : std::nullopt;
    if (!picture || picture->isNull())
        return;
    StartPicture(*picture);
}

void TNewCompressorDlg::OpenPictureBtnClick()
{
    TvbkOpenDialog dialog(this);
    dialog.FileMustExist = true;
    dialog.Title = Tr("Open envelope picture").toStdString();
    dialog.Filter = (Tr("Pictures") + " (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|" +
                     Tr("All files") + " (*.*)|*.*")
                        .toStdString();
    if (!dialog.Execute())
        return;
    QString error;
    std::optional<QImage> picture = ReadEnvelopePicture(QString::fromStdString(dialog.FileName), error);
    // A file that cannot be read ends here with its message, before StartPicture, so the picture
    // and points already there survive.
    if (!picture) {
        vbkShowError(this, error);
        return;
    }
    StartPicture(*picture);
}

// Handles a click according to the current step. Step 5 waits for typed values, and before step 1
// or after step 7 there is nothing to mark, so in those states a click only repaints the panel.
void TNewCompressorDlg::ImagePanelClick(QPoint At)
{
    FDoDrawZoom = false;
    const int s = FCurrentStep;
    if (FCaptureBmp && (s >= 1 && s <= 7 && s != 5)) {
        FCurPoint = At;
        {
            // The marker is drawn into the picture itself, so it stays through repaints and
            // appears in the zoom too. The inner block ends the painter before the image is used
            // again.
            QPainter painter(FCaptureBmp.get());
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(FBrush);
            painter.drawEllipse(At, 5, 5);
        }
        FDoDrawZoom = true;
        switch (s) {
            case 1:
                FTeMinPoint = At;
                NextCaptureStep();
                break;
            case 2:
                FTeMaxPoint = At;
                NextCaptureStep();
                // The colour is changed after the marker is drawn, so it applies to the next
                // click: blue for the two Te points, red for steps 3 and 4, green for the corners.
                FBrush = QColor(255, 0, 0);
                break;
            case 3:
                FTcMinPoint = At;
                NextCaptureStep();
                break;
            case 4:
                FTcMaxPoint = At;
                NextCaptureStep();
                FBrush = QColor(0, 255, 0);
                break;
            case 6:
                AddCapturedPoint(At);
                // The first corner moves on to step 7, which enables the Finished button. Step 7
                // does not advance on a click, so any number of corners can follow.
                NextCaptureStep();
                break;
            case 7:
                AddCapturedPoint(At);
                break;
        }
    }
    ImagePanel->update();
}

// Gives pixel-exact control from the keyboard: an arrow key moves the real mouse pointer by one
// pixel, and the space bar acts as a click where it stands.
void TNewCompressorDlg::ImagePanelKeyDown(int& Key)
{
    const QPoint at = ImagePanel->mapFromGlobal(Pointer->Pos());
    QPoint move;
    switch (Key) {
        case Qt::Key_Space:
            ImagePanelClick(at);
            return;
        case Qt::Key_Left:
            move = QPoint(-1, 0);
            break;
        case Qt::Key_Up:
            move = QPoint(0, -1);
            break;
        case Qt::Key_Right:
            move = QPoint(1, 0);
            break;
        case Qt::Key_Down:
            move = QPoint(0, 1);
            break;
        default:
            return;
    }
    Pointer->SetPos(Pointer->Pos() + move);
    // The position is read back instead of computed, so the zoom and the read-out show where the
    // pointer really ended up.
    const QPoint now = ImagePanel->mapFromGlobal(Pointer->Pos());
    ImagePanelMouseMove(now.x(), now.y());
}

void TNewCompressorDlg::ImagePanelMouseMove(int X, int Y)
{
    DrawZoom(X, Y);
    // Earlier steps have no scale for the current picture yet. Step 8 is included, as the picture
    // and its scale stay available after finishing.
    if (FCurrentStep >= 6 && FCurrentStep <= 8) {
        PanelX->setText(" Te = " + FormatHalfUnit(PixelToTe(X)));
        PanelY->setText((FTranscritical ? " Pgc = " : " Tc = ") + FormatHalfUnit(PixelToTc(Y)));
    }
}

void TNewCompressorDlg::ImagePanelPaint(QPainter& Canvas)
{
    if (FCaptureBmp)
        Canvas.drawImage(0, 0, *FCaptureBmp);
    // After a click the zoom is refreshed around the clicked point, so the new marker shows at
    // once without a mouse move.
    if (FDoDrawZoom)
        DrawZoom(FCurPoint.x(), FCurPoint.y());
}

// Shows the 20 by 20 pixels around a point enlarged to the size of the zoom label, with a green
// cross on the point. Parts beyond the picture's edge keep the panel colour.
void TNewCompressorDlg::DrawZoom(int X, int Y)
{
    const int w = ImageZoom->width();
    const int h = ImageZoom->height();
    // The panel's canvas around the point: the picture on the panel colour.
    QImage square(20, 20, QImage::Format_RGB32);
    square.fill(ImagePanel->Color());
    if (FCaptureBmp) {
        QPainter painter(&square);
        // The shift puts the point at pixel 10,10 of the square: for X = 200 the picture is drawn
        // from -190, and its column 200 lands on column 10.
        painter.drawImage(QPoint(10 - X, 10 - Y), *FCaptureBmp);
    }
    // The fast transformation keeps each pixel a sharp block; smoothing would blur the axis lines
    // the user is aiming at.
    QImage zoom = square.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    {
        QPainter painter(&zoom);
        painter.setPen(QPen(QColor(0, 255, 0), 1));
        painter.setBrush(QColor(0, 255, 0));
        // At a size of 150, one pixel becomes 7.5 wide and the middle one starts at 75. The bar
        // covers columns 75 to 81, so it lies on that pixel, and rows 37 to 119. QRect includes
        // both corner points, hence the -1.
        painter.fillRect(QRect(QPoint(w / 2, h / 5 + 7), QPoint(w / 2 + 7 - 1, h - h / 5 - 1)), QColor(0, 255, 0));
        painter.fillRect(QRect(QPoint(w / 5 + 7, h / 2), QPoint(w - w / 5 - 1, h / 2 + 7 - 1)), QColor(0, 255, 0));
    }
    ImageZoom->setPixmap(QPixmap::fromImage(zoom));
}

void TNewCompressorDlg::Step5BtnClick()
{
    if (FCurrentStep != 5)
        return;
    const double teMin = EditTeMin->Value(), teMax = EditTeMax->Value();
    const double tcMin = EditTcMin->Value(), tcMax = EditTcMax->Value();
    // Equal values would make the divisions below divide by zero, and equal pixels would give a
    // scale of 0 that PixelToTe and PixelToTc then divide by. On refusal the step stays 5, so
    // other values can be entered.
    if (teMax == teMin || tcMax == tcMin || FTeMaxPoint.x() == FTeMinPoint.x() || FTcMinPoint.y() == FTcMaxPoint.y()) {
        vbkShowError(this, Tr("The two calibration points or values of an axis must differ"));
        return;
    }
    // Pixels per unit: Te -40 at pixel 100 and 10 at pixel 600 give 500 / 50 = 10. The sign is
    // kept, so an axis running the other way still converts correctly.
    FXOm = (FTeMaxPoint.x() - FTeMinPoint.x()) / (teMax - teMin);
    FYOm = (FTcMinPoint.y() - FTcMaxPoint.y()) / (tcMax - tcMin);
    NextCaptureStep();
}

void TNewCompressorDlg::FinishedBtnClick()
{
    if (FCurrentStep != 7)
        return;
    // Step 8 ends the taking of points and lets SGPointsGetEditText redraw the plot again when the
    // list is edited.
    NextCaptureStep();
    PCApplicationLimits->setCurrentWidget(TabSheet5);
    DrawEnvelopePlot();
    // The check only informs. The points stay in the list, where their order can be corrected by
    // hand.
    const QString crossing = EnvelopeCrossingMessage();
    if (!crossing.isEmpty())
        vbkShowError(this, crossing);
}

// Checks the list as it stands and returns an empty string when no edges cross. The point numbers
// in the message count the points GridToEnvelope accepted, starting at 1.
QString TNewCompressorDlg::EnvelopeCrossingMessage() const
{
    TvbkCompressorEnvelope envelope;
    GridToEnvelope(envelope);
    int a = 0, b = 0;
    if (!envelope.EdgesCross(a, b))
        return QString();
    const int n = envelope.NumPoints();
    return Tr("The edges of the application envelope cross: the edge from point %1 to point %2 and the edge from "
              "point %3 to point %4. Enter the points in their order around the envelope.")
        .arg(a + 1)
        .arg((a + 1) % n + 1)
        .arg(b + 1)
        .arg((b + 1) % n + 1);
}
