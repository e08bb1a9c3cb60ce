/*
 * Lists the stored envelopes by name and draws the selected one in the plot. LoadLBEnvelopes reads
 * the store into FEnvelopes and gives each list item the index of its envelope; Envelope follows
 * that index back, and both DrawEnvelope and GetEnvelope go through it. A row change draws the new
 * polygon, and a mouse move over the plot writes the coordinates below it. List and FEnvelopes
 * have to be refilled together, because the items hold nothing but indices.
 */
#include "DLoadEnvelope.h"

#include "CvbkCurve.h"
#include "CvbkMessageService.h"
#include "CvbkPlot.h"
#include "UEnvelopeStore.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

constexpr int EnvelopeRole = Qt::UserRole + 1;

}  // namespace

// Returns true on success without any message. On failure the user has already seen the error box
// when false comes back, so a caller need not report it again.
bool SaveEnvelopeToStore(QWidget* Parent, const TvbkCompressorEnvelope& Envelope, const std::string& Name,
                         TvbkProductVersionHandler& Handler)
{
    if (SaveEnvelope(Envelope, Name, Handler))
        return true;
    vbkShowError(Parent, Tr("The envelope could not be saved to") + " \"" +
                             QString::fromStdString(GetEnvelopesFile(Handler)) + "\".");
    return false;
}

