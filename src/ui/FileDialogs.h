#pragma once

// The file dialogs the window asks for a name with, behind an interface so
// that tests can answer them instead of a person.

#include <optional>
#include <string>

class QWidget;

namespace fsi {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file to write, or nothing when the user cancels. `filter` is a Qt
    // name filter ("CSV files (*.csv)"); `suggested` the proposed file name.
    // The dialog itself asks before an existing file is replaced.
    virtual std::optional<std::string> AskSaveFile(const std::string& caption, const std::string& filter,
                                                   const std::string& suggested) = 0;
    // An existing file to read, or nothing when the user cancels.
    virtual std::optional<std::string> AskOpenFile(const std::string& caption, const std::string& filter) = 0;
};

// Qt's own file dialogs over `parent`.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<std::string> AskSaveFile(const std::string& caption, const std::string& filter,
                                           const std::string& suggested) override;
    std::optional<std::string> AskOpenFile(const std::string& caption, const std::string& filter) override;

private:
    QWidget* parent_;
};

}  // namespace fsi
