#include "graph/DateTimeText.h"

#include "common/NumberText.h"

namespace fsi {
std::string FormatShortDateTime(const std::tm& local)
{
    const auto two = [](int value) { return FormatWholeZeroPadded(value, 2); };
    return two(local.tm_mday) + "/" + two(local.tm_mon + 1) + "/" + FormatWholeZeroPadded(local.tm_year + 1900, 4) +
           " " + two(local.tm_hour) + ":" + two(local.tm_min);
}

std::string FixedFormatDateTimeText::Now() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatShortDateTime(local);
}

}  // namespace fsi
