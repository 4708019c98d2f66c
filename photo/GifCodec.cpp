// SPDX-License-Identifier: GPL-3.0-or-later
// GIF through giflib, the first frame only, as the photo library read it:
// a picture of the file's screen size filled with the background colour
// (the transparent colour where the frame has one), the first frame drawn
// at its place, every index turned into a colour through the frame's own
// palette or else the file's.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "PhotoCodecs.h"
#include "PhotoSize.h"

namespace {

struct MemoryInput {
    const uint8_t *bytes;
    size_t size, position = 0;
};

int ReadFromMemory(GifFileType *gif, GifByteType *to, int length) {
    MemoryInput &input = *static_cast<MemoryInput *>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(length), input.size - input.position);
    std::memcpy(to, input.bytes + input.position, count);
    input.position += count;
    return static_cast<int>(count);
}

struct GifHandle {
    GifFileType *gif = nullptr;
    ~GifHandle() {
        int ignored = 0;
        if (gif) DGifCloseFile(gif, &ignored);
    }
};

std::string Damaged(int code) {
    const char *text = GifErrorString(code);
    return std::string("The GIF file is damaged (") + (text ? text : "unknown error") + ").";
}

// Skips extensions up to the first image, noting the transparent index of
// a graphic control block (-1 for none).
bool FindFirstImage(GifFileType *gif, int &transparent, std::string &error) {
    transparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            error = Damaged(gif->Error);
            return false;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) return true;
        if (record == TERMINATE_RECORD_TYPE) {
            error = "The GIF file holds no picture.";
            return false;
        }
        if (record != EXTENSION_RECORD_TYPE) continue;
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            error = Damaged(gif->Error);
            return false;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) transparent = (block[1] & 1) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                error = Damaged(gif->Error);
                return false;
            }
    }
}

// Blue, green, red for each of the 256 indices; indices past the palette
// read black.
std::vector<uint8_t> ColourTable(const ColorMapObject *map) {
    std::vector<uint8_t> table(256 * 3, 0);
    for (int i = 0; map && i < map->ColorCount && i < 256; ++i) {
        table[i * 3] = map->Colors[i].Blue;
        table[i * 3 + 1] = map->Colors[i].Green;
        table[i * 3 + 2] = map->Colors[i].Red;
    }
    return table;
}

void PaintRow(uint8_t *to, const uint8_t *indices, uint32_t count, const std::vector<uint8_t> &table) {
    for (uint32_t x = 0; x < count; ++x) std::memcpy(to + x * 3, &table[indices[x] * 3], 3);
}

// The rows of the frame in file order: interlaced frames come in four
// passes.
std::vector<uint32_t> RowOrder(uint32_t height, bool interlaced) {
    std::vector<uint32_t> order;
    if (!interlaced) {
        for (uint32_t y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    const uint32_t starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (uint32_t y = starts[pass]; y < height; y += steps[pass]) order.push_back(y);
    return order;
}

}  // namespace

DecodeResult DecodeGif(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    MemoryInput input{bytes, size};
    int code = 0;
    GifHandle handle;
    handle.gif = DGifOpen(&input, ReadFromMemory, &code);
    if (!handle.gif) {
        error = Damaged(code);
        return DecodeResult::Failed;
    }
    GifFileType *gif = handle.gif;
    if (!CheckPhotoSize(static_cast<uint32_t>(gif->SWidth), static_cast<uint32_t>(gif->SHeight), error))
        return DecodeResult::Failed;
    int transparent = -1;
    if (!FindFirstImage(gif, transparent, error)) return DecodeResult::Failed;
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        error = Damaged(gif->Error);
        return DecodeResult::Failed;
    }
    const GifImageDesc &frame = gif->Image;
    std::vector<uint8_t> table = ColourTable(frame.ColorMap ? frame.ColorMap : gif->SColorMap);
    // Transparent pixels show white, as viewers and printers show them,
    // never the colour the table happens to hold for them.
    if (transparent >= 0 && transparent < 256) std::fill_n(table.begin() + transparent * 3, 3, uint8_t{255});
    const uint32_t width = static_cast<uint32_t>(gif->SWidth), height = static_cast<uint32_t>(gif->SHeight);
    picture.Create(width, height);
    if (!picture.IsValid() || frame.Width <= 0 || frame.Height <= 0) {
        error = picture.IsValid() ? "The GIF file's first frame is empty." : "Out of memory!";
        return DecodeResult::Failed;
    }
    const uint8_t fill = static_cast<uint8_t>(transparent >= 0 ? transparent : gif->SBackGroundColor);
    std::vector<uint8_t> indices(std::max<size_t>(width, static_cast<size_t>(frame.Width)), fill);
    for (uint32_t y = 0; y < height; ++y)
        PaintRow(picture.Pixels() + picture.OffsetOf(0, y), indices.data(), width, table);
    // The frame is clipped to the screen.
    const uint32_t left = static_cast<uint32_t>(frame.Left), top = static_cast<uint32_t>(frame.Top);
    const uint32_t visible = left < width ? std::min<uint32_t>(frame.Width, width - left) : 0;
    for (uint32_t row : RowOrder(static_cast<uint32_t>(frame.Height), frame.Interlace)) {
        if (DGifGetLine(gif, indices.data(), frame.Width) == GIF_ERROR) {
            error = Damaged(gif->Error);
            picture.Destroy();
            return DecodeResult::Failed;
        }
        if (top + row < height && visible > 0)
            PaintRow(picture.Pixels() + picture.OffsetOf(left, top + row), indices.data(), visible, table);
    }
    return DecodeResult::Done;
}
