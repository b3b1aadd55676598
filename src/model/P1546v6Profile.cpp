/*
 * Evaluates one station's field strength on paths of any length and any land/sea make-up. The
 * constructor checks the inputs and works out everything that does not depend on the path: the
 * time and frequency brackets, the fixed corrections and the fixed h1 cases. Evaluate picks the h1
 * case for the path and computes the slope-corrected maximum. It then gets a field per present
 * zone kind through ZoneField, NominalField and BandField, mixes those fields, adds the
 * corrections and caps the result at the maximum. The At overloads and Predict all go through
 * Evaluate, and an optional LimitTrace records which limits decided.
 */
#include "model/P1546v6Profile.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/P1546v6Heights.h"
#include "model/P1546v6Locations.h"
#include "model/P1546v6LowHeight.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace fsi::p1546v6 {
namespace {

void CheckFinite(double value, const char* what)
{
    if (!std::isfinite(value)) throw Error(std::string(what) + " is no number");
}

void CheckAtLeast(double value, double lowest, const char* what)
{
    // Written as a negated comparison so NaN is refused too; infinities pass here, which is why
    // the separate finite checks follow.
    if (!(value >= lowest))
        throw Error(std::string(what) + " " + FormatGeneral(value) + " m is below " + FormatGeneral(lowest) + " m");
}

// Maps a bracket's time code to its nominal percentage; any code other than "50" or "10" is read
// as 1 %.
double NominalPercent(std::string_view timeCode) { return timeCode == "50" ? 50 : timeCode == "10" ? 10 : 1; }

}  // namespace

void CheckFrequency(double frequencyMHz)
{
    if (!(frequencyMHz >= kMinFrequencyMHz && frequencyMHz <= kMaxFrequencyMHz))
        throw Error("Frequency " + FormatGeneral(frequencyMHz) +
                    " MHz is outside the P.1546-6 model: it must lie between 30 and 4000 MHz");
}

void CheckStationInputs(const StationInputs& in)
{
    CheckFrequency(in.frequencyMHz);
    itu1546::CheckTimePercentage(in.timePercent);
    CheckLocationPercentage(in.locationPercent);
    CheckAtLeast(in.haM, 0, "The antenna height above ground");
    CheckFinite(in.heffM, "The effective antenna height");
    CheckReceiverHeight(in.h2M, in.area);
    CheckFinite(in.h2M, "The receiving antenna height");
    CheckAtLeast(in.r2M, 0, "The receiver's clutter height");
    CheckFinite(in.r2M, "The receiver's clutter height");
    CheckFinite(in.haM, "The antenna height above ground");
    if (in.r1M) {
        CheckAtLeast(*in.r1M, 0, "The transmitter's clutter height");
        CheckFinite(*in.r1M, "The transmitter's clutter height");
    }
    if (!in.terrain) return;
    const TerrainInputs& t = *in.terrain;
    if (t.hbM) CheckFinite(*t.hbM, "The antenna height hb");
    if (t.tcaDeg) CheckFinite(*t.tcaDeg, "The terrain clearance angle");
    if (t.thetaEff1Deg) CheckFinite(*t.thetaEff1Deg, "The transmitter's clearance angle theta_eff1");
    if (t.thetaEff2Deg) CheckFinite(*t.thetaEff2Deg, "The receiver's clearance angle theta_eff2");
    if (t.terrainHeights) {
        CheckFinite(t.terrainHeights->transmitterM, "The terrain height at the transmitter");
        CheckFinite(t.terrainHeights->receiverM, "The terrain height at the receiver");
    }
    if (t.areaWidthM && !(*t.areaWidthM > 0 && std::isfinite(*t.areaWidthM)))
        throw Error("The area width wa " + FormatGeneral(*t.areaWidthM) + " m must be above 0 m");
    // The area width reaches LocationSigmaDb only through the terrain inputs, so a terrain profile
    // with q other than 50 % must supply it.
    if (in.locationPercent != 50 && !t.areaWidthM)
        throw Error("With terrain information a percentage of locations other than 50 % needs the area width wa");
}

