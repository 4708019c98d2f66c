// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClientArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "Artwork.h"
#include "LatencyTrace.h"
#include "MainButtonLayout.h"
#include "MainWindowView.h"
#include "PanelButtonKeys.h"
#include "PictureImage.h"
#include "ViewGeometry.h"

namespace {

// Turns Qt's input events into recorded pointer samples or signals, and paints the composed
// window. A mouse event that does not pan is written to the shared MainWindowState and queued as a
// sample for polling; pans, wheel turns, drops and the view keys leave as signals for the owner to
// carry out. panning_ decides which route a mouse event takes, so the move, press and release
// handlers test it before they record anything. Painting composes from the same state, copies the
// result into shown_ and draws that.
std::optional<std::string> FirstLocalFile(const QMimeData &data) {
    // Entries that are not local files are skipped rather than ending the search, so a drop that
    // mixes web links and files still yields its first file.
    for (const QUrl &url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile().toStdString();
    return std::nullopt;
}

// Pointer coordinates are kept as 16-bit unsigned numbers: a position left
// of or above the client area, seen while the button is held, wraps round
// to a large one that no button covers.
uint32_t PointerCoordinate(qreal value) { return static_cast<uint16_t>(static_cast<int>(value)); }

constexpr int kWheelNotch = 120;     // QWheelEvent's angle units for one notch
constexpr double kPanPerNotch = 60;  // client pixels the plain wheel moves the picture
const int kKeptPictureKey = Qt::Key_Backslash;

}  // namespace

ClientArea::ClientArea(MainWindowState &state, QWidget *parent)
    : QWidget(parent), state_(state), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    // Without tracking, Qt sends moves only while a button is down, and the polled buttons would
    // get no samples of a hovering pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    for (QScrollBar *bar : {horizontal_, vertical_}) {
        bar->hide();
        // A click on a bar must not take the keyboard focus, since the window passes its keys on
        // to TakeKey.
        bar->setFocusPolicy(Qt::NoFocus);
        // Both bars share one handler that sends both positions, because ScrollRequested carries
        // the whole corner of the view and not one axis.
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { emit ScrollRequested(horizontal_->value(), vertical_->value()); });
    }
}

void ClientArea::ShowScrollBars(const ViewScroll &horizontal, const ViewScroll &vertical) {
    const int thickness = vertical_->sizeHint().width(),
              bottom = height() - static_cast<int>(state_.statusBar.Height());
    const auto show = [](QScrollBar *bar, const ViewScroll &scroll, QRect where) {
        // setRange and setValue can emit valueChanged, which would come back as a ScrollRequested
        // although nobody moved the bar.
        const QSignalBlocker quiet(bar);
        bar->setVisible(scroll.needed);
        if (!scroll.needed) return;
        bar->setGeometry(where);
        bar->setRange(0, scroll.maximum);
        bar->setPageStep(scroll.page);
        // A twentieth of the page for each arrow click: a page of 400 gives 20. A page below 20
        // divides to 0, so the step is held at 1 or more.
        bar->setSingleStep(std::max(1, scroll.page / 20));
        bar->setValue(scroll.value);
    };
    // Each bar stops one thickness short of the corner where they would meet, even when the other
    // is hidden. With a width of 1000 and a thickness of 16, the horizontal bar ends at 984.
    show(horizontal_, horizontal, QRect(kPanelWidth, bottom - thickness, width() - kPanelWidth - thickness, thickness));
    show(vertical_, vertical, QRect(width() - thickness, 0, thickness, bottom - thickness));
}

// On a screen with more device pixels than client pixels the window is
// composed at device pixels from the 2x artwork; at ratios between 1 and 2
// the painter draws that down, smoothly, which stays sharper than drawing
// the client-pixel picture up.
void ClientArea::paintEvent(QPaintEvent *) {
    const int scale = ArtworkScaleFor(devicePixelRatioF());
    // The scale can change between two paints, for example when the window moves to another
    // screen, so it is compared at each paint before anything is composed.
    if (scale != state_.device.scale) UseDeviceScale(state_, scale);
    if (scale == 1) {
        ComposeWindow(state_);
        CopyPictureInto(state_.backBuffer, shown_);
    } else {
        ComposeDeviceWindow(state_);
        CopyPictureInto(state_.device.buffer, shown_);
    }
    // Makes the painter count the image in client pixels: at scale 2, an image 2000 pixels wide
    // covers 1000 client pixels.
    shown_.setDevicePixelRatio(scale);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != scale);
    painter.drawImage(QPointF(0, 0), shown_);
    LatencyTrace::FinishRepaint();
}

void ClientArea::resizeEvent(QResizeEvent *event) {
    if (window()->isMinimized()) return;
    emit Resized(event->size().width(), event->size().height());
}

void ClientArea::RecordPointer(const QMouseEvent &event) {
    state_.pointerX = PointerCoordinate(event.position().x());
    state_.pointerY = PointerCoordinate(event.position().y());
}

