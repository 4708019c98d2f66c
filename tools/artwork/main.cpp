// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-artwork: draws the program's interface pictures and its icon.
//
//   velmora-artwork --workdata DIR        every picture as DIR/<name>.bmp
//                                         and at twice the size as DIR/<name>@2x.bmp
//                   [--icons DIR]         DIR/velmora-<size>.png
//                   [--mock PHOTO DIR]    windows composed from the artwork
//
// The pictures are 24-bit BMP files with the 40-byte header, which the
// program's photo loader reads before it converts them to JGI.
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "Artwork.h"
#include "MockWindows.h"

namespace {

// Runs the command line's jobs from left to right, each as soon as its option is read, and stops
// at the first one that fails; files written before that stay on disk. The artwork and mock jobs
// both gather the picture families and draw them afresh, so the mock windows do not depend on BMP
// files from an earlier job. Each job returns true or the false that Fail gives after printing its
// message, and main turns that into the exit code.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

std::vector<ArtworkPicture> CollectArtwork() {
    std::vector<ArtworkPicture> all;
    for (auto family : {SidePanelPictures, FrameTilePictures, MainButtonPictures, DialogPictures, SignPictures,
                        EffectWindowSkinPictures})
        for (ArtworkPicture &picture : family()) all.push_back(std::move(picture));
    return all;
}

// Returns false in every case, so that a caller can report and give up in a single return
// statement.
bool Fail(const QString &message) {
    std::fprintf(stderr, "velmora-artwork: %s\n", qPrintable(message));
    return false;
}

bool WriteArtwork(const QString &folder) {
    if (!QDir().mkpath(folder)) return Fail("cannot create " + folder);
    for (const ArtworkPicture &picture : CollectArtwork())
        for (int scale : kArtworkScales) {
            const QString path = folder + "/" + ArtworkFileName(picture.name, scale) + ".bmp";
            // The conversion to RGB888 drops any alpha channel before the picture is saved.
            if (!picture.draw(scale).convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
                return Fail("cannot write " + path);
        }
    return true;
}

bool WriteIcons(const QString &folder) {
    if (!QDir().mkpath(folder)) return Fail("cannot create " + folder);
    for (int size : kIconSizes) {
        const QString path = QStringLiteral("%1/velmora-%2.png").arg(folder).arg(size);
        if (!DrawAppIcon(size).save(path, "PNG")) return Fail("cannot write " + path);
    }
    return true;
}

bool WriteMocks(const QString &photoPath, const QString &folder) {
    // The photo is read before the folder is made, so a wrong photo path creates nothing on disk.
    const QImage photo(photoPath);
    if (photo.isNull()) return Fail("cannot read " + photoPath);
    if (!QDir().mkpath(folder)) return Fail("cannot create " + folder);
    ArtworkSet artwork;
    // Scale 1 is required here, because the composers place everything in client pixels and take
    // the pictures' sizes as they are.
    for (const ArtworkPicture &picture : CollectArtwork()) artwork[picture.name] = picture.draw(1);
    const QStringList allPressed = {"enhance",     "age",    "brighten", "darken", "rotateleft",
                                    "rotateright", "zoomin", "zoomout",  "save",   "undo"};
    // The chain stops at the first picture that cannot be saved, and the later windows are then
    // not composed at all.
    const bool written =
        ComposeMainWindow(artwork, photo, {800, 578}).save(folder + "/main-window.png") &&
        ComposeMainWindow(artwork, photo, {1280, 760}, {}, true).save(folder + "/main-window-maximised.png") &&
        ComposeMainWindow(artwork, QImage(), {800, 578}, allPressed).save(folder + "/main-window-pressed.png") &&
        ComposeFadeEffects(artwork, photo).save(folder + "/fade-effects.png");
    return written || Fail("cannot write the mock windows into " + folder);
}

}  // namespace

int main(int argc, char **argv) {
    // Drawing text needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // earlier. A value already in the environment is kept.
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    bool ok = !arguments.isEmpty();
    for (int i = 0; ok && i < arguments.size(); ++i) {
        // An operand beyond the end reads as an empty string, so an option without its operand
        // fails its test and ends at the usage message. For --mock, testing the second operand
        // also proves that the first is present.
        const auto value = [&](int ahead) { return i + ahead < arguments.size() ? arguments[i + ahead] : QString(); };
        if (arguments[i] == "--workdata" && !value(1).isEmpty()) {
            ok = WriteArtwork(value(1));
            // Steps over the operand; the loop's own increment then steps past the option.
            i += 1;
        } else if (arguments[i] == "--icons" && !value(1).isEmpty()) {
            ok = WriteIcons(value(1));
            i += 1;
        } else if (arguments[i] == "--mock" && !value(2).isEmpty()) {
            ok = WriteMocks(value(1), value(2));
            i += 2;
        } else {
            ok = Fail("usage: velmora-artwork --workdata DIR [--icons DIR] [--mock PHOTO DIR]");
        }
    }
    return ok ? 0 : 1;
}
