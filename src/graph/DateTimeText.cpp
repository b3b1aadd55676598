#include "graph/DateTimeText.h"

#include "common/NumberText.h"

namespace fsi {
namespace {

std::string TwoDigits(int value)
{
    std::string text = FormatWhole(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string FormatShortDateTime(const std::tm& local)
{
    std::string year = FormatWhole(local.tm_year + 1900);
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    return TwoDigits(local.tm_mday) + "/" + TwoDigits(local.tm_mon + 1) + "/" + year + " " +
           TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min);
}

std::string FixedFormatDateTimeText::Now() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatShortDateTime(local);
}

}  // namespace fsi
