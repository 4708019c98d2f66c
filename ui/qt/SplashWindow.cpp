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

constexpr int kLoopPauseMilliseconds = 10;

class SplashWindow : public QWidget {
public:
    explicit SplashWindow(const Image &picture)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        CopyPictureInto(picture, shown_);
        setWindowTitle(QCoreApplication::translate("SplashWindow", "Splash Screen"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(shown_.size());
        CentreOnScreen();
    }

    bool Done() const { return done_; }
    void Finish() { done_ = true; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, shown_); }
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
        move(desktop.x() + (desktop.width() - width()) / 2, desktop.y() + (desktop.height() - height()) / 2);
    }

    QImage shown_;
    bool done_ = false;
    bool wasActive_ = false;
};

}  // namespace

void ShowSplash(const Image *picture, bool timeOut, const std::function<void()> &callback) {
    if (!picture || !picture->IsValid()) {
        ReportError("Failed To Load Bitmap");
        return;
    }
    SplashWindow window(*picture);
    window.show();
    window.raise();
    window.activateWindow();
    window.repaint();
    QElapsedTimer clock;
    clock.start();
    if (callback) callback();
    while (!window.Done()) {
        if (timeOut && clock.elapsed() > kSplashTimeOutMilliseconds) window.Finish();
        QThread::msleep(kLoopPauseMilliseconds);
        QCoreApplication::processEvents();
    }
}
