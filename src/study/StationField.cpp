#include "study/StationField.h"

#include "study/StudyParameters.h"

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

StationField WantedField(const StudyParameters& p)
{
    return StationField(p.FrequencyMHz, p.WantedErpDb, p.WantedHeightM, p.RxTypeCorrectionDb);
}

StationField InterfererField(const StudyParameters& p)
{
    return StationField(p.FrequencyMHz, p.InterfererErpDb, p.InterfererHeightM, p.RxTypeCorrectionDb);
}

}  // namespace fsi
