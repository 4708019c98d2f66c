#include "StartUp.h"

#include <QApplication>
#include <QIcon>
#include <filesystem>
#include <system_error>

#include "Artwork.h"
#include "CommandLinePath.h"
#include "MainLoop.h"
#include "MainWindow.h"
#include "MenuCommands.h"
#include "MessageBoxSink.h"
#include "PhotoLibrary.h"
#include "Printing.h"
#include "ProgramFolder.h"
#include "SplashWindow.h"

namespace {

constexpr const char *kIconFile = "icons/velmora-256.png";

}  // namespace

std::optional<std::string> CommandLinePhoto(const std::string &commandLine) {
    std::optional<std::string> path = CommandLinePath(commandLine);
    if (!path || path->empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(*path, error);
    return error ? *path : absolute.string();
}

int RunVelmora(int argumentCount, char **arguments) {
    QApplication application(argumentCount, arguments);
    QApplication::setWindowIcon(QIcon(QString::fromStdString(ProgramFolder() + kIconFile)));
    InstallMessageBoxSink();
    const std::optional<std::string> photo = CommandLinePhoto(CommandLineText(argumentCount, arguments));

    InitPhotoLibrary();
    MainWindowState state;
    state.printer = MakeDefaultPrinter();
    LoadMainWindowArtwork(state);
    EnterProgramFolder();
    LoadArtwork(state.splash, "splash");
    ShowSplash(&state.splash, true);

    MainWindow window(state);
    window.show();
    window.EnableCommand(kSaveAsCommand, false);
    window.EnableCommand(kPrintCommand, false);
    window.FillFiltersMenu(ProgramFolder());
    if (photo) window.OpenPhoto(*photo);
    MainLoop(window).Run();
    return 0;
}
