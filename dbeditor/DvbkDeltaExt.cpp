/*
 * Shows two measured points with their differences and percentages in read-only fields, and copies
 * them as text. The constructor builds both axis blocks with one lambda, which also ties each
 * caption to its field as a buddy. SetValues fills the fields, and CopyBtnClick later reads the
 * texts back from them through the buddy links, so the clipboard holds what the dialog shows, in
 * the rounding shown. The copied text goes through the hidden MemoCopy, whose selection is what
 * reaches the clipboard.
 */
#include "DvbkDeltaExt.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Base.StringList.h"
#include "UvbkFontStandIns.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {

std::string Coordinate(double Value)
{
    return FormatFloatSignificant(Value, 2, -4, 5, 15);
}

// |Diff / Of| in percent; "-" when it cannot be divided.
std::string Percent(double Diff, double Of)
{
    // The test of Of also stops NaN, which compares unequal to 0.
    if (Of == 0 || !std::isfinite(Of))
        return "-";
    const double pct = std::fabs(Diff / Of) * 100;
    // The quotient of two finite numbers can still overflow, such as 1e300 / 1e-300, and a NaN
    // Diff also ends here.
    if (!std::isfinite(pct))
        return "-";
    return FormatFixedUser(pct, 2);
}

}  // namespace

TvbkDeltaExtDlg::TvbkDeltaExtDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName("vbkDeltaExtDlg");
    setWindowTitle(vbkTranslate("Delta x,y"));
    auto* layout = new QVBoxLayout(this);
    // Two blocks of five fields, each field with its caption.
    const auto block = [this, layout](const char* A, const char* B, const char* Name,
                                      std::array<QLineEdit**, 5> Edits) {
        auto* group = new QGroupBox(this);
        auto* grid = new QGridLayout(group);
        const char* captions[] = {A, B, "Difference:", nullptr, nullptr};
        const std::string pctA = std::string("Difference in % of ") + Name + "1:";
        const std::string pctB = std::string("Difference in % of ") + Name + "2:";
        for (int i = 0; i < 5; ++i) {
            // The last two captions are built at run time, so their slots in captions stay null
            // and must not be read. The whole sentence, such as "Difference in % of X1:", is what
            // gets translated.
            const QString text = i < 3 ? vbkTranslate(captions[i])
                                       : vbkTranslate(i == 3 ? pctA.c_str() : pctB.c_str());
            auto* label = new QLabel(text, group);
            auto* edit = new QLineEdit(group);
            edit->setReadOnly(true);
            edit->setMinimumWidth(140);
            // CopyBtnClick finds a field's caption through this link; without it the copied line
            // would have no caption.
            label->setBuddy(edit);
            grid->addWidget(label, i, 0);
            grid->addWidget(edit, i, 1);
            *Edits[static_cast<std::size_t>(i)] = edit;
        }
        layout->addWidget(group);
    };
    block("X1:", "X2:", "X", {&EditX1, &EditX2, &EditXDiff, &EditX1Pct, &EditX2Pct});
    block("Y1:", "Y2:", "Y", {&EditY1, &EditY2, &EditYDiff, &EditY1Pct, &EditY2Pct});
    const char* names[] = {"EditX1", "EditX2", "EditXDiff", "EditX1Pct", "EditX2Pct",
                           "EditY1", "EditY2", "EditYDiff", "EditY1Pct", "EditY2Pct"};
    // Reads the members that the two block calls have just set, so it must come after them. The
    // order has to match names, entry by entry.
    QLineEdit* edits[] = {EditX1, EditX2, EditXDiff, EditX1Pct, EditX2Pct,
                          EditY1, EditY2, EditYDiff, EditY1Pct, EditY2Pct};
    for (int i = 0; i < 10; ++i)
        edits[i]->setObjectName(names[i]);

    MemoCopy = new QPlainTextEdit(this);
    MemoCopy->setObjectName("MemoCopy");
    MemoCopy->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed pitch keeps text aligned with blanks in its columns.
    MemoCopy->setFont(vbkFixedPitchFont());
    MemoCopy->hide();

    auto* buttons = new QHBoxLayout;
    CopyBtn = new QPushButton(vbkTranslate("Copy"), this);
    CopyBtn->setObjectName("CopyBtn");
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    buttons->addWidget(CopyBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    connect(CopyBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { CopyBtnClick(); }));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// The difference is second minus first and keeps its sign, while the percentages lose it. X1 = 5
// and X2 = 4 give -1, 20 % of X1 and 25 % of X2. If X1 is 0, its percentage shows "-" and that of
// X2 is still worked out.
void TvbkDeltaExtDlg::SetValues(double X1, double X2, double Y1, double Y2)
{
    EditX1->setText(QString::fromStdString(Coordinate(X1)));
    EditX2->setText(QString::fromStdString(Coordinate(X2)));
    EditXDiff->setText(QString::fromStdString(Coordinate(X2 - X1)));
    EditX1Pct->setText(QString::fromStdString(Percent(X2 - X1, X1)));
    EditX2Pct->setText(QString::fromStdString(Percent(X2 - X1, X2)));
    EditY1->setText(QString::fromStdString(Coordinate(Y1)));
    EditY2->setText(QString::fromStdString(Coordinate(Y2)));
    EditYDiff->setText(QString::fromStdString(Coordinate(Y2 - Y1)));
    EditY1Pct->setText(QString::fromStdString(Percent(Y2 - Y1, Y1)));
    EditY2Pct->setText(QString::fromStdString(Percent(Y2 - Y1, Y2)));
}

void TvbkDeltaExtDlg::CopyBtnClick()
{
    TvbkStringList lines;
    // The order of this list is the order of the copied lines.
    for (QLineEdit* edit : {EditX1, EditX2, EditXDiff, EditX1Pct, EditX2Pct, EditY1, EditY2, EditYDiff, EditY1Pct,
                            EditY2Pct}) {
        const auto* label = [&]() -> QLabel* {
            for (QLabel* l : findChildren<QLabel*>())
                if (l->buddy() == edit)
                    return l;
            return nullptr;
        }();
        const QString caption = label != nullptr ? label->text() : QString();
        lines.Add((caption + " " + edit->text()).toStdString());
    }
    // The captions end in the colon that serves as the separator here, so a translated caption
    // should keep it.
    AlignAtSeparator(lines, ":", ' ', false);
    MemoCopy->clear();
    QStringList text;
    for (const std::string& line : lines.Lines())
        text << QString::fromStdString(line);
    MemoCopy->setPlainText(text.join('\n'));
    // QPlainTextEdit::copy takes the selection alone, so the whole text has to be selected first.
    MemoCopy->selectAll();
    MemoCopy->copy();
}
