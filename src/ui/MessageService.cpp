/*
 * Shows the three kinds of study message as modal Qt boxes. Each public method picks an icon, a
 * caption and a single button, and Show builds the box with plain-text formatting and blocks until
 * it is closed.
 */
#include "ui/MessageService.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace fsi {
namespace {

QString BoxText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    // "\r\n" is replaced before a lone '\r', so a CRLF ending becomes one break, not two;
    // "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const std::string& text,
          QMessageBox::StandardButton button)
{
    QMessageBox box(icon, title, BoxText(text), button, parent);
    box.setTextFormat(Qt::PlainText);
    // Esc then acts as the box's only button, so closing with Esc ends the same way as a click.
    box.setEscapeButton(button);
    box.exec();
}

}  // namespace

void QtMessageService::ShowMessage(const std::string& text)
{
    Show(parent_, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtMessageService::ShowError(const std::string& text)
{
    Show(parent_, QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtMessageService::ShowInformation(const std::string& text)
{
    Show(parent_, QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Cancel);
}

}  // namespace fsi
