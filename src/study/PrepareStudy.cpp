#include "study/PrepareStudy.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/LevelTable.h"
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
    StationField wanted = ConvertWantedStation(p);
    StationField interferer = ConvertInterfererStation(p);
    return {std::move(wanted), std::move(interferer)};
}

}  // namespace fsi
