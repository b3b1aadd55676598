#include "study/LevelTable.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <cmath>

namespace fsi {

void InitLevelGrid(TextGrid& grid)
{
    grid.SetRowCount(kLevelInitialRows);
    for (int col = 0; col < kLevelCols; ++col) grid.SetCell(col, 0, std::string(kLevelHeadings[col]));
}

std::string FormatVoltage(double nanovolts)
{
    if (nanovolts < 1000) return FormatFixed(nanovolts, 10, 1) + " nV";
    if (nanovolts < 1000000) return FormatFixed(nanovolts / 1000, 10, 1) + " µV";
    return FormatFixed(nanovolts / 1000000, 10, 1) + " mV";
}

void CheckLevelTableRows(const StudyParameters& p)
{
    // Rows the ladder will need, computed without walking it.
    if ((p.MaximumFs - p.MinimumFs) / 10 >= kMaxLevelRows)
        throw Error("Minimum FS " + p.entries.edtMinimumFS +
                        " dBµV/m is too low: the level table would need more than " + std::to_string(kMaxLevelRows) +
                        " rows",
                    "edtMinimumFS");
    // The voltages fall down the ladder, so the first row's is the largest:
    // when it is a number, all are.
    if (p.MaximumFs < p.MinimumFs) return;
    const double k = p.KFactorDb;
    // A level past the doubles comes from the entry with the largest part in
    // it: the maximum field strength, the antenna gain or the frequency.
    const double fsPart = std::fabs(p.MaximumFs), gainPart = std::fabs(p.RxAntennaGainDbi),
                 frequencyPart = std::fabs(k + p.RxAntennaGainDbi);
    const std::string_view culprit = fsPart >= gainPart && fsPart >= frequencyPart ? "edtMAXIMUMFS"
                                     : gainPart >= frequencyPart                   ? "edtRxAntGain"
                                                                                   : "edtFreq";
    RequireFinite(std::pow(10.0, (p.MaximumFs - k) / 20) * 1000,
                  "The voltage for " + FormatFixed(p.MaximumFs, 1, 1) + " dBµV/m", culprit);
}

void FillLevelTable(const StudyParameters& p, TextGrid& grid)
{
    const double k = p.KFactorDb;
    CheckLevelTableRows(p);

    double e = p.MaximumFs;
    int row = 1;
    while (e >= p.MinimumFs) {
        grid.SetCell(1, row, FormatFixed(e, 4, 1));
        grid.SetCell(3, row, FormatFixed(e - k, 4, 1));
        grid.SetCell(4, row, FormatVoltage(std::pow(10.0, (e - k) / 20) * 1000));
        grid.SetCell(2, row, FormatFixed(e - k - 107, 4, 1));
        e -= 10;
        ++row;
        grid.SetRowCount(row);
    }
}

}  // namespace fsi
