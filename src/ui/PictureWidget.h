#pragma once

// The picture img1: the bitmap the graph draws on, shown unscaled at its
// place. Its size is fixed when the window is created and never changes.

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace fsi {

class PictureWidget final : public QWidget {
    Q_OBJECT

public:
    PictureWidget(QSize size, QWidget* parent = nullptr);

    // What the widget shows; nothing is shown before the first SetImage.
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);

    // Told the picture pixel under the mouse as it moves over the picture,
    // and nothing when it leaves.
    void SetHoverHandler(std::function<void(std::optional<QPoint>)> handler);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_;
    bool drawn_ = false;
    std::function<void(std::optional<QPoint>)> hover_;
};

}  // namespace fsi
