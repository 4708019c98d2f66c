// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClientArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <optional>

#include "MainWindowView.h"
#include "PictureImage.h"

namespace {

std::optional<std::string> FirstLocalFile(const QMimeData &data) {
    for (const QUrl &url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile().toStdString();
    return std::nullopt;
}

// Pointer coordinates are kept as 16-bit unsigned numbers: a position left
// of or above the client area, seen while the button is held, wraps round
// to a large one that no button covers.
uint32_t PointerCoordinate(qreal value) { return static_cast<uint16_t>(static_cast<int>(value)); }

}  // namespace

ClientArea::ClientArea(MainWindowState &state, QWidget *parent) : QWidget(parent), state_(state) {
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ClientArea::paintEvent(QPaintEvent *) {
    ComposeWindow(state_);
    CopyPictureInto(state_.backBuffer, shown_);
    QPainter(this).drawImage(0, 0, shown_);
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

void ClientArea::mouseMoveEvent(QMouseEvent *event) {
    RecordPointer(*event);
    KeepSample();
}

void ClientArea::mousePressEvent(QMouseEvent *event) {
    RecordPointer(*event);
    if (event->button() == Qt::LeftButton) state_.leftButtonHeld = true;
    KeepSample();
}

void ClientArea::mouseReleaseEvent(QMouseEvent *event) {
    RecordPointer(*event);
    if (event->button() == Qt::LeftButton) state_.leftButtonHeld = false;
    KeepSample();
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
