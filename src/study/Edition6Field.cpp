#include "study/Edition6Field.h"

#include "model/Itu1546.h"
#include "study/ShapeCache.h"
#include "study/StationField.h"

#include <algorithm>
#include <iterator>

namespace fsi {
namespace {

p1546v6::StationInputs InputsAt(const StudyLine& line, const StationSite& site, double timePercent)
{
    p1546v6::StationInputs in;
    in.frequencyMHz = line.frequencyMHz;
    in.timePercent = timePercent;
    in.locationPercent = site.locationsPercent;
    in.haM = site.hantM;
    in.heffM = site.heffM.value_or(site.hantM);
    in.h2M = line.rxHeightM;
    in.r2M = line.r2M;
    in.area = line.rxArea;
    return in;
}

std::optional<p1546v6::ZoneKind> SeaKindOf(const StationPath& path)
{
    if (!path.CanReachSea()) return std::nullopt;
    return path.seaType == itu1546::SeaType::Warm ? p1546v6::ZoneKind::Warm : p1546v6::ZoneKind::Cold;
}

}  // namespace

Edition6Field::Edition6Field(const StudyLine& line, const StationSite& site, ShapeCache* shapes)
    : erpDb_(site.erpDb),
      path_{site.positionKm, site.towardsHigher, line.seaFromKm, line.seaToKm, line.seaType},
      sea_(SeaKindOf(path_)),
      steady_(InputsAt(line, site, 50), sea_),
      tropo_(InputsAt(line, site, line.tropoTimePercent), sea_),
      shapes_(shapes)
{}

double Edition6Field::SeaKm(double distanceKm) const
{
    if (!sea_) return 0;
    // A path that lies within the stretch is one sea zone, whose h1 is the
    // effective height: the overlap computed from the ends may round a hair
    // short of the path and make it a mixed one, whose h1 follows the land.
    const double start = path_.towardsHigher ? path_.positionKm : path_.positionKm - distanceKm;
    const double end = path_.towardsHigher ? path_.positionKm + distanceKm : path_.positionKm;
    if (path_.seaFromKm <= start && path_.seaToKm >= end) return distanceKm;
    return path_.SeaKm(distanceKm);
}

double Edition6Field::FieldAt(const p1546v6::FieldProfile& profile, const Known& known, double distanceKm,
                              double seaKm) const
{
    // A path wholly on land or on the sea may end at a knot whose value the
    // shapes worked out: the same number as the model's.
    const KnotValues* values = seaKm == 0 ? &known.land : seaKm == distanceKm ? &known.sea : nullptr;
    if (values) {
        const auto at = std::lower_bound(values->begin(), values->end(), distanceKm,
                                         [](const std::pair<double, double>& v, double km) { return v.first < km; });
        if (at != values->end() && at->first == distanceKm) return erpDb_ - 30 + at->second;
    }
    return erpDb_ - 30 + (seaKm > 0 ? profile.At(distanceKm, seaKm) : profile.At(distanceKm));
}

Edition6Field::Pair Edition6Field::SteadyAndTropo(double distanceKm) const
{
    const double seaKm = SeaKm(distanceKm);
    return {FieldAt(steady_, steadyKnown_, distanceKm, seaKm), FieldAt(tropo_, tropoKnown_, distanceKm, seaKm)};
}

double Edition6Field::Steady(double distanceKm) const
{
    return FieldAt(steady_, steadyKnown_, distanceKm, SeaKm(distanceKm));
}

double Edition6Field::Tropo(double distanceKm) const
{
    return FieldAt(tropo_, tropoKnown_, distanceKm, SeaKm(distanceKm));
}

namespace {

// Each shape's knots are ascending: merged in, not sorted again.
void MergeIn(std::vector<double>& knots, const std::vector<double>& more)
{
    std::vector<double> merged;
    merged.reserve(knots.size() + more.size());
    std::merge(knots.begin(), knots.end(), more.begin(), more.end(), std::back_inserter(merged));
    knots.swap(merged);
}

}  // namespace

void Edition6Field::AddShapeOf(const p1546v6::FieldProfile& profile, p1546v6::ProfileShape& shape, Known& known) const
{
    for (const bool allSea : {false, true}) {
        if (allSea && !sea_) break;
        p1546v6::ProfileShape own;
        const p1546v6::ProfileShape& part = shapes_ ? shapes_->ShapeOf(profile, sea_, allSea, kNearestSearchedKm)
                                                    : (own = profile.Shape(allSea, kNearestSearchedKm));
        if (!allSea) shape.falls = shape.falls && part.falls;
        MergeIn(shape.knotsKm, part.knotsKm);
        (allSea ? known.sea : known.land) = part.valuesAtKnots;
    }
}

const p1546v6::ProfileShape& Edition6Field::SteadyShape() const
{
    if (steadyShape_) return *steadyShape_;
    p1546v6::ProfileShape shape;
    shape.falls = !sea_;
    AddShapeOf(steady_, shape, steadyKnown_);
    // Where a path starts or stops crossing the sea, the share of sea bends.
    if (sea_) {
        std::vector<double> ends;
        for (const double end : {path_.seaFromKm, path_.seaToKm}) {
            const double km = path_.towardsHigher ? end - path_.positionKm : path_.positionKm - end;
            if (km > 0) ends.push_back(km);
        }
        std::sort(ends.begin(), ends.end());
        MergeIn(shape.knotsKm, ends);
    }
    shape.knotsKm.erase(std::unique(shape.knotsKm.begin(), shape.knotsKm.end()), shape.knotsKm.end());
    steadyShape_ = std::move(shape);
    return *steadyShape_;
}

const p1546v6::ProfileShape& Edition6Field::Shape() const
{
    if (shape_) return *shape_;
    p1546v6::ProfileShape shape = SteadyShape();
    // At 50 % of the time the tropo profile is the steady one.
    if (tropo_.Inputs().timePercent != steady_.Inputs().timePercent) {
        AddShapeOf(tropo_, shape, tropoKnown_);
        shape.knotsKm.erase(std::unique(shape.knotsKm.begin(), shape.knotsKm.end()), shape.knotsKm.end());
    } else {
        tropoKnown_ = steadyKnown_;
    }
    shape_ = std::move(shape);
    return *shape_;
}

}  // namespace fsi
