// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screens with more device pixels than client pixels:
// drawn from the artwork set that matches the device pixel ratio, with
// the photo at device pixels. These tests run once as every window test
// does (ratio 1) and once more with QT_SCALE_FACTOR=2 (tests/app/CMakeLists.txt).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "Artwork.h"
#include "MainWindowFixture.h"
#include "MainWindowView.h"
#include "ViewGeometry.h"

namespace {

using HiDpiTest = MainWindowFixture;

// What the client area puts on the screen, at device pixels.
QImage Grab(QWidget *client) { return client->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The first pixel of `area` (in `picture`'s pixels) where the grab at
// `at` differs, or "" when every one matches.
std::string FirstDifference(const QImage &grab, QPoint at, const Image &picture, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const Colour c = picture.ReadPixel(x, y);
            const QRgb shown = grab.pixel(at.x() + x - area.left(), at.y() + y - area.top());
            if (qRed(shown) != c.red || qGreen(shown) != c.green || qBlue(shown) != c.blue)
                return std::to_string(x) + ", " + std::to_string(y);
        }
    return {};
}

// A whole-number ratio (1 or 2) shows every picture pixel for pixel.
bool WholeRatio(QWidget *client) {
    const qreal ratio = client->devicePixelRatioF();
    return ratio == ArtworkScaleFor(ratio);
}

}  // namespace

TEST_F(HiDpiTest, PanelAndButtonsAreDrawnFromTheArtworkSetOfTheScreen) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const int scale = ArtworkScaleFor(Client()->devicePixelRatioF());
    const QImage grab = Grab(Client());
    EXPECT_EQ(state_.device.scale, scale);
    ASSERT_EQ(grab.size(), Client()->size() * Client()->devicePixelRatioF());
    if (!WholeRatio(Client())) GTEST_SKIP() << "a ratio between 1 and 2 draws the 2x set down";

    Image strip, enhance;
    EXPECT_TRUE(LoadArtworkAt(strip, "strip", scale));
    EXPECT_TRUE(LoadArtworkAt(enhance, "enhance0", scale));
    ASSERT_TRUE(strip.IsValid() && enhance.IsValid());
    // The panel's header (no button on it) and the Enhance button's face.
    const int rise = static_cast<int>(state_.panelRise) * scale;
    const QRect header(0, rise, static_cast<int>(strip.Width()), 100 * scale - rise);
    EXPECT_EQ(FirstDifference(grab, QPoint(0, 0), strip, header), "");
    const Button &button = state_.buttons.Slot(kEnhanceSlot);
    const QPoint place(static_cast<int>(button.x) * scale, static_cast<int>(button.y) * scale);
    EXPECT_EQ(FirstDifference(grab, place, enhance, QRect(0, 0, enhance.Width(), enhance.Height())), "");
}

TEST_F(HiDpiTest, PhotoIsSampledAtDevicePixels) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const QImage grab = Grab(Client());
    if (state_.device.scale == 1) GTEST_SKIP() << "one device pixel to the client pixel";
    const int scale = state_.device.scale;
    const Image &display = state_.device.display;
    ASSERT_EQ(display.Width(), state_.display.Width() * scale);
    ASSERT_EQ(display.Height(), state_.display.Height() * scale);
    if (!WholeRatio(Client())) GTEST_SKIP() << "a ratio between 1 and 2 draws the device picture down";
    const PhotoPosition at = PlacePhoto(state_.backBuffer.Width(), state_.backBuffer.Height(),
                                        {state_.display.Width(), state_.display.Height()});
    EXPECT_EQ(FirstDifference(grab, QPoint(at.left * scale, at.top * scale), display,
                              QRect(0, 0, display.Width(), display.Height())),
              "");
    // Finer than the client-pixel picture drawn twice as large: the
    // photo's detail shows in neighbouring device pixels.
    int differingNeighbours = 0;
    for (uint32_t x = 0; x + 1 < display.Width(); x += 2)
        differingNeighbours += !(display.ReadPixel(x, 10) == display.ReadPixel(x + 1, 10));
    EXPECT_GT(differingNeighbours, 0);
}

// Zooming and resizing keep the device pictures in step with the client
// ones, and a repaint after them shows the new state, not a stale picture.
TEST_F(HiDpiTest, DevicePicturesFollowResizeAndZoom) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    Grab(Client());
    if (state_.device.scale == 1) GTEST_SKIP() << "one device pixel to the client pixel";
    const uint32_t scale = static_cast<uint32_t>(state_.device.scale);
    for (const QSize size : {QSize(700, 520), QSize(640, 460)}) {
        window_->resize(size);
        QTest::qWait(50);
        window_->RunCommand(kZoomInCommand);
        const QImage grab = Grab(Client());
        EXPECT_EQ(state_.device.background.Width(), state_.backBuffer.Width() * scale);
        EXPECT_EQ(state_.device.background.Height(), state_.backBuffer.Height() * scale);
        EXPECT_EQ(state_.device.display.Width(), state_.display.Width() * scale);
        EXPECT_EQ(state_.device.buffer.Width(), state_.backBuffer.Width() * scale);
        EXPECT_EQ(grab.size(), Client()->size() * Client()->devicePixelRatioF());
    }
}
