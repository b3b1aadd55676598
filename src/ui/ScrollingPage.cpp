/*
 * Puts a page of absolutely placed controls into a borderless scroll area, with the page kept at
 * least as large as the area its controls span.
 */
#include "ui/ScrollingPage.h"

namespace fsi {

ScrollingPage::ScrollingPage(QWidget* parent, const char* name, const char* contentName)
    : QScrollArea(parent), content_(new QWidget(this))
{
    setObjectName(QLatin1String(name));
    content_->setObjectName(QLatin1String(contentName));
}

void ScrollingPage::Scroll()
{
    SpanControls();
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content_);
}

void ScrollingPage::SpanControls()
{
    const QPoint farthest = content_->childrenRect().bottomRight();
    // The page is sized to 8 pixels past the farthest control's bottom-right corner.
    content_->setMinimumSize(farthest.x() + 8, farthest.y() + 8);
}

}  // namespace fsi
