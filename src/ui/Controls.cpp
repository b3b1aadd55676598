/*
 * Builds the window's controls. Each factory creates a widget owned by `parent`, gives it its
 * object name and pixel geometry, and returns it. NamedControls later finds the controls again by
 * those names to list the Tab order, and ChainTabs applies that list pair by pair. Text and
 * SetText convert between std::string and line-edit text.
 */
#include "ui/Controls.h"

#include "ui/ClassicLook.h"
#include "ui/QtTextLabel.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace fsi {
namespace {

// A captioned control under its name at its place.
template <class Control>
Control* Placed(QWidget* parent, const char* name, const char* caption, QRect place)
{
    // The parent takes ownership, and the caption is read as UTF-8.
    auto* control = new Control(Q(caption), parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

}  // namespace

// The length is passed explicitly because a string_view need not end with a null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

void SetText(QLineEdit* edit, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    // Setting the same text again would still signal a change, so equal text is left alone.
    if (edit->text() != value) edit->setText(value);
}

QLineEdit* LabelledEdit(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    auto* label = new QLabel(Q(caption), parent);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    // The label is sized to its text first so that its width is known. Example: a field at x 100
    // with a label 40 wide puts the label at x 57, and a field 21 high with a label 15 high puts
    // it 3 pixels lower.
    label->adjustSize();
    label->move(place.x() - 3 - label->width(), place.y() + (place.height() - label->height()) / 2);
    return edit;
}

QLabel* Label(QWidget* parent, const char* name, QPoint place, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    SetLabelText(label, text);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* button = Placed<QPushButton>(parent, name, caption, place);
    // Without this, Enter in another control of a dialog could press the button.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* box = Placed<QCheckBox>(parent, name, caption, place);
    // The width is fitted after the caption is set, since sizeHint depends on it.
    FitCaption(box);
    return box;
}

QRadioButton* RadioButton(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* button = Placed<QRadioButton>(parent, name, caption, place);
    FitCaption(button);
    return button;
}

QGroupBox* GroupBox(QWidget* parent, const char* name, const char* caption, QRect place)
{
    return Placed<QGroupBox>(parent, name, caption, place);
}

void PlaceGroup(QGroupBox* group, const char* name, const char* caption, QRect place)
{
    group->setTitle(Q(caption));
    group->setObjectName(QLatin1String(name));
    group->setGeometry(place);
}

RadioGroup* NamedRadioGroup(QWidget* parent, const char* name, const char* caption, const QStringList& items,
                            QRect place)
{
    auto* group = new RadioGroup(Q(caption), items, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(place);
    return group;
}

TabStops NamedControls(const QWidget* parent, std::initializer_list<const char*> names)
{
    TabStops stops;
    for (const char* name : names) {
        if (!name) continue;
        // findChild searches all descendants, not only direct children, and takes the first match.
        auto* control = parent->findChild<QWidget*>(QLatin1String(name));
        if (!control)
            throw std::logic_error(std::string("no control ") + name + " in " + parent->objectName().toStdString());
        // A radio group adds each of its buttons in item order, not the group itself.
        if (auto* group = qobject_cast<RadioGroup*>(control)) {
            for (int i = 0; i < group->ItemCount(); ++i) stops.push_back(group->Item(i));
        } else {
            stops.push_back(control);
        }
    }
    return stops;
}

void Append(TabStops& stops, const TabStops& more) { stops.insert(stops.end(), more.begin(), more.end()); }

void ChainTabs(const TabStops& stops)
{
    // Each call puts stops[i] right after stops[i - 1]; fewer than two stops change nothing.
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace fsi
