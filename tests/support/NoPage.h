#pragma once

// A run without a window: there is no "Graphic" page to bring to the front.

#include "study/StudyRun.h"

namespace fsi::test {

class NoPage final : public GraphicPage {
public:
    void ShowGraphicPage() override {}
};

}  // namespace fsi::test
