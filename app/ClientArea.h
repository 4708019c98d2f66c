// SPDX-License-Identifier: GPL-3.0-or-later
// ClientArea.h - the main window's client area: it records the pointer
// for the polled buttons, shows the composed back buffer and takes
// dropped files. The wheel, dragging with the middle button (or with Space
// held) and the before/after key are passed on as requests to the window.
// What it shows is composed by MainWindowView.
#pragma once

#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <string>

#include "MainWindowState.h"
#include "ViewCommands.h"

class ClientArea : public QWidget {
    Q_OBJECT

public:
    ClientArea(MainWindowState &state, QWidget *parent);
    // The window's keys that act on the view (Space for dragging,
    // backslash for before/after), pressed or released; true when taken.
    // The window passes them on: the client area takes no keyboard focus
    // of its own.
    bool TakeKey(const QKeyEvent &event, bool pressed);
    // Shows the view's scroll bars as the view stands (hidden where not
    // needed), along the right and bottom edges of the photo's side.
    void ShowScrollBars(const ViewScroll &horizontal, const ViewScroll &vertical);

signals:
    // The client area has a new size and is not minimised.
    void Resized(int width, int height);
    // The first local file of a drop.
    void FileDropped(const std::string &path);
    // Ctrl+wheel: `steps` notches in (positive) or out at the client point.
    void ZoomRequested(int steps, QPointF at);
    // The plain wheel or a drag: the picture moved by dx, dy client pixels.
    void PanRequested(double dx, double dy);
    // The before/after key went down (true) or up.
    void KeptPictureKey(bool held);
    // A scroll bar was moved: the view should show from x, y (shown pixels).
    void ScrollRequested(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Tooltips: the panel button's name and key.
    bool event(QEvent *event) override;

private:
    // A press that starts dragging the picture rather than a button click.
    bool StartsPanning(const QMouseEvent &event) const;
    void RecordPointer(const QMouseEvent &event);
    void KeepSample();

    MainWindowState &state_;
    QImage shown_;
    QScrollBar *horizontal_;
    QScrollBar *vertical_;
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPointF panFrom_;
    int wheelRemainder_ = 0;  // of a notch, from fine-grained wheels
};
