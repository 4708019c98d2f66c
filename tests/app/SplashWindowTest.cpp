// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window: centred, showing its picture, closed by the time-out
// at start-up or at once by a click, a key or the loss of focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "SplashWindow.h"
#include "TestSupport.h"

namespace {

QWidget *ShownSplash() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == "Splash Screen") return widget;
    return nullptr;
}

// Shows the splash, runs `whileShown` on it 100 ms in, and returns how
// long the splash stayed up in milliseconds.
qint64 ShowSplashFor(const Image &picture, bool timeOut, const std::function<void(QWidget *)> &whileShown) {
    QElapsedTimer clock;
    clock.start();
    ShowSplash(&picture, timeOut, [&] {
        QTimer::singleShot(100, [&] {
            if (QWidget *splash = ShownSplash()) whileShown(splash);
        });
    });
    return clock.elapsed();
}

class SplashWindowTest : public ::testing::Test {
protected:
    Image picture = MakeRandomImage(64, 48, 3);
    MessageRecorder messages;
};

TEST_F(SplashWindowTest, ClosesItselfAfterTheTimeOutOnlyAtStartUp) {
    bool stillShown = false;
    const qint64 shownFor = ShowSplashFor(picture, true, [&](QWidget *) { stillShown = true; });
    EXPECT_TRUE(stillShown);
    EXPECT_GE(shownFor, kSplashTimeOutMilliseconds);
    EXPECT_EQ(ShownSplash(), nullptr);
}

TEST_F(SplashWindowTest, IsCentredAndShowsThePicture) {
    QRect where;
    QImage shown;
    ShowSplashFor(picture, false, [&](QWidget *splash) {
        where = splash->frameGeometry();
        shown = splash->grab().toImage();
        QTest::mouseClick(splash, Qt::LeftButton);
    });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(where.size(), QSize(64, 48));
    EXPECT_EQ(where.left(), (screen.width() - 64) / 2);
    EXPECT_EQ(where.top(), (screen.height() - 48) / 2);
    for (const QPoint point : {QPoint(0, 0), QPoint(63, 0), QPoint(17, 47)}) {
        const Colour c = picture.ReadPixel(point.x(), point.y());
        EXPECT_EQ(shown.pixel(point) & 0xFFFFFF, (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue);
    }
}

TEST_F(SplashWindowTest, AClickAKeyOrAnotherWindowClosesItAtOnce) {
    QWidget other;
    const std::function<void(QWidget *)> closers[] = {
        [](QWidget *splash) { QTest::mouseClick(splash, Qt::LeftButton); },
        [](QWidget *splash) { QTest::mouseClick(splash, Qt::RightButton); },
        [](QWidget *splash) { QTest::keyClick(splash, Qt::Key_A); },
        [&](QWidget *splash) {
            QApplication::setActiveWindow(splash);
            other.show();
            QApplication::setActiveWindow(&other);
        },
    };
    for (const auto &close : closers) {
        // Without the time-out only the closer can end the loop; the
        // test's own time-out guards against a hang.
        EXPECT_LT(ShowSplashFor(picture, false, close), kSplashTimeOutMilliseconds);
        EXPECT_EQ(ShownSplash(), nullptr);
    }
}

TEST_F(SplashWindowTest, WithoutAPictureReportsAndShowsNothing) {
    Image missing;
    bool called = false;
    ShowSplash(&missing, true, [&] { called = true; });
    ShowSplash(nullptr, true);
    EXPECT_FALSE(called);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Failed To Load Bitmap");
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Stop);
}

}  // namespace
