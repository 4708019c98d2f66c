// SPDX-License-Identifier: GPL-3.0-or-later
#include "SplashWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include "MessageReport.h"
#include "PictureImage.h"

namespace {

// Puts a picture on screen and blocks the caller until it is dismissed. ShowSplash builds and
// paints the window, runs the callback once, then pumps Qt events until done_ is set, either by
// one of the window's event handlers or by the time limit. The application object must already
// exist, since a widget is created here.
constexpr int kLoopPauseMilliseconds = 10;

class SplashWindow : public QWidget {
public:
    // `picture2x` (may be null) is shown instead on a screen with more
    // device pixels than client pixels, at the size of `picture`.
    SplashWindow(const Image &picture, const Image *picture2x)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // The sharper picture must be exactly double in both directions, so 600 by 400 needs 1200
        // by 800; the ratio of 2 set below then makes it cover the same window area.
        const bool sharper = screen && screen->devicePixelRatio() > 1.0 && picture2x && picture2x->IsValid() &&
                             picture2x->Width() == 2 * picture.Width() && picture2x->Height() == 2 * picture.Height();
        CopyPictureInto(sharper ? *picture2x : picture, shown_);
        shown_.setDevicePixelRatio(sharper ? 2 : 1);
        setWindowTitle(QCoreApplication::translate("SplashWindow", "Splash Screen"));
        // Tells Qt not to clear the background first, as paintEvent covers the window with the
        // picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(static_cast<int>(picture.Width()), static_cast<int>(picture.Height()));
        // Must follow setFixedSize, because centring reads the window's width and height.
        CentreOnScreen();
    }

    bool Done() const { return done_; }
    void Finish() { done_ = true; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPointF(0, 0), shown_);
    }
    void mousePressEvent(QMouseEvent *) override { done_ = true; }
    void keyPressEvent(QKeyEvent *) override { done_ = true; }
    // Closes when another window takes the focus, not before it ever had it.
    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::ActivationChange) {
            if (isActiveWindow())
                wasActive_ = true;
            else if (wasActive_)
                done_ = true;
        }
        QWidget::changeEvent(event);
    }

private:
    void CentreOnScreen() {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect desktop = screen->geometry();
        // The screen's own origin is added because it need not be at 0, 0. A 600-wide window on a
        // 1920-wide screen starts 660 pixels in.
        move(desktop.x() + (desktop.width() - width()) / 2, desktop.y() + (desktop.height() - height()) / 2);
    }

    // Holds its own copy of the pixels, so repainting does not go back to the caller's Image.
    QImage shown_;
    bool done_ = false;
    bool wasActive_ = false;
};

}  // namespace

void ShowSplash(const Image *picture, bool timeOut, const std::function<void()> &callback) {
    ShowSplash(picture, nullptr, timeOut, callback);
}

void ShowSplash(const Image *picture, const Image *picture2x, bool timeOut, const std::function<void()> &callback) {
    if (!picture || !picture->IsValid()) {
        ReportError("Failed To Load Bitmap");
        return;
    }
    SplashWindow window(*picture, picture2x);
    window.show();
    window.raise();
    window.activateWindow();
    // Paints at once instead of queueing, since the callback runs before the loop below handles
    // any events.
    window.repaint();
    QElapsedTimer clock;
    // Started before the callback, so its running time counts: with timeOut, a callback of 3000 ms
    // uses up the 2500 ms limit and the window closes after one pass.
    clock.start();
    if (callback) callback();
    while (!window.Done()) {
        if (timeOut && clock.elapsed() > kSplashTimeOutMilliseconds) window.Finish();
        // The sleep keeps the polling loop from occupying a processor core while it waits.
        QThread::msleep(kLoopPauseMilliseconds);
        QCoreApplication::processEvents();
    }
}
