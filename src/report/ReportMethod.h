#pragma once

// The method a study's figures come from, stated as a client reads it: the
// Recommendation and its title, the percentages of time and locations, the
// receiver, the path, and what the study assumes. Pure text over the study's
// parameters, so that it is checked without a PDF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fsi {

struct StudyParameters;

enum class ReportEdition { P1546_1, P1546_6 };

// What the method's text needs to know of one study.
struct MethodFacts {
    ReportEdition edition = ReportEdition::P1546_1;
    double tropoTimePercent = 1;  // the tropo fields; the steady ones are at 50 %
    // The sea on the line, km from the wanted station towards the interferer.
    bool sea = false;
    double seaFromKm = 0;
    double seaToKm = 0;
    bool seaWarm = false;
    double stationDistanceKm = 0;
    int interfererCount = 1;  // the power-sum method is named from 2 on
    // P.1546-1: the reception-type item and the correction it applies.
    std::string receptionType;
    double receptionCorrectionDb = 0;
    // P.1546-6: the receiver and the percentages of locations.
    double locationsWantedPercent = 50;
    double locationsInterfererPercent = 50;
    double rxHeightM = 10;
    int rxArea = 0;                        // 0 rural, 1 suburban, 2 urban, 3 dense urban
    std::optional<double> clutterHeightM;  // R2; none: the area's usual value
};

// The facts of a study whose run succeeded (the time and sea converted).
MethodFacts MethodFactsOf(const StudyParameters& p);

// "Recommendation ITU-R P.1546-1 (2003)"
std::string_view EditionName(ReportEdition edition);
// "Method for point-to-area predictions for terrestrial services in the
// frequency range 30 MHz to 3 000 MHz" (4 000 MHz for P.1546-6)
std::string_view EditionTitle(ReportEdition edition);

// The sentences after the name and the title: fields (time, locations,
// receiver), path, assumptions; one paragraph each.
std::vector<std::string> MethodParagraphs(const MethodFacts& facts);

// The name and the title on one line, for the document's subject.
std::string MethodSubject(ReportEdition edition);

}  // namespace fsi
