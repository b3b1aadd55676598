#pragma once

// The P.1546-6 inputs of one station as tests and benchmarks write them: the
// receiver's clutter the area's usual height, no terrain information.

#include "model/P1546v6Profile.h"

namespace fsi::test {

inline p1546v6::StationInputs Station(double f, double t, double ha, double heff,
                                      p1546v6::ReceiverArea area = p1546v6::ReceiverArea::Rural, double h2 = 10,
                                      double q = 50)
{
    p1546v6::StationInputs in;
    in.frequencyMHz = f;
    in.timePercent = t;
    in.haM = ha;
    in.heffM = heff;
    in.area = area;
    in.h2M = h2;
    in.r2M = p1546v6::UsualClutterHeightM(area);
    in.locationPercent = q;
    return in;
}

}  // namespace fsi::test
