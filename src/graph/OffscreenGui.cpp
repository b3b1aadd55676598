#include "graph/OffscreenGui.h"

#include <QGuiApplication>

namespace fsi {
namespace {

// QGuiApplication keeps pointers to argv for its whole life.
char kProgram[] = "fsi";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

}  // namespace

OffscreenGui::OffscreenGui()
{
    if (QCoreApplication::instance()) return;
    argv_[0] = kProgram;
    argv_[1] = kPlatformOption;
    argv_[2] = kOffscreen;
    argv_[3] = nullptr;
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace fsi
