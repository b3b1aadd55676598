/*
 * Maps a control's name to its caption, looking first in the input catalogue and then in a fixed
 * list of utility entries. EntryMessage uses that caption to prefix an Error's message before
 * ErrorBoxText formats it.
 */
#include "study/EntryCaptions.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "study/InputCatalogue.h"

#include <array>
#include <utility>

namespace fsi {
namespace {

// The utilities' entries are no study inputs; they have their captions here.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kUtilityCaptions = {{
    {"edtLATA", "latitude A"},
    {"edtLONA", "longitude A"},
    {"edtLATB", "latitude B"},
    {"edtLONB", "longitude B"},
    {"edtWWloc1", "WW loc 1"},
    {"edtWWloc2", "WW loc 2"},
}};

}  // namespace

std::string_view EntryCaption(std::string_view control)
{
    if (const InputRow* row = FindInput(control)) return row->caption;
    for (const auto& [name, caption] : kUtilityCaptions)
        if (name == control) return caption;
    // An unknown name gives an empty view, which EntryMessage treats as no caption.
    return {};
}

std::string EntryMessage(const Error& error)
{
    const std::string_view caption = EntryCaption(error.Entry());
    std::string text(error.what());
    // rfind(caption, 0) tests whether the message already begins with the caption, so such a
    // message keeps a single prefix.
    if (!caption.empty() && text.rfind(caption, 0) != 0) text = std::string(caption) + ": " + text;
    return ErrorBoxText(text);
}

}  // namespace fsi
