#pragma once

#include "graph/DateTimeText.h"

namespace fsi {

// The current local date and time in the user's locale's short date and
// short time formats, separated by one blank.
class QtLocaleDateTimeText final : public DateTimeText {
public:
    std::string Now() const override;
};

}  // namespace fsi
