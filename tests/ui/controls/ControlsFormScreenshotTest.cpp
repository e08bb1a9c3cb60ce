// The small controls on one form as the about window and the input frames
// set them, rendered offscreen to a PNG.
#include "CvbkEMailLabel.h"
#include "CvbkEnabledGroupBox.h"
#include "QtTestSupport.h"
#include "URLLabel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds a form of link labels and two group boxes, shows it, saves a picture and then reads
// pixels back from a grab. Colour tells the state of the links: navy must appear where a label is
// enabled and be absent where it is disabled. Width against size hint then tells whether a text is
// cut off. The form takes over the widgets through its layouts, so nothing is deleted by hand.
const QColor Navy(0, 0, 128);

// As the about window sets its links: navy, underlined, caption and target.
void SetAsAboutWindow(TvbkCustomLinkLabel& Label, const QString& Caption)
{
    Label.SetColorNormal(Navy);
    QFont font = Label.font();
    font.setUnderline(true);
    Label.setFont(font);
    Label.setText(Caption);
}

// The box is returned without a parent; the caller hands it over by putting it in a layout. The
// edit and the check box become its children as they join its layout.
TvbkEnabledGroupBox* Box(const QString& Title, const QString& Text, const QString& Check)
{
    auto* box = new TvbkEnabledGroupBox(Title);
    auto* layout = new QVBoxLayout(box);
    auto* edit = new QLineEdit(Text);
    auto* check = new QCheckBox(Check);
    check->setChecked(true);
    layout->addWidget(edit);
    layout->addWidget(check);
    return box;
}

// Whether any pixel of the widget's area in the image has the colour.
bool HasColour(const QImage& Image, const QRect& Area, const QColor& Colour)
{
    // Area is used as image coordinates, so it must be relative to the grabbed widget, with one
    // image pixel per logical pixel. QRect's bottom and right are the last pixels inside, hence
    // <=. The match is exact, so blended letter edges do not count.
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        for (int x = Area.left(); x <= Area.right(); ++x) {
            if (Image.pixelColor(x, y) == Colour) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(ControlsForm, LinksMailAndEnablingGroupBoxesRender)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* site = new TURLLabel;
    SetAsAboutWindow(*site, QStringLiteral("www.example.org"));
    site->SetURL(QStringLiteral("https://www.example.org"));
    auto* standard = new TURLLabel;
    SetAsAboutWindow(*standard, QStringLiteral("standards.example.org"));
    standard->setEnabled(false);
    auto* mail = new TvbkEMailLabel;
    SetAsAboutWindow(*mail, QStringLiteral("support@example.org"));
    layout->addWidget(site);
    layout->addWidget(standard);
    layout->addWidget(mail);
    auto* boxes = new QHBoxLayout;
    TvbkEnabledGroupBox* enabled = Box(QStringLiteral("Suction side"), QStringLiteral("-10.0"),
                                       QStringLiteral("Suction-gas heat exchanger"));
    TvbkEnabledGroupBox* disabled =
        Box(QStringLiteral("Discharge side"), QStringLiteral("35.0"), QStringLiteral("Heat recovery"));
    disabled->setEnabled(false);
    boxes->addWidget(enabled);
    boxes->addWidget(disabled);
    // The group boxes get the form as their parent here, since the row had none when they were
    // added to it.
    layout->addLayout(boxes);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    testsupport::SaveScreenshot(form, "form");
    const QImage image = form.grab().toImage();
    EXPECT_TRUE(HasColour(image, site->geometry(), Navy));
    EXPECT_TRUE(HasColour(image, mail->geometry(), Navy));
    EXPECT_FALSE(HasColour(image, standard->geometry(), Navy));
    for (QWidget* child : disabled->findChildren<QWidget*>()) {
        EXPECT_FALSE(child->isEnabled());
    }
    // Nothing clipped: every text fits its widget.
    for (QLabel* label :
         {static_cast<QLabel*>(site), static_cast<QLabel*>(standard), static_cast<QLabel*>(mail)}) {
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
    for (QCheckBox* check : form.findChildren<QCheckBox*>()) {
        EXPECT_GE(check->width(), check->sizeHint().width());
    }
}
