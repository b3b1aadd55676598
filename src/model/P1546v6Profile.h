#pragma once

// One station's field strength by Rec. ITU-R P.1546-6 (Annex 5 steps 1 to
// 19, the Annex 6 procedure) at any distance and for any land/sea make-up of
// the path. Everything but the path is fixed when the profile is made, and
// whatever depends on it alone is worked out then, so that a table of 1000
// distances pays for it once.
//
// Where the ITU-R Working Party 3K reference implementation departs from the
// Recommendation's text, the profile gives the reference's value (the
// departures are listed in the README's section on P.1546-6).

#include "model/P1546v6Curves.h"
#include "model/P1546v6Paths.h"
#include "model/P1546v6Receiver.h"
#include "model/P1546v6Terminals.h"
#include "model/TimePercentage.h"

#include <optional>
#include <utility>
#include <vector>

namespace fsi::p1546v6 {

inline constexpr double kMinFrequencyMHz = 30;
inline constexpr double kMaxFrequencyMHz = 4000;
// Paths longer than this are outside the Recommendation (the reference
// refuses them); the profile still reads the 975-1000 km segment on beyond,
// for a study's interferer, and Predict refuses them.
inline constexpr double kMaxDistanceKm = 1000;

// What terrain information along the path adds (the reference's "pathinfo
// = 1"). Each item is used when present.
struct TerrainInputs {
    std::optional<double> hbM;           // h1 below 15 km, eq. (6)
    std::optional<double> tcaDeg;        // receiver's clearance angle, eq. (31)
    std::optional<double> thetaEff1Deg;  // with thetaEff2Deg: troposcatter floor, eq. (35)
    std::optional<double> thetaEff2Deg;
    std::optional<TerminalHeights> terrainHeights;  // slope distance above sea level, eq. (37)
    std::optional<double> areaWidthM;               // wa of eq. (34); needed when q is not 50 %
};

struct StationInputs {
    double frequencyMHz = 100;    // 30 .. 4000
    double timePercent = 50;      // 1 .. 50
    double locationPercent = 50;  // 1 .. 99
    double haM = 10;              // transmitting antenna above ground, >= 0
    double heffM = 10;            // effective height, any sign
    double h2M = 10;              // receiving antenna above ground
    double r2M = 10;              // receiver's clutter height, >= 0
    ReceiverArea area = ReceiverArea::Rural;
    std::optional<double> r1M;  // transmitter's clutter height, >= 0; none: no correction
    std::optional<TerrainInputs> terrain;
};

// Checks of single inputs, as the profile makes them (fsi::Error naming the
// quantity and its range).
void CheckFrequency(double frequencyMHz);
void CheckStationInputs(const StationInputs& inputs);

// One prediction with the values on the way that the validation logs show.
struct Prediction {
    double fieldDbuv = 0;       // for 1 kW e.r.p., all steps
    double mixedFieldDbuv = 0;  // after step 11 (the zones mixed); NaN up to kFreeSpaceKm, where unused
    double maximumDbuv = 0;     // the maximum of step 19, slope term included
    double h1M = 0;
    double movingDb = 0;  // the receiver's and the slope term (steps 14, 16); NaN up to kFreeSpaceKm
};

// How a profile's value moves with the distance, for a search of the
// distance where it crosses a level. Between two neighbouring knots (and
// before the first, after the last) the value is one smooth form that rises
// or falls but never both: the knots are where the form changes (the
// tabulated distances, 1 km, the ends of the h1 blend and where the blended h1
// meets a tabulated height, 10 m or 0 m, the 0.6 Fresnel distances of the sea
// and low-frequency rules, where R2' meets h2, 10 m or 1 m, where a maximum or
// the troposcatter floor starts or stops deciding), and the turns inside a
// form (a field held to the maximum turning with the slope term, the h1
// blend, R2' moving). Where the value is known to fall throughout (over land
// from 15 km on, from the tables alone: LandFallsFromBlendEnd) only the form
// knots are kept, and the turns and limit changes inside are not looked for.
// A mixed path adds the turns of its share of sea.
struct ProfileShape {
    std::vector<double> knotsKm;  // ascending, the form knot at or below the start .. kMaxDistanceKm
    bool falls = false;           // the value never rises with the distance over that span
    // The value at some of the knots (ascending distances, km and value),
    // bit for bit what At gives there on the shape's paths: worked out on the
    // way, for a search that reads the field at the knots again.
    std::vector<std::pair<double, double>> valuesAtKnots;
};

class FieldProfile {
public:
    // `sea`: the kind of sea the At(distanceKm, seaKm) form reads and the
    // knots cover; empty when all paths are land. Throws fsi::Error for
    // inputs outside the model (CheckStationInputs).
    explicit FieldProfile(const StationInputs& inputs, std::optional<ZoneKind> sea = std::nullopt);

    // All land, `distanceKm` (> 0) long.
    double At(double distanceKm) const;
    // `seaKm` (0 .. distanceKm) of the path are sea of the profile's kind
    // (all land without one); a path wholly on the sea is one sea zone.
    double At(double distanceKm, double seaKm) const;
    // Any path.
    double At(const PathShares& path) const { return Evaluate(path).fieldDbuv; }
    // The same with the values on the way; refuses paths beyond kMaxDistanceKm.
    Prediction Predict(const PathShares& path) const;

    // How the value moves with the distance from `fromKm` to kMaxDistanceKm
    // on all-land paths (`allSea` false) or on all-sea paths of the
    // profile's sea kind: see ProfileShape. Costs some hundred evaluations;
    // a search that never looks nearer than `fromKm` saves the pieces before
    // it (below 1 km each is a look at the whole model).
    ProfileShape Shape(bool allSea = false, double fromKm = kFreeSpaceKm) const;
    // The knots of Shape(false) and, with a sea kind, of Shape(true), merged.
    std::vector<double> KnotsKm() const;

