/*
 * Builds one station's field along the study line in one of two ways. A P.1546-1 field is two path
 * profiles, at 50 % and at the tropo time, plus e.r.p. and correction. A P.1546-6 field hands
 * every call to a shared Edition6Field. For P.1546-1 the constructor works out the knots and
 * whether the field and its bounds fall with distance; the accessors answer from those or from
 * edition6_. MakeStationField picks the form by the line's edition, and LineOf, WantedSite and
 * InterfererSite copy a study's parameters into the line and the two sites.
 */
#include "study/StationField.h"

#include "study/Edition6Field.h"
#include "study/StudyParameters.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace fsi {

namespace {

// A path that never reaches the sea passes no sea type to its profiles, even when the line has
// sea.
std::optional<itu1546::SeaType> SeaOf(const StationPath& path)
{
    if (!path.CanReachSea()) return std::nullopt;
    return path.seaType;
}

}  // namespace

// Delegates with tropo at 1 % and a default StationPath, whose sea from and to are both 0: no sea.
StationField::StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb)
    : StationField(frequencyMHz, erpDb, heightM, correctionDb, 1, StationPath{})
{}

StationField::StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb,
                           double tropoTimePercent, const StationPath& path)
    : erpDb_(erpDb),
      correctionDb_(correctionDb),
      path_(path),
      steady_(std::in_place, 50, frequencyMHz, heightM, SeaOf(path)),
      tropo_(std::in_place, tropoTimePercent, frequencyMHz, heightM, SeaOf(path))
{
    // Once per station: the ranges ask several times.
    falls_ = steady_->FallsWithDistance() && tropo_->FallsWithDistance();
    boundsFall_ = steady_->PartsFallWithDistance() && tropo_->PartsFallWithDistance();
    // The curves' knots depend on the height alone; what the maximum and the
    // sea add (mostly nothing) is merged in.
    knots_ = steady_->CurveKnotsKm();
    std::vector<double> added;
    steady_->AppendCapKnotsKm(added);
    tropo_->AppendCapKnotsKm(added);
    // Where a path starts or stops crossing the sea, the share of sea bends.
    if (path_.CanReachSea())
        for (const double end : {path_.seaFromKm, path_.seaToKm}) {
            // Turns a sea edge on the line into a distance along this station's own path; for
            // example, a station at 12 km looking lower sees an edge at 4 km at 8 km.
            const double km = path_.towardsHigher ? end - path_.positionKm : path_.positionKm - end;
            // An edge at or behind the station lies on none of its paths.
            if (km > 0) added.push_back(km);
        }
    if (added.empty()) return;
    std::sort(added.begin(), added.end());
    knots_ = itu1546::MergedKnots(knots_, added);
}

StationField::StationField(std::shared_ptr<const Edition6Field> field) : edition6_(std::move(field))
{
    // FallsWithDistance and SteadyFallsWithDistance ask edition6_, so only BoundsFallWithDistance
    // reads these; it is thus false for P.1546-6.
    falls_ = false;
    boundsFall_ = false;
}

const std::vector<double>& StationField::KnotsKm() const { return edition6_ ? edition6_->KnotsKm() : knots_; }

// The order of the terms is the table's: the cells must not change in the
// last bit.
double StationField::Steady(double distanceKm) const
{
    if (edition6_) return edition6_->Steady(distanceKm);
    // The -30 turns the site's e.r.p. in dBW into dBkW, as the curves are for 1 kW; for example,
    // 43 dBW adds 13 dB.
    return erpDb_ - 30 + steady_->At(distanceKm, path_.SeaKm(distanceKm)) + correctionDb_;
}

double StationField::Tropo(double distanceKm) const
{
    if (edition6_) return edition6_->Tropo(distanceKm);
    return erpDb_ - 30 + tropo_->At(distanceKm, path_.SeaKm(distanceKm)) + correctionDb_;
}

StationField::Pair StationField::SteadyAndTropo(double distanceKm) const
{
    if (edition6_) {
        const Edition6Field::Pair p = edition6_->SteadyAndTropo(distanceKm);
        return {p.steady, p.tropo};
    }
    const double seaKm = path_.SeaKm(distanceKm);
    // The bracket and the sea share are worked out once for both profiles; the share is given only
    // for a path partly on the sea, an empty SeaShare otherwise.
    const auto bracket = itu1546::FieldStrengthProfile::DistanceBracket(distanceKm);
    const itu1546::SeaShare share =
        seaKm > 0 && seaKm < distanceKm ? itu1546::SeaShareOf(seaKm / distanceKm) : itu1546::SeaShare{};
    return {erpDb_ - 30 + steady_->At(distanceKm, seaKm, bracket, share) + correctionDb_,
            erpDb_ - 30 + tropo_->At(distanceKm, seaKm, bracket, share) + correctionDb_};
}

