#pragma once

// The window's caption of each entry, by its control's name, for messages
// that speak of an entry: the user knows the entries by their captions.

#include <string>
#include <string_view>

namespace fsi {

class Error;

// The caption without trailing blanks ("Distance wanted-interferer (km)");
// empty for a name that is no entry.
std::string_view EntryCaption(std::string_view control);

// The message of `error` as the user sees it: "<caption>: <message>" when it
// is about an entry, else the message alone; ErrorBoxText's full stop added.
std::string EntryMessage(const Error& error);

}  // namespace fsi
