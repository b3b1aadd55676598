#include "study/ShapeCache.h"

namespace fsi {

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
    if (const auto found = shapes_.find(key); found != shapes_.end()) return found->second;
    if (shapes_.size() >= kMostShapes) shapes_.clear();
    return shapes_.emplace(key, profile.Shape(allSea, fromKm)).first->second;
}

}  // namespace fsi
