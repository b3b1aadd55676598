/*
 * Keeps a study run's outputs in memory. Both public constructors hand over to a private one that
 * owns the canvas and both grids and binds the graph to them. The first starts from first-start
 * grids and a white raster. The second duplicates a shown picture, copies its grids, and then
 * restores that picture's plot scale. Run checks that it was given the session's entries before
 * passing everything on to RunStudy.
 */
#include "graph/HeadlessStudy.h"

#include "graph/QtRasterCanvas.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"

#include <stdexcept>
#include <utility>

namespace fsi {
namespace {

MemoryTextGrid FirstStartTable()
{
    MemoryTextGrid table(kFieldStrengthCols, kFieldStrengthRows);
    InitFieldStrengthGrid(table);
    return table;
}

MemoryTextGrid FirstStartLevels()
{
    MemoryTextGrid levels(kLevelCols, kLevelInitialRows);
    InitLevelGrid(levels);
    return levels;
}

}  // namespace

HeadlessStudy::HeadlessStudy(int width, int height, StudyEntries& entries, const DateTimeText& clock)
    : HeadlessStudy(std::make_unique<QtRasterCanvas>(width, height), FirstStartTable(), FirstStartLevels(), entries,
                    clock)
{}

HeadlessStudy::HeadlessStudy(const MemoryTextGrid& table, const MemoryTextGrid& levels, QtRasterCanvas& picture,
                             const PlotScale& scale, StudyEntries& entries, const DateTimeText& clock)
    : HeadlessStudy(picture.Duplicate(), table, levels, entries, clock)
{
    // This comes after delegation because the graph starts with an all-zero scale; without it,
    // curves drawn over the kept picture would have no pixel mapping.
    graph_.SetScale(scale);
}

// Members are built in declaration order, so table_, captions_ and picture_ already exist when
// graph_ takes references to them.
HeadlessStudy::HeadlessStudy(std::unique_ptr<QtRasterCanvas> picture, MemoryTextGrid table, MemoryTextGrid levels,
                             StudyEntries& entries, const DateTimeText& clock)
    : entries_(entries),
      table_(std::move(table)),
      levels_(std::move(levels)),
      picture_(std::move(picture)),
      graph_(*picture_, table_, entries, captions_.Labels(), clock)
{}

HeadlessStudy::~HeadlessStudy() = default;

std::optional<StudyRanges> HeadlessStudy::Run(StudyParameters& p, MessageSink& messages, GraphicPage& page)
{
    // The graph reads the entries it was given; a run of other entries would
    // draw a picture of another study.
    if (&p.entries != &entries_) throw std::logic_error("HeadlessStudy::Run: not the session's entries");
    return RunStudy(p, messages, captions_.lblKfactor, levels_, table_, graph_, page);
}

// Image() ends the canvas's open painter first, so the returned image holds everything drawn so
// far.
const QImage& HeadlessStudy::Picture() { return picture_->Image(); }

std::unique_ptr<QtRasterCanvas> HeadlessStudy::TakePicture() { return std::move(picture_); }

}  // namespace fsi
