#include "study/StationField.h"

#include "study/StudyParameters.h"

#include <algorithm>
#include <iterator>

namespace fsi {

StationField::StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb)
    : erpDb_(erpDb),
      correctionDb_(correctionDb),
      steady_("50", "L", frequencyMHz, heightM),
      tropo_("01", "L", frequencyMHz, heightM)
{
}

// The order of the terms is the table's: the cells must not change in the
// last bit.
double StationField::Steady(double distanceKm) const { return erpDb_ - 30 + steady_.At(distanceKm) + correctionDb_; }

double StationField::Tropo(double distanceKm) const { return erpDb_ - 30 + tropo_.At(distanceKm) + correctionDb_; }

std::vector<double> StationField::KnotsKm() const
{
    const std::vector<double> steady = steady_.KnotsKm();
    const std::vector<double> tropo = tropo_.KnotsKm();
    if (steady == tropo) return steady;
    std::vector<double> both;
    both.reserve(steady.size() + tropo.size());
    std::set_union(steady.begin(), steady.end(), tropo.begin(), tropo.end(), std::back_inserter(both));
    both.erase(std::unique(both.begin(), both.end()), both.end());
    return both;
}

bool StationField::FallsWithDistance() const { return steady_.FallsWithDistance() && tropo_.FallsWithDistance(); }

StationField WantedField(const StudyParameters& p)
{
    return StationField(p.FrequencyMHz, p.WantedErpDb, p.WantedHeightM, p.RxTypeCorrectionDb);
}

StationField InterfererField(const StudyParameters& p)
{
    return StationField(p.FrequencyMHz, p.InterfererErpDb, p.InterfererHeightM, p.RxTypeCorrectionDb);
}

}  // namespace fsi
