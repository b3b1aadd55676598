#pragma once

// The catalogue's rows of the further interferers, made at compile time.

#include "study/InputRow.h"
#include "study/StudyParameters.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fsi {

// The rows of the further interferers, made by a loop: six per interferer
// (name, position, e.r.p., height, protection ratio, effective height), keys
// "Interferer 2 name" ... "Interferer 10 Heff". Their first values are
// empty, so files and studies without them stay as they were.
namespace further_rows {

struct Column {
    std::string_view key;      // "Interferer 2 " + key
    std::string_view caption;  // "Interferer 2 " + caption, in messages
    std::string_view unit;
    InputKind kind;
    std::string FurtherInterfererEntries::*member;
    bool edition6Only;
    std::string_view help;  // the tooltip after "Interferer 2 " + caption + ": "
};

inline constexpr std::array<Column, 6> kColumns = {{
    {"name", "name", "", InputKind::Text, &FurtherInterfererEntries::name, false,
     "its name in \"Dominant\" and the verdict; empty: INTERFERER and its number"},
    {"position", "position (km)", "km", InputKind::Decimal, &FurtherInterfererEntries::position, false,
     "km from the wanted station towards interferer 1, negative behind the wanted station; empty: absent"},
    {"power", "e.r.p. (W)", "W", InputKind::Decimal, &FurtherInterfererEntries::power, false,
     "its effective radiated power in W, more than 0"},
    {"Hant", "Hant (m)", "m", InputKind::Decimal, &FurtherInterfererEntries::hant, false,
     "its antenna height above ground in m"},
    {"PR", "PR (dB)", "dB", InputKind::Decimal, &FurtherInterfererEntries::pr, false,
     "the protection ratio applied to its field, dB"},
    {"Heff", "Heff (m)", "m", InputKind::Decimal, &FurtherInterfererEntries::heff, true,
     "P.1546-6: its effective height in m, may be negative; empty: its Hant"},
}};
inline constexpr std::size_t kRowCount = kFurtherInterfererCount * kColumns.size();

// A text made at compile time, kept in place for the rows to view.
struct Text {
    std::array<char, 160> chars{};
    std::size_t size = 0;
    constexpr Text& operator+=(std::string_view s)
    {
        for (const char c : s) chars[size++] = c;
        return *this;
    }
    constexpr Text& operator+=(int number)
    {
        if (number >= 10) *this += number / 10;
        chars[size++] = static_cast<char>('0' + number % 10);
        return *this;
    }
    constexpr std::string_view View() const { return {chars.data(), size}; }
};

struct Texts {
    Text control;  // "sgdInterferers.2.position": the grid's cell
    Text key;      // "Interferer 2 position"
    Text caption;  // "Interferer 2 position (km)"
    Text tooltip;  // "Interferer 2 position (km): km from ..."
};

constexpr std::array<Texts, kRowCount> MakeTexts()
{
    std::array<Texts, kRowCount> out{};
    std::size_t i = 0;
    for (int k = kFirstFurtherInterferer; k <= kLastInterferer; ++k)
        for (const Column& column : kColumns) {
            Texts& t = out[i++];
            ((t.control += "sgdInterferers.") += k) += ".";
            t.control += column.key;
            ((t.key += "Interferer ") += k) += " ";
            t.key += column.key;
            ((t.caption += "Interferer ") += k) += " ";
            t.caption += column.caption;
            ((t.tooltip += t.caption.View()) += ": ") += column.help;
        }
    return out;
}
inline constexpr std::array<Texts, kRowCount> kTexts = MakeTexts();

constexpr std::array<InputRow, kRowCount> MakeRows()
{
    std::array<InputRow, kRowCount> rows{};
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const Column& column = kColumns[i % kColumns.size()];
        const int slot = static_cast<int>(i / kColumns.size());
        InputRow& row = rows[i];
        row.control = kTexts[i].control.View();
        row.key = kTexts[i].key.View();
        row.kind = column.kind;
        row.caption = kTexts[i].caption.View();
        row.tooltip = kTexts[i].tooltip.View();
        row.reportCaption = kTexts[i].key.View();
        row.reportUnit = column.unit;
        row.member = {.further = column.member, .slot = slot};
        row.group = ReportGroup::Interferers;
        row.edition6Only = column.edition6Only;
        row.interferer = kFirstFurtherInterferer + slot;
    }
    return rows;
}

template <std::size_t N, std::size_t M>
constexpr std::array<InputRow, N + M> JoinRows(const std::array<InputRow, N>& first,
                                               const std::array<InputRow, M>& second)
{
    std::array<InputRow, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) rows[N + i] = second[i];
    return rows;
}

}  // namespace further_rows

}  // namespace fsi