TLoadEnvelopeDlg::TLoadEnvelopeDlg(TvbkProductVersionHandler& Handler, QWidget* Owner)
    : QDialog(Owner), FHandler(Handler)
{
    setObjectName("LoadEnvelopeDlg");
    setWindowTitle(Tr("Load envelope"));
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    PanelEnvelopes = new QLabel(Tr("Envelopes"), left);
    PanelEnvelopes->setObjectName("PanelEnvelopes");
    PanelEnvelopes->setAlignment(Qt::AlignCenter);
    PanelEnvelopes->setFrameShape(QFrame::StyledPanel);
    LBEnvelopes = new QListWidget(left);
    LBEnvelopes->setObjectName("LBEnvelopes");
    leftLayout->addWidget(PanelEnvelopes);
    leftLayout->addWidget(LBEnvelopes, 1);
    Plot = new TvbkPlot(split);
    Plot->setObjectName("Plot");
    Plot->SetDrawBorder(TvbkBoolean(true));
    // Laid out by the splitter, not over it.
    Plot->SetAlign(alNone);
    split->addWidget(left);
    split->addWidget(Plot);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The list starts at 170 and the plot at 430; with stretch factors 0 and 1 a wider dialog
    // gives the extra room to the plot.
    split->setSizes({170, 430});
    layout->addWidget(split, 1);

    auto* bottom = new QHBoxLayout;
    PanelX = new QLabel(" Te =", this);
    PanelX->setObjectName("PanelX");
    PanelX->setFrameShape(QFrame::StyledPanel);
    PanelX->setMinimumWidth(110);
    PanelY = new QLabel(" Tc =", this);
    PanelY->setObjectName("PanelY");
    PanelY->setFrameShape(QFrame::StyledPanel);
    PanelY->setMinimumWidth(110);
    bottom->addWidget(PanelX);
    bottom->addWidget(PanelY);
    bottom->addStretch(1);
    OKBtn = new QPushButton(Tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Tr("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);
    resize(640, 440);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The row is -1 when no item is current; Envelope then yields nullptr and DrawEnvelope leaves
    // the plot as it is.
    connect(LBEnvelopes, &QListWidget::currentRowChanged, this,
            vbkGuarded(this, [this](int Row) { DrawEnvelope(Row); }));
    Plot->OnMouseMove = [this](QObject*, TShiftState, int X, int Y) {
        vbkEventBoundary(this, [&] { PlotMouseMove(X, Y); });
    };
    LoadLBEnvelopes();
}

TLoadEnvelopeDlg::~TLoadEnvelopeDlg() = default;

void TLoadEnvelopeDlg::LoadLBEnvelopes()
{
    // Clearing a list with a current row would signal a row change and call DrawEnvelope while
    // items and FEnvelopes do not match, so the signals stay blocked for the whole refill.
    const QSignalBlocker block(LBEnvelopes);
    LBEnvelopes->clear();
    FEnvelopes.clear();
    for (TNamedEnvelope& named : LoadEnvelopeStore(GetEnvelopesFile(FHandler))) {
        auto* item = new QListWidgetItem(QString::fromStdString(named.Name), LBEnvelopes);
        // The size before push_back is the index the envelope is about to take: the first item
        // carries 0, the second 1.
        item->setData(EnvelopeRole, static_cast<int>(FEnvelopes.size()));
        // The vector holds pointers, so an envelope keeps its address while the vector grows. A
        // pointer handed out by Envelope ends with the next LoadLBEnvelopes, which clears the
        // vector.
        FEnvelopes.push_back(std::make_unique<TvbkCompressorEnvelope>(std::move(named.Envelope)));
    }
}

const TvbkCompressorEnvelope* TLoadEnvelopeDlg::Envelope(int Row) const
{
    const QListWidgetItem* item = LBEnvelopes->item(Row);
    if (item == nullptr)
        return nullptr;
    const int index = item->data(EnvelopeRole).toInt();
    return index >= 0 && index < static_cast<int>(FEnvelopes.size()) ? FEnvelopes[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
}

void TLoadEnvelopeDlg::GetEnvelope(TvbkCompressorEnvelope& Target) const
{
    if (const TvbkCompressorEnvelope* envelope = Envelope(LBEnvelopes->currentRow()))
        Target.Assign(*envelope);
}

void TLoadEnvelopeDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [&] {
        // Refilling leaves no usable selection, so the first row is chosen and drawn directly,
        // whether or not the selection signals a change. With an empty store the polygon of an
        // earlier show is cleared.
        LoadLBEnvelopes();
        if (LBEnvelopes->count() > 0) {
            LBEnvelopes->setCurrentRow(0);
            DrawEnvelope(0);
        } else {
            Plot->ClearCurves();
            Plot->AutoUpdate();
        }
    });
}

void TLoadEnvelopeDlg::DrawEnvelope(int Row)
{
    const TvbkCompressorEnvelope* envelope = Envelope(Row);
    if (envelope == nullptr)
        return;
    Plot->ClearCurves();
    std::unique_ptr<TvbkCurve> curve = Plot->GetCurve();
    for (const auto& p : envelope->Points())
        curve->AddXY(p.Te, p.Tc);
    // Repeating the first point closes the outline: points A, B, C are drawn as A, B, C, A. An
    // empty envelope has no front(), and a single point has nothing to close.
    if (envelope->NumPoints() > 1)
        curve->AddXY(envelope->Points().front().Te, envelope->Points().front().Tc);
    curve->SetColor(clRed);
    curve->SetWidth(3);
    Plot->DrawCurve(*curve);
    Plot->XAxis().Title().SetValue("Te [°C]");
    Plot->YAxis().Title().SetValue("Tc [°C]");
    Plot->XAxis().GridMajor().SetValue(true);
    Plot->YAxis().GridMajor().SetValue(true);
    Plot->AutoXMaxMin();
    Plot->AutoYMaxMin();
    Plot->AutoUpdate();
}

void TLoadEnvelopeDlg::PlotMouseMove(int X, int Y)
{
    // Turns the pixel position into plot coordinates and shows them with two decimals and the
    // user's separator: 12.5 reads "12,50" where that is a comma.
    double xc = 0.0, yc = 0.0;
    Plot->ScreenToCoordinate(X, Y, xc, yc);
    PanelX->setText(QString::fromStdString(" Te = " + vbkFormatFixed(xc, 2, vbkUserFormatSettings().DecimalSeparator)));
    PanelY->setText(QString::fromStdString(" Tc = " + vbkFormatFixed(yc, 2, vbkUserFormatSettings().DecimalSeparator)));
}
