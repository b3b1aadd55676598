// Reaching everything at any size, and captions that are never cut.

#include "PlannerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

// After OK fills the picture and grids, each page is scrolled to its far corner at two window
// sizes. The bottom-right pixel of each listed control must then lie inside the viewport.
TEST_F(PlannerTest, EveryPixelOfThePictureAndEveryControlCanBeScrolledIntoView)
{
    Click("btnOK");
    for (const QSize size : {QSize(1000, 700), QSize(700, 450)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QApplication::processEvents();
        const struct {
            const char* scroll;
            int page;
            std::vector<const char*> farthest;  // the controls reaching farthest right and down
        } pages[] = {{"scrGraphic", 1, {"img1"}},
                     {"scrParameters", 0, {"gpbWWlocDX", "gpbLeftScale", "gpbReceiver", "gpbInterferers"}},
                     {"scrTabularResults", 2, {"sgd1", "sgd2", "sgdLine"}}};
        for (const auto& p : pages) {
            SCOPED_TRACE(p.scroll);
            Find<QTabWidget>("pgc1")->setCurrentIndex(p.page);
            QApplication::processEvents();
            auto* scroll = Find<QScrollArea>(p.scroll);
            scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            for (const char* name : p.farthest) {
                QWidget* far = Find(name);
                // The last pixel is (width - 1, height - 1), mapped into viewport coordinates.
                const QPoint bottomRight = far->mapTo(scroll->viewport(), QPoint(far->width() - 1, far->height() - 1));
                EXPECT_TRUE(scroll->viewport()->rect().contains(bottomRight))
                    << name << ": " << bottomRight.x() << ", " << bottomRight.y() << " outside "
                    << scroll->viewport()->width() << " x " << scroll->viewport()->height();
            }
        }
    }
}

TEST_F(PlannerTest, CaptionsAreNeverCutAndNoControlStraddlesAGroupFrame)
{
    // The frame check below reads drawn pixels, so it expects the Windows style.
    EXPECT_EQ(window->style()->name().toLower(), "windows");
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Only check boxes and radio buttons are checked; all other buttons are skipped.
        if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) continue;
        SCOPED_TRACE(button->text().toStdString());
        // A button narrower than its size hint would cut its caption.
        EXPECT_GE(button->width(), button->sizeHint().width());
        // Inside its container, whole.
        EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry())) << button->objectName().toStdString();
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(group->objectName().toStdString());
        // The frame line as drawn: the first row from the top, right of the
        // caption, that is not the background.
        QImage frame(group->size(), QImage::Format_RGB32);
        // The image is filled with the window colour first, and render draws the group's own
        // painting over it.
        frame.fill(group->palette().color(QPalette::Window));
        group->render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // A column four pixels in from the right meets the top frame line but not the side line.
        // Its pixel at mid height is taken as the background.
        const int x = group->width() - 4;
        const QRgb background = frame.pixel(x, group->height() / 2);
        int lineY = -1;
        for (int y = 0; y < group->height() && lineY < 0; ++y)
            if (frame.pixel(x, y) != background) lineY = y;
        ASSERT_GE(lineY, 0);
        // The caption is set into the line ...
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect caption =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        EXPECT_LE(caption.top(), lineY);
        EXPECT_GE(caption.bottom(), lineY);
        // ... and every control lies below it.
        for (QWidget* child : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(group)) continue;
            // Lying more than a pixel below the line keeps each visible child clear of the frame.
            EXPECT_GT(child->geometry().top(), lineY + 1) << child->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace fsi::testing
