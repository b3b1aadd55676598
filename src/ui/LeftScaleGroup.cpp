#include "ui/LeftScaleGroup.h"

#include "study/InputCatalogue.h"
#include "ui/Controls.h"
#include "ui/RadioGroup.h"

#include <QRadioButton>

#include <vector>

namespace fsi {
namespace {

// The buttons in the order of LeftScaleUnit, which is the order of the choices.
struct UnitButton {
    const char* name;
    QRect place;
};
constexpr std::array<UnitButton, kLeftScaleItems.size()> kUnitButtons = {{
    {"rdbdBuVm", {8, 20, 112, 17}},
    {"rdbdbm", {8, 38, 112, 22}},
    {"rdbdBmicroVolt", {8, 59, 112, 17}},
    {"rdbmicroVolt", {8, 78, 112, 17}},
    {"rdbSmeter", {8, 98, 113, 17}},
}};

// Makes the group's controls; gives the K-factor label.
QLabel* MakeControls(QGroupBox* group)
{
    PlaceGroup(group, "gpbLeftScale", " Left scale ", {238, 397, 146, 172});
    std::vector<QRadioButton*> buttons;
    for (std::size_t i = 0; i < kUnitButtons.size(); ++i)
        buttons.push_back(
            RadioButton(group, kUnitButtons[i].name, std::string(kLeftScaleItems[i]).c_str(), kUnitButtons[i].place));
    // Tab into the units lands on the chosen one, as in a radio group.
    for (QRadioButton* button : buttons)
        QObject::connect(button, &QRadioButton::toggled, group, [buttons] { KeepCheckedTabStop(buttons); });
    KeepCheckedTabStop(buttons);
    LabelledEdit(group, "edtRxAntGain", "RX ant. gain (dBi) ", {96, 119, 35, 21});
    return Label(group, "lblKfactor", {8, 149});
}

}  // namespace

LeftScaleGroup::LeftScaleGroup(QWidget* parent) : QGroupBox(parent), kfactor_(MakeControls(this)) {}

TabStops LeftScaleGroup::TabOrder() const
{
    TabStops stops;
    for (const UnitButton& button : kUnitButtons) Append(stops, NamedControls(this, {button.name}));
    Append(stops, NamedControls(this, {"edtRxAntGain"}));
    return stops;
}

}  // namespace fsi
