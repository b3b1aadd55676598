/*
 * Keeps a bitmap and paints it unscaled, redrawing only the damaged area. Until SetImage is first
 * called, it paints nothing. An optional hover callback turns on mouse tracking and is given the
 * pointer position on each move and nullopt when the pointer leaves.
 */
#include "ui/PictureWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace fsi {

PictureWidget::PictureWidget(QSize size, QWidget* parent)
    : QWidget(parent), image_(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    setFixedSize(image_.size());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureWidget::SetImage(const QImage& image)
{
    image_ = image;  // shared, not copied, until the canvas draws again
    drawn_ = true;
    update();
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    if (!drawn_) return;
    QPainter painter(this);
    // The same rectangle serves as target and source, so widget pixel (x, y) is image pixel (x,
    // y).
    painter.drawImage(event->rect(), image_, event->rect());
}

void PictureWidget::SetHoverHandler(std::function<void(std::optional<QPoint>)> handler)
{
    hover_ = std::move(handler);
    // Setting an empty handler turns tracking off, so moves without a pressed button stop
    // arriving.
    setMouseTracking(static_cast<bool>(hover_));
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The event position is fractional; toPoint rounds it to the nearest pixel.
    if (hover_) hover_(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void PictureWidget::leaveEvent(QEvent* event)
{
    if (hover_) hover_(std::nullopt);
    QWidget::leaveEvent(event);
}

}  // namespace fsi
