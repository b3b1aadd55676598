#include "ui/ClassicLook.h"
#include "ui/MessageService.h"
#include "settings/SettingsFile.h"
#include "ui/SettingsStore.h"
#include "ui/Tfrm1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fsi"));
    fsi::UseClassicStyle(app);
    fsi::QtMessageService messages;
    fsi::SettingsFileStore settings(fsi::SettingsPath());
    fsi::Tfrm1 frm1(messages, settings);
    messages.SetParent(&frm1);
    frm1.show();
    return app.exec();
}
