// SPDX-License-Identifier: GPL-3.0-or-later
// The main window while a Properties or Fade Effects window is open: a
// click on the photo centres the Properties preview's sample there, and
// nothing else the user does reaches the main window until the effect
// window closes.
#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "FadeEffectsWindow.h"
#include "MainWindowFixture.h"
#include "MainWindowView.h"
#include "PreviewSample.h"
#include "PropertiesWindowModel.h"
#include "ViewCommands.h"
#include "ViewGeometry.h"

namespace {

QPoint PositionShownBy(Colour colour) {
    return {colour.red | ((colour.blue & 15) << 8), colour.green | ((colour.blue >> 4) << 8)};
}

FadeEffectsWindow *OpenEffectWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "FadeEffectsClass" && widget->isVisible())
            return dynamic_cast<FadeEffectsWindow *>(widget);
    return nullptr;
}

void PressKey(QWidget *target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Plays the user's part once the effect window's own loop runs, then
// cancels it with Esc.
void WhenOpen(std::function<void(FadeEffectsWindow &window)> actions) {
    QTimer::singleShot(0, [actions] {
        FadeEffectsWindow *window = OpenEffectWindow();
        ASSERT_NE(window, nullptr);
        actions(*window);
        PressKey(window, Qt::Key_Escape);
    });
}

constexpr uint32_t kPhotoWidth = 1600, kPhotoHeight = 1200;
const SampleArea kStartArea{695, 495, 210, 210};

// The main window with a 1600 x 1200 photo open and the test plug-in that
// adds its setting to every byte as Filters > Adjust > Add.
class EffectWindowCanvasTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        const std::filesystem::path plugin = folder_.File("program/Filters/Adjust/Add.DLL");
        std::filesystem::create_directories(plugin.parent_path());
        std::filesystem::copy_file(TestPluginPath("HostAddSetting"), plugin);
        window_->FillFiltersMenu(folder_.File("program") + "/");
        const std::string photo = folder_.File("photo.png");
        ASSERT_TRUE(SaveTestPhoto(MakePositionPicture(kPhotoWidth, kPhotoHeight), photo));
        ASSERT_TRUE(window_->OpenPhoto(photo));
        window_->Repaint();
    }

    // The photo's top-left corner in the client area as the view stands.
    QPoint PhotoCorner() const {
        const PhotoPosition corner = PlacePhoto(state_.backBuffer.Width(), state_.backBuffer.Height(),
                                                {state_.display.Width(), state_.display.Height()});
        return {corner.left, corner.top};
    }

    // The photo pixel the window shows at a client point now.
    QPoint PixelShownAt(QPoint at) {
        ComposeWindow(state_);
        return PositionShownBy(state_.backBuffer.ReadPixel(at.x(), at.y()));
    }
};

}  // namespace

TEST_F(EffectWindowCanvasTest, ClickOnThePhotoCentresTheSampleThere) {
    enum class View { Fitted, ActualSizePanned };
    const QPoint centred(-1, -1);  // the area centred on the pixel shown at the point clicked
    struct Case {
        const char *what;
        View view;
        QPoint fromCorner;  // from the photo's top-left corner (both negative: from its bottom-right)
        QPoint area;        // the sample's top-left corner afterwards, or `centred`
    } cases[] = {
        {"the middle of the fitted photo", View::Fitted, {280, 210}, centred},
        {"left of the middle", View::Fitted, {100, 250}, centred},
        {"near the top-left corner: held within the photo", View::Fitted, {2, 3}, {0, 0}},
        {"the bottom-right pixel: held within the photo", View::Fitted, {-1, -1}, {1390, 990}},
        {"at actual size, panned", View::ActualSizePanned, {150, 90}, centred},
        {"at actual size, near the top edge", View::ActualSizePanned, {300, 1}, centred},
        {"the frame line left of the photo", View::Fitted, {-1, 200}, {695, 495}},
        {"above the photo", View::Fitted, {200, -3}, {695, 495}},
        {"the panel", View::Fitted, {-150, 100}, {695, 495}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FitView(state_) || state_.scale == 0);
        if (c.view == View::ActualSizePanned) {
            ASSERT_TRUE(ShowActualSize(state_));
            ASSERT_TRUE(PanView(state_, 300, 250));
        }
        window_->Repaint();
        const QPoint far(static_cast<int>(state_.display.Width()), static_cast<int>(state_.display.Height()));
        const QPoint at = PhotoCorner() + c.fromCorner + (c.fromCorner.x() < 0 && c.fromCorner.y() < 0 ? far : QPoint());
        QPoint expected = c.area;
        if (c.area == centred) {
            const QPoint pixel = PixelShownAt(at);
            expected = {std::max(pixel.x() - 105, 0), std::max(pixel.y() - 105, 0)};
        }
        SampleArea area{}, before{};
        Image sample;
        bool activeAgain = false;
        WhenOpen([&](FadeEffectsWindow &window) {
            const auto &model = static_cast<const PropertiesWindowModel &>(window.Model());
            before = model.Area();
            QTest::mouseClick(Client(), Qt::LeftButton, Qt::NoModifier, at);
            area = model.Area();
            sample.CopyFrom(model.Sample());
            // A window manager makes the window clicked active; the
            // effect window takes the keyboard back.
            window_->activateWindow();
            activeAgain = QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000);
        });
        window_->RunCommand(kFirstFilterCommand);
        EXPECT_EQ(before, kStartArea);
        const SampleArea wanted{static_cast<uint32_t>(expected.x()), static_cast<uint32_t>(expected.y()), 210, 210};
        EXPECT_EQ(area, wanted) << "at " << area.left << ", " << area.top;
        Image block;
        ASSERT_TRUE(TakeSampleOf(state_.working, wanted, block));
        EXPECT_TRUE(SamePicture(sample, block));
        EXPECT_TRUE(activeAgain);
        EXPECT_EQ(state_.pointerSamples.size(), 0u) << "the panel's buttons saw the click";
    }
}

