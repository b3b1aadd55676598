/*
 * Adapts a QLabel to TextLabel; every text goes through SetLabelText.
 */
#include "ui/QtTextLabel.h"

#include <QLabel>

namespace fsi {

void SetLabelText(QLabel* label, const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setText(shown);
    label->adjustSize();
}

// Returns the text as stored, with "\n" wherever "\r" was given.
std::string QtTextLabel::Caption() const { return label_->text().toStdString(); }

void QtTextLabel::SetCaption(const std::string& caption) { SetLabelText(label_, QString::fromStdString(caption)); }

}  // namespace fsi
