#pragma once

// The page "Parameters": every input of the study in its groups, the
// buttons that act on them, and the two geographic utilities.

#include "ui/Controls.h"
#include "ui/ScrollingPage.h"

class QLabel;
class QLineEdit;
class QPushButton;

class QComboBox;

namespace fsi {

class DistanceCalculatorGroup;
class GraphicGroup;
class InterferersGroup;
class LeftScaleGroup;
class LocatorCalculatorGroup;
class PathAndTimeGroup;
class RangesGroup;
class ReceiverGroup;
class StationGroup;
class SystemGroup;
struct StudyEntries;

class ParametersPage final : public ScrollingPage {
    Q_OBJECT

public:
    explicit ParametersPage(QWidget* parent);

    // Adds the group "Path and time" under the Swap button; the window
    // makes it when the other pages are made. Each group added below
    // widens the page's scrolling span to take it in.
    void AddPathAndTime();
    // Adds the group "Interferers" below the others.
    void AddInterferers();

    // Adds the choice "Edition" and the group " Receiver " (P.1546-6), in
    // the free space under "Path and time" and the graphic's groups.
    void AddEdition();

    // The page and its controls in the order Tab visits them, reading
    // order: the left column top to bottom, then the middle one, then the
    // right one, then "Interferers" under all three. Once every group is added.
    TabStops TabOrder();
    // Enables what the edition reads: each station's Heff, the receiver's
    // group; the reception type only in P.1546-1, with a note in P.1546-6.
    void ShowEdition(bool edition6);

    // The note at the top: the curves' edition and the kind of path.
    void ShowPathNote(const StudyEntries& entries);

    QLineEdit* edtProjectName;
    QLineEdit* edtResultsPath;
    QLineEdit* edtDistance;
    QPushButton* BtnSwapWantedInterferer;
    QPushButton* btninfo;
    QPushButton* btnOK;
    QPushButton* btnDemo;

    SystemGroup* system;
    StationGroup* wanted;
    StationGroup* interferer;
    GraphicGroup* graphic;
    LeftScaleGroup* leftScale;
    DistanceCalculatorGroup* distanceCalculator;
    LocatorCalculatorGroup* locatorCalculator;
    RangesGroup* ranges;
    PathAndTimeGroup* pathAndTime = nullptr;
    InterferersGroup* interferers = nullptr;
    QComboBox* cmbEdition = nullptr;
    ReceiverGroup* receiver = nullptr;

private:
    QLabel* lblRmq_;
};

}  // namespace fsi
