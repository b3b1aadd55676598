#pragma once

// The window's entries bound to its controls by name: every input of the
// catalogue to the control its row names, and the utilities' entries the
// settings file keeps to theirs. Reading and writing go by the row's kind:
// texts to line edits, flags to check boxes, choices to a drop-down list or
// to the radio buttons of a group box (in the order of the choices).

#include "settings/FormState.h"
#include "study/InputCatalogue.h"

#include <functional>
#include <string>
#include <vector>

class QObject;
class QRadioButton;
class QWidget;

namespace fsi {

class InterferersGroup;

class EntryBinding {
public:
    // Finds each control among the children of `window` and gives it its
    // row's tooltip. A row without its control, or with one of another kind,
    // is a fault of the program: std::logic_error naming the control.
    explicit EntryBinding(QWidget& window);

    StudyEntries ReadEntries() const;
    void WriteEntries(const StudyEntries& e) const;
    // The utilities' entries of `form`, beside the study's.
    void ReadUtilities(FormState& form) const;
    void WriteUtilities(const FormState& form) const;

    // The control of a catalogue input.
    QWidget* Control(const InputRow& row) const;

    // Calls `handler` whenever an input changes, by the user or by the
    // program: a text, a check box, a choice. `context` ends the calls when
    // it goes.
    void OnChange(QObject* context, const std::function<void()>& handler) const;

private:
    struct Bound {
        const InputRow* row;
        QWidget* control;
        std::vector<QRadioButton*> items;  // a choice shown as radio buttons
    };
    struct BoundText {
        std::string FormState::*member;
        QWidget* control;
    };
    std::vector<Bound> inputs_;
    std::vector<BoundText> utilities_;
    InterferersGroup* interferers_ = nullptr;  // the further interferers' rows of the catalogue
};

}  // namespace fsi
