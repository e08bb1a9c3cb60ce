/*
 * Copies a 3D chart's settings into widgets and writes them back on request. The caller runs
 * LoadFrom, shows the dialog and then calls ApplyTo; accepting the dialog does not touch the chart
 * by itself. The list items hold the series state in between: the key and colour under two item
 * roles, the visibility as the check mark. The colour button changes only the item of the current
 * row.
 */
#include "DChart3DFormat.h"

#include "CvbkChart3D.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// Each item carries its series key, so ApplyTo finds the series by key and not by row. The colour
// needs a role of its own because the icon is only a picture of it and cannot be read back as a
// value.
constexpr int KeyRole = Qt::UserRole;
constexpr int ColorRole = Qt::UserRole + 1;

}  // namespace

TChart3DFormatDlg::TChart3DFormatDlg(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("Chart3DFormatDlg");
    setWindowTitle(Tr("Format"));
    auto* layout = new QVBoxLayout(this);
    auto* titles = new QFormLayout;
    // Makes one labelled line edit and adds it to the form, so the order of the calls below is the
    // order on screen.
    const auto edit = [this, titles](const char* Name, const char* Caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(Name);
        e->setMinimumWidth(260);
        titles->addRow(Tr(Caption), e);
        return e;
    };
    EditTitle = edit("EditTitle", "Title:");
    EditXTitle = edit("EditXTitle", "X axis:");
    EditYTitle = edit("EditYTitle", "Y axis:");
    EditDepthTitle = edit("EditDepthTitle", "Depth axis:");
    layout->addLayout(titles);

    layout->addWidget(new QLabel(Tr("Series:"), this));
    auto* series = new QHBoxLayout;
    LBSeries = new QListWidget(this);
    LBSeries->setObjectName("LBSeries");
    series->addWidget(LBSeries, 1);
    BtnColor = new QPushButton(Tr("Colour..."), this);
    BtnColor->setObjectName("BtnColor");
    series->addWidget(BtnColor, 0, Qt::AlignTop);
    layout->addLayout(series);

    auto* light = new QHBoxLayout;
    CBOpenGL = new QCheckBox(Tr("OpenGL"), this);
    CBOpenGL->setObjectName("CBOpenGL");
    light->addWidget(CBOpenGL);
    light->addWidget(new QLabel(Tr("Ambient light:"), this));
    EditAmbient = new QSpinBox(this);
    EditAmbient->setObjectName("EditAmbient");
    EditAmbient->setRange(0, 100);
    light->addWidget(EditAmbient);
    light->addStretch(1);
    layout->addLayout(light);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BtnColor, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnColorClick(); }));

    // The default picker. A cancelled QColorDialog returns an invalid colour; Color is then left
    // as it was and the result is false. Being a replaceable member, it lets a caller supply the
    // colour without opening a window.
    ChooseColor = [this](TColor& Color) {
        const QColor chosen = QColorDialog::getColor(vbkToQColor(Color), this, Tr("Colour"));
        if (!chosen.isValid())
            return false;
        Color = vbkFromQColor(chosen);
        return true;
    };
}

void TChart3DFormatDlg::LoadFrom(const TvbkChart3D& Chart)
{
    EditTitle->setText(Chart.Title());
    EditXTitle->setText(Chart.XTitle());
    EditYTitle->setText(Chart.YTitle());
    EditDepthTitle->setText(Chart.DepthTitle());
    // Emptied first, so loading a second chart does not append its series to those of the first.
    // Unsaved ticks and colours are lost with the old items.
    LBSeries->clear();
    for (const std::int64_t key : Chart.SeriesKeys()) {
        // Passing LBSeries to the item's constructor appends it to the list, which then owns it.
        auto* item = new QListWidgetItem(TvbkChart3D::ColorIcon(Chart.SeriesColor(key)),
                                         Chart.SeriesName(key), LBSeries);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Chart.SeriesVisible(key) ? Qt::Checked : Qt::Unchecked);
        item->setData(KeyRole, QVariant::fromValue<qlonglong>(key));
        item->setData(ColorRole, QVariant::fromValue<qlonglong>(Chart.SeriesColor(key)));
    }
    // Selecting the first row gives the colour button a series to work on at once. Without any
    // series there is no current row, and the button is disabled.
    if (LBSeries->count() > 0)
        LBSeries->setCurrentRow(0);
    BtnColor->setEnabled(LBSeries->count() > 0);
    CBOpenGL->setChecked(Chart.OpenGL());
    // The spin box clamps to its range of 0 to 100: a chart value of 120 would show as 100, and
    // ApplyTo would then write 100.
    EditAmbient->setValue(Chart.AmbientLight());
}

void TChart3DFormatDlg::ApplyTo(TvbkChart3D& Chart) const
{
    Chart.SetTitle(EditTitle->text());
    Chart.SetAxisTitles(EditXTitle->text(), EditYTitle->text(), EditDepthTitle->text());
    // Writes each listed series, changed or not. The keys come from the last LoadFrom, so the
    // chart given here should be the one loaded there.
    for (int row = 0; row < LBSeries->count(); ++row) {
        const QListWidgetItem* item = LBSeries->item(row);
        const std::int64_t key = item->data(KeyRole).toLongLong();
        Chart.SetSeriesColor(key, SeriesColor(row));
        Chart.SetSeriesVisible(key, item->checkState() == Qt::Checked);
    }
    Chart.SetOpenGL(CBOpenGL->isChecked(), EditAmbient->value());
}

TColor TChart3DFormatDlg::SeriesColor(int Row) const
{
    // QListWidget::item returns null for a row outside the list, in which case the colour is 0.
    const QListWidgetItem* item = LBSeries->item(Row);
    return item != nullptr ? static_cast<TColor>(item->data(ColorRole).toLongLong()) : 0;
}

void TChart3DFormatDlg::SetSeriesColor(int Row, TColor Color)
{
    QListWidgetItem* item = LBSeries->item(Row);
    if (item == nullptr)
        return;
    // The stored value and the icon have to change together: ApplyTo reads the first, the user
    // sees the second.
    item->setData(ColorRole, QVariant::fromValue<qlonglong>(Color));
    item->setIcon(TvbkChart3D::ColorIcon(Color));
}

void TChart3DFormatDlg::BtnColorClick()
{
    const int row = LBSeries->currentRow();
    if (row < 0)
        return;
    TColor color = SeriesColor(row);
    // The colour is stored only when the picker returns true. An empty ChooseColor is skipped,
    // since calling an empty std::function throws.
    if (ChooseColor && ChooseColor(color))
        SetSeriesColor(row, color);
}
