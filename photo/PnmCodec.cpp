// PNM (PBM, PGM, PPM), Velmora's own small codec for the binary forms
// with 8-bit samples (maximum value 255) and bilevel PBM, every size
// checked against the file. Text forms and other maximum values stay with
// the photo library.
#include <cctype>
#include <cstring>

#include "PhotoCodecs.h"
#include "PhotoSize.h"

namespace {

struct Cursor {
    const uint8_t *bytes;
    size_t size, position = 0;
};

// Skips white space and comments, then reads a decimal number.
bool ReadNumber(Cursor &cursor, uint64_t &value) {
    for (;;) {
        while (cursor.position < cursor.size && std::isspace(cursor.bytes[cursor.position])) ++cursor.position;
        if (cursor.position < cursor.size && cursor.bytes[cursor.position] == '#') {
            while (cursor.position < cursor.size && cursor.bytes[cursor.position] != '\n') ++cursor.position;
            continue;
        }
        break;
    }
    value = 0;
    size_t digits = 0;
    while (cursor.position < cursor.size && std::isdigit(cursor.bytes[cursor.position]) && digits < 12) {
        value = value * 10 + (cursor.bytes[cursor.position++] - '0');
        ++digits;
    }
    return digits > 0 && digits < 12;
}

}  // namespace

DecodeResult DecodePnm(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    const char kind = static_cast<char>(bytes[1]);
    if (kind != '4' && kind != '5' && kind != '6') return DecodeResult::NotHandled;
    Cursor cursor{bytes, size, 2};
    uint64_t width = 0, height = 0, maximum = 1;
    if (!ReadNumber(cursor, width) || !ReadNumber(cursor, height) || (kind != '4' && !ReadNumber(cursor, maximum))) {
        error = "The PNM file's header is damaged.";
        return DecodeResult::Failed;
    }
    if (kind != '4' && maximum != 255) return DecodeResult::NotHandled;
    if (!CheckPhotoSize(width, height, error)) return DecodeResult::Failed;
    ++cursor.position;  // the single white-space byte before the samples
    const size_t rowBytes = kind == '4' ? (width + 7) / 8 : width * (kind == '6' ? 3 : 1);
    if (cursor.position > size || rowBytes * height > size - cursor.position) {
        error = "The PNM file is cut off.";
        return DecodeResult::Failed;
    }
    picture.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t *from = bytes + cursor.position + y * rowBytes;
        uint8_t *to = picture.Pixels() + picture.OffsetOf(0, y);
        for (uint32_t x = 0; x < width; ++x, to += 3) {
            if (kind == '6') {
                to[0] = from[x * 3 + 2];
                to[1] = from[x * 3 + 1];
                to[2] = from[x * 3];
            } else {
                // In PBM a set bit is black.
                const uint8_t grey = kind == '5' ? from[x] : ((from[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
                to[0] = to[1] = to[2] = grey;
            }
        }
    }
    return DecodeResult::Done;
}
