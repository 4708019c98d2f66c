// SPDX-License-Identifier: GPL-3.0-or-later
#include "FadeEffectsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstdio>

#include "Artwork.h"
#include "OwnerWindowGuard.h"
#include "PictureImage.h"

SliderWindowParts &SliderWindowPartsOfProgram() {
    static SliderWindowParts parts;
    return parts;
}

namespace {

// The number box right of the slider's track.
constexpr int kNumberGap = 8;
constexpr int kNumberWidth = 44;
constexpr int kNumberHeight = 20;

}  // namespace

FadeEffectsWindow::FadeEffectsWindow(SliderWindow &model, const QString &title, QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      model_(model), owner_(owner), number_(new QSpinBox(this)), skin_(EffectWindowSkin::Load(model)) {
    setObjectName("FadeEffectsClass");
    setWindowTitle(title);
    setFixedSize(static_cast<int>(model.ClientWidth()), static_cast<int>(model.ClientHeight()));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Not modal: modality would keep the canvas's clicks from the main
    // window too; RunModal guards the main window instead.
    setFocusPolicy(Qt::StrongFocus);
    PlaceNumber();
}

void FadeEffectsWindow::PlaceNumber() {
    number_->setObjectName("SliderNumber");
    number_->setRange(0, 100);
    number_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    number_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number_->setFocusPolicy(Qt::ClickFocus);
    number_->setAccessibleName(QCoreApplication::translate("FadeEffectsWindow", "Value"));
    number_->setGeometry(model_.SliderLeft() + SliderWindow::kSliderLength + kNumberGap,
                         model_.SliderTop() - kNumberHeight / 2, kNumberWidth, kNumberHeight);
    number_->installEventFilter(this);
    if (skin_) EffectWindowSkin::Style(*number_);
    ShowNumber();
    connect(number_, &QSpinBox::valueChanged, this, &FadeEffectsWindow::NumberTyped);
}

void FadeEffectsWindow::ShowNumber() {
    if (number_->value() == model_.ShownNumber()) return;
    const QSignalBlocker quiet(number_);
    number_->setValue(model_.ShownNumber());
}

void FadeEffectsWindow::NumberTyped(int value) {
    model_.SetValue(static_cast<float>(value));
    repaint();
}

bool FadeEffectsWindow::RunModal() {
    PlaceOnScreen();
    model_.Turn();  // the preview is in the panel before the first paint
    const OwnerWindowGuard guard(owner_, this, clicks_.canvas, [this](QPointF at) { CanvasPressed(at); });
    show();
    raise();
    activateWindow();
    setFocus();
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

void FadeEffectsWindow::CanvasPressed(QPointF at) {
    if (!clicks_.pictureAt || model_.Closed()) return;
    const std::optional<PicturePoint> point = clicks_.pictureAt(at);
    if (!point) return;
    model_.CentreSampleOn(point->x, point->y);
    repaint();
}

void FadeEffectsWindow::TakeTurn() {
    model_.Turn();
    AfterChange();
}

void FadeEffectsWindow::AfterChange() {
    ShowNumber();
    repaint();
    if (!model_.Closed()) return;
    hide();
    loop_.quit();
}

bool FadeEffectsWindow::TakeKey(int key) {
    using Step = SliderWindow::Step;
    switch (key) {
        case Qt::Key_Escape: model_.Close(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: model_.Confirm(); break;
        case Qt::Key_Left:
        case Qt::Key_Down: model_.StepValue(Step::Down1); break;
        case Qt::Key_Right:
        case Qt::Key_Up: model_.StepValue(Step::Up1); break;
        case Qt::Key_PageDown: model_.StepValue(Step::Down10); break;
        case Qt::Key_PageUp: model_.StepValue(Step::Up10); break;
        case Qt::Key_Home: model_.StepValue(Step::ToStart); break;
        case Qt::Key_End: model_.StepValue(Step::ToEnd); break;
        default: return false;
    }
    AfterChange();
    return true;
}

void FadeEffectsWindow::keyPressEvent(QKeyEvent *event) {
    if (!TakeKey(event->key())) QWidget::keyPressEvent(event);
}

// In the number box the keys edit the text, but for Esc and Enter, which
// work the window (Enter takes the typed number first), and Page Up/Down.
bool FadeEffectsWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched != number_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool windowKey = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
                           key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (!windowKey) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) number_->interpretText();
    return TakeKey(key);
}

void FadeEffectsWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int scale = ArtworkScaleFor(devicePixelRatioF());
    if (EffectWindowSkin *skin = SkinAt(scale)) {
        PaintSkin(painter, *skin, scale);
        return;
    }
    CopyPictureInto(model_.Compose(), shown_);
    painter.drawImage(0, 0, shown_);
}

EffectWindowSkin *FadeEffectsWindow::SkinAt(int scale) {
    if (!skin_ || scale == 1) return skin_.get();
    if (!deviceSkinLoaded_) {
        deviceSkin_ = EffectWindowSkin::Load(model_, scale);
        deviceSkinLoaded_ = true;
        if (!deviceSkin_)
            std::fprintf(stderr, "velmora: the effect window's %dx artwork does not fit; using the 1x set enlarged\n",
                         scale);
    }
    return deviceSkin_ ? deviceSkin_.get() : skin_.get();
}

// At one device pixel to the client pixel the skin paints the window
// itself. Above that it is composed at `scale` times the client size and
// drawn onto the window: pixel for pixel at a ratio of 2, smoothly down at
// ratios between 1 and 2, which stays sharper than drawing 1x pictures up.
void FadeEffectsWindow::PaintSkin(QPainter &painter, EffectWindowSkin &skin, int scale) {
    if (scale == 1) {
        skin.Paint(painter, model_, words_);
        return;
    }
    if (composed_.size() != size() * scale) composed_ = QImage(size() * scale, QImage::Format_RGB32);
    composed_.setDevicePixelRatio(scale);
    {
        QPainter composer(&composed_);
        skin.Paint(composer, model_, words_);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != scale);
    painter.drawImage(QPointF(0, 0), composed_);
}

void FadeEffectsWindow::closeEvent(QCloseEvent *event) {
    model_.Close();
    event->accept();
    loop_.quit();
}
