#pragma once

#include <ctime>
#include <string>

namespace fsi {

// The date and time the caption block writes: the locale's short date, one
// blank, the locale's short time. The window supplies the user's locale;
// tests supply a fixed text.
class DateTimeText {
public:
    virtual ~DateTimeText() = default;
    virtual std::string Now() const = 0;
};

// "dd/mm/yyyy hh:mm" with leading zeros and the 24-hour clock.
std::string FormatShortDateTime(const std::tm& local);

}  // namespace fsi
