// SPDX-License-Identifier: GPL-3.0-or-later
// The modal window kind of the Properties and Fade Effects windows, run
// for real: mouse events go to the window while its own loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <vector>

#include "FadeCommand.h"
#include "FadeEffectsPrompt.h"
#include "FadeEffectsWindow.h"
#include "FilterApplication.h"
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