    const StationInputs& Inputs() const { return in_; }

private:
    // What h1 decides: the height bracket of the curves (h1 >= 10 m), or for
    // lower antennas over the sea the 0.6 Fresnel clearance distances.
    struct HeightCase {
        double h1M = 0;
        bool low = false;  // below 10 m
        LogStep height;
        double dh1Km = 0;      // D06(f, h1, 10): eq. (10a), and df of eq. (15)
        double eMaxAtDh1 = 0;  // the all-sea maximum there
        double d600Km = 0;     // D06(600, h1, 10), eq. (15)
    };

    // Which of the limits (the maximum in steps 8.1.6, 9 and 19, the
    // troposcatter floor) decided an evaluation, one bit each in the order met,
    // and for the first few how far the value lay above the bound (the limit
    // decides where that is above 0), which guides the search for where a
    // limit starts or stops deciding.
    struct LimitTrace {
        static constexpr int kMargins = 8;
        unsigned long long bits = 0;
        int count = 0;
        double margins[kMargins] = {};
        void Note(double value, double bound)
        {
            if (count < kMargins) margins[count] = value - bound;
            if (value > bound && count < 64) bits |= 1ull << count;
            ++count;
        }
        bool operator==(const LimitTrace& other) const { return bits == other.bits && count == other.count; }
    };

    Prediction Evaluate(const PathShares& path, LimitTrace* trace = nullptr) const;
    HeightCase CaseFor(double h1M) const;
    // The table group of a nominal percentage of time (1, 10, 50) for a zone kind.
    static Group GroupOf(double nominalPercent, ZoneKind kind);
    double ZoneField(ZoneKind kind, const HeightCase& h, double distanceKm, const LogStep& bracket, double maximum,
                     LimitTrace* trace) const;
    double NominalField(Group group, bool sea, const HeightCase& h, double distanceKm, const LogStep& bracket,
                        double maximum, LimitTrace* trace) const;
    double BandField(int band, Group group, bool sea, const HeightCase& h, double distanceKm, const LogStep& bracket,
                     double maximum, LimitTrace* trace) const;
    // Knots of the parts of the profile (P1546v6Knots.cpp).
    std::vector<double> FormKnots() const;
    void AddHeightKnots(std::vector<double>& knots) const;
    void AddSeaKnots(std::vector<double>& knots) const;
    void AddClutterKnots(std::vector<double>& knots) const;
    // Shape's walk over the pieces between the form knots (P1546v6Shape.cpp).
    class ShapeWalk;
    // Whether the piece between neighbouring form knots [a, b] reads the
    // curves at one h1 and one distance bracket with nothing but the
    // receiver and slope terms moving besides, and that sum.
    bool HasStraightPart(double aKm, double bKm, bool allSea) const;
    double MovingTerms(double distanceKm, double h1M) const;
    // Which way those terms can move over such a piece at h1 (both flags
    // true: the receiver term is fixed), and the most the slope term rises
    // per decade of distance there (P1546v6StraightPieces.cpp).
    struct MovingTrend {
        bool receiverNeverRises = false;
        bool receiverNeverFalls = false;
        double slopeRisePerDecade = 0;
    };
    MovingTrend MovingTrendOver(double aKm, double bKm, double h1M) const;
    // The most the slope term 20 log10(d / sqrt(d^2 + c)) rises per decade of
    // distance from `distanceKm` on: 20 c / (d^2 + c), c = dh^2 1e-6.
    double SlopeRisePerDecade(double distanceKm) const;
    // Whether the all-land field falls from kBlendEndKm to kMaxDistanceKm,
    // known from the tables and a few terms without evaluating the model
    // (P1546v6StraightPieces.cpp).
    bool LandFallsFromBlendEnd() const;
    bool ReceiverNeverRisesFromBlendEnd() const;
    // Whether the all-land field (no terrain information) has no jump
    // between a knot and a point beside it: it jumps where h1 crosses 0 m
    // (eq. (12) meets eq. (9) 6.03 - J(0) dB apart) and where R2' meets h2.
    bool LandFieldContinuous(double knotKm, double besideKm) const;
    // Whether the receiver term jumps between a knot and a point beside it,
    // each at its own h1: where R2' meets h2.
    bool ReceiverTermJumps(double knotKm, double h1KnotM, double besideKm, double h1BesideM) const;

    StationInputs in_;
    std::optional<ZoneKind> sea_;
    itu1546::TimeBracket time_;
    double tInf_ = 50;  // the nominal percentages of time_
    double tSup_ = 50;
    LogStep frequency_;
    double d20Km_ = 0;  // D06(f, 20, 10), eq. (10b)
    LogStep d20Bracket_;
    double seaTimeFactor_ = 0;  // log10(50 / t) of the maximum's sea enhancement
    ReceiverFrequencyTerms receiverTerms_;
    bool receiverVaries_ = false;  // else receiverFixed_ holds the receiver correction
    double receiverFixed_ = 0;
    double clearanceAngle_ = 0;      // eq. (31), with terrain information
    double transmitterClutter_ = 0;  // eq. (30)
    double locations_ = 0;           // eq. (33)
    std::optional<TerminalHeights> terrainHeights_;
    // The cases of the fixed heights: ha (land paths up to 3 km), heff
    // (from 15 km, and all-sea paths), hb (with terrain, below 15 km).
    HeightCase haCase_;
    HeightCase heffCase_;
    std::optional<HeightCase> hbCase_;
};

}  // namespace fsi::p1546v6
