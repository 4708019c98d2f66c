// SPDX-License-Identifier: GPL-3.0-or-later
// HEIC and AVIF through libheif: the primary image, decoded to 8-bit RGB
// by the library (which keeps its own buffer) and copied into the picture
// blue first. Saving writes AVIF where the library has an encoder.
#include <libheif/heif.h>

#include <cstring>

#include "PhotoCodecs.h"
#include "PhotoFile.h"
#include "PhotoSize.h"

namespace {

// One libheif object, released when it goes.
template <typename T, auto Release>
struct Owned {
    // Starts null because libheif fills it through its address, and a call that fails before
    // filling it leaves nothing to release.
    T *object = nullptr;
    Owned() = default;
    explicit Owned(T *owned) : object(owned) {}
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
    // Locals go in reverse order of declaration, so in DecodeHeif the decoded image goes first,
    // then the handle, and the context they came from last.
    ~Owned() {
        if (object) Release(object);
    }
};

using Context = Owned<heif_context, heif_context_free>;
using Handle = Owned<heif_image_handle, heif_image_handle_release>;
using HeifImage = Owned<heif_image, heif_image_release>;
using Encoder = Owned<heif_encoder, heif_encoder_release>;

// The message pointer is tested because building a std::string from null is undefined.
std::string Damaged(const heif_error &result) {
    return std::string("The HEIF file cannot be read (") + (result.message ? result.message : "") + ").";
}

// Called by heif_context_write, which passes its last argument through as `stream`. With an item
// size of 1, fwrite returns the bytes written, so any smaller count is a failure.
heif_error WriteToStream(heif_context *, const void *data, size_t size, void *stream) {
    const bool ok = std::fwrite(data, 1, size, static_cast<FILE *>(stream)) == size;
    // heif_error carries a bare pointer, so the text must outlive this call; string literals do.
    return heif_error{ok ? heif_error_Ok : heif_error_Encoding_error, heif_suberror_Unspecified,
                      ok ? "" : "write failed"};
}

}  // namespace

DecodeResult DecodeHeif(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    Context context{heif_context_alloc()};
    Handle handle;
    // The context keeps pointing into `bytes`, so the caller's buffer must stay unchanged until
    // this function returns.
    heif_error result = heif_context_read_from_memory_without_copy(context.object, bytes, size, nullptr);
    if (result.code == heif_error_Ok) result = heif_context_get_primary_image_handle(context.object, &handle.object);
    if (result.code != heif_error_Ok) {
        error = Damaged(result);
        return DecodeResult::Failed;
    }
    const int width = heif_image_handle_get_width(handle.object), height = heif_image_handle_get_height(handle.object);
    // The sign is tested before the casts: -1 would turn into 4294967295. A size of zero or less
    // also skips CheckPhotoSize, so no reason has been written yet and the line below supplies
    // one.
    if (width <= 0 || height <= 0 ||
        !CheckPhotoSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height), error)) {
        if (error.empty()) error = "The HEIF file gives an empty picture size.";
        return DecodeResult::Failed;
    }
    HeifImage decoded;
    // Whatever the file's own layout, this asks for three bytes a pixel, red first, with no alpha.
    result =
        heif_decode_image(handle.object, &decoded.object, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
    if (result.code != heif_error_Ok) {
        error = Damaged(result);
        return DecodeResult::Failed;
    }
    int stride = 0;
    const uint8_t *rgb = heif_image_get_plane_readonly(decoded.object, heif_channel_interleaved, &stride);
    // The copy below trusts the handle's width and height; a smaller decoded plane would be read
    // past its end.
    if (!rgb || heif_image_get_width(decoded.object, heif_channel_interleaved) != width ||
        heif_image_get_height(decoded.object, heif_channel_interleaved) != height) {
        error = "The HEIF file cannot be read (unexpected decoded size).";
        return DecodeResult::Failed;
    }
    // Created only after decoding has succeeded, so earlier failures leave the caller's picture as
    // it was.
    picture.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    for (uint32_t y = 0; y < static_cast<uint32_t>(height); ++y) {
        // Rows are `stride` bytes apart, which may exceed width * 3. With a width of 5 and a
        // stride of 16, row 2 starts at byte 32, not 30.
        const uint8_t *from = rgb + static_cast<size_t>(y) * stride;
        uint8_t *to = picture.Pixels() + picture.OffsetOf(0, y);
        for (int x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return DecodeResult::Done;
}

bool EncodeAvif(const Image &picture, FILE *stream, std::string &error) {
    Context context{heif_context_alloc()};
    Encoder encoder;
    // Asked for first, so a library built without an AV1 encoder fails before any pixels are
    // copied.
    heif_error result = heif_context_get_encoder_for_format(context.object, heif_compression_AV1, &encoder.object);
    if (result.code != heif_error_Ok) {
        error = "This system has no AVIF encoder.";
        return false;
    }
    heif_encoder_set_lossy_quality(encoder.object, kJpegQuality);
    HeifImage image;
    const int width = static_cast<int>(picture.Width()), height = static_cast<int>(picture.Height());
    result = heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image.object);
    if (result.code == heif_error_Ok)
        result = heif_image_add_plane(image.object, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t *rgb =
        result.code == heif_error_Ok ? heif_image_get_plane(image.object, heif_channel_interleaved, &stride) : nullptr;
    // One test covers three failures: creating the image, adding its plane or getting the plane's
    // address each leave `rgb` null.
    if (!rgb) {
        error = "Out of memory!";
        return false;
    }
    for (uint32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t *from = picture.Pixels() + picture.OffsetOf(0, y);
        uint8_t *to = rgb + static_cast<size_t>(y) * stride;
        // The source advances by the picture's own pixel size, so a fourth byte is skipped and
        // does not reach the file.
        for (uint32_t x = 0; x < picture.Width(); ++x, from += picture.BytesPerPixel(), to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    // Encoding only adds the image to the context; the stream receives its bytes in
    // heif_context_write, so a failed encode writes nothing.
    result = heif_context_encode_image(context.object, image.object, encoder.object, nullptr, nullptr);
    if (result.code == heif_error_Ok) {
        heif_writer writer{1, WriteToStream};
        result = heif_context_write(context.object, &writer, stream);
    }
    if (result.code != heif_error_Ok) {
        error = std::string("The AVIF file could not be written (") + (result.message ? result.message : "") + ").";
        return false;
    }
    return true;
}