// The main loop polls the buttons once for each sample, in order.
void ClientArea::KeepSample() {
    state_.pointerSamples.push_back({state_.pointerX, state_.pointerY, state_.leftButtonHeld});
}

// The panel's buttons keep the left button; beside the panel, Space held
// turns a left drag into panning, and the middle button always pans.
bool ClientArea::StartsPanning(const QMouseEvent &event) const {
    if (event.button() == Qt::MiddleButton) return true;
    return event.button() == Qt::LeftButton && spaceHeld_ && event.position().x() >= kPanelWidth;
}

void ClientArea::mouseMoveEvent(QMouseEvent *event) {
    if (panning_) {
        LatencyTrace::StartInput("pan");
        // Measured from the previous event, not from the press, so the requests add up to the
        // whole drag: x going 100, 110, 125 sends 10 and then 15.
        const QPointF moved = event->position() - panFrom_;
        panFrom_ = event->position();
        emit PanRequested(moved.x(), moved.y());
        return;
    }
    RecordPointer(*event);
    KeepSample();
}

void ClientArea::mousePressEvent(QMouseEvent *event) {
    LatencyTrace::StartInput("press");
    // A further button pressed during a pan is neither a click nor a new start, so it leaves no
    // sample.
    if (panning_) return;
    if (StartsPanning(*event)) {
        panning_ = true;
        panFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    RecordPointer(*event);
    // Set before KeepSample, which copies the current state; the other way round, the sample would
    // still show the button up.
    if (event->button() == Qt::LeftButton) state_.leftButtonHeld = true;
    KeepSample();
}

void ClientArea::mouseReleaseEvent(QMouseEvent *event) {
    LatencyTrace::StartInput("release");
    if (panning_) {
        // buttons() holds what is still down after this release. If the middle button started the
        // pan and the left was added, the pan goes on until both are up.
        if (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) return;
        panning_ = false;
        unsetCursor();
        return;
    }
    RecordPointer(*event);
    if (event->button() == Qt::LeftButton) state_.leftButtonHeld = false;
    KeepSample();
}

void ClientArea::wheelEvent(QWheelEvent *event) {
    event->accept();
    const QPoint angle = event->angleDelta();
    const bool zooming = event->modifiers() & Qt::ControlModifier;
    LatencyTrace::StartInput(zooming ? "wheel zoom" : "wheel pan");
    if (zooming) {
        // Fine-grained wheels send parts of a notch, which add up across events: three deltas of
        // 50 make 150, giving one step and a remainder of 30. Division truncates toward zero, so
        // turning the other way works alike, with a negative remainder.
        wheelRemainder_ += angle.y();
        const int steps = wheelRemainder_ / kWheelNotch;
        wheelRemainder_ -= steps * kWheelNotch;
        if (steps != 0) emit ZoomRequested(steps, event->position());
        return;
    }
    // Shift turns a vertical wheel sideways, as in other viewers.
    const bool sideways = event->modifiers() & Qt::ShiftModifier;
    // One notch of 120 becomes 120 * 60 / 120 = 60 pixels. The factor is a double and is applied
    // first, so partial notches keep their fractions and need no remainder.
    const double across = (sideways ? angle.x() + angle.y() : angle.x()) * kPanPerNotch / kWheelNotch;
    const double down = (sideways ? 0 : angle.y()) * kPanPerNotch / kWheelNotch;
    if (across != 0 || down != 0) emit PanRequested(across, down);
}

bool ClientArea::TakeKey(const QKeyEvent &event, bool pressed) {
    if (event.key() != kKeptPictureKey && event.key() != Qt::Key_Space) return false;
    if (pressed) LatencyTrace::StartInput("key");
    // A held key repeats as presses and releases. These are taken, so the window does not handle
    // them otherwise, but they change nothing: holding backslash emits KeptPictureKey once for
    // down and once for up.
    if (event.isAutoRepeat()) return true;
    if (event.key() == Qt::Key_Space)
        spaceHeld_ = pressed;
    else
        emit KeptPictureKey(pressed);
    return true;
}

bool ClientArea::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    for (const MainButtonPlace &place : kMainButtons) {
        const Button &button = state_.buttons.Slot(place.slot);
        const QRect area(static_cast<int>(button.x), static_cast<int>(button.y), static_cast<int>(button.width),
                         static_cast<int>(button.height));
        if (button.inUse && area.contains(help->pos())) {
            // Given the button's rectangle, Qt hides the tooltip by itself once the pointer leaves
            // that button.
            QToolTip::showText(help->globalPos(), PanelButtonToolTip(place.slot), this, area);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void ClientArea::dragEnterEvent(QDragEnterEvent *event) {
    if (event->mimeData() && FirstLocalFile(*event->mimeData())) event->acceptProposedAction();
}

void ClientArea::dropEvent(QDropEvent *event) {
    if (!event->mimeData()) return;
    std::optional<std::string> path = FirstLocalFile(*event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    emit FileDropped(*path);
}
