#pragma once

// One input of the study as the catalogue (study/InputCatalogue.h) lists it:
// its control, key, kind, captions, first value and the member it fills.

#include "study/StudyParameters.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace fsi {

// What a control holds, and how a text of it is read.
enum class InputKind {
    Decimal,  // a decimal number, kept as typed
    Whole,    // a whole number, kept as typed
    Text,     // a free text
    Flag,     // a check box
    Choice,   // one of `choices` by its index; -1 for none
};

// The part of the report that an input belongs to.
enum class ReportGroup { System, WantedStation, Interferers, Receiver, PathAndTime, Service, NotInReport };

// The member of StudyEntries a row fills: exactly one is set, the one of the
// row's kind (texts for Decimal, Whole and Text; `unit` for the left-scale
// choice, which the graph keeps as its own type).
struct EntryMember {
    std::string StudyEntries::*text = nullptr;
    bool StudyEntries::*flag = nullptr;
    int StudyEntries::*choice = nullptr;
    LeftScaleUnit StudyEntries::*unit = nullptr;
    // A further interferer's text: `further` of furtherInterferers[slot].
    std::string FurtherInterfererEntries::*further = nullptr;
    int slot = -1;
};

constexpr EntryMember Member(std::string StudyEntries::*m) { return {.text = m}; }
constexpr EntryMember Member(bool StudyEntries::*m) { return {.flag = m}; }
constexpr EntryMember Member(int StudyEntries::*m) { return {.choice = m}; }
constexpr EntryMember Member(LeftScaleUnit StudyEntries::*m) { return {.unit = m}; }

struct InputRow {
    std::string_view control;  // the window's control, by its object name
    // The settings-file key, also the name for --set and batch headings;
    // empty when the input cannot be named from outside.
    std::string_view key;
    InputKind kind = InputKind::Text;
    std::span<const std::string_view> choices = {};  // Choice: the items, index 0 first
    std::string_view caption;                        // in messages: "Frequency (MHz)"
    std::string_view reportCaption;                  // in the report: "Frequency"
    std::string_view reportUnit;                     // in the report: "MHz"; empty: none
    // As the settings file writes it: the text, "1"/"0" for a flag, the
    // index for a choice.
    std::string_view firstValue;
    EntryMember member;
    // Kept in the settings file under `key`. Inputs beyond the file's
    // classic keys ("Other PR", "Label", the path and time, ...) are written
    // only once they differ from their first-start value or the file has
    // them, so a file saved at those values stays the classic one.
    bool inSettingsFile = true;
    // A choice read from the settings file past its last item takes the
    // last (a radio group); otherwise none (a drop-down list).
    bool clampChoice = false;
    std::string_view tooltip;  // meaning, unit and accepted range; empty: none yet
    ReportGroup group = ReportGroup::NotInReport;
    std::string_view swapPartner;  // the control of the other station's same input
    bool edition6Only = false;     // used only by the P.1546-6 edition of the model
    // 2..10: a cell of that interferer's row in the window's "Interferers"
    // grid, not a control of its own; 0 for every other input.
    int interferer = 0;
};

inline constexpr std::array<std::string_view, 5> kLeftScaleItems = {
    "dBuV/m", "dBm on 50 ohms", "dBµV on 50 ohms", "µV on 50 ohms", "S meter",
};

}  // namespace fsi