// time_ is bracketed in the initializer list, before the body's CheckStationInputs runs; every
// other derived value is computed only after the inputs have passed.
FieldProfile::FieldProfile(const StationInputs& inputs, std::optional<ZoneKind> sea)
    : in_(inputs), sea_(sea), time_(itu1546::TimeBracketOf(inputs.timePercent))
{
    CheckStationInputs(in_);
    tInf_ = NominalPercent(time_.infCode);
    tSup_ = NominalPercent(time_.supCode);
    frequency_ = FrequencyStep(in_.frequencyMHz);
    // D06 at h1 = 20 m and h2 = 10 m is shared by every low-height sea case; its distance bracket
    // is kept so BandField can read the curves at d20 without bracketing again.
    d20Km_ = FresnelClearanceKm(in_.frequencyMHz, 20, 10);
    d20Bracket_ = DistanceStep(d20Km_);

    // Rural receivers, and receivers at the sea from 10 m up, take the same
    // correction on every path.
    seaTimeFactor_ = SeaTimeFactor(in_.timePercent);
    receiverTerms_ = ReceiverTermsAt(in_.frequencyMHz);
    // Only rural receivers, and sea receivers at 10 m or more, skip the per-path correction; for
    // them it is computed once, with heff and a distance of 1 km, and reused on every path.
    receiverVaries_ = !(in_.area == ReceiverArea::Rural || (in_.area == ReceiverArea::Sea && in_.h2M >= 10));
    if (!receiverVaries_)
        receiverFixed_ = ReceiverHeightCorrection(receiverTerms_, in_.h2M, in_.r2M, in_.area, in_.heffM, 1);
    if (in_.r1M) transmitterClutter_ = TransmitterClutterCorrection(in_.frequencyMHz, in_.haM, *in_.r1M);
    std::optional<double> areaWidth;
    if (in_.terrain) {
        if (in_.terrain->tcaDeg) clearanceAngle_ = ClearanceAngleCorrection(in_.frequencyMHz, *in_.terrain->tcaDeg);
        terrainHeights_ = in_.terrain->terrainHeights;
        areaWidth = in_.terrain->areaWidthM;
    }
    // The location correction depends only on the station, so it is a constant added at step 18,
    // or to the short-path field up to kFreeSpaceKm.
    locations_ = LocationCorrection(in_.locationPercent, LocationSigmaDb(in_.area, in_.frequencyMHz, areaWidth));

    // The fixed h1 cases are prepared here, so only paths between 3 and 15 km without terrain
    // information build a case per evaluation.
    haCase_ = CaseFor(in_.haM);
    heffCase_ = CaseFor(in_.heffM);
    if (in_.terrain && in_.terrain->hbM) hbCase_ = CaseFor(*in_.terrain->hbM);
}

Group FieldProfile::GroupOf(double nominalPercent, ZoneKind kind)
{
    // Land casts the index 0, 1 or 2 straight to Group, so the land groups must come first in the
    // order 50, 10, 1 %; at 50 % cold and warm sea share Sea50, and the default covers both Sea
    // and Cold.
    const int time = nominalPercent == 50 ? 0 : nominalPercent == 10 ? 1 : 2;
    switch (kind) {
        case ZoneKind::Land: return static_cast<Group>(time);
        case ZoneKind::Warm: return time == 0 ? Group::Sea50 : time == 1 ? Group::Warm10 : Group::Warm01;
        default: return time == 0 ? Group::Sea50 : time == 1 ? Group::Cold10 : Group::Cold01;
    }
}

FieldProfile::HeightCase FieldProfile::CaseFor(double h1M) const
{
    HeightCase c;
    // h1 above kMaxH1M is read as kMaxH1M; below 10 m no height bracket is set, and the low-height
    // rules use the Fresnel distances instead.
    c.h1M = std::min(h1M, kMaxH1M);
    c.low = c.h1M < 10;
    if (!c.low) {
        c.height = HeightStep(c.h1M);
        // The low-frequency sea rule (below 100 MHz) needs the distances at any h1.
        if (in_.frequencyMHz >= 100) return c;
    }
    // Reached for low antennas and, below 100 MHz, for every height: dh1 ends the range held at
    // the all-sea maximum, and eMaxAtDh1 is that maximum with no land.
    c.dh1Km = FresnelClearanceKm(in_.frequencyMHz, c.h1M, 10);
    c.eMaxAtDh1 = MaximumField(in_.timePercent, seaTimeFactor_, 0, c.dh1Km);
    c.d600Km = FresnelClearanceKm(600, c.h1M, 10);
    return c;
}

double FieldProfile::BandField(int band, Group group, bool sea, const HeightCase& h, double distanceKm,
                               const LogStep& bracket, double maximum, LimitTrace* trace) const
{
    if (!h.low) {
        const double e = h.height.Apply(ValueAt(Curve(band, group, h.height.lo), bracket),
                                        ValueAt(Curve(band, group, h.height.hi), bracket));
        if (trace) trace->Note(e, maximum);
        return std::min(e, maximum);  // step 8.1.6
    }
    // Low antennas read the 10 m and 20 m curves (heights 0 and 1) at the path's bracket, and land
    // paths are extended below 10 m from these two values.
    const double e10 = ValueAt(Curve(band, group, 0), bracket);
    const double e20 = ValueAt(Curve(band, group, 1), bracket);
    if (!sea) return LandFieldBelowTen(e10, e20, h.h1M, band);
    if (distanceKm <= h.dh1Km) return maximum;  // eq. (11a)
    // Between dh1 and d20 the sea field runs from the maximum at dh1 to the curve values at d20,
    // which is why those values are read at d20Bracket_ rather than at the path's bracket.
    if (distanceKm < d20Km_)
        return SeaFieldBeforeD20(ValueAt(Curve(band, group, 0), d20Bracket_),
                                 ValueAt(Curve(band, group, 1), d20Bracket_), h.eMaxAtDh1, h.h1M, distanceKm, h.dh1Km,
                                 d20Km_);
    return SeaFieldFromD20(e10, e20, h.h1M, distanceKm, d20Km_, band);
}

