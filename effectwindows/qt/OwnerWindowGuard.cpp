// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnerWindowGuard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

// What a user does to a window, rather than what the window does for
// itself (painting, resizing, timers).
bool IsUserInput(const QEvent &event) {
    // The pointer, the wheel, keys (shortcut overrides among them), touch,
    // tablets and context menus.
    if (event.isInputEvent()) return true;
    switch (event.type()) {
        case QEvent::Shortcut:  // menu shortcuts, the panel's keys, the menu bar's access keys
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::Close:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
        case QEvent::InputMethod: return true;
        default: return false;
    }
}

// Turned down rather than merely swallowed: a close left accepted would
// still close the window, a drag left accepted would show it may drop.
bool MustBeRefused(QEvent::Type type) {
    return type == QEvent::Close || type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

bool IsLeftPress(const QEvent &event) {
    return event.type() == QEvent::MouseButtonPress &&
           static_cast<const QMouseEvent &>(event).button() == Qt::LeftButton;
}

}  // namespace

OwnerWindowGuard::OwnerWindowGuard(QWidget *owner, QWidget *effectWindow, QWidget *canvas,
                                   std::function<void(QPointF)> canvasPressed)
    : owner_(owner), effectWindow_(effectWindow), canvas_(canvas), canvasPressed_(std::move(canvasPressed)) {
    if (owner_) QCoreApplication::instance()->installEventFilter(this);
}

OwnerWindowGuard::~OwnerWindowGuard() {
    if (owner_) QCoreApplication::instance()->removeEventFilter(this);
}

bool OwnerWindowGuard::PartOfOwner(const QObject *object) const {
    for (const QObject *part = object; part; part = part->parent()) {
        if (part == owner_) return true;
        if (!part->isWidgetType()) continue;
        const auto *widget = static_cast<const QWidget *>(part);
        if (widget->isWindow() && widget->windowType() != Qt::Popup) return false;
    }
    return false;
}

bool OwnerWindowGuard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::WindowActivate && watched == owner_) {
        GiveKeyboardBack();
        return false;
    }
    if (!IsUserInput(*event) || !PartOfOwner(watched)) return false;
    if (watched == canvas_ && canvasPressed_ && IsLeftPress(*event)) {
        canvasPressed_(static_cast<QMouseEvent *>(event)->position());
        GiveKeyboardBack();
    }
    event->setAccepted(!MustBeRefused(event->type()));
    return true;
}

// Later, once the window system has finished activating the owner.
void OwnerWindowGuard::GiveKeyboardBack() {
    if (!effectWindow_) return;
    QTimer::singleShot(0, effectWindow_, [window = effectWindow_] {
        if (window && window->isVisible()) window->activateWindow();
    });
}
