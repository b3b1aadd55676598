#include "ui/AppIcon.h"

// The resources live in a static library: naming their initialiser here
// links them in wherever the icon is used.
static void InitIconResources() { Q_INIT_RESOURCE(fsi_icons); }

namespace fsi {

QIcon AppIcon()
{
    InitIconResources();
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/fsi.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace fsi
