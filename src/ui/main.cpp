#include "ui/MessageService.h"
#include "ui/SettingsStore.h"
#include "ui/Tfrm1.h"

#include <QApplication>

namespace {

// Keeps nothing between runs: every start shows the first-start values.
class UnsavedSettings final : public fsi::SettingsStore {
public:
    fsi::FormState Load() override { return {}; }
    void Save(const fsi::FormState&) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fsi"));
    fsi::QtMessageService messages;
    UnsavedSettings settings;
    fsi::Tfrm1 frm1(messages, settings);
    messages.SetParent(&frm1);
    frm1.show();
    return app.exec();
}
