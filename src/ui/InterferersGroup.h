#pragma once

// The group "Interferers" of the "Parameters" page: the grid of the further
// interferers (2 to 10), one row each, with buttons to add and remove rows,
// and the verdict of the last study that had any.

#include "ui/Controls.h"

#include <QGroupBox>

#include <string>
#include <string_view>

class QLabel;
class QTableWidget;

namespace fsi {

struct StudyEntries;

class InterferersGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit InterferersGroup(QWidget* parent);
    // Its controls in the order Tab visits them, reading order.
    TabStops TabOrder() const;

    // The grid's cells into the further interferers of `e`; rows past the
    // grid's last are empty.
    void Read(StudyEntries& e) const;
    // Shows the further interferers of `e`: as many rows as the last one
    // that holds anything needs.
    void Write(const StudyEntries& e);

    // For an entry that is a cell of the grid ("sgdInterferers.3.position"):
    // makes it the current cell and returns the grid; otherwise nullptr.
    QWidget* SelectCell(std::string_view entry);

    void ShowVerdict(const std::string& verdict);
    // The column "Heff (m)" shows in a P.1546-6 study only.
    void ShowEdition(bool edition6);

private:
    void AddRow();
    void RemoveRow();
    void NumberRows();

    QTableWidget* grid_;
    QLabel* verdict_;
};

}  // namespace fsi
