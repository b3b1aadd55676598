#include "study/ShapeCache.h"

#include "common/Error.h"

#include <utility>
#include <vector>

namespace fsi {
namespace {

// The model's values at the knots of `shape` it does not hold yet, as the
// shape's own (At on its paths; none where the model has no value there).
void AddValuesAtAllKnots(const p1546v6::FieldProfile& profile, bool allSea, p1546v6::ProfileShape& shape)
{
    std::vector<std::pair<double, double>> all;
    all.reserve(shape.knotsKm.size());
    auto known = shape.valuesAtKnots.begin();
    for (const double km : shape.knotsKm) {
        while (known != shape.valuesAtKnots.end() && known->first < km) ++known;
        if (known != shape.valuesAtKnots.end() && known->first == km) {
            all.push_back(*known);
            continue;
        }
        try {
            all.emplace_back(km, allSea ? profile.At(km, km) : profile.At(km));
        } catch (const Error&) {
            // no value on this path: the field says so when a search reads it
        }
    }
    shape.valuesAtKnots = std::move(all);
}

}  // namespace

const p1546v6::ProfileShape& ShapeCache::ShapeOf(const p1546v6::FieldProfile& profile,
                                                 std::optional<p1546v6::ZoneKind> sea, bool allSea, double fromKm)
{
    const p1546v6::StationInputs& in = profile.Inputs();
    if (in.r1M || in.terrain) {
        unkept_ = profile.Shape(allSea, fromKm);
        return unkept_;
    }
    const Key key{in.frequencyMHz,
                  in.timePercent,
                  in.locationPercent,
                  in.haM,
                  in.heffM,
                  in.h2M,
                  in.r2M,
                  static_cast<int>(in.area),
                  sea ? static_cast<int>(*sea) : -1,
                  allSea,
                  fromKm};
    if (const auto found = shapes_.find(key); found != shapes_.end()) {
        Entry& entry = found->second;
        if (!entry.allValues) AddValuesAtAllKnots(profile, allSea, entry.shape);
        entry.allValues = true;
        return entry.shape;
    }
    if (shapes_.size() >= kMostShapes) shapes_.clear();
    return shapes_.emplace(key, Entry{profile.Shape(allSea, fromKm)}).first->second.shape;
}

}  // namespace fsi
