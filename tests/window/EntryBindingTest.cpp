// Every input of the catalogue is held by a control of its own: values
// written through the binding are the ones the controls show and give back.

#include "WindowFixture.h"

#include "study/InputCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace fsi::testing {
namespace {

// A value for each row that differs from its first-start value and from the
// values of the other rows of its kind.
StudyEntries DistinctEntries(int choiceShift)
{
    StudyEntries e;
    for (const InputRow& row : kInputCatalogue) {
        if (IsTextKind(row.kind))
            SetInputText(row, e, "v " + std::string(row.control));
        else if (row.kind == InputKind::Flag)
            SetInputFlag(row, e, !InputFlag(row, e));
        else
            SetInputChoice(row, e, (InputChoice(row, e) + choiceShift) % static_cast<int>(row.choices.size()));
    }
    return e;
}

TEST_F(WindowTest, EveryCatalogueInputRoundTripsThroughItsOwnControl)
{
    for (const int shift : {1, 2}) {
        SCOPED_TRACE(shift);
        FormState form;
        form.study = DistinctEntries(shift);
        window->WriteFormState(form);
        const StudyEntries back = window->ReadStudyEntries();
        for (const InputRow& row : kInputCatalogue)
            EXPECT_EQ(InputValue(row, back), InputValue(row, form.study)) << row.control;
    }
    // What the controls show: a text in its edit, a choice by its item.
    EXPECT_EQ(EditText("edtSeaTo"), "v edtSeaTo");
    EXPECT_TRUE(Find<QRadioButton>("rdbdBmicroVolt")->isChecked());  // dBuV/m moved on by two
    EXPECT_EQ(Find<QComboBox>("cmbRXtype")->currentIndex(), 2);

    // Nothing chosen, where a choice allows it.
    FormState none;
    for (const InputRow& row : kInputCatalogue)
        if (row.kind == InputKind::Choice) SetInputChoice(row, none.study, -1);
    window->WriteFormState(none);
    const StudyEntries back = window->ReadStudyEntries();
    for (const InputRow& row : kInputCatalogue) {
        if (row.kind != InputKind::Choice) continue;
        EXPECT_EQ(InputChoice(row, back), -1) << row.control;
    }
}

// Every entry and choice explains itself where the pointer rests on it: the
// tooltip of its catalogue row, which starts with the caption its messages
// use; the radio buttons of a group show the group's.
TEST_F(WindowTest, EveryCatalogueInputHasItsRowsTooltip)
{
    for (const InputRow& row : kInputCatalogue) {
        SCOPED_TRACE(std::string(row.control));
        EXPECT_EQ(row.tooltip.rfind(std::string(row.caption) + ": ", 0), 0u) << row.tooltip;
        EXPECT_GT(row.tooltip.size(), row.caption.size() + 20);
        if (row.interferer != 0) continue;  // a cell of the grid "Interferers", no control of its own
        QWidget* control = Find(std::string(row.control).c_str());
        if (!control) continue;
        EXPECT_EQ(control->toolTip().toStdString(), row.tooltip);
        for (QRadioButton* button : control->findChildren<QRadioButton*>()) {
            EXPECT_TRUE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        }
    }
    // Examples: a unit and a range, and the sea's direction.
    EXPECT_EQ(Find("edtSeaFrom")->toolTip().toStdString(),
              "Sea from (km): start of the sea stretch, in km from the wanted station towards the interferer; "
              "negative = behind the wanted station");
    EXPECT_NE(Find("edtTropoTime")->toolTip().toStdString().find("1 to 50 %"), std::string::npos);
}

}  // namespace
}  // namespace fsi::testing
