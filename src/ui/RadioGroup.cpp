/*
 * Builds a captioned column of radio buttons named "item0", "item1" and so on. Each button toggle
 * re-runs the Tab-stop rule, and every resize lays the items out again in equal slots.
 * SetItemIndex clears the set through SetRadioChecked, which lets an exclusive set end with
 * nothing checked.
 */
#include "ui/RadioGroup.h"

#include <QRadioButton>

#include <algorithm>

namespace fsi {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent) : QGroupBox(caption, parent)
{
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        items_.push_back(button);
        // Both the unchecked and the newly checked button emit toggled. The second run sees the
        // final state.
        connect(button, &QRadioButton::toggled, this, [this] { UpdateTabStops(); });
    }
    PlaceItems();
    UpdateTabStops();
}

void RadioGroup::UpdateTabStops() { KeepCheckedTabStop(items_); }

void KeepCheckedTabStop(const std::vector<QRadioButton*>& buttons)
{
    // With nothing checked, every item keeps StrongFocus so that Tab can still enter the group.
    const bool chosen = std::any_of(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); });
    for (QRadioButton* button : buttons)
        button->setFocusPolicy(!chosen || button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

int RadioGroup::ItemIndex() const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isChecked()) return static_cast<int>(i);
    // Also -1 for a group with no items.
    return -1;
}

void RadioGroup::SetItemIndex(int index)
{
    // Any index outside the items clears them all; for example, SetItemIndex(5) on three items
    // leaves none checked.
    if (index >= 0 && index < ItemCount()) {
        SetRadioChecked(items_[static_cast<std::size_t>(index)], true);
        return;
    }
    for (QRadioButton* button : items_) SetRadioChecked(button, false);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    PlaceItems();
}

void RadioGroup::PlaceItems()
{
    if (items_.empty()) return;
    // The items share the height below the caption in equal slots.
    constexpr int top = 14;
    // For example, height 52 with three items gives (52 - 14 - 4) / 3 = 11, so the items sit at y
    // 14, 25 and 36. The max keeps the slot at least 1 in a very short box.
    const int slot = std::max((height() - top - 4) / ItemCount(), 1);
    for (int i = 0; i < ItemCount(); ++i)
        items_[static_cast<std::size_t>(i)]->setGeometry(8, top + i * slot, std::max(width() - 12, 1), slot);
}

void SetRadioChecked(QRadioButton* button, bool checked)
{
    if (checked) {
        button->setChecked(true);
        return;
    }
    // Auto-exclusive buttons refuse to be cleared while they are the checked one.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    // The former exclusivity is restored, so later clicks still check one item at a time.
    button->setAutoExclusive(exclusive);
}

}  // namespace fsi
