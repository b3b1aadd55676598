/*
 * Reads and writes a study's entries through the rows of the input catalogue, each row naming by
 * member pointer the one field of StudyEntries, or of one further interferer's slot, that it
 * stands for. A compile-time check over every row guarantees the shapes these accessors rely on: a
 * Flag row has a flag member, a Choice row a choice or unit member and a first value that parses,
 * and so on. Entries start from each row's first value. Values come out either as stored text
 * ("1"/"0", index numbers) or as report text ("yes"/"no", choice names).
 */
#include "study/InputCatalogue.h"

#include <string>
#include <utility>

namespace fsi {
namespace {

// Accepts an optional leading '-' followed by one or more decimal digits: "12" gives 12 and "-1"
// gives -1, while "", "-" and "1a" return false.
constexpr bool ParsesAsIndex(std::string_view text, int& value)
{
    if (text.empty()) return false;
    const bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return true;
}

// What the rest of the system takes for granted about the rows; a row that
// breaks it stops the build here.
constexpr bool RowsAreSound()
{
    for (std::size_t i = 0; i < kInputCatalogue.size(); ++i) {
        const InputRow& row = kInputCatalogue[i];
        const EntryMember& m = row.member;
        const bool text = m.text != nullptr || m.further != nullptr;
        // Exactly one of the five member pointers may be set, because the accessors below choose
        // the member by which pointer is non-null.
        const int members = (m.text != nullptr) + (m.further != nullptr) + (m.flag != nullptr) + (m.choice != nullptr) +
                            (m.unit != nullptr);
        if (row.control.empty() || row.caption.empty() || members != 1) return false;
        if (IsTextKind(row.kind) != text) return false;
        // A row for a grid interferer must use the further member, with its slot equal to the
        // interferer's number minus kFirstFurtherInterferer, and may not have a swap partner.
        const bool inGrid = row.interferer >= kFirstFurtherInterferer && row.interferer <= kLastInterferer;
        if ((m.further != nullptr) != inGrid || (inGrid && m.slot != row.interferer - kFirstFurtherInterferer))
            return false;
        if (inGrid && !row.swapPartner.empty()) return false;
        if ((row.kind == InputKind::Flag) != (m.flag != nullptr)) return false;
        if ((row.kind == InputKind::Choice) != (m.choice != nullptr || m.unit != nullptr)) return false;
        if ((row.kind == InputKind::Choice) != !row.choices.empty()) return false;
        if (row.clampChoice && row.kind != InputKind::Choice) return false;
        if (row.inSettingsFile && row.key.empty()) return false;
        if (row.group != ReportGroup::NotInReport && row.reportCaption.empty()) return false;
        int value = 0;
        if (row.kind == InputKind::Flag && row.firstValue != "0" && row.firstValue != "1") return false;
        // A choice row's first value is either -1 (no choice) or an index into its choices;
        // SetFirstValue relies on it parsing.
        if (row.kind == InputKind::Choice &&
            (!ParsesAsIndex(row.firstValue, value) || value < -1 || value >= static_cast<int>(row.choices.size())))
            return false;
        // Swap partners must name each other and be of the same kind.
        if (!row.swapPartner.empty()) {
            const int partner = FindInputIndex(row.swapPartner);
            if (partner < 0) return false;
            const InputRow& other = kInputCatalogue[static_cast<std::size_t>(partner)];
            if (other.swapPartner != row.control || other.kind != row.kind) return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (kInputCatalogue[j].control == row.control) return false;
            if (!row.key.empty() && kInputCatalogue[j].key == row.key) return false;
        }
    }
    return true;
}
static_assert(RowsAreSound(), "a row of the input catalogue contradicts itself or another row");

}  // namespace

StudyEntries::StudyEntries()
{
    // Every member that a row names starts at that row's first value.
    for (const InputRow& row : kInputCatalogue) SetFirstValue(row, *this);
}

const std::string& InputText(const InputRow& row, const StudyEntries& e)
{
    // For a further member, the slot selects which interferer's entries hold the text.
    if (row.member.further) return e.furtherInterferers[static_cast<std::size_t>(row.member.slot)].*row.member.further;
    return e.*row.member.text;
}

bool InputFlag(const InputRow& row, const StudyEntries& e) { return e.*row.member.flag; }

int InputChoice(const InputRow& row, const StudyEntries& e)
{
    if (row.member.unit) return static_cast<int>(e.*row.member.unit);
    return e.*row.member.choice;
}

void SetInputText(const InputRow& row, StudyEntries& e, std::string text)
{
    if (row.member.further)
        e.furtherInterferers[static_cast<std::size_t>(row.member.slot)].*row.member.further = std::move(text);
    else
        e.*row.member.text = std::move(text);
}

void SetInputFlag(const InputRow& row, StudyEntries& e, bool on) { e.*row.member.flag = on; }

void SetInputChoice(const InputRow& row, StudyEntries& e, int index)
{
    // Any index outside the choices is stored as -1: on a row of three choices, both 5 and -3
    // become -1.
    if (index < 0 || index >= static_cast<int>(row.choices.size())) index = -1;
    if (row.member.unit)
        e.*row.member.unit = static_cast<LeftScaleUnit>(index);
    else
        e.*row.member.choice = index;
}

std::string InputValue(const InputRow& row, const StudyEntries& e)
{
    switch (row.kind) {
        case InputKind::Flag: return InputFlag(row, e) ? "1" : "0";
        // Stored as the decimal index, "-1" when nothing is chosen.
        case InputKind::Choice: return std::to_string(InputChoice(row, e));
        case InputKind::Decimal:
        case InputKind::Whole:
        case InputKind::Text: break;
    }
    return InputText(row, e);
}

void SetFirstValue(const InputRow& row, StudyEntries& e)
{
    int index = 0;
    switch (row.kind) {
        case InputKind::Flag: SetInputFlag(row, e, row.firstValue == "1"); return;
        case InputKind::Choice:
            // RowsAreSound guarantees that this parses for every Choice row.
            ParsesAsIndex(row.firstValue, index);
            SetInputChoice(row, e, index);
            return;
        case InputKind::Decimal:
        case InputKind::Whole:
        case InputKind::Text: break;
    }
    SetInputText(row, e, std::string(row.firstValue));
}

std::string InputReportValue(const InputRow& row, const StudyEntries& e)
{
    switch (row.kind) {
        case InputKind::Flag: return InputFlag(row, e) ? "yes" : "no";
        case InputKind::Choice: {
            const int index = InputChoice(row, e);
            // Shows "(none)" for -1 and for a stored unit value that lies outside the choices.
            if (index < 0 || index >= static_cast<int>(row.choices.size())) return "(none)";
            return std::string(row.choices[static_cast<std::size_t>(index)]);
        }
        case InputKind::Decimal:
        case InputKind::Whole:
        case InputKind::Text: break;
    }
    return InputText(row, e);
}

}  // namespace fsi
