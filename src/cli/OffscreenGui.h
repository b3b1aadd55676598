#pragma once

#include <memory>

class QGuiApplication;

namespace fsi {

// What a raster canvas needs to draw text outside the window: a
// QGuiApplication on the "offscreen" platform, created only when the process
// has no Qt application yet and destroyed with this object.
class OffscreenGui {
public:
    OffscreenGui();
    ~OffscreenGui();
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    int argc_ = 3;
    char* argv_[4] = {};
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace fsi
