// SPDX-License-Identifier: GPL-3.0-or-later
// ClientArea.h - the main window's client area: it records the pointer
// for the polled buttons, shows the composed back buffer and takes
// dropped files. What it shows is composed by MainWindowView.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "MainWindowState.h"

class ClientArea : public QWidget {
    Q_OBJECT

public:
    ClientArea(MainWindowState &state, QWidget *parent);

signals:
    // The client area has a new size and is not minimised.
    void Resized(int width, int height);
    // The first local file of a drop.
    void FileDropped(const std::string &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void RecordPointer(const QMouseEvent &event);
    void KeepSample();

    MainWindowState &state_;
    QImage shown_;
};
