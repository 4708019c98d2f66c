// SPDX-License-Identifier: GPL-3.0-or-later
#include "EffectWindowSkin.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <string>

#include "PictureImage.h"

namespace {

// The artwork's colours (tools/artwork/Palette.h) that the words and the
// number box are written in.
const QColor kText{0xE8, 0xEC, 0xF1};
const QColor kMutedText{0xB4, 0xBE, 0xCB};
const char *const kNumberBoxStyle =
    "QSpinBox { background: #151A21; color: #E8ECF1; border: 1px solid #343F4E; border-radius: 3px;"
    " padding-right: 3px; selection-background-color: #F0A73A; selection-color: #1E252E; }"
    "QSpinBox:focus { border-color: #F0A73A; }";

// The interface's typeface, as the artwork writes its words.
QFont InterfaceFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
constexpr int kLabelPixels = 13;
constexpr int kEndNamePixels = 11;
// The slider's end names stand this far above its line.
constexpr int kEndNamesAbove = 18;
constexpr int kEndNamesHeight = 12;

// The picture `name` at `scale` as the window's artwork loaders give it,
// marked with that device pixel ratio; null when the loader has none.
QImage LoadPicture(const SliderWindow &window, const char *name, int scale) {
    Image picture;
    if (scale == 1)
        window.Parts().loadArtwork(picture, name);
    else
        window.Parts().loadArtworkAt(picture, name, scale);
    QImage shown;
    CopyPictureInto(picture, shown);
    shown.setDevicePixelRatio(scale);
    return shown;
}

// A picture's size in client pixels; a 2x picture is twice its 1x form,
// so the places worked out from it are the 1x places.
QSize ClientSize(const QImage &picture) { return picture.deviceIndependentSize().toSize(); }

bool FitsButton(const QImage (&faces)[2], const Button &button, int scale) {
    const QSize size = QSize(static_cast<int>(button.width), static_cast<int>(button.height)) * scale;
    return faces[0].size() == size && faces[1].size() == size;
}

bool FitsWindow(const QImage &panel, const SliderWindow &window, int scale) {
    return panel.size() ==
           QSize(static_cast<int>(window.ClientWidth()), static_cast<int>(window.ClientHeight())) * scale;
}

}  // namespace

std::unique_ptr<EffectWindowSkin> EffectWindowSkin::Load(const SliderWindow &window, int scale) {
    auto skin = std::make_unique<EffectWindowSkin>();
    skin->panel_ = LoadPicture(window, "dialog_panel", scale);
    skin->groove_ = LoadPicture(window, "slider_groove", scale);
    skin->thumb_[0] = LoadPicture(window, "slider_thumb0", scale);
    skin->thumb_[1] = LoadPicture(window, "slider_thumb1", scale);
    skin->okay_[0] = LoadPicture(window, "dialog_okay0", scale);
    skin->okay_[1] = LoadPicture(window, "dialog_okay1", scale);
    skin->cancel_[0] = LoadPicture(window, "dialog_cancel0", scale);
    skin->cancel_[1] = LoadPicture(window, "dialog_cancel1", scale);
    const ButtonSet &buttons = window.Parts().buttons;
    const bool fits = FitsWindow(skin->panel_, window, scale) && !skin->groove_.isNull() && !skin->thumb_[0].isNull() &&
                      skin->thumb_[1].size() == skin->thumb_[0].size() &&
                      FitsButton(skin->okay_, buttons.Slot(SliderWindow::kOkSlot), scale) &&
                      FitsButton(skin->cancel_, buttons.Slot(SliderWindow::kCancelSlot), scale);
    if (!fits) return nullptr;
    return skin;
}

void EffectWindowSkin::Paint(QPainter &painter, const SliderWindow &window, const EffectWindowWords &words) {
    painter.drawImage(0, 0, panel_);
    CopyPictureInto(window.Preview(), preview_);
    if (!preview_.isNull()) painter.drawImage(window.PreviewLeft(), SliderWindow::kPreviewTop, preview_);
    PaintWords(painter, window, words);
    PaintSlider(painter, window);
    PaintButtons(painter, window);
}

void EffectWindowSkin::PaintWords(QPainter &painter, const SliderWindow &window,
                                  const EffectWindowWords &words) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!words.label.isEmpty()) {
        const QFont font = InterfaceFont(kLabelPixels);
        const int room = static_cast<int>(window.ClientWidth()) - words.labelAt.x() - 4;
        const QString shown = QFontMetrics(font).elidedText(words.label, Qt::ElideRight, room);
        painter.setFont(font);
        painter.setPen(kText);
        painter.drawText(QRect(words.labelAt, QSize(room, kLabelPixels + 4)), Qt::AlignLeft | Qt::AlignTop, shown);
    }
    const int halfLength = SliderWindow::kSliderLength / 2;
    const QRect start(window.SliderLeft(), window.SliderTop() - kEndNamesAbove, halfLength, kEndNamesHeight);
    const QRect end = start.translated(halfLength, 0);
    painter.setFont(InterfaceFont(kEndNamePixels));
    painter.setPen(kMutedText);
    painter.drawText(start, Qt::AlignLeft | Qt::AlignBottom, words.sliderStart);
    painter.drawText(end, Qt::AlignRight | Qt::AlignBottom, words.sliderEnd);
    painter.restore();
}

// The groove centred on the track (its two rows from the slider's top), the
// thumb centred on the knob.
void EffectWindowSkin::PaintSlider(QPainter &painter, const SliderWindow &window) const {
    const Slider::KnobPlace knob = window.Parts().slider.Knob();
    if (knob.width == 0) return;
    const QSize groove = ClientSize(groove_);
    const int grooveLeft = window.SliderLeft() + SliderWindow::kSliderLength / 2 - groove.width() / 2;
    painter.drawImage(grooveLeft, window.SliderTop() + 1 - groove.height() / 2, groove_);
    const QImage &thumb = thumb_[window.SliderHeld() ? 1 : 0];
    const QSize thumbSize = ClientSize(thumb);
    painter.drawImage(knob.x + knob.width / 2 - thumbSize.width() / 2,
                      knob.y + knob.height / 2 - thumbSize.height() / 2, thumb);
}

// Each button's face for its state: the pressed face while pressed, the
// other one at rest and under the pointer, as the plain faces go.
void EffectWindowSkin::PaintButtons(QPainter &painter, const SliderWindow &window) const {
    const struct {
        int slot;
        const QImage (&faces)[2];
    } buttons[] = {{SliderWindow::kOkSlot, okay_}, {SliderWindow::kCancelSlot, cancel_}};
    for (const auto &button : buttons) {
        const Button &place = window.Parts().buttons.Slot(button.slot);
        if (!place.shown) continue;
        constexpr uint8_t kPressedState = 2;
        painter.drawImage(static_cast<int>(place.x), static_cast<int>(place.y),
                          button.faces[place.state == kPressedState ? 1 : 0]);
    }
}

void EffectWindowSkin::Style(QSpinBox &number) {
    number.setStyleSheet(QString::fromLatin1(kNumberBoxStyle));
    number.setFont(InterfaceFont(kLabelPixels - 1));
}