// Whatever the user does to the main window while either effect window is
// open changes nothing, there or in the document; once the effect window
// closes, the main window works again.
TEST_F(EffectWindowCanvasTest, MainWindowStaysStillWhileAnEffectWindowIsOpen) {
    Image original;
    original.CopyFrom(state_.working);
    const std::string photoPath = state_.photoPath;
    const std::string other = CopyOfSample("coffee.png", "other.png");
    paths_->openPath = other;

    for (const int command : {kFirstFilterCommand, kFadeEffectsCommand}) {
        SCOPED_TRACE(command);
        const float zoom = state_.zoom;
        std::vector<std::unique_ptr<QSignalSpy>> triggered;
        bool closed = true, popupOpened = true, stillOpen = false, dragAccepted = true;
        WhenOpen([&](FadeEffectsWindow &window) {
            // The panel's Brighten button, clicked.
            const QPoint button = InsideButton(kBrightenSlot);
            QTest::mouseMove(Client(), button);
            QTest::mouseClick(Client(), Qt::LeftButton, Qt::NoModifier, button);
            // Every menu command's and panel button's shortcut, and a few
            // keys typed into the main window as it were active.
            for (QAction *action : window_->findChildren<QAction *>()) {
                if (action->shortcut().isEmpty()) continue;
                triggered.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
                QShortcutEvent shortcut(action->shortcut(), 0);
                QCoreApplication::sendEvent(action, &shortcut);
            }
            QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
            QTest::keyClick(window_.get(), Qt::Key_B);
            QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
            // The menu bar, clicked on its first menu.
            QMenuBar *bar = window_->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[0]).center());
            popupOpened = QApplication::activePopupWidget() != nullptr;
            // The wheel, zooming.
            const QPointF middle(400, 250);
            QWheelEvent wheel(middle, Client()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(Client(), &wheel);
            // Another photo dropped.
            QMimeData dropped;
            dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(other))});
            QDragEnterEvent enter(QPoint(400, 250), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(Client(), &enter);
            dragAccepted = enter.isAccepted();
            QDropEvent drop(QPointF(400, 250), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(Client(), &drop);
            // The main window's close box.
            closed = window_->close();
            stillOpen = window.isVisible();
        });
        window_->RunCommand(command);
        RunTurns(2);  // the main loop polls whatever the buttons saw meanwhile
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window_->isVisible());
        EXPECT_FALSE(window_->QuitRequested());
        EXPECT_FALSE(popupOpened);
        EXPECT_FALSE(dragAccepted);
        EXPECT_EQ(state_.photoPath, photoPath);
        EXPECT_EQ(unsaved_->asked, 0);
        EXPECT_EQ(state_.zoom, zoom);
        EXPECT_TRUE(SamePicture(state_.working, original));
        ASSERT_FALSE(triggered.empty());
        for (const auto &spy : triggered) EXPECT_EQ(spy->count(), 0);
    }

    // Afterwards the buttons and shortcuts work again.
    ClickButton(kBrightenSlot);
    EXPECT_FALSE(SamePicture(state_.working, original));
    const double scale = CurrentScale(state_);
    QShortcutEvent zoomIn(window_->CommandItem(kZoomInCommand)->shortcut(), 0);
    QCoreApplication::sendEvent(window_->CommandItem(kZoomInCommand), &zoomIn);
    EXPECT_GT(CurrentScale(state_), scale);
}
