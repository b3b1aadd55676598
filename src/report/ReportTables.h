#pragma once

// The report's tables after page 1: the along-the-line table when the study
// has one, the level conversion table on one page, and the field-strength
// table's rows that matter (all of them on request), with a line saying how
// to get every row.

namespace fsi {

class PageWriter;
struct StudyReport;

// From the current page on, starting new pages as needed.
void DrawReportTables(PageWriter& page, const StudyReport& report);

}  // namespace fsi
