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

// The picture `name` as the window's artwork loader gives it; null when
// the loader has none.
QImage LoadPicture(const SliderWindow &window, const char *name) {
    Image picture;
    window.Parts().loadArtwork(picture, name);
    QImage shown;
    CopyPictureInto(picture, shown);
    return shown;
}

bool FitsButton(const QImage (&faces)[2], const Button &button) {
    const QSize size(static_cast<int>(button.width), static_cast<int>(button.height));
    return faces[0].size() == size && faces[1].size() == size;
}

}  // namespace

std::unique_ptr<EffectWindowSkin> EffectWindowSkin::Load(const SliderWindow &window) {
    auto skin = std::make_unique<EffectWindowSkin>();
    skin->panel_ = LoadPicture(window, "dialog_panel");
    skin->groove_ = LoadPicture(window, "slider_groove");
    skin->thumb_[0] = LoadPicture(window, "slider_thumb0");
    skin->thumb_[1] = LoadPicture(window, "slider_thumb1");
    skin->okay_[0] = LoadPicture(window, "dialog_okay0");
    skin->okay_[1] = LoadPicture(window, "dialog_okay1");
    skin->cancel_[0] = LoadPicture(window, "dialog_cancel0");
    skin->cancel_[1] = LoadPicture(window, "dialog_cancel1");
    const QSize client(static_cast<int>(window.ClientWidth()), static_cast<int>(window.ClientHeight()));
    const ButtonSet &buttons = window.Parts().buttons;
    const bool fits = skin->panel_.size() == client && !skin->groove_.isNull() && !skin->thumb_[0].isNull() &&
                      skin->thumb_[1].size() == skin->thumb_[0].size() &&
                      FitsButton(skin->okay_, buttons.Slot(SliderWindow::kOkSlot)) &&
                      FitsButton(skin->cancel_, buttons.Slot(SliderWindow::kCancelSlot));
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
    const int grooveLeft = window.SliderLeft() + SliderWindow::kSliderLength / 2 - groove_.width() / 2;
    painter.drawImage(grooveLeft, window.SliderTop() + 1 - groove_.height() / 2, groove_);
    const QImage &thumb = thumb_[window.SliderHeld() ? 1 : 0];
    painter.drawImage(knob.x + knob.width / 2 - thumb.width() / 2, knob.y + knob.height / 2 - thumb.height() / 2,
                      thumb);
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
