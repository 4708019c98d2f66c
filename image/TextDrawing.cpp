// DrawText: drawn with FreeType straight into the pixel memory,
// transparent around the glyphs.
#include "TextDrawing.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace {

constexpr int kScreenDotsPerInch = 96;

// The font file fontconfig picks for the face name, or "" if none.
std::string FindFontFile(const char *family) {
    std::string file;
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(family));
    if (!pattern) return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char *>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// The face stays loaded for the program's lifetime; it is used only from
// the GUI thread.
FT_Face TextFace() {
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    static bool tried = false;
    if (tried) return face;
    tried = true;
    std::string file = FindFontFile("Times New Roman");
    if (file.empty() || FT_Init_FreeType(&library) != 0) return nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) face = nullptr;
    return face;
}

// Decodes UTF-8 to code points; a byte that is not valid UTF-8 stands for
// itself, so any text draws something.
std::vector<char32_t> DecodeText(const std::string &text) {
    std::vector<char32_t> codes;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            code = lead;
            extra = 0;
        }
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}

// Darkens the pixel by the glyph's coverage: black text over the picture.
void BlendBlack(Image &picture, int32_t x, int32_t y, uint8_t coverage) {
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= picture.Width() || static_cast<uint32_t>(y) >= picture.Height())
        return;
    uint8_t *pixel = picture.Pixels() + picture.OffsetOf(x, y);
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = pixel[channel] * (255 - coverage) / 255;
}

}  // namespace

void DrawText(Image &picture, int32_t x, int32_t y, const std::string &text, int32_t points) {
    if (!picture.IsValid()) return;
    std::vector<char32_t> codes = DecodeText(text);
    if (codes.size() < 2) return;  // the last character is never drawn
    FT_Face face = TextFace();
    if (!face) return;
    const int pixelHeight = (points * kScreenDotsPerInch + 36) / 72;
    if (pixelHeight <= 0 || FT_Set_Pixel_Sizes(face, 0, pixelHeight) != 0) return;

    const int32_t baseline = y + static_cast<int32_t>(face->size->metrics.ascender >> 6);
    int32_t penX = x;
    for (size_t i = 0; i + 1 < codes.size(); ++i) {
        if (FT_Load_Char(face, codes[i], FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap &bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                if (coverage)
                    BlendBlack(picture, penX + glyph->bitmap_left + static_cast<int32_t>(column),
                               baseline - glyph->bitmap_top + static_cast<int32_t>(row), coverage);
            }
        penX += static_cast<int32_t>(glyph->advance.x >> 6);
    }
}
