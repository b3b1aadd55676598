/*
 * Sets the application's style and widens buttons whose captions would be cut.
 */
#include "ui/ClassicLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace fsi {

void UseClassicStyle(QApplication& app)
{
    // If the style cannot be made, create gives null and the current style stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) app.setStyle(style);
}

void FitCaption(QAbstractButton* button)
{
    const int needed = button->sizeHint().width();
    // A button is only ever widened, never narrowed.
    if (needed > button->width()) button->resize(needed, button->height());
}

}  // namespace fsi
