/*
 * Starts the study window program. Arguments asking for help or the version are answered on
 * standard output before any Qt object exists, so they need no display. Otherwise it builds the
 * application, its look, the message service, the settings store at the location chosen for the
 * running system and the main window, then runs the event loop until the window closes.
 */
#include "common/ErrorText.h"
#include "common/Version.h"
#include "settings/SettingsLocation.h"
#include "ui/ClassicLook.h"
#include "ui/MessageService.h"
#include "settings/SettingsStore.h"
#include "ui/Tfrm1.h"

#include <QApplication>

#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kHelp = R"HELP(fsi - field strength and interference of two land-mobile transmitters

Usage: fsi
  or:  fsi --help
  or:  fsi --version

Opens the study window: the field strength of a wanted transmitter and of an
interferer on the same line, from 1 to 1000 km, by the ITU-R P.1546-1 land
curves, with the picture of the study and the level conversion table.

The window keeps its inputs in fsi.ini beside the program when that folder
can be written (a build folder, a portable copy), otherwise in
$XDG_CONFIG_HOME/fsi/fsi.ini (by default ~/.config/fsi/fsi.ini).

  --help     print this text.
  --version  print the program's version.

The same study without the window, for scripts: fsi-study --help.
)HELP";

// Answers --help and --version, which need no display; nothing when neither
// was asked.
std::optional<int> AnswerWithoutWindow(int argc, char** argv)
{
    // The first --help, -h or --version decides; any other argument is skipped, and with none of
    // these the window opens.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            std::cout << kHelp;
        else if (arg == "--version")
            std::cout << "fsi " << fsi::kVersion << '\n';
        else
            continue;
        // A failed flush of standard output gives status 1 and a message on standard error instead
        // of a silent success.
        if (std::cout.flush()) return 0;
        std::cerr << fsi::ErrorBoxText("Unable to write to standard output") << '\n';
        return 1;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto status = AnswerWithoutWindow(argc, argv)) return *status;

    // Created only after the argument check, so the answers above never touch the display.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fsi"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(fsi::kVersion.data(), static_cast<int>(fsi::kVersion.size())));
    fsi::UseClassicStyle(app);
    fsi::QtMessageService messages;
    const fsi::RunningSystem system;
    fsi::SettingsFileStore settings(fsi::ChooseSettingsLocation(system));
    fsi::Tfrm1 frm1(messages, settings);
    // The message service gets the window as parent only once the window exists, since the window
    // is built with the service.
    messages.SetParent(&frm1);
    frm1.show();
    return app.exec();
}