StationField::Bounds StationField::BoundsAt(double distanceKm) const
{
    // A P.1546-6 field is its own bound (see BoundsFallWithDistance).
    if (edition6_ || !steady_->HasSea()) {
        const Pair p = SteadyAndTropo(distanceKm);
        return {p.steady, p.steady, p.tropo, p.tropo};
    }
    // Each bound pair is the lower and higher of the all-land and all-sea fields at this distance,
    // with the same offset and correction as Steady and Tropo.
    const auto bracket = itu1546::FieldStrengthProfile::DistanceBracket(distanceKm);
    const double offset = erpDb_ - 30;
    const double steadyLand = offset + steady_->LandAt(distanceKm, bracket) + correctionDb_;
    const double steadySea = offset + steady_->SeaAt(distanceKm, bracket) + correctionDb_;
    const double tropoLand = offset + tropo_->LandAt(distanceKm, bracket) + correctionDb_;
    const double tropoSea = offset + tropo_->SeaAt(distanceKm, bracket) + correctionDb_;
    return {std::min(steadyLand, steadySea), std::max(steadyLand, steadySea), std::min(tropoLand, tropoSea),
            std::max(tropoLand, tropoSea)};
}

double StationField::ShiftKm(double x0, double x1) const
{
    // NaN tells Separations that the span is not a + b ln(d + c), so it falls back to
    // SolveCrossing.
    if (edition6_) return std::numeric_limits<double>::quiet_NaN();
    // The span's midpoint decides its kind: a path partly on the sea gives NaN, and otherwise both
    // profiles must report one and the same c.
    const double mid = 0.5 * (x0 + x1);
    const double seaKm = path_.SeaKm(mid);
    if (seaKm > 0 && seaKm < mid) return std::numeric_limits<double>::quiet_NaN();
    const double c = steady_->ShiftKm(mid, seaKm > 0);
    return tropo_->ShiftKm(mid, seaKm > 0) == c ? c : std::numeric_limits<double>::quiet_NaN();
}

bool StationField::FallsWithDistance() const { return edition6_ ? edition6_->FallsWithDistance() : falls_; }

const std::vector<double>& StationField::SteadyKnotsKm() const
{
    return edition6_ ? edition6_->SteadyKnotsKm() : knots_;
}

bool StationField::SteadyFallsWithDistance() const { return edition6_ ? edition6_->SteadyFallsWithDistance() : falls_; }

StationField MakeStationField(const StudyLine& line, const StationSite& site, ShapeCache* shapes)
{
    // Shared ownership lets copies of the StationField use one Edition6Field; shapes is handed on
    // for it to use.
    if (line.edition == Edition::P1546_6)
        return StationField(std::make_shared<const Edition6Field>(line, site, shapes));
    const StationPath path{site.positionKm, site.towardsHigher, line.seaFromKm, line.seaToKm, line.seaType};
    return StationField(line.frequencyMHz, site.erpDb, site.hantM, line.rxTypeCorrectionDb, line.tropoTimePercent,
                        path);
}

StudyLine LineOf(const StudyParameters& p)
{
    StudyLine line;
    line.edition = p.ModelEdition;
    line.frequencyMHz = p.FrequencyMHz;
    line.tropoTimePercent = p.TropoTimePercent;
    line.rxTypeCorrectionDb = p.RxTypeCorrectionDb;
    // Without sea on the line, the sea fields stay 0 and 0, which StationPath reads as no sea.
    if (p.SeaOnLine) {
        line.seaFromKm = p.SeaFromKm;
        line.seaToKm = p.SeaToKm;
        line.seaType = p.SeaWarm ? itu1546::SeaType::Warm : itu1546::SeaType::Cold;
    }
    line.rxHeightM = p.RxHeightM;
    line.rxArea = static_cast<p1546v6::ReceiverArea>(p.RxArea);
    line.r2M = p.R2M;
    return line;
}

StationSite WantedSite(const StudyParameters& p)
{
    // The wanted station stands at 0 and looks towards higher positions, that is, towards the
    // interferer.
    return {.positionKm = 0,
            .towardsHigher = true,
            .erpDb = p.WantedErpDb,
            .hantM = p.WantedHeightM,
            .heffM = p.WantedHeffM,
            .locationsPercent = p.WantedLocationsPercent};
}

StationSite InterfererSite(const StudyParameters& p)
{
    // The interferer stands at the station distance and looks back towards the wanted station.
    return {.positionKm = p.StationDistanceKm,
            .towardsHigher = false,
            .erpDb = p.InterfererErpDb,
            .hantM = p.InterfererHeightM,
            .heffM = p.InterfererHeffM,
            .locationsPercent = p.InterfererLocationsPercent};
}

StationField WantedField(const StudyParameters& p, ShapeCache* shapes)
{
    return MakeStationField(LineOf(p), WantedSite(p), shapes);
}

StationField InterfererField(const StudyParameters& p, ShapeCache* shapes)
{
    return MakeStationField(LineOf(p), InterfererSite(p), shapes);
}

}  // namespace fsi
