// SPDX-License-Identifier: GPL-3.0-or-later
// The faces of the main window's ten buttons. Each entry names the two
// faces, gives the face's place on the panel and draws its content.
#include <QPainter>

#include "Artwork.h"
#include "ButtonFace.h"
#include "Drawing.h"
#include "Glyphs.h"
#include "Palette.h"
#include "StripLayout.h"

namespace {

// Turns a fixed table of buttons into two pictures apiece, one at rest and one pressed.
// MainButtonPictures walks the table in order and stores closures, so nothing is painted until one
// of them is called with a scale. Both faces of a button share a single content callback, which
// receives the state and takes the label's colour from it, while the glyph keeps its colours.
// Glyphs and words are placed relative to the box they are given.
struct MainButtonArt {
    const char *normalName;
    const char *pressedName;
    // Just the size is read here, to set the size of the face; the position does not affect the
    // picture.
    QRect place;
    FaceContent content;
};

QColor LabelColour(FaceState state) { return state == FaceState::Pressed ? palette::kAccent : palette::kGlyph; }

// A glyph in the middle of the face.
FaceContent GlyphOnly(std::function<void(QPainter &, QPointF)> glyph) {
    // The state goes unnamed because these glyphs look the same in both; what moves them on a
    // pressed face is the shift already set on the painter.
    return [glyph](QPainter &painter, const QRectF &box, FaceState) { glyph(painter, box.center()); };
}

// A small glyph on the left and a word on the right, centred together.
FaceContent GlyphAndWord(std::function<void(QPainter &, QPointF)> glyph, int glyphWidth, QString word) {
    return [glyph, glyphWidth, word](QPainter &painter, const QRectF &box, FaceState state) {
        const QFont font = InterfaceFont(12, QFont::DemiBold);
        // Measured with the same font that draws the word, since the text box below is exactly
        // this wide.
        const int gap = 5, wordWidth = QFontMetrics(font).horizontalAdvance(word);
        // Rounds down so the pair starts on a whole unit. With a box 80 wide, a glyph of 18 and a
        // word of 30, the total is 53 and the left edge 13.5 becomes 13; the glyph is then centred
        // on 22 and the word starts at 36.
        const qreal left = std::floor(box.center().x() - (glyphWidth + gap + wordWidth) / 2.0);
        glyph(painter, QPointF(left + glyphWidth / 2.0, box.center().y()));
        DrawCentredText(painter, QRectF(left + glyphWidth + gap, box.top(), wordWidth, box.height()), word, font,
                        LabelColour(state));
    };
}

void DrawEnhanceContent(QPainter &painter, const QRectF &box, FaceState state) {
    // The wand is measured from the top and the word from the bottom, so the face has to be tall
    // enough to keep them apart. At a height of 80 the wand's centre is at 34 and the word lies
    // between 54 and 70.
    DrawWandGlyph(painter, QPointF(box.center().x(), box.top() + 34));
    DrawCentredText(painter, QRectF(box.left(), box.bottom() - 26, box.width(), 16), QStringLiteral("Enhance"),
                    InterfaceFont(11, QFont::DemiBold), LabelColour(state));
}

const std::vector<MainButtonArt> &MainButtonTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MainButtonArt> table = {
        {"enhance0", "enhance1", layout::kEnhance, DrawEnhanceContent},
        {"age0", "age1", layout::kAge, GlyphAndWord(DrawSepiaPhotoGlyph, 18, QStringLiteral("Age"))},
        {"brighten0", "brighten1", layout::kBrighten, GlyphOnly(DrawSunGlyph)},
        {"darken0", "darken1", layout::kDarken, GlyphOnly(DrawMoonGlyph)},
        {"rotateleft0", "rotateleft1", layout::kRotateLeft,
         GlyphOnly([](QPainter &painter, QPointF centre) { DrawTurnGlyph(painter, centre, Turn::Left); })},
        {"rotateright0", "rotateright1", layout::kRotateRight,
         GlyphOnly([](QPainter &painter, QPointF centre) { DrawTurnGlyph(painter, centre, Turn::Right); })},
        {"zoomin0", "zoomin1", layout::kZoomIn,
         GlyphOnly([](QPainter &painter, QPointF centre) { DrawMagnifierGlyph(painter, centre, true); })},
        {"zoomout0", "zoomout1", layout::kZoomOut,
         GlyphOnly([](QPainter &painter, QPointF centre) { DrawMagnifierGlyph(painter, centre, false); })},
        {"save0", "save1", layout::kSave, GlyphAndWord(DrawDiskGlyph, 15, QStringLiteral("Save"))},
        {"undo0", "undo1", layout::kUndo, GlyphAndWord(DrawUndoGlyph, 16, QStringLiteral("Undo"))},
    };
    return table;
}

}  // namespace

std::vector<ArtworkPicture> MainButtonPictures() {
    std::vector<ArtworkPicture> pictures;
    for (const MainButtonArt &button : MainButtonTable()) {
        const QSize size = button.place.size();
        const FaceContent content = button.content;
        // The closure holds its own copies of size and content, as it is called long after the
        // loop variable has gone.
        pictures.push_back({button.normalName, [size, content](int scale) {
                                return DrawPanelButton(size, FaceState::Normal, content, scale);
                            }});
        pictures.push_back({button.pressedName, [size, content](int scale) {
                                return DrawPanelButton(size, FaceState::Pressed, content, scale);
                            }});
    }
    return pictures;
}
