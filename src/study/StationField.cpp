#include "study/StationField.h"

#include "study/StudyParameters.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace fsi {

bool StationPath::CanReachSea() const
{
    if (!HasSea()) return false;
    return towardsHigher ? seaToKm > positionKm : seaFromKm < positionKm;
}

double StationPath::SeaKm(double distanceKm) const
{
    if (!HasSea()) return 0;
    const double seaKm = towardsHigher ? itu1546::SeaOverlapKm(positionKm, positionKm + distanceKm, seaFromKm, seaToKm)
                                       : itu1546::SeaOverlapKm(positionKm - distanceKm, positionKm, seaFromKm, seaToKm);
    // (D - x) rounds: a path wholly on the sea may come out a hair longer
    // than itself.
    return std::min(seaKm, distanceKm);
}

namespace {

std::optional<itu1546::SeaType> SeaOf(const StationPath& path)
{
    if (!path.CanReachSea()) return std::nullopt;
    return path.seaType;
}

}  // namespace

StationField::StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb)
    : StationField(frequencyMHz, erpDb, heightM, correctionDb, 1, StationPath{})
{}

StationField::StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb,
                           double tropoTimePercent, const StationPath& path)
    : erpDb_(erpDb),
      correctionDb_(correctionDb),
      path_(path),
      steady_(50, frequencyMHz, heightM, SeaOf(path)),
      tropo_(tropoTimePercent, frequencyMHz, heightM, SeaOf(path))
{
    // Once per station: the ranges ask several times.
    falls_ = steady_.FallsWithDistance() && tropo_.FallsWithDistance();
    boundsFall_ = steady_.PartsFallWithDistance() && tropo_.PartsFallWithDistance();
    // The curves' knots depend on the height alone; what the maximum and the
    // sea add (mostly nothing) is merged in.
    knots_ = steady_.CurveKnotsKm();
    std::vector<double> added;
    steady_.AppendCapKnotsKm(added);
    tropo_.AppendCapKnotsKm(added);
    // Where a path starts or stops crossing the sea, the share of sea bends.
    if (path_.CanReachSea())
        for (const double end : {path_.seaFromKm, path_.seaToKm}) {
            const double km = path_.towardsHigher ? end - path_.positionKm : path_.positionKm - end;
            if (km > 0) added.push_back(km);
        }
    if (added.empty()) return;
    std::sort(added.begin(), added.end());
    knots_ = itu1546::MergedKnots(knots_, added);
}

// The order of the terms is the table's: the cells must not change in the
// last bit.
double StationField::Steady(double distanceKm) const
{
    return erpDb_ - 30 + steady_.At(distanceKm, path_.SeaKm(distanceKm)) + correctionDb_;
}

double StationField::Tropo(double distanceKm) const
{
    return erpDb_ - 30 + tropo_.At(distanceKm, path_.SeaKm(distanceKm)) + correctionDb_;
}

StationField::Pair StationField::SteadyAndTropo(double distanceKm) const
{
    const double seaKm = path_.SeaKm(distanceKm);
    const auto bracket = itu1546::FieldStrengthProfile::DistanceBracket(distanceKm);
    const itu1546::SeaShare share =
        seaKm > 0 && seaKm < distanceKm ? itu1546::SeaShareOf(seaKm / distanceKm) : itu1546::SeaShare{};
    return {erpDb_ - 30 + steady_.At(distanceKm, seaKm, bracket, share) + correctionDb_,
            erpDb_ - 30 + tropo_.At(distanceKm, seaKm, bracket, share) + correctionDb_};
}

StationField::Bounds StationField::BoundsAt(double distanceKm) const
{
    if (!steady_.HasSea()) {
        const Pair p = SteadyAndTropo(distanceKm);
        return {p.steady, p.steady, p.tropo, p.tropo};
    }
    const auto bracket = itu1546::FieldStrengthProfile::DistanceBracket(distanceKm);
    const double offset = erpDb_ - 30;
    const double steadyLand = offset + steady_.LandAt(distanceKm, bracket) + correctionDb_;
    const double steadySea = offset + steady_.SeaAt(distanceKm, bracket) + correctionDb_;
    const double tropoLand = offset + tropo_.LandAt(distanceKm, bracket) + correctionDb_;
    const double tropoSea = offset + tropo_.SeaAt(distanceKm, bracket) + correctionDb_;
    return {std::min(steadyLand, steadySea), std::max(steadyLand, steadySea), std::min(tropoLand, tropoSea),
            std::max(tropoLand, tropoSea)};
}

double StationField::ShiftKm(double x0, double x1) const
{
    const double mid = 0.5 * (x0 + x1);
    const double seaKm = path_.SeaKm(mid);
    if (seaKm > 0 && seaKm < mid) return std::numeric_limits<double>::quiet_NaN();
    const double c = steady_.ShiftKm(mid, seaKm > 0);
    return tropo_.ShiftKm(mid, seaKm > 0) == c ? c : std::numeric_limits<double>::quiet_NaN();
}

namespace {

StationPath PathFrom(const StudyParameters& p, double positionKm, bool towardsHigher)
{
    StationPath path;
    if (!p.SeaOnLine) return path;
    path.positionKm = positionKm;
    path.towardsHigher = towardsHigher;
    path.seaFromKm = p.SeaFromKm;
    path.seaToKm = p.SeaToKm;
    path.seaType = p.SeaWarm ? itu1546::SeaType::Warm : itu1546::SeaType::Cold;
    return path;
}

}  // namespace

bool StationField::FallsWithDistance() const { return falls_; }

StationField WantedField(const StudyParameters& p)
{
    return StationField(p.FrequencyMHz, p.WantedErpDb, p.WantedHeightM, p.RxTypeCorrectionDb, p.TropoTimePercent,
                        PathFrom(p, 0, true));
}

StationField InterfererField(const StudyParameters& p)
{
    return StationField(p.FrequencyMHz, p.InterfererErpDb, p.InterfererHeightM, p.RxTypeCorrectionDb,
                        p.TropoTimePercent, PathFrom(p, p.StationDistanceKm, false));
}

}  // namespace fsi