// Steps 7 to 9 at one nominal percentage of time: the nominal frequencies,
// then log-frequency interpolation (extrapolation below 100 and above
// 2000 MHz, where the result is limited to the maximum).
double FieldProfile::NominalField(Group group, bool sea, const HeightCase& h, double distanceKm, const LogStep& bracket,
                                  double maximum, LimitTrace* trace) const
{
    const double eLo = BandField(frequency_.lo, group, sea, h, distanceKm, bracket, maximum, trace);
    // With a single nominal band there is no frequency interpolation, and the band's field is
    // final.
    if (frequency_.single) return eLo;
    const double e =
        frequency_.Apply(eLo, BandField(frequency_.hi, group, sea, h, distanceKm, bracket, maximum, trace));
    // Only above 2000 MHz is the interpolated value capped again at the maximum.
    if (!(in_.frequencyMHz > 2000)) return e;
    if (trace) trace->Note(e, maximum);
    return std::min(e, maximum);
}

// Steps 6 to 10 for one kind of zone over the whole path length: each
// nominal percentage of time, then the interpolation in Qi(t). A sea path
// below 100 MHz shorter than D06(600, h1, 10) takes the 0.6 Fresnel rule of
// eq. (15).
double FieldProfile::ZoneField(ZoneKind kind, const HeightCase& h, double distanceKm, const LogStep& bracket,
                               double maximum, LimitTrace* trace) const
{
    const bool sea = kind != ZoneKind::Land;
    const auto atPercent = [&](double nominal) {
        const Group group = GroupOf(nominal, kind);
        // Outside the low-frequency short sea case, the curves are read at the path distance
        // directly.
        if (!(sea && in_.frequencyMHz < 100 && distanceKm < h.d600Km))
            return NominalField(group, sea, h, distanceKm, bracket, maximum, trace);
        if (distanceKm <= h.dh1Km) return maximum;  // eq. (15a)
        const double e600 = NominalField(group, sea, h, h.d600Km, DistanceStep(h.d600Km), maximum, trace);
        // Log-distance interpolation from the maximum at dh1 to the field at d600. Example: dh1 =
        // 2 km, d600 = 20 km and d = 6.32 km give a weight of 0.5, halfway between the two.
        return h.eMaxAtDh1 + (e600 - h.eMaxAtDh1) * std::log10(distanceKm / h.dh1Km) / std::log10(h.d600Km / h.dh1Km);
    };
    const double eInf = atPercent(tInf_);
    // A single bracket means t is itself nominal; otherwise the two nominal fields are combined by
    // time_.Apply.
    return time_.single ? eInf : time_.Apply(eInf, atPercent(tSup_));
}

