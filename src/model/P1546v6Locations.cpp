/*
 * Checks the percentage of locations and gives sigma_L and the correction Qi(q / 100) sigma_L that
 * moves the median field to q %.
 */
#include "model/P1546v6Locations.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/TimePercentage.h"

#include <cmath>

namespace fsi::p1546v6 {

void CheckLocationPercentage(double locationPercent)
{
    // A NaN percentage fails both comparisons and is rejected as well.
    if (!(locationPercent >= kMinLocationPercent && locationPercent <= kMaxLocationPercent))
        throw Error("Percentage of locations " + FormatGeneral(locationPercent) +
                    " % is outside the model: it must lie between 1 and 99 %");
}

double LocationSigmaDb(ReceiverArea area, double frequencyMHz, std::optional<double> areaWidthM)
{
    if (area == ReceiverArea::Sea) return 0;
    // A given width overrides the area's fixed value: 600 MHz and wa 50 m give (0.0144 + 0.52) *
    // 50^0.28, about 0.534 * 2.99, so about 1.6 dB.
    if (areaWidthM) return (0.024 * frequencyMHz / 1000.0 + 0.52) * std::pow(*areaWidthM, 0.28);
    switch (area) {
        case ReceiverArea::Urban:
        case ReceiverArea::DenseUrban: return 8;
        case ReceiverArea::Suburban: return 10;
        // Rural, and any area not listed above, gets 12 dB.
        default: return 12;
    }
}

double LocationCorrection(double locationPercent, double sigmaDb)
{
    // Qi(0.5) is about 1e-9, not 0: the median needs no correction at all.
    if (locationPercent == 50) return 0;
    return itu1546::Qi(locationPercent / 100) * sigmaDb;
}

}  // namespace fsi::p1546v6
