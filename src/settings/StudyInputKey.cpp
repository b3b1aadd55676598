/*
 * Resolves the names that --set and batch headings use and applies a value under them to a
 * FormState. The searchable keys are kSettingKeys followed by kInputKeysOutsideTheFile, and a
 * whole catalogue input also answers to its row's aliases. A static_assert proves that no name
 * belongs to two inputs. ApplyStudyAssignment splits KEY=VALUE, finds the key exactly, and hands
 * the value to ApplyStudyInput. ApplyStudyInput checks numbers strictly before passing them to the
 * settings model's apply functions. For an unknown name, NearestStudyInputKey offers the closest
 * key by edit distance.
 */
#include "settings/StudyInputKey.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace fsi {
namespace {

// Index i below kSettingKeys.size() addresses a file key; KeyAt maps the rest onto the outside
// keys.
constexpr std::size_t kKeyCount = kSettingKeys.size() + kInputKeysOutsideTheFile.size();

constexpr const SettingKey& KeyAt(std::size_t i)
{
    return i < kSettingKeys.size() ? kSettingKeys[i] : kInputKeysOutsideTheFile[i - kSettingKeys.size()];
}

// Whether the key at `i` is a whole catalogue input (not one choice of it,
// nor an entry of the window), whose row's aliases name it too.
constexpr bool TakesAliases(const SettingKey& key) { return key.row >= 0 && key.choice < 0; }

constexpr const InputRow& RowOf(const SettingKey& key) { return kInputCatalogue[static_cast<std::size_t>(key.row)]; }

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

constexpr bool SameName(std::string_view a, std::string_view b)
{
    a = Trimmed(a);
    b = Trimmed(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

constexpr bool NameBefore(std::string_view a, std::string_view b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return Lower(a[i]) < Lower(b[i]);
    return a.size() < b.size();
}

// No name of one input may be a name of another: --set and batch headings
// would not know which one is meant. The names are sorted, so equal ones
// stand side by side (an input's caption may repeat its own key): a few
// thousand steps where comparing every pair took more than a compiler's
// budget for constant evaluation allows.
constexpr bool NamesAreUnique()
{
    struct Name {
        std::string_view text;
        std::size_t input = 0;
    };
    std::array<Name, kKeyCount * 3> names{};
    std::size_t count = 0;
    const auto add = [&](std::string_view text, std::size_t input) {
        // Names are stored trimmed and blank ones are dropped, so the sort and comparison below
        // see " Freq" and "freq" as equal.
        if (!Trimmed(text).empty()) names[count++] = {Trimmed(text), input};
    };
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const SettingKey& key = KeyAt(i);
        add(key.name, i);
        if (TakesAliases(key))
            for (const std::string_view alias : InputAliases(RowOf(key))) add(alias, i);
    }
    // The texts are already trimmed, so names equal under SameName are equivalent under NameBefore
    // and end up side by side after sorting.
    std::sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Name& a, const Name& b) { return NameBefore(a.text, b.text); });
    for (std::size_t k = 1; k < count; ++k)
        if (names[k - 1].input != names[k].input && SameName(names[k - 1].text, names[k].text)) return false;
    return true;
}
static_assert(NamesAreUnique(), "a key or a caption of the input catalogue names two inputs");

std::string Folded(std::string_view text)
{
    // Only ASCII letters are lowered; other bytes stay as they are.
    text = TrimBlanks(text);
    std::string folded;
    folded.reserve(text.size());
    for (const char c : text) folded.push_back(Lower(c));
    return folded;
}

// The words of a folded name sorted, one blank between them.
std::string SortedWords(const std::string& folded)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < folded.size()) {
        const auto end = std::min(folded.find_first_of(" \t", at), folded.size());
        // A run of blanks produces empty pieces, which are skipped. "wanted  power" and "power
        // wanted" both give "power wanted".
        if (end > at) words.push_back(folded.substr(at, end - at));
        at = end + 1;
    }
    std::sort(words.begin(), words.end());
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// Levenshtein distance kept in one row. `diagonal` holds the previous row's value at j-1 before it
// is overwritten. Example: "freq" against "frq" gives 1, one deletion.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<StudyInputKey> FindStudyInputKey(std::string_view name)
{
    // Key names are tried across all keys before any alias. The returned pointer refers into the
    // constexpr tables, whose storage lasts for the whole program.
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (SameIniName(KeyAt(i).name, name)) return StudyInputKey{&KeyAt(i)};
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (!TakesAliases(KeyAt(i))) continue;
        for (const std::string_view alias : InputAliases(KeyAt(i).Input()))
            if (SameIniName(alias, name)) return StudyInputKey{&KeyAt(i)};
    }
    return std::nullopt;
}

std::string_view NearestStudyInputKey(std::string_view name)
{
    // Each candidate scores the smaller of its plain distance and its word-sorted distance, so
    // swapped words cost nothing: "power wanted" against "wanted power" scores 0.
    const std::string folded = Folded(name), sorted = SortedWords(folded);
    const auto distance = [&](std::string_view candidate) {
        const std::string other = Folded(candidate);
        return std::min(EditDistance(folded, other), EditDistance(sorted, SortedWords(other)));
    };
    std::string_view nearest;
    std::size_t best = SIZE_MAX;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const SettingKey& key = KeyAt(i);
        std::size_t d = distance(key.name);
        if (TakesAliases(key))
            for (const std::string_view alias : InputAliases(key.Input())) d = std::min(d, distance(alias));
        // The strict < keeps the earlier key on ties. A match through an alias still returns the
        // key's own name.
        if (d < best) {
            best = d;
            nearest = key.name;
        }
    }
    return nearest;
}

void ApplyStudyInput(FormState& form, StudyInputKey input, std::string value)
{
    const SettingKey& key = *input.key;
    if (key.kind == SettingKind::Text) {
        ApplySettingText(form, key, std::move(value));
        return;
    }
    // Every non-text key, flags included, must parse as a whole number.
    const auto number = ParseProfileInt(value);
    if (!number)
        throw Error("Value '" + EchoText(value) + "' of key '" + std::string(key.name) + "' is not a whole number");
    // A choice typed here is meant as one: an index past the choices is an
    // error, not the settings file's quiet nearest choice.
    const int choices = SettingChoiceCount(key);
    // Unlike a file load, a value out of range is rejected here instead of being clamped. With
    // three choices the message reads "must be 0, 1 or 2"; a flag key gives "must be 0 or 1".
    if (choices > 0 && (*number < 0 || *number >= choices)) {
        std::string allowed;
        for (int i = 0; i < choices; ++i) allowed += (i == 0 ? "" : i + 1 == choices ? " or " : ", ") + FormatWhole(i);
        throw Error("Value '" + EchoText(value) + "' of key '" + std::string(key.name) + "' must be " + allowed);
    }
    ApplySettingNumber(form, key, *number);
}

void ApplyStudyAssignment(FormState& form, std::string_view assignment)
{
    // The split is at the first '=', so the value part may itself contain '='.
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos) throw Error("--set needs KEY=VALUE, got '" + EchoText(assignment) + "'");
    const std::string_view key = assignment.substr(0, eq);
    const auto input = FindStudyInputKey(key);
    if (!input) throw Error("Unknown key '" + EchoText(key) + "' (see --help for the keys)");
    ApplyStudyInput(form, *input, std::string(assignment.substr(eq + 1)));
}

}  // namespace fsi
