/*
 * Adapts Qt's static file dialogs to the FileDialogs interface, turning the empty name Qt returns
 * on cancel into std::nullopt.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace fsi {
namespace {

// An empty name is taken as no file chosen.
std::optional<std::string> Chosen(const QString& file)
{
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::AskSaveFile(const std::string& caption, const std::string& filter,
                                                      const std::string& suggested)
{
    return Chosen(QFileDialog::getSaveFileName(parent_, QString::fromStdString(caption),
                                               QString::fromStdString(suggested), QString::fromStdString(filter)));
}

std::optional<std::string> QtFileDialogs::AskOpenFile(const std::string& caption, const std::string& filter)
{
    // The open dialog gets no starting directory or suggested name, only caption and filter.
    return Chosen(QFileDialog::getOpenFileName(parent_, QString::fromStdString(caption), QString(),
                                               QString::fromStdString(filter)));
}

}  // namespace fsi
