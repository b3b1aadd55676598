/*
 * Builds "dd/mm/yyyy hh:mm" from a broken-down time, turning its zero-based month and
 * years-since-1900 into calendar numbers.
 */
#include "graph/DateTimeText.h"

#include "common/NumberText.h"

namespace fsi {
std::string FormatShortDateTime(const std::tm& local)
{
    const auto two = [](int value) { return FormatWholeZeroPadded(value, 2); };
    return two(local.tm_mday) + "/" + two(local.tm_mon + 1) + "/" + FormatWholeZeroPadded(local.tm_year + 1900, 4) +
           " " + two(local.tm_hour) + ":" + two(local.tm_min);
}

}  // namespace fsi
