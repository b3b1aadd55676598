#pragma once

// Batch rows of varied studies, the same on every run (a fixed seed): 30 to
// 3000 MHz, 10 to 1200 m, D 2 to 999 km, tropo time 1 to 50 %, powers, E min
// and E comfort, protection and reception spread out, and a fifth of the rows
// with a stretch of sea somewhere on the line. Every number is kept to two
// decimals, so that the CSV text gives back exactly the numbers here.

#include "common/NumberText.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fsi::bench {

struct VariedRow {
    double frequencyMHz;
    double powerWantedW;
    double powerInterfererW;
    double heightWantedM;
    double heightInterfererM;
    double distanceKm;
    double tropoPercent;
    double eMin;
    double eComfort;
    int protection;  // 0..2: 10, -30, -80 dB
    int rxType;      // 0..3
    bool sea;
    double seaFromKm;
    double seaToKm;
    int seaType;
};

// splitmix64: small, and the same numbers with every standard library.
class FixedSequence {
public:
    explicit FixedSequence(std::uint64_t seed) : state_(seed) {}
    double Uniform(double lo, double hi)  // to two decimals
    {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const double u = static_cast<double>(z >> 11) / 9007199254740992.0;  // [0, 1)
        return std::round((lo + (hi - lo) * u) * 100) / 100;
    }
    int Below(int n) { return static_cast<int>(Uniform(0, n - 0.01)); }

private:
    std::uint64_t state_;
};

inline std::vector<VariedRow> VariedRows(int count, std::uint64_t seed = 1546)
{
    FixedSequence next(seed);
    std::vector<VariedRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        VariedRow r{};
        r.frequencyMHz = next.Uniform(30, 3000);
        r.powerWantedW = next.Uniform(1, 1000);
        r.powerInterfererW = next.Uniform(1, 1000);
        r.heightWantedM = next.Uniform(10, 1200);
        r.heightInterfererM = next.Uniform(10, 1200);
        r.distanceKm = std::round(next.Uniform(2, 999));  // a study's distance is whole km
        r.tropoPercent = next.Uniform(1, 50);
        r.eMin = next.Uniform(-20, 40);
        r.eComfort = next.Uniform(0, 60);
        r.protection = next.Below(3);
        r.rxType = next.Below(4);
        r.sea = i % 5 == 4;
        if (r.sea) {
            r.seaFromKm = next.Uniform(-100, r.distanceKm);
            r.seaToKm = r.seaFromKm + next.Uniform(1, 300);
            r.seaType = next.Below(2);
        }
        rows.push_back(r);
    }
    return rows;
}

// The rows as fsi-study batch reads them: a heading of --set keys, then one
// line per row.
inline std::string BatchCsv(const std::vector<VariedRow>& rows)
{
    std::string text = "Link,Frequency,Power wanted,Power interferer,Hant wanted,Hant interferer,Distance,"
                       "Tropo time,E minimum,E median,Protection Ratio,RX type,Sea from,Sea to,Sea type\n";
    const auto number = [&](double v) {
        text += ',';
        text += FormatFixed(v, 1, 2);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const VariedRow& r = rows[i];
        text += "row " + FormatWhole(static_cast<std::int64_t>(i));
        for (double v : {r.frequencyMHz, r.powerWantedW, r.powerInterfererW, r.heightWantedM, r.heightInterfererM})
            number(v);
        text += ',' + FormatWhole(static_cast<std::int64_t>(r.distanceKm));
        for (double v : {r.tropoPercent, r.eMin, r.eComfort}) number(v);
        text += ',' + FormatWhole(r.protection) + ',' + FormatWhole(r.rxType);
        if (r.sea) {
            number(r.seaFromKm);
            number(r.seaToKm);
            text += ',' + FormatWhole(r.seaType);
        } else {
            text += ",,,";
        }
        text += '\n';
    }
    return text;
}

}  // namespace fsi::bench
