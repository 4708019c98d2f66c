// SPDX-License-Identifier: GPL-3.0-or-later
// OwnerWindowGuard.h - while an effect window is open, keeps the user away
// from the window that opened it (its owner, with its menus): no pointer,
// wheel, keys, shortcuts, menu access keys, dropped files or closing reach
// it. Painting, resizing and the owner's own work go on, so the canvas can
// show the effect live.
//
// The one input let through is a left press on the owner's canvas, handed
// to `canvasPressed` (in the canvas's coordinates) instead of the canvas,
// so the panel's buttons never see it. Should the owner become the active
// window (a click on it, say), the effect window takes the keyboard back.
//
// The effect window is not modal for this reason: modality would keep
// even those canvas clicks away.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

class OwnerWindowGuard : public QObject {
public:
    // Guards from construction to destruction; `owner` (may be null: nothing
    // is guarded) and `canvas` (may be null: no press is let through) must
    // outlive the guard.
    OwnerWindowGuard(QWidget *owner, QWidget *effectWindow, QWidget *canvas,
                     std::function<void(QPointF)> canvasPressed);
    ~OwnerWindowGuard() override;
    OwnerWindowGuard(const OwnerWindowGuard &) = delete;
    OwnerWindowGuard &operator=(const OwnerWindowGuard &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The owner, its children and its popup menus, not the windows it
    // merely owns (the effect window, a message box).
    bool PartOfOwner(const QObject *object) const;
    void GiveKeyboardBack();

    QWidget *owner_;
    QPointer<QWidget> effectWindow_;
    QWidget *canvas_;
    std::function<void(QPointF)> canvasPressed_;
};
