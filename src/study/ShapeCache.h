#pragma once

// The shapes of P.1546-6 profiles (FieldProfile::Shape) kept by the inputs
// they were made for. A shape costs some hundred evaluations of the model,
// more than a whole range search; a batch whose rows share a station (the
// same frequency, time, heights, receiver and locations, any e.r.p. or
// distance) works each one out once. Owned by whoever runs many studies;
// not for use by several threads at once.

#include "model/P1546v6Profile.h"

#include <cstddef>
#include <map>
#include <optional>
#include <tuple>

namespace fsi {

class ShapeCache {
public:
    // profile.Shape(allSea, fromKm), from the cache when a profile of the
    // same inputs and sea kind was asked before from the same distance;
    // valid until the next call. A shape asked for again comes with the
    // model's values at all its knots (a shape may know the field falls
    // without them), worked out then: a station met once pays nothing for
    // them, one met often reads them in every search.
    // Profiles with a transmitter's clutter or terrain information are not
    // kept (a study has neither).
    const p1546v6::ProfileShape& ShapeOf(const p1546v6::FieldProfile& profile, std::optional<p1546v6::ZoneKind> sea,
                                         bool allSea, double fromKm);

    std::size_t Size() const { return shapes_.size(); }

private:
    using Key = std::tuple<double, double, double, double, double, double, double, int, int, bool, double>;
    // More than this many shapes and the cache starts again: a batch of
    // ever new stations keeps it from growing without end.
    static constexpr std::size_t kMostShapes = 4096;
    struct Entry {
        p1546v6::ProfileShape shape;
        bool allValues = false;  // valuesAtKnots holds every knot the model has a value at
    };
    std::map<Key, Entry> shapes_;
    p1546v6::ProfileShape unkept_;
};

}  // namespace fsi
