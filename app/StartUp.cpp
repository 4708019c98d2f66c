// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>

#include "Artwork.h"
#include "CommandLinePath.h"
#include "LatencyTrace.h"
#include "LoadedPhoto.h"
#include "MainLoop.h"
#include "MainWindow.h"
#include "MenuCommands.h"
#include "MessageBoxSink.h"
#include "PhotoFile.h"
#include "PhotoLibrary.h"
#include "Printing.h"
#include "ProgramFolder.h"
#include "ProgramOptions.h"
#include "SplashWindow.h"
#include "Translations.h"

namespace {

constexpr const char *kIconFile = "icons/velmora-256.png";
// The desktop entry's name without ".desktop": Wayland docks match the
// window to its entry, and so to its icon, by this.
constexpr const char *kDesktopFileName = VELMORA_APP_ID;
constexpr int kExitUsage = 2;

// --help and --version need no display, so they are answered before Qt
// starts; true when the program should go on.
bool AnswerInformationOptions(int argumentCount, char **arguments) {
    const ProgramOptions options = ReadProgramOptions(argumentCount, arguments);
    if (options.action == ProgramAction::PrintHelp) std::fputs(ProgramHelpText().c_str(), stdout);
    if (options.action == ProgramAction::PrintVersion) std::fputs(ProgramVersionText().c_str(), stdout);
    return options.action != ProgramAction::PrintHelp && options.action != ProgramAction::PrintVersion;
}

// The photo is read, and its copies made, on a thread of its own from the
// start, while the splash shows and the window is made, so that it is
// ready to show when the splash goes. Without a thread it is read when it
// is asked for.
std::future<LoadedPhoto> StartReading(const std::string &path) {
    try {
        return std::async(std::launch::async, LoadPhotoWithCopies, path);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, LoadPhotoWithCopies, path);
    }
}

}  // namespace

std::optional<std::string> CommandLinePhoto(const std::string &commandLine) {
    std::optional<std::string> path = CommandLinePath(commandLine);
    if (!path || path->empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(*path, error);
    return error ? *path : absolute.string();
}

int RunVelmora(int argumentCount, char **arguments) {
    if (!AnswerInformationOptions(argumentCount, arguments)) return 0;
    QApplication application(argumentCount, arguments);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    // QApplication has taken its own options out of the arguments by now.
    const ProgramOptions options = ReadProgramOptions(argumentCount, arguments);
    if (options.action == ProgramAction::UsageError) {
        std::fprintf(stderr, "velmora: %s\n", options.error.c_str());
        return kExitUsage;
    }
    QApplication::setWindowIcon(QIcon(QString::fromStdString(ProgramFolder() + kIconFile)));
    InstallTranslations(QLocale::system(), QString::fromStdString(ProgramFolder()));
    InstallMessageBoxSink();
    const std::optional<std::string> photo = CommandLinePhoto(options.commandLine);

    InitPhotoLibrary();
    std::future<LoadedPhoto> reading;
    if (photo) reading = StartReading(*photo);
    MainWindowState state;
    state.printer = MakeDefaultPrinter();
    LoadMainWindowArtwork(state);
    EnterProgramFolder();
    LoadArtwork(state.splash, "splash");
    if (ArtworkScaleFor(qApp->devicePixelRatio()) == 2) LoadArtworkAt(state.splash2x, "splash", 2);
    // The window is made while the splash shows (or after it, when there
    // is no splash to show), and shown when the splash goes.
    std::optional<MainWindow> window;
    const auto makeWindow = [&] {
        window.emplace(state);
        window->RestorePlace();
        window->EnableCommand(kSaveAsCommand, false);
        window->EnableCommand(kPrintCommand, false);
        window->FillFiltersMenu(ProgramFolder());
    };
    ShowSplash(&state.splash, &state.splash2x, true, makeWindow);
    // The click that closed the splash is the input the first view answers.
    LatencyTrace::StartInput("splash");
    if (!window) makeWindow();
    window->ShowAsLastTime();
    if (photo) window->OpenLoadedPhoto(reading.get());
    MainLoop(*window).Run();
    return 0;
}
