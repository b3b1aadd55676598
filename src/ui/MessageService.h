#pragma once

// Every modal box the window shows goes through here, so that tests can
// answer and record them instead of a person.

#include "study/MessageSink.h"

#include <string>

class QWidget;

namespace fsi {

class MessageService : public MessageSink {
public:
    // ShowMessage (from MessageSink): a plain message with one OK button, the
    // application's title as caption, such as the frequency warning.

    // The error box: error icon, one OK button, the application's title as
    // caption. `text` is shown as given (already through ErrorBoxText).
    virtual void ShowError(const std::string& text) = 0;

    // The information box: information icon, title "Information", one
    // "Cancel" button.
    virtual void ShowInformation(const std::string& text) = 0;
};

// Real modal boxes over `parent`. A carriage return in a text starts a new line.
class QtMessageService final : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

private:
    QWidget* parent_;
};

}  // namespace fsi
