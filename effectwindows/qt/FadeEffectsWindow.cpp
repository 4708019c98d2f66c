#include "FadeEffectsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "PictureImage.h"

SliderWindowParts &SliderWindowPartsOfProgram() {
    static SliderWindowParts parts;
    return parts;
}

FadeEffectsWindow::FadeEffectsWindow(SliderWindow &model, const QString &title, QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      model_(model),
      owner_(owner) {
    setObjectName("FadeEffectsClass");
    setWindowTitle(title);
    setFixedSize(static_cast<int>(model.ClientWidth()), static_cast<int>(model.ClientHeight()));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowModality(Qt::ApplicationModal);
}

bool FadeEffectsWindow::RunModal() {
    PlaceOnScreen();
    model_.Turn();  // the preview is in the panel before the first paint
    show();
    raise();
    activateWindow();
    if (!model_.Closed()) loop_.exec(QEventLoop::DialogExec);
    hide();
    if (owner_) owner_->activateWindow();
    return model_.Confirmed();
}

// Centred on the owner's screen, raised a little above the middle.
void FadeEffectsWindow::PlaceOnScreen() {
    QScreen *screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    move(desktop.x() + (desktop.width() - width()) / 2,
         desktop.y() + (desktop.height() - height()) / 2 - kRaiseAboveCentre);
}

bool FadeEffectsWindow::event(QEvent *event) {
    const QEvent::Type type = event->type();
    const bool pointerEvent = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                              type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (pointerEvent) TakePointer(*static_cast<QMouseEvent *>(event));
    const bool handled = QWidget::event(event);
    if (pointerEvent) TakeTurn();
    return handled;
}

// The position as two 16-bit coordinates, as the buttons and the slider
// expect; the held flag is read from the event itself, so a release that
// happened over another window (a message box, say) is not missed.
void FadeEffectsWindow::TakePointer(const QMouseEvent &event) {
    const QPoint position = event.position().toPoint();
    model_.pointer.x = static_cast<uint16_t>(position.x());
    model_.pointer.y = static_cast<uint16_t>(position.y());
    model_.pointer.leftButtonHeld = (event.buttons() & Qt::LeftButton) != 0;
}

void FadeEffectsWindow::TakeTurn() {
    model_.Turn();
    repaint();
    if (!model_.Closed()) return;
    hide();
    loop_.quit();
}

void FadeEffectsWindow::paintEvent(QPaintEvent *) {
    CopyPictureInto(model_.Compose(), shown_);
    QPainter(this).drawImage(0, 0, shown_);
}

void FadeEffectsWindow::closeEvent(QCloseEvent *event) {
    model_.Close();
    event->accept();
    loop_.quit();
}
