#pragma once

// The picture img1: a bitmap the graph draws on, shown unscaled at its place.
// Its size is fixed when the window is created and never changes.

#include <QImage>
#include <QWidget>

namespace fsi {

class PictureWidget final : public QWidget {
public:
    PictureWidget(QSize size, QWidget* parent = nullptr);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // Shows the bitmap as it stands now; nothing is shown before the first call.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool drawn_ = false;
};

}  // namespace fsi
