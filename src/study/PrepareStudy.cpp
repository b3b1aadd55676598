#include "study/PrepareStudy.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/Edition6Inputs.h"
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

StationField ConvertWantedStation(StudyParameters& p, ShapeCache* shapes)
{
    p.WantedHeightM = ParseEntryDecimal(p.entries.edtHantWanted, "edtHantWanted");
    // The time, the sea and the receiver come with the first station that
    // needs them.
    ParsePathAndTime(p);
    if (p.ModelEdition == Edition::P1546_6) {
        ConvertReceiver(p);
        ConvertWantedEdition6(p);
    }
    return ForEntry("edtHantWanted", [&] { return WantedField(p, shapes); });
}

StationField ConvertInterfererStation(StudyParameters& p, ShapeCache* shapes)
{
    p.InterfererHeightM = ParseEntryDecimal(p.entries.edtHantInterferer, "edtHantInterferer");
    if (p.ModelEdition == Edition::P1546_6) ConvertInterfererEdition6(p);
    return ForEntry("edtHantInterferer", [&] { return InterfererField(p, shapes); });
}

StudyStations PrepareStudy(StudyParameters& p, MessageSink& messages, ShapeCache* shapes)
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
    StationField wanted = ConvertWantedStation(p, shapes);
    requireFiniteAtOneKm(wanted);
    StationField interferer = ConvertInterfererStation(p, shapes);
    requireFiniteAtOneKm(interferer);
    return {std::move(wanted), std::move(interferer)};
}

}  // namespace fsi
