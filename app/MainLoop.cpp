// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <array>
#include <vector>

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
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowState &state = window_.State();
    const ShownFaces before = FacesShown(state.buttons);
    std::vector<PointerSample> samples;
    samples.swap(state.pointerSamples);
    if (samples.empty()) samples.push_back({state.pointerX, state.pointerY, state.leftButtonHeld});
    bool clickedAny = false;
    for (const PointerSample &sample : samples) {
        const int clicked = state.buttons.Poll(sample.x, sample.y, sample.leftButtonHeld);
        if (clicked < 0) continue;
        window_.CarryOutButton(clicked);
        clickedAny = true;
    }
    // Only a click or a changed button face alters the look here; every
    // other change repaints where it happens.
    if (clickedAny || FacesShown(state.buttons) != before) window_.Repaint();
    return !window_.QuitRequested();
}

void MainLoop::Run() {
    while (RunTurn()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
