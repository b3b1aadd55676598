#pragma once

// The page "Tabular results": the field-strength grid sgd1, the level
// conversion grid sgd2, the plot-scale values of the last picture and the
// table along the line (sgdLine, every column of a row at one point).

#include "ui/Controls.h"
#include "ui/QtTextLabel.h"
#include "ui/ScrollingPage.h"

#include <array>
#include <memory>

namespace fsi {

class GridModel;
class ResultGridView;

class TabularResultsPage final : public ScrollingPage {
    Q_OBJECT

public:
    explicit TabularResultsPage(QWidget* parent);
    ~TabularResultsPage() override;
    // The page and its grids in the order Tab visits them, reading order.
    TabStops TabOrder();

    GridModel& Results() { return *sgd1Model_; }
    GridModel& Levels() { return *sgd2Model_; }
    GridModel& Line() { return *sgdLineModel_; }
    // lblEmax, lblAmplitudeY, lblKY, lblGradY, lblDmax, lblAmplitudeX, lblKX,
    // lblGradX: the order in which the graph writes them.
    std::array<TextLabel*, 8> ScaleCaptions();

    ResultGridView* sgd1;
    ResultGridView* sgd2;
    ResultGridView* sgdLine;

private:
    std::unique_ptr<GridModel> sgd1Model_;
    std::unique_ptr<GridModel> sgd2Model_;
    std::unique_ptr<GridModel> sgdLineModel_;
    std::array<std::unique_ptr<QtTextLabel>, 8> scaleCaptions_;
};

}  // namespace fsi
