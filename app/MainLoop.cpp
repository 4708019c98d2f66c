// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <array>
#include <chrono>
#include <thread>

#include "MainButtonActions.h"

namespace {

using ShownFaces = std::array<const Image *, ButtonSet::kSlotCount>;

// The face each button shows: a poll that changes none of them leaves the
// window looking as it did.
ShownFaces FacesShown(const ButtonSet &buttons) {
    ShownFaces faces{};
    for (int slot = 0; slot < ButtonSet::kSlotCount; ++slot) {
        const Button &button = buttons.Slot(slot);
        faces[slot] = button.shown && button.state < 3 ? button.faces[button.state] : nullptr;
    }
    return faces;
}

}  // namespace

bool MainLoop::RunTurn() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowState &state = window_.State();
    const ShownFaces before = FacesShown(state.buttons);
    const int clicked = state.buttons.Poll(state.pointerX, state.pointerY, state.leftButtonHeld);
    if (clicked >= 0) CarryOutButtonAction(state, clicked);
    // Only a click or a changed button face alters the look here; every
    // other change repaints where it happens. Skipping the rest keeps an
    // idle program from keeping a processor busy.
    if (clicked >= 0 || FacesShown(state.buttons) != before) window_.Repaint();
    return !window_.QuitRequested();
}

void MainLoop::Run() {
    while (RunTurn()) {
    }
}
