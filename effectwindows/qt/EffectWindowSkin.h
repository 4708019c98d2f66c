// SPDX-License-Identifier: GPL-3.0-or-later
// EffectWindowSkin.h - the dark look of the Properties and Fade Effects
// windows, in the button panel's design: the panel, the slider's groove and
// thumb and the OK and Cancel faces come from the artwork ("dialog_panel",
// "slider_groove", "slider_thumb0/1", "dialog_okay0/1", "dialog_cancel0/1"),
// the window's words are written in the interface's sans font.
//
// The skin only paints what the window's logic holds (the preview, the
// slider's value, the buttons' states) at the places and sizes the logic
// gives them, so clicks and keys work as before. Without its artwork the
// window shows its plain back buffer instead.
//
// A skin loaded at scale 2 holds the "@2x" pictures, marked with a device
// pixel ratio of 2: painted in client pixels onto a picture of twice the
// window's size (device pixel ratio 2), each lands pixel for pixel, and the
// words are written at that resolution too. The preview keeps its client
// pixels, each drawn as a square of device pixels.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSpinBox>
#include <QString>
#include <memory>

#include "SliderWindow.h"

// What the window writes on the skin's panel (the plain back buffer has its
// words drawn in already).
struct EffectWindowWords {
    QString label;         // the setting's name, top-left at labelAt (may be empty)
    QPoint labelAt;
    QString sliderStart;   // the names of the slider's two ends (may be empty)
    QString sliderEnd;
};

class EffectWindowSkin {
public:
    // Loads the skin's pictures through the window's artwork loader, at
    // `scale` (1, or 2 for the 2x set). Null when one is missing or does
    // not fit the window: a panel of another size than the window, button
    // faces of other sizes than the window's buttons (times `scale`).
    static std::unique_ptr<EffectWindowSkin> Load(const SliderWindow &window, int scale = 1);

    void Paint(QPainter &painter, const SliderWindow &window, const EffectWindowWords &words);
    // The number box beside the slider in the skin's colours and font.
    static void Style(QSpinBox &number);

private:
    void PaintWords(QPainter &painter, const SliderWindow &window, const EffectWindowWords &words) const;
    void PaintSlider(QPainter &painter, const SliderWindow &window) const;
    void PaintButtons(QPainter &painter, const SliderWindow &window) const;

    QImage panel_, groove_;
    QImage thumb_[2], okay_[2], cancel_[2];  // [0] at rest, [1] pressed
    QImage preview_;                         // reused from paint to paint
};
