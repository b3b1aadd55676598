#pragma once

// A framed box with a caption and one column of mutually exclusive items
// spread over its height; its value is the index of the chosen item, or -1.

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

namespace fsi {

class RadioGroup final : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // -1 (or any index outside the items) leaves no item chosen.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int ItemCount() const { return static_cast<int>(items_.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceItems();
    // Only the chosen item is a Tab stop (all are while none is chosen): Tab
    // into the group lands on it, and the arrow keys move among the items.
    void UpdateTabStops();
    std::vector<QRadioButton*> items_;
};

// Makes the checked button of `buttons` their only Tab stop (all are while
// none is checked), so that Tab into them lands on it; the arrow keys move
// among them. Call it whenever one of them is toggled.
void KeepCheckedTabStop(const std::vector<QRadioButton*>& buttons);

// Checks `button` alone among the radio buttons of its container, or clears
// `button` when `checked` is false; an exclusive set can then have none.
void SetRadioChecked(QRadioButton* button, bool checked);

}  // namespace fsi
