#include "study/PrepareStudy.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/LevelTable.h"
#include "study/PathAndTime.h"
#include "study/StudyParameters.h"
#include "study/TextLabel.h"

#include <optional>

namespace fsi {
namespace {

// The K factor's caption belongs to the window; a study without one drops it.
class UnshownLabel final : public TextLabel {
public:
    std::string Caption() const override { return {}; }
    void SetCaption(const std::string&) override {}
};

}  // namespace

StationField ConvertWantedStation(StudyParameters& p)
{
    p.WantedHeightM = ParseEntryDecimal(p.entries.edtHantWanted, "edtHantWanted");
    // The time and the sea come with the first station that needs them.
    ParsePathAndTime(p);
    return ForEntry("edtHantWanted", [&] { return WantedField(p); });
}

StationField ConvertInterfererStation(StudyParameters& p)
{
    p.InterfererHeightM = ParseEntryDecimal(p.entries.edtHantInterferer, "edtHantInterferer");
    return ForEntry("edtHantInterferer", [&] { return InterfererField(p); });
}

StudyStations PrepareStudy(StudyParameters& p, MessageSink& messages)
{
    UnshownLabel lblKfactor;
    DeriveStudyParameters(p, messages, lblKfactor);
    CheckLevelTableRows(p);
    // The table's first row: a field that is no number is one at every
    // distance (it comes from the frequency, whatever the distance).
    const auto requireFiniteAtOneKm = [](const StationField& station) {
        const StationField::Pair atOneKm = station.SteadyAndTropo(1);
        RequireFinite(atOneKm.steady, "The field strength at 1 km", "edtFreq");
        RequireFinite(atOneKm.tropo, "The field strength at 1 km", "edtFreq");
    };
    StationField wanted = ConvertWantedStation(p);
    requireFiniteAtOneKm(wanted);
    StationField interferer = ConvertInterfererStation(p);
    requireFiniteAtOneKm(interferer);
    return {std::move(wanted), std::move(interferer)};
}

}  // namespace fsi
