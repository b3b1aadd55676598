#pragma once

// The picture img1: the bitmap the graph draws on, shown unscaled at its
// place. Its size is fixed when the window is created and never changes.

#include <QImage>
#include <QWidget>

namespace fsi {

class PictureWidget final : public QWidget {
public:
    PictureWidget(QSize size, QWidget* parent = nullptr);

    // What the widget shows; nothing is shown before the first SetImage.
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool drawn_ = false;
};

}  // namespace fsi
