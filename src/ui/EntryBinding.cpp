/*
 * Binds the catalogue's inputs and the settings' utility texts to the window's controls, found by
 * object name once at construction, then moves values both ways by each row's kind. Rows with a
 * nonzero interferer are left to InterferersGroup. ReadEntries reads that group after the bound
 * controls, and WriteEntries writes it before them. Each input control's kind is checked when it
 * is bound, and the later static_casts to QCheckBox and QLineEdit rest on that check. OnChange
 * connects the matching change signal of every bound control to one handler.
 */
#include "ui/EntryBinding.h"

#include "settings/SettingsModel.h"
#include "ui/Controls.h"
#include "ui/InterferersGroup.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <stdexcept>

namespace fsi {
namespace {

// Unchecked cast: for inputs, IsOfKind has already accepted the control as a line edit.
QLineEdit* Edit(QWidget* control) { return static_cast<QLineEdit*>(control); }

// Throws so that a window lacking a control fails while the binding is built, not at the first
// read.
[[noreturn]] void Unbound(std::string_view control, const char* why)
{
    throw std::logic_error("the window's control " + std::string(control) + " " + why);
}

QWidget* Find(QWidget& window, std::string_view name)
{
    // findChild searches recursively by default, so controls nested inside group boxes are found.
    QWidget* control = window.findChild<QWidget*>(Q(name));
    if (!control) Unbound(name, "is missing");
    return control;
}

// Flags need a check box, choices a combo box or a group box of radio buttons, and every text kind
// a line edit.
bool IsOfKind(const QWidget* control, InputKind kind)
{
    switch (kind) {
        case InputKind::Flag: return qobject_cast<const QCheckBox*>(control) != nullptr;
        case InputKind::Choice:
            return qobject_cast<const QComboBox*>(control) != nullptr ||
                   qobject_cast<const QGroupBox*>(control) != nullptr;
        case InputKind::Decimal:
        case InputKind::Whole:
        case InputKind::Text: break;
    }
    return qobject_cast<const QLineEdit*>(control) != nullptr;
}

}  // namespace

EntryBinding::EntryBinding(QWidget& window)
{
    for (const InputRow& row : kInputCatalogue) {
        if (row.interferer != 0) continue;  // a cell of the "Interferers" grid, read by the grid
        Bound bound{&row, Find(window, row.control), {}};
        if (!IsOfKind(bound.control, row.kind)) Unbound(row.control, "is not of its input's kind");
        if (!row.tooltip.empty()) bound.control->setToolTip(Q(row.tooltip));
        // A choice shown as a group box binds its direct radio-button children in the order
        // findChildren gives them, button i standing for choice i. A count that differs from the
        // choices is rejected here.
        if (row.kind == InputKind::Choice && !qobject_cast<QComboBox*>(bound.control)) {
            const auto buttons = bound.control->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
            bound.items.assign(buttons.begin(), buttons.end());
            if (bound.items.size() != row.choices.size()) Unbound(row.control, "has not one button per choice");
        }
        inputs_.push_back(std::move(bound));
    }
    // Only setting keys with a text member are utility entries; the others are skipped.
    for (const SettingKey& key : kSettingKeys)
        if (key.text) utilities_.push_back({key.text, Find(window, key.control)});
    // Found by type, not by name; the error names gpbInterferers.
    interferers_ = window.findChild<InterferersGroup*>();
    if (!interferers_) Unbound("gpbInterferers", "is missing");
}

QWidget* EntryBinding::Control(const InputRow& row) const
{
    // Matches by row address, so only a row of kInputCatalogue itself is found; any other row
    // yields nullptr.
    for (const Bound& bound : inputs_)
        if (bound.row == &row) return bound.control;
    return nullptr;
}

StudyEntries EntryBinding::ReadEntries() const
{
    StudyEntries e;
    for (const auto& [row, control, items] : inputs_) {
        switch (row->kind) {
            case InputKind::Flag: SetInputFlag(*row, e, static_cast<QCheckBox*>(control)->isChecked()); continue;
            case InputKind::Choice: {
                // -1 means no choice when neither a combo box nor any radio button gives an index.
                int index = -1;
                if (auto* list = qobject_cast<QComboBox*>(control)) index = list->currentIndex();
                // If several buttons are checked, the last one wins; with none checked and no
                // combo box the index stays -1.
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (items[i]->isChecked()) index = static_cast<int>(i);
                SetInputChoice(*row, e, index);
                continue;
            }
            case InputKind::Decimal:
            case InputKind::Whole:
            case InputKind::Text: SetInputText(*row, e, Text(Edit(control))); continue;
        }
    }
    interferers_->Read(e);
    return e;
}

void EntryBinding::WriteEntries(const StudyEntries& e) const
{
    interferers_->Write(e);
    for (const auto& [row, control, items] : inputs_) {
        switch (row->kind) {
            case InputKind::Flag: static_cast<QCheckBox*>(control)->setChecked(InputFlag(*row, e)); continue;
            case InputKind::Choice: {
                const int index = InputChoice(*row, e);
                // Any index outside the choices, negatives included, clears the combo box to -1
                // and unchecks every radio button.
                const bool valid = index >= 0 && index < static_cast<int>(row->choices.size());
                if (auto* list = qobject_cast<QComboBox*>(control)) list->setCurrentIndex(valid ? index : -1);
                for (std::size_t i = 0; i < items.size(); ++i)
                    SetRadioChecked(items[i], valid && static_cast<int>(i) == index);
                continue;
            }
            case InputKind::Decimal:
            case InputKind::Whole:
            case InputKind::Text: SetText(Edit(control), InputText(*row, e)); continue;
        }
    }
}

void EntryBinding::OnChange(QObject* context, const std::function<void()>& handler) const
{
    for (const auto& [row, control, items] : inputs_) {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            QObject::connect(edit, &QLineEdit::textChanged, context, handler);
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            QObject::connect(box, &QCheckBox::toggled, context, handler);
        else if (auto* list = qobject_cast<QComboBox*>(control))
            QObject::connect(list, &QComboBox::currentIndexChanged, context, handler);
        // In an exclusive group a change toggles two buttons, one off and one on, so the handler
        // runs twice per choice change.
        for (QRadioButton* item : items) QObject::connect(item, &QRadioButton::toggled, context, handler);
    }
}

void EntryBinding::ReadUtilities(FormState& form) const
{
    // Each utility is a pointer to a std::string member of FormState, so one loop serves every
    // field.
    for (const auto& [member, control] : utilities_) form.*member = Text(Edit(control));
}

void EntryBinding::WriteUtilities(const FormState& form) const
{
    for (const auto& [member, control] : utilities_) SetText(Edit(control), form.*member);
}

}  // namespace fsi
