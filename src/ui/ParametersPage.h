#pragma once

// The page "Parameters": every input of the study in its groups, the
// buttons that act on them, and the two geographic utilities.

#include "ui/ScrollingPage.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fsi {

class DistanceCalculatorGroup;
class GraphicGroup;
class InterferersGroup;
class LeftScaleGroup;
class LocatorCalculatorGroup;
class PathAndTimeGroup;
class RangesGroup;
class StationGroup;
class SystemGroup;
struct StudyEntries;

class ParametersPage final : public ScrollingPage {
    Q_OBJECT

public:
    explicit ParametersPage(QWidget* parent);

    // Adds the group "Path and time". It came after the rest of the window,
    // so Tab reaches it last; the window makes it when the other pages are
    // made. The page keeps the size it had without it.
    void AddPathAndTime();
    // Adds the group "Interferers" below the others, inside the page's size,
    // after the path and time as Tab reaches it.
    void AddInterferers();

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

private:
    QLabel* lblRmq_;
};

}  // namespace fsi
