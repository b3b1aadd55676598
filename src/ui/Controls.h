#pragma once

// The window's kinds of control, each made under its name at its place in
// pixels within its container: the names are those the settings file, the
// input catalogue and the tests know the controls by.

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace fsi {

class RadioGroup;

QString Q(std::string_view text);

template <std::size_t N>
QStringList Items(const std::array<std::string_view, N>& texts)
{
    QStringList items;
    for (const std::string_view text : texts) items << Q(text);
    return items;
}

std::string Text(const QLineEdit* edit);
// Replaces the text only when it differs, so that no change is signalled for nothing.
void SetText(QLineEdit* edit, const std::string& text);

// A one-line edit at `place` with its caption on its left: the caption's
// right edge 3 pixels left of the field, centred on its height. The caption
// is the label named `name` + "Label".
QLineEdit* LabelledEdit(QWidget* parent, const char* name, const char* caption, QRect place);
// A label that sizes itself to its text, blank at first.
QLabel* Label(QWidget* parent, const char* name, QPoint place, const QString& text = {});
// A button that Enter in another control does not press.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect place);
// Widened when its caption needs more than `place`.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, QRect place);
QRadioButton* RadioButton(QWidget* parent, const char* name, const char* caption, QRect place);
QGroupBox* GroupBox(QWidget* parent, const char* name, const char* caption, QRect place);
RadioGroup* NamedRadioGroup(QWidget* parent, const char* name, const char* caption, const QStringList& items,
                            QRect place);

// Sets up a group box that is a class of its own as GroupBox() does.
void PlaceGroup(QGroupBox* group, const char* name, const char* caption, QRect place);

// Controls in the order Tab visits them: each group of the window lists its
// own in reading order, and its container joins the lists.
using TabStops = std::vector<QWidget*>;
// The controls named `names` under `parent`, in that order; a radio group
// stands for its items, a null name for nothing. Throws std::logic_error
// for a name `parent` lacks: a control renamed and not here.
TabStops NamedControls(const QWidget* parent, std::initializer_list<const char*> names);
void Append(TabStops& stops, const TabStops& more);
// Makes Tab go from each control of `stops` to the next.
void ChainTabs(const TabStops& stops);

}  // namespace fsi
