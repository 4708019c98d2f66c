// SPDX-License-Identifier: GPL-3.0-or-later
// FadeEffectsWindow.h - the modal window kind of the Properties and Fade
// Effects windows ("FadeEffectsClass").
//
// The window is thin: it records the pointer from its mouse events, runs a
// turn of the SliderWindow logic after each one, and paints what the logic
// holds in the dark skin (EffectWindowSkin), or the composed back buffer
// when the skin's artwork is missing. On a screen with more device pixels
// than client pixels the skin is composed at device pixels from the 2x
// artwork, as the main window is; sizes, places and clicks stay in client
// pixels. Its own event loop runs until OK, Cancel or the close box;
// meanwhile the rest of the program's events (the main window's painting
// among them) are still handled, but input goes to this window alone, save
// a click on the main window's canvas, which centres the preview's sample
// on the photo point clicked (OwnerWindowGuard keeps the rest away).
//
// It is a dialog of its owner (no minimise or maximise). The keyboard works
// it too: Esc cancels, Enter confirms, Left/Right (and Down/Up) step the
// slider by 1, Page Down/Up by 10, Home and End go to the ends. The value
// shows as a number beside the slider, where it can also be typed.
#pragma once

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include "CanvasClicks.h"
#include "EffectWindowSkin.h"
#include "SliderWindow.h"

// The panel, back buffer, buttons and slider both windows share for the
// program's lifetime.
SliderWindowParts &SliderWindowPartsOfProgram();

class FadeEffectsWindow : public QWidget {
public:
    // How far above the centre of the screen the window opens.
    static constexpr int kRaiseAboveCentre = 50;

    // The model must have been opened; `owner` (the main window, may be
    // null) gets the focus back when the window closes.
    FadeEffectsWindow(SliderWindow &model, const QString &title, QWidget *owner);

    // Where clicks on the owner's canvas come from while the window is open
    // (none by default: the canvas takes no clicks).
    void TakeCanvasClicks(CanvasClicks clicks) { clicks_ = std::move(clicks); }
    // The words the dark skin writes on its panel (none by default).
    void SetWords(EffectWindowWords words) { words_ = std::move(words); }
    // Shows the window and runs its loop; true when the user chose OK.
    bool RunModal();
    const SliderWindow &Model() const { return model_; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PlaceOnScreen();
    void TakePointer(const QMouseEvent &event);
    void TakeTurn();
    void PlaceNumber();
    void ShowNumber();
    void NumberTyped(int value);
    // Carries out a key of the window's own; false for any other key.
    bool TakeKey(int key);
    void AfterChange();
    void CanvasPressed(QPointF at);
    // The skin for `scale` device pixels to the client pixel (null: none).
    EffectWindowSkin *SkinAt(int scale);
    void PaintSkin(QPainter &painter, EffectWindowSkin &skin, int scale);

    SliderWindow &model_;
    QWidget *owner_;
    CanvasClicks clicks_;
    QEventLoop loop_;
    QImage shown_;
    QSpinBox *number_;
    std::unique_ptr<EffectWindowSkin> skin_;  // null: the plain back buffer
    // The skin from the 2x artwork, loaded at the first paint that needs it;
    // null then when it does not fit, and the 1x skin is drawn doubled.
    std::unique_ptr<EffectWindowSkin> deviceSkin_;
    bool deviceSkinLoaded_ = false;
    QImage composed_;  // the skin at device pixels, reused from paint to paint
    EffectWindowWords words_;
};
