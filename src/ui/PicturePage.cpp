/*
 * Stacks a fixed 12-pixel read-out label over a frameless scroll area that holds the picture
 * widget at its own size. Only the scroll area is a Tab stop.
 */
#include "ui/PicturePage.h"

#include "ui/PictureWidget.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace fsi {

PicturePage::PicturePage(QSize pictureSize, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabGraphic"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(0);
    lblReadout = new QLabel(this);
    lblReadout->setObjectName(QStringLiteral("lblReadout"));
    lblReadout->setFixedHeight(12);
    layout->addWidget(lblReadout);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrGraphic"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A picture smaller than the viewport stays pinned to the top-left corner.
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img1 = new PictureWidget(pictureSize);
    img1->setObjectName(QStringLiteral("img1"));
    scroll->setWidget(img1);
    // Stretch 1 gives the scroll area all the height left after the label's fixed 12 pixels.
    layout->addWidget(scroll, 1);
}

TabStops PicturePage::TabOrder() const { return NamedControls(this, {"scrGraphic"}); }

}  // namespace fsi
