// SPDX-License-Identifier: GPL-3.0-or-later
// The modal window kind of the Properties and Fade Effects windows, run
// for real: mouse events go to the window while its own loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "Artwork.h"
#include "FadeCommand.h"
#include "FadeEffectsPrompt.h"
#include "FadeEffectsWindow.h"
#include "FadeWindowModel.h"
#include "FilterApplication.h"
#include "PictureImage.h"
#include "PropertiesPrompt.h"
#include "PropertiesWindowModel.h"
#include "SliderWindowDriver.h"
#include "TestSupport.h"

namespace {

// The open modal window, or null.
QWidget *OpenWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "FadeEffectsClass" && widget->isVisible()) return widget;
    return nullptr;
}

void Send(QWidget *window, QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// A user's click: the pointer moves there, presses and releases.
void Click(QWidget *window, QPoint at) {
    Send(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    Send(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(window, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
}

QPoint Middle(const SliderWindowParts &parts, int slot) {
    const Button &button = parts.buttons.Slot(slot);
    return QPoint(static_cast<int>(button.x + button.width / 2), static_cast<int>(button.y + button.height / 2));
}

// Plays the user's part once the window's own loop runs.
void WhenOpen(std::function<void(QWidget *window)> actions) {
    QTimer::singleShot(0, [actions] {
        QWidget *window = OpenWindow();
        ASSERT_NE(window, nullptr);
        actions(window);
        // A window left open would hang the test: it is closed as Cancel.
        QTimer::singleShot(5000, window, [window] {
            if (window->isVisible()) window->close();
        });
    });
}

void Key(QWidget *target, int key, const QString &text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

QSpinBox *NumberOf(QWidget *window) { return window->findChild<QSpinBox *>("SliderNumber"); }

class NoSign : public FilteringSign {
    void ShowFiltering(bool) override {}
};

Image MakeFlat(uint32_t width, uint32_t height, uint8_t level) {
    Image picture;
    picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) picture.PutPixel(x, y, level, level, level);
    return picture;
}

class FadeEffectsWindowTest : public ::testing::Test {
protected:
    FadeEffectsWindowTest() { parts.loadArtwork = LoadTestArtwork; }
    SliderWindowParts parts;
    QWidget owner;
};

}  // namespace

TEST_F(FadeEffectsWindowTest, PropertiesWindowPassesTheDraggedSettingOnOk) {
    Image working = MakeFlat(300, 200, 10);
    PropertiesPrompt prompt(&owner, parts);
    QString title;
    QSize size;
    QPoint position;
    WhenOpen([&](QWidget *window) {
        title = window->windowTitle();
        size = window->size();
        position = window->pos();
        Click(window, QPoint(135, 250));  // 57.69 on the slider
        Click(window, Middle(parts, SliderWindow::kOkSlot));
    });
    NoSign sign;
    ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add Setting", prompt, sign);
    EXPECT_EQ(working.ReadPixel(150, 100).red, 10 + 57);
    EXPECT_EQ(title, "Add Setting");
    EXPECT_EQ(size, QSize(250, 300));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(position, QPoint((screen.width() - 250) / 2, (screen.height() - 300) / 2 - 50));
    EXPECT_EQ(OpenWindow(), nullptr);
}

TEST_F(FadeEffectsWindowTest, CancelAndTheCloseBoxChangeNothing) {
    const std::function<void(QWidget *)> endings[] = {
        [&](QWidget *window) { Click(window, Middle(parts, SliderWindow::kCancelSlot)); },
        [&](QWidget *window) { window->close(); },
    };
    for (const auto &ending : endings) {
        Image working = MakeFlat(120, 90, 10);
        PropertiesPrompt prompt(&owner, parts);
        WhenOpen([&](QWidget *window) {
            Click(window, QPoint(60, 250));
            ending(window);
        });
        NoSign sign;
        ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
        EXPECT_EQ(working.ReadPixel(60, 45).red, 10);
    }
}

TEST_F(FadeEffectsWindowTest, WindowShowsTheComposedBackBuffer) {
    const Image working = MakeRandomImage(300, 200, 31);
    PropertiesWindowModel model(parts);
    ASSERT_TRUE(model.Open(
        working,
        [](uint8_t *, uint32_t, uint32_t, uint32_t, uint32_t, int32_t, int32_t, int32_t, const int32_t *,
           int32_t) -> int32_t { return 0; },
        "Amount: "));
    FadeEffectsWindow window(model, "Shown", &owner);
    QImage grabbed;
    WhenOpen([&](QWidget *open) {
        grabbed = open->grab().toImage();
        open->close();
    });
    window.RunModal();
    ASSERT_EQ(grabbed.size(), QSize(250, 300));
    const Image &back = model.Compose();
    const QRect number = window.findChild<QSpinBox *>("SliderNumber")->geometry();
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 250; x += 3) {
            if (number.contains(x, y)) continue;  // the number box is drawn over the back buffer
            const Colour expected = back.ReadPixel(x, y);
            const QRgb shown = grabbed.pixel(x, y);
            ASSERT_EQ(qRed(shown), expected.red) << x << "," << y;
            ASSERT_EQ(qGreen(shown), expected.green) << x << "," << y;
            ASSERT_EQ(qBlue(shown), expected.blue) << x << "," << y;
        }
    // The preview (a darkened border around the sample) is at (20, 12).
    const QRgb corner = grabbed.pixel(20, 12);
    const Colour sample = working.ReadPixel(45, 30);
    EXPECT_EQ(qRed(corner), sample.red * 128 / 255);
}

TEST_F(FadeEffectsWindowTest, FadeEffectsWindowFadesOnOk) {
    Image working = MakeFlat(300, 200, 200);
    const Image backup = MakeFlat(300, 200, 100);
    FadeEffectsPrompt prompt(&owner, parts);
    QString title;
    WhenOpen([&](QWidget *window) {
        title = window->windowTitle();
        Click(window, QPoint(60 + 39, 245));  // 30 on the slider
        Click(window, Middle(parts, SliderWindow::kOkSlot));
    });
    RunFadeCommand(working, backup, prompt);
    EXPECT_EQ(title, "Fade Effects");
    EXPECT_EQ(working.ReadPixel(10, 10).red, 129);
}

TEST_F(FadeEffectsWindowTest, OtherEventsAreHandledWhileTheWindowIsOpen) {
    Image working = MakeFlat(50, 50, 200);
    const Image backup = MakeFlat(50, 50, 100);
    FadeEffectsPrompt prompt(&owner, parts);
    bool ownerRepainted = false;
    WhenOpen([&](QWidget *window) {
        // A timer of the rest of the program fires inside the window's loop.
        QTimer::singleShot(0, [&] { ownerRepainted = true; });
        QTimer::singleShot(20, [window] { window->close(); });
    });
    RunFadeCommand(working, backup, prompt);
    EXPECT_TRUE(ownerRepainted);
    EXPECT_EQ(working.ReadPixel(0, 0).red, 200);
}

TEST_F(FadeEffectsWindowTest, ReleaseOverAnotherWindowEndsTheDrag) {
    // A move with no button held (the release went elsewhere) must not drag.
    Image working = MakeFlat(300, 200, 200);
    const Image backup = MakeFlat(300, 200, 100);
    FadeEffectsPrompt prompt(&owner, parts);
    WhenOpen([&](QWidget *window) {
        Send(window, QEvent::MouseButtonPress, QPoint(125, 245), Qt::LeftButton, Qt::LeftButton);  // 50
        Send(window, QEvent::MouseMove, QPoint(60, 245), Qt::NoButton, Qt::NoButton);              // would be 0 if held
        Click(window, Middle(parts, SliderWindow::kOkSlot));
    });
    RunFadeCommand(working, backup, prompt);
    EXPECT_EQ(working.ReadPixel(0, 0).red, 150);
}

TEST_F(FadeEffectsWindowTest, KeysMoveTheSliderAndCloseTheWindow) {
    struct Case {
        const char *what;
        std::vector<int> keys;  // the last one closes the window
        int shownBeforeClosing;
        int added;  // what the plug-in added: the setting, or 0 when cancelled
    } cases[] = {
        {"Enter at the start", {Qt::Key_Return}, 100, 100},
        {"keypad Enter", {Qt::Key_Left, Qt::Key_Enter}, 99, 99},
        {"Esc after a step", {Qt::Key_Left, Qt::Key_Escape}, 99, 0},
        {"Left and Page Down", {Qt::Key_Left, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Return}, 88, 88},
        {"Home then Right and Page Up", {Qt::Key_Home, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Return}, 11, 11},
        {"Down and Up", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 99, 99},
        {"End after Home", {Qt::Key_Home, Qt::Key_End, Qt::Key_Return}, 100, 100},
        {"Page Up stops at 100", {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Return}, 100, 100},
        {"Home then Left stops at 0", {Qt::Key_Home, Qt::Key_Left, Qt::Key_Return}, 0, 0},
    };
    for (const Case &c : cases) {
        Image working = MakeFlat(300, 200, 10);
        PropertiesPrompt prompt(&owner, parts);
        int shown = -1;
        WhenOpen([&](QWidget *window) {
            for (size_t i = 0; i + 1 < c.keys.size(); ++i) Key(window, c.keys[i]);
            shown = NumberOf(window)->value();
            Key(window, c.keys.back());
        });
        NoSign sign;
        ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
        EXPECT_EQ(shown, c.shownBeforeClosing) << c.what;
        EXPECT_EQ(working.ReadPixel(150, 100).red, 10 + c.added) << c.what;
        EXPECT_EQ(OpenWindow(), nullptr) << c.what;
    }
}

TEST_F(FadeEffectsWindowTest, NumberFollowsTheSliderAndATypedNumberMovesIt) {
    Image working = MakeFlat(300, 200, 10);
    PropertiesPrompt prompt(&owner, parts);
    int afterDrag = -1, previewAfterTyping = -1;
    WhenOpen([&](QWidget *window) {
        QSpinBox *number = NumberOf(window);
        Click(window, QPoint(135, 250));  // 57.69 on the slider
        afterDrag = number->value();
        number->setFocus();
        number->selectAll();
        Key(number, Qt::Key_4, "4");
        Key(number, Qt::Key_2, "2");
        // The preview's middle shows the sample plus the setting.
        previewAfterTyping = window->grab().toImage().pixelColor(125, 117).red();
        Key(number, Qt::Key_Return);  // takes the number and confirms
    });
    NoSign sign;
    ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
    EXPECT_EQ(afterDrag, 57);
    EXPECT_EQ(previewAfterTyping, 10 + 42);
    EXPECT_EQ(working.ReadPixel(150, 100).red, 10 + 42);
}

TEST_F(FadeEffectsWindowTest, WindowIsADialogOfItsOwnerWithoutMinimiseOrMaximise) {
    Image working = MakeFlat(300, 200, 10);
    PropertiesPrompt prompt(&owner, parts);
    Qt::WindowFlags flags;
    QWidget *parent = nullptr;
    WhenOpen([&](QWidget *window) {
        flags = window->windowFlags();
        parent = window->parentWidget();
        Key(window, Qt::Key_Escape);
    });
    NoSign sign;
    ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(parent, &owner);
}

namespace {

// The program's own artwork, as the build leaves it in the program folder.
void LoadBuiltArtwork(Image &picture, const std::string &name) {
    LoadAndConvert(picture, name, ProgramFolderPath("WorkData/"), ProgramFolderPath("data/"));
}

bool LoadBuiltArtworkAt(Image &picture, const std::string &name, int scale) {
    return LoadArtworkAt(picture, name, scale, ProgramFolderPath("WorkData/"), ProgramFolderPath("data/"));
}

QImage ShownImage(const Image &picture) {
    QImage shown;
    CopyPictureInto(picture, shown);
    return shown;
}

// The built picture `name` at `scale` (1, or 2 for its "@2x" form).
QImage BuiltArtwork(const std::string &name, int scale = 1) {
    Image picture;
    LoadBuiltArtworkAt(picture, name, scale);
    return ShownImage(picture);
}

int GreyLevel(QRgb colour) { return (qRed(colour) * 30 + qGreen(colour) * 59 + qBlue(colour) * 11) / 100; }

// Device pixels to the client pixel in a grab of the window.
qreal RatioOf(const QImage &grabbed) { return grabbed.devicePixelRatio(); }
int ScaleOf(const QImage &grabbed) { return ArtworkScaleFor(RatioOf(grabbed)); }
// Whether the grab shows the artwork of its scale pixel for pixel (ratios
// between 1 and 2 draw the 2x composition down).
bool WholeRatio(const QImage &grabbed) { return RatioOf(grabbed) == ScaleOf(grabbed); }

QPoint DevicePoint(const QImage &grabbed, QPoint client) { return (QPointF(client) * RatioOf(grabbed)).toPoint(); }
QRect DeviceRect(const QImage &grabbed, QRect client) {
    return QRect(DevicePoint(grabbed, client.topLeft()),
                 DevicePoint(grabbed, client.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
}

// Whether the grabbed window shows `part` (in client pixels; null: all) of
// `picture`, drawn at the grab's scale, pixel for pixel with the picture's
// top-left corner at client point `at`.
::testing::AssertionResult ShowsPicture(const QImage &grabbed, const QImage &picture, QPoint at, QRect part = {}) {
    if (picture.isNull()) return ::testing::AssertionFailure() << "no picture";
    const int scale = ScaleOf(grabbed);
    const QRect devicePart = part.isNull() ? picture.rect() : QRect(part.topLeft() * scale, part.size() * scale);
    for (int y = devicePart.top(); y <= devicePart.bottom(); ++y)
        for (int x = devicePart.left(); x <= devicePart.right(); ++x)
            if (grabbed.pixel(at * scale + QPoint(x, y)) != picture.pixel(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << ", " << y << " of the picture";
    return ::testing::AssertionSuccess();
}

// How many pixels of `box` (client pixels) are light enough to be words
// on the dark panel, counted in client pixels.
int LightPixels(const QImage &grabbed, QRect box) {
    const QRect device = DeviceRect(grabbed, box);
    int light = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) light += GreyLevel(grabbed.pixel(x, y)) > 140;
    return static_cast<int>(light / (RatioOf(grabbed) * RatioOf(grabbed)));
}

QPoint TopLeftOf(const SliderWindowParts &parts, int slot) {
    const Button &button = parts.buttons.Slot(slot);
    return QPoint(static_cast<int>(button.x), static_cast<int>(button.y));
}

// Where a thumb of `size` (client pixels) stands for the slider's knob.
QPoint ThumbAt(const SliderWindowParts &parts, QSize size) {
    const Slider::KnobPlace knob = parts.slider.Knob();
    return QPoint(knob.x + knob.width / 2 - size.width() / 2, knob.y + knob.height / 2 - size.height() / 2);
}

// Where the window stands: its buttons and slider, and the top of the
// slider's track.
struct WindowPlaces {
    const SliderWindowParts &parts;
    int sliderTop;
};

// The skin's pictures as both windows show them at rest: which part (in
// client pixels; null: all of it) stands where, for a picture of `size`
// client pixels.
struct SkinPicture {
    const char *name;
    QRect part;
    std::function<QPoint(const WindowPlaces &window, QSize size)> at;
};
const SkinPicture kSkinPictures[] = {
    // The panel's left margin, beside the preview.
    {"dialog_panel", QRect(0, 0, 18, 300), [](const WindowPlaces &, QSize) { return QPoint(0, 0); }},
    {"dialog_okay0", {}, [](const WindowPlaces &w, QSize) { return TopLeftOf(w.parts, SliderWindow::kOkSlot); }},
    {"dialog_cancel0", {}, [](const WindowPlaces &w, QSize) { return TopLeftOf(w.parts, SliderWindow::kCancelSlot); }},
    {"slider_thumb0", {}, [](const WindowPlaces &w, QSize size) { return ThumbAt(w.parts, size); }},
    // The groove's left end (the thumb stands at the right one), centred
    // on the track.
    {"slider_groove", QRect(0, 0, 10, 6),
     [](const WindowPlaces &w, QSize size) {
         return QPoint(60 + SliderWindow::kSliderLength / 2 - size.width() / 2, w.sliderTop + 1 - size.height() / 2);
     }},
};

class DarkSkinTest : public FadeEffectsWindowTest {
protected:
    DarkSkinTest() {
        parts.loadArtwork = LoadBuiltArtwork;
        parts.loadArtworkAt = LoadBuiltArtworkAt;
    }
};

}  // namespace

// Both windows show the dark panel, the skin's faces for OK and Cancel, the
// groove and the thumb at the slider's value, their words light on the
// panel and a dark number box; on a screen of 2 device pixels to the client
// pixel all from the 2x artwork, pixel for pixel, at the same client places.
TEST_F(DarkSkinTest, BothWindowsAreDrawnFromTheSkinsArtwork) {
    struct Case {
        const char *what;
        std::function<void(PropertiesPrompt &, FadeEffectsPrompt &)> run;
        QRect words;  // where the window writes its label or the slider's end names
        int sliderTop;
    } cases[] = {
        {"Properties",
         [](PropertiesPrompt &properties, FadeEffectsPrompt &) {
             Image working = MakeFlat(300, 200, 10);
             NoSign sign;
             ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", properties, sign);
         },
         QRect(45, 230, 60, 14), 250},
        {"Fade Effects",
         [](PropertiesPrompt &, FadeEffectsPrompt &fade) {
             Image working = MakeFlat(300, 200, 200);
             const Image backup = MakeFlat(300, 200, 100);
             RunFadeCommand(working, backup, fade);
         },
         QRect(60, 245 - 18, 60, 12), 245},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PropertiesPrompt properties(&owner, parts);
        FadeEffectsPrompt fade(&owner, parts);
        QImage grabbed;
        QRect number;
        WhenOpen([&](QWidget *window) {
            grabbed = window->grab().toImage();
            number = NumberOf(window)->geometry();
            Key(window, Qt::Key_Escape);
        });
        c.run(properties, fade);
        ASSERT_EQ(grabbed.size(), QSize(250, 300) * RatioOf(grabbed));
        // Beside the preview and below the buttons the panel shows, dark.
        for (const QPoint at : {QPoint(6, 120), QPoint(243, 60), QPoint(125, 297)})
            EXPECT_LT(GreyLevel(grabbed.pixel(DevicePoint(grabbed, at))), 60) << at.x() << ", " << at.y();
        EXPECT_GT(LightPixels(grabbed, c.words), 15) << "no words at the label's place";
        const QPoint inNumber = DevicePoint(grabbed, QPoint(number.left() + 4, number.center().y()));
        EXPECT_LT(GreyLevel(grabbed.pixel(inNumber)), 60) << "a light number box";
        if (!WholeRatio(grabbed)) continue;
        const int scale = ScaleOf(grabbed);
        for (const SkinPicture &shown : kSkinPictures) {
            const QImage picture = BuiltArtwork(shown.name, scale);
            const QPoint at = shown.at({parts, c.sliderTop}, picture.size() / scale);
            EXPECT_TRUE(ShowsPicture(grabbed, picture, at, shown.part)) << shown.name;
        }
    }
}

// Pressing OK shows its pressed face; holding the slider shows the pressed
// thumb where the pointer put the knob, and the thumb at rest once let go.
TEST_F(DarkSkinTest, PressedFacesFollowTheButtonAndTheSlider) {
    Image working = MakeFlat(300, 200, 10);
    PropertiesPrompt prompt(&owner, parts);
    QImage sliderHeld, sliderLetGo, okayPressed;
    QPoint heldAt, letGoAt, okayAt;
    const QSize thumbSize = BuiltArtwork("slider_thumb0").size();
    WhenOpen([&](QWidget *window) {
        Send(window, QEvent::MouseMove, QPoint(135, 250), Qt::NoButton, Qt::NoButton);
        Send(window, QEvent::MouseButtonPress, QPoint(135, 250), Qt::LeftButton, Qt::LeftButton);
        sliderHeld = window->grab().toImage();
        heldAt = ThumbAt(parts, thumbSize);
        Send(window, QEvent::MouseButtonRelease, QPoint(135, 250), Qt::NoButton, Qt::LeftButton);
        sliderLetGo = window->grab().toImage();
        letGoAt = ThumbAt(parts, thumbSize);
        const QPoint ok = Middle(parts, SliderWindow::kOkSlot);
        Send(window, QEvent::MouseMove, ok, Qt::NoButton, Qt::NoButton);
        Send(window, QEvent::MouseButtonPress, ok, Qt::LeftButton, Qt::LeftButton);
        okayPressed = window->grab().toImage();
        okayAt = TopLeftOf(parts, SliderWindow::kOkSlot);
        Send(window, QEvent::MouseButtonRelease, ok, Qt::NoButton, Qt::LeftButton);
    });
    NoSign sign;
    ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
    EXPECT_EQ(working.ReadPixel(150, 100).red, 10 + 57);
    EXPECT_EQ(heldAt, letGoAt);
    EXPECT_LT(heldAt.x(), 140) << "the thumb stayed at 100";
    if (!WholeRatio(sliderHeld)) GTEST_SKIP() << "a ratio between 1 and 2 draws the 2x composition down";
    const int scale = ScaleOf(sliderHeld);
    EXPECT_TRUE(ShowsPicture(sliderHeld, BuiltArtwork("slider_thumb1", scale), heldAt));
    EXPECT_TRUE(ShowsPicture(sliderLetGo, BuiltArtwork("slider_thumb0", scale), letGoAt));
    EXPECT_TRUE(ShowsPicture(okayPressed, BuiltArtwork("dialog_okay1", scale), okayAt));
}

// The preview shows the same photo pixels at every ratio: at 2 device
// pixels to the client pixel each is a 2 x 2 square, never smoothed.
TEST_F(DarkSkinTest, PreviewShowsEachOfItsPixelsAsASquareOfDevicePixels) {
    const Image working = MakeRandomImage(300, 200, 7), backup = MakeRandomImage(300, 200, 8);
    const FilterProc noChange = [](uint8_t *, uint32_t, uint32_t, uint32_t, uint32_t, int32_t, int32_t, int32_t,
                                   const int32_t *, int32_t) -> int32_t { return 0; };
    const struct {
        const char *what;
        std::function<std::unique_ptr<SliderWindow>(SliderWindowParts &)> open;
    } cases[] = {
        {"Properties",
         [&](SliderWindowParts &shared) {
             auto model = std::make_unique<PropertiesWindowModel>(shared);
             EXPECT_TRUE(model->Open(working, noChange, "Amount: "));
             return std::unique_ptr<SliderWindow>(std::move(model));
         }},
        {"Fade Effects",
         [&](SliderWindowParts &shared) {
             auto model = std::make_unique<FadeWindowModel>(shared);
             EXPECT_TRUE(model->Open(working, backup));
             return std::unique_ptr<SliderWindow>(std::move(model));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<SliderWindow> model = c.open(parts);
        FadeEffectsWindow window(*model, "Shown", &owner);
        QImage grabbed;
        WhenOpen([&](QWidget *open) {
            grabbed = open->grab().toImage();
            open->close();
        });
        window.RunModal();
        if (!WholeRatio(grabbed)) GTEST_SKIP() << "a ratio between 1 and 2 draws the 2x composition down";
        const int scale = ScaleOf(grabbed);
        const Image &preview = model->Preview();
        ASSERT_TRUE(preview.IsValid());
        const QPoint corner = QPoint(model->PreviewLeft(), SliderWindow::kPreviewTop) * scale;
        const QImage expected = ShownImage(preview);
        const QImage shown = grabbed.copy(QRect(corner, expected.size() * scale)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, expected.scaled(expected.size() * scale));
    }
}

namespace {

// A folder holding "dialog_okay0" without its 2x form.
std::string &OkayWithout2xFolder() {
    static std::string folder;
    return folder;
}

bool LoadBuiltArtworkWithoutOkay2x(Image &picture, const std::string &name, int scale) {
    if (name != "dialog_okay0") return LoadBuiltArtworkAt(picture, name, scale);
    return LoadArtworkAt(picture, name, scale, OkayWithout2xFolder(), OkayWithout2xFolder());
}

}  // namespace

// A missing 2x picture costs sharpness, never the skin: the 1x face shows
// with each pixel doubled, says so on standard error, and the other
// pictures still come from the 2x set.
TEST_F(DarkSkinTest, AMissing2xPictureShowsAsThe1xOneDoubled) {
    TempFolder folder;
    OkayWithout2xFolder() = folder.Path() + "/";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ProgramFolderPath("data/dialog_okay0.jgi")),
                            QString::fromStdString(OkayWithout2xFolder() + "dialog_okay0.jgi")));
    parts.loadArtworkAt = LoadBuiltArtworkWithoutOkay2x;
    Image working = MakeFlat(300, 200, 10);
    PropertiesPrompt prompt(&owner, parts);
    QImage grabbed;
    WhenOpen([&](QWidget *window) {
        grabbed = window->grab().toImage();
        Key(window, Qt::Key_Escape);
    });
    NoSign sign;
    ::testing::internal::CaptureStderr();
    ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (ScaleOf(grabbed) == 1) GTEST_SKIP() << "the 1x set is drawn as it is";
    EXPECT_NE(log.find("dialog_okay0@2x is missing"), std::string::npos) << log;
    if (!WholeRatio(grabbed)) GTEST_SKIP() << "a ratio between 1 and 2 draws the 2x composition down";
    Image single, doubled;
    LoadBuiltArtwork(single, "dialog_okay0");
    RepeatPixels(single, 2, doubled);
    EXPECT_TRUE(ShowsPicture(grabbed, ShownImage(doubled), TopLeftOf(parts, SliderWindow::kOkSlot)));
    EXPECT_TRUE(ShowsPicture(grabbed, BuiltArtwork("dialog_cancel0", 2), TopLeftOf(parts, SliderWindow::kCancelSlot)));
}