Prediction FieldProfile::Evaluate(const PathShares& path, LimitTrace* trace) const
{
    const double d = path.TotalKm();
    // The negated test also refuses NaN; an empty path (all shares 0) ends here.
    if (!(d > 0) || !std::isfinite(d))
        throw Error("A path of " + FormatGeneral(d) + " km is outside the model: it must be longer than 0 km");
    // Steps 1 to 16 read a path shorter than 1 km as 1 km long; step 17 then
    // brings the field down to the real length.
    const double dSteps = std::max(d, 1.0);

    HeightCase scratch;
    // h points either at one of the fixed cases or at scratch, which lives only until Evaluate
    // returns.
    const HeightCase* h = nullptr;
    // Order of choice: one sea zone takes heff; with terrain information, hb below 15 km when it
    // is given, else heff; otherwise ha up to 3 km, heff from 15 km, and a blended h1 in between.
    if (!path.landRuleH1) {
        SeaH1(in_.heffM);
        h = &heffCase_;
    } else if (in_.terrain) {
        h = d < 15 && hbCase_ ? &*hbCase_ : &heffCase_;
    } else if (d <= 3) {
        h = &haCase_;
    } else if (d >= 15) {
        h = &heffCase_;
    } else {
        scratch = CaseFor(LandH1(d, in_.haM, in_.heffM));
        h = &scratch;
    }
    Prediction out;
    out.h1M = h->h1M;
    // Step 16 reads the path from 1 km on: the same term as the maximum's there.
    const double slope = SlopeCorrection(d, in_.haM, in_.h2M, terrainHeights_);
    // The maximum already holds the slope term, so every later cap against it is at the
    // slope-corrected level.
    out.maximumDbuv = MaximumField(in_.timePercent, seaTimeFactor_, path.landKm, path.SeaKm()) + slope;
    if (d <= kFreeSpaceKm) {
        // Free space at the slope distance, eq. (38): the curves play no part.
        out.mixedFieldDbuv = out.movingDb = std::numeric_limits<double>::quiet_NaN();
        // This branch also notes the location correction against 0, so a trace gets one note here
        // as well.
        if (trace) trace->Note(locations_, 0);
        out.fieldDbuv = std::min(ShortPathField(d, in_.haM, in_.h2M, terrainHeights_, 0) + locations_, out.maximumDbuv);
        return out;
    }
    // A land-rule path that crosses sea can reach here with h1 at or below 0, for example from a
    // negative heff.
    if (path.SeaKm() > 0 && !(h->h1M > 0))
        throw Error("h1 is " + FormatGeneral(h->h1M) + " m on this path: the sea curves give no value below 0 m");
    const LogStep bracket = DistanceStep(dSteps);
    const auto zone = [&](double km, ZoneKind kind) {
        // Each zone field is computed over the whole dSteps length, not the zone's own length.
        // Zones of zero length pass 0, which MixedPathField ignores because it reads only fields
        // whose share is above 0.
        return km > 0 ? ZoneField(kind, *h, dSteps, bracket, out.maximumDbuv, trace) : 0.0;
    };
    out.mixedFieldDbuv = MixedPathField(path, zone(path.landKm, ZoneKind::Land), zone(path.coldKm, ZoneKind::Cold),
                                        zone(path.warmKm, ZoneKind::Warm));

    double e = out.mixedFieldDbuv + clearanceAngle_;                              // step 12
    if (in_.terrain && in_.terrain->thetaEff1Deg && in_.terrain->thetaEff2Deg) {  // step 13
        const double scatter = TroposcatterField(dSteps, in_.frequencyMHz, in_.timePercent, *in_.terrain->thetaEff1Deg,
                                                 *in_.terrain->thetaEff2Deg);
        if (trace) trace->Note(scatter, e);
        // The troposcatter field acts as a floor: the larger of it and the step-12 field is kept.
        e = std::max(e, scatter);
    }
    // Step 14 at the real length, as the reference implementation has it.
    const double receiver = receiverVaries_
                                ? ReceiverHeightCorrection(receiverTerms_, in_.h2M, in_.r2M, in_.area, h->h1M, d)
                                : receiverFixed_;
    e += receiver;
    e += transmitterClutter_;                                                                             // step 15
    // Below 1 km the slope term is taken at 1 km to match the steps' distance; longer paths reuse
    // the term already held in the maximum.
    const double slopeTerm = d < 1 ? SlopeCorrection(dSteps, in_.haM, in_.h2M, terrainHeights_) : slope;  // step 16
    e += slopeTerm;
    // movingDb gathers the terms outside the curves that change with distance.
    out.movingDb = receiver + slopeTerm;
    if (d < 1) e = ShortPathField(d, in_.haM, in_.h2M, terrainHeights_, e);  // step 17
    e += locations_;                                                         // step 18
    if (trace) trace->Note(e, out.maximumDbuv);
    out.fieldDbuv = std::min(e, out.maximumDbuv);  // step 19
    return out;
}

// A single land zone of the given length, under the land h1 rule.
double FieldProfile::At(double distanceKm) const { return Evaluate({distanceKm, 0, 0, true}).fieldDbuv; }

double FieldProfile::At(double distanceKm, double seaKm) const
{
    if (!(seaKm >= 0 && seaKm <= distanceKm))
        throw Error("Sea share " + FormatGeneral(seaKm) + " km does not fit a path of " + FormatGeneral(distanceKm) +
                    " km");
    // A profile made without a sea kind refuses any sea share; with no sea, LandAndSea ignores
    // seaKind, so the Cold fallback never takes effect.
    if (seaKm > 0 && !sea_) throw Error("This transmitter's field was prepared for land paths only");
    return Evaluate(LandAndSea(distanceKm, seaKm, sea_.value_or(ZoneKind::Cold))).fieldDbuv;
}

Prediction FieldProfile::Predict(const PathShares& path) const
{
    // Only Predict enforces the 1000 km limit; the At overloads evaluate beyond it.
    if (path.TotalKm() > kMaxDistanceKm)
        throw Error("A path of " + FormatGeneral(path.TotalKm()) +
                    " km is outside the P.1546-6 model: it must be at most 1000 km long");
    return Evaluate(path);
}

}  // namespace fsi::p1546v6
