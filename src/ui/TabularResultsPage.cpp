/*
 * Builds the "Tabular results" page: three read-only grid views over models the page owns, the
 * caption of the level conversions, eight plot-scale labels and the heading of the line table.
 * Every control sits at a fixed place inside a scrolling page. Each model gets its initial cells
 * and is refreshed before its view is attached. Callers then write results through Results, Levels
 * and Line. Scroll is called last, so the page spans every control placed before it.
 */
#include "ui/TabularResultsPage.h"

#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/LineTable.h"
#include "ui/Controls.h"
#include "ui/GridModel.h"
#include "ui/ResultGridView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionHeader>

namespace fsi {
namespace {

// The fixed cell in the grid's top left corner is the view's corner button,
// which Qt paints as an empty heading; this paints the cell's text on it.
class CornerHeading final : public QObject {
public:
    // Parented to the corner button, so the filter is deleted together with the button it watches.
    CornerHeading(QAbstractButton* corner, const GridModel* model) : QObject(corner), model_(model)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event except a paint goes on to the button unchanged.
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        // The text is read from cell (0, 0) of the model at each paint, so a changed heading
        // appears on the next repaint.
        option.text = QString::fromStdString(model_->Cell(0, 0));
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        // Returning true skips the button's own paint, which would draw an empty heading over this
        // text.
        return true;
    }

private:
    const GridModel* model_;
};

// These are pixel sizes: rows are 16 high, columns 64 wide, and the row header 16 wide. The column
// header is one row plus 2, which gives 18.
constexpr int kGridRowHeight = 16;
constexpr int kGridColWidth = 64;
constexpr int kGridFixedColWidth = 16;

ResultGridView* Grid(QWidget* page, const char* name, QRect place, GridModel* model)
{
    auto* view = new ResultGridView(page);
    view->setObjectName(QLatin1String(name));
    view->setGeometry(place);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    QHeaderView* columns = view->horizontalHeader();
    // A minimum of 1 keeps sections as narrow as 16 pixels from being raised to the style's
    // minimum section size.
    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(kGridColWidth);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setFixedHeight(kGridRowHeight + 2);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kGridRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(kGridFixedColWidth);
    // Only a direct child button of the view is taken as the corner; if none is found, the corner
    // keeps Qt's empty heading.
    if (auto* corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        new CornerHeading(corner, model);
    return view;
}

// The plot-scale labels in the order of ScaleCaptions().
struct ScaleLabel {
    const char* name;
    QPoint place;
};
// This order must match ScaleCaptions, which hands out the labels by index.
constexpr std::array<ScaleLabel, 8> kScaleLabels = {{
    {"lblEmax", {534, 360}},
    {"lblAmplitudeY", {606, 360}},
    {"lblKY", {713, 360}},
    {"lblGradY", {851, 360}},
    {"lblDmax", {534, 379}},
    {"lblAmplitudeX", {606, 379}},
    {"lblKX", {713, 379}},
    {"lblGradX", {851, 379}},
}};

}  // namespace

TabularResultsPage::TabularResultsPage(QWidget* parent)
    : ScrollingPage(parent, "scrTabularResults", "tabTabularResults"),
      sgd1Model_(std::make_unique<GridModel>(kFieldStrengthCols, kFieldStrengthRows)),
      sgd2Model_(std::make_unique<GridModel>(kLevelCols, kLevelInitialRows)),
      sgdLineModel_(std::make_unique<GridModel>(kLineCols, kLineRows))
{
    QWidget* page = Content();
    InitFieldStrengthGrid(*sgd1Model_);
    sgd1Model_->Refresh();
    // The model is filled and refreshed before the view is attached to it.
    sgd1 = Grid(page, "sgd1", {8, 16, 497, 609}, sgd1Model_.get());

    Label(page, "lblYScale", {528, 16},
          QString::fromUtf8("Level conversions (on 75 ohms, add 1.76 dB to dBµV or multiply voltage by 1.22)"));
    InitLevelGrid(*sgd2Model_);
    sgd2Model_->Refresh();
    sgd2 = Grid(page, "sgd2", {528, 35, 361, 286}, sgd2Model_.get());
    sgd2->setColumnWidth(3, 80);  // grid column 4; grid column 0 is the vertical header
    sgd2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Each label is wrapped as a text label at the same index as its entry in kScaleLabels.
    for (std::size_t i = 0; i < kScaleLabels.size(); ++i)
        scaleCaptions_[i] = std::make_unique<QtTextLabel>(Label(page, kScaleLabels[i].name, kScaleLabels[i].place));

    // Below the plot-scale values, inside the page's size: nothing moves.
    Label(page, "lblLine", {528, 404}, QStringLiteral("Along the line: wanted field, power sum of the interferers"));
    // Row 0 of the line table holds the headings, one per column.
    for (int col = 0; col < kLineCols; ++col) sgdLineModel_->SetCell(col, 0, std::string(kLineHeadings[col]));
    sgdLineModel_->Refresh();
    sgdLine = Grid(page, "sgdLine", {528, 423, 470, 202}, sgdLineModel_.get());
    // The row header here is wider than the 16 pixels set by Grid.
    sgdLine->verticalHeader()->setFixedWidth(44);
    sgdLine->setColumnWidth(6, 100);  // "Dominant"
    // Called last, so that SpanControls measures every control on the page.
    Scroll();
}

// Defined here, where GridModel is a complete type, as the unique_ptr members require.
TabularResultsPage::~TabularResultsPage() = default;

std::array<TextLabel*, 8> TabularResultsPage::ScaleCaptions()
{
    std::array<TextLabel*, 8> captions{};
    // The pointers do not own the labels; they stay valid only as long as the page lives.
    for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = scaleCaptions_[i].get();
    return captions;
}

// The page comes first, then sgd1 on the left, then sgd2 and sgdLine from top to bottom on the
// right.
TabStops TabularResultsPage::TabOrder() { return {this, sgd1, sgd2, sgdLine}; }

}  // namespace fsi
