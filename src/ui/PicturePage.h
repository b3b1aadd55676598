#pragma once

// The page "Graphic": the hover read-out line, then the picture at its own
// size in a scroll area, so that every pixel can be reached in any window.

#include "ui/Controls.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace fsi {

class PictureWidget;

class PicturePage final : public QWidget {
    Q_OBJECT

public:
    PicturePage(QSize pictureSize, QWidget* parent);
    // Its controls in the order Tab visits them.
    TabStops TabOrder() const;

    PictureWidget* img1;
    QLabel* lblReadout;
};

}  // namespace fsi
