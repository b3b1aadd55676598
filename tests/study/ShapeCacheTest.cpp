// The shapes a batch keeps for the stations it meets again: the same shape
// as the profile's own, and from the second time on the model's values at
// every knot, which the searches read instead of the model.

#include "P1546v6Station.h"

#include "common/Error.h"
#include "model/P1546v6Profile.h"
#include "study/ShapeCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace {

using namespace fsi::p1546v6;

using fsi::test::Station;

TEST(ShapeCache, AShapeMetAgainHoldsTheModelsValuesAtEveryKnot)
{
    // Over land from 15 km on these fields are known to fall without a look
    // at the model, so their own shapes hold values at few knots; over the
    // sea a low antenna has none (below 3 m the sea curves give no value).
    struct Case {
        StationInputs in;
        std::optional<ZoneKind> sea;
        bool allSea;
    };
    const Case cases[] = {{Station(160, 50, 40, 40), std::nullopt, false},
                          {Station(900, 10, 75, 300), ZoneKind::Warm, false},
                          {Station(900, 10, 75, 300), ZoneKind::Warm, true},
                          {Station(450, 1, 2, 2), ZoneKind::Cold, true}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.in.frequencyMHz) + " MHz heff " + std::to_string(c.in.heffM) +
                                 (c.allSea ? " sea" : " land");
        const FieldProfile profile(c.in, c.sea);
        const ProfileShape own = profile.Shape(c.allSea, 1);
        fsi::ShapeCache cache;
        const ProfileShape first = cache.ShapeOf(profile, c.sea, c.allSea, 1);
        EXPECT_EQ(first.knotsKm, own.knotsKm) << what;
        EXPECT_EQ(first.falls, own.falls) << what;
        EXPECT_EQ(first.valuesAtKnots, own.valuesAtKnots) << what;

        const ProfileShape& again = cache.ShapeOf(profile, c.sea, c.allSea, 1);
        EXPECT_EQ(again.knotsKm, own.knotsKm) << what;
        EXPECT_EQ(again.falls, own.falls) << what;
        std::size_t withValue = 0;
        for (const double km : own.knotsKm) {
            std::optional<double> model;
            try {
                model = c.allSea ? profile.At(km, km) : profile.At(km);
            } catch (const fsi::Error&) {}
            if (model) ++withValue;
            const auto found = std::find_if(again.valuesAtKnots.begin(), again.valuesAtKnots.end(),
                                            [&](const auto& v) { return v.first == km; });
            ASSERT_EQ(found != again.valuesAtKnots.end(), model.has_value()) << what << " at " << km << " km";
            if (model) {
                EXPECT_EQ(found->second, *model) << what << " at " << km << " km";
            }
        }
        EXPECT_EQ(again.valuesAtKnots.size(), withValue) << what;
        EXPECT_EQ(cache.Size(), 1u);
    }
}

}  // namespace
