#include "cli/OffscreenGui.h"

#include <QGuiApplication>

#include <cstdio>

namespace fsi {
namespace {

// QGuiApplication keeps pointers to argv for its whole life.
char kProgram[] = "fsi";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

// Standard error belongs to the study's own warnings and errors, which
// scripts read; Qt's notes about the desktop session (such as a missing
// XDG_RUNTIME_DIR) mean nothing for a picture drawn off screen.
void KeepOnlySeriousQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

OffscreenGui::OffscreenGui()
{
    if (QCoreApplication::instance()) return;
    argv_[0] = kProgram;
    argv_[1] = kPlatformOption;
    argv_[2] = kOffscreen;
    argv_[3] = nullptr;
    qInstallMessageHandler(KeepOnlySeriousQtMessages);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenGui::~OffscreenGui()
{
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(nullptr);  // Qt's own handler again
}

}  // namespace fsi
