// WebP through libwebp: decoded straight into the picture's memory, blue
// first, flipped so that the top row lands in the last row of memory.
// Saving writes lossy WebP at the JPEG quality.
#include <webp/decode.h>
#include <webp/encode.h>

#include "PhotoCodecs.h"
#include "PhotoFile.h"
#include "PhotoSize.h"

DecodeResult DecodeWebp(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(bytes, size, &config.input) != VP8_STATUS_OK) {
        error = "The WebP file is damaged.";
        return DecodeResult::Failed;
    }
    if (config.input.has_animation) return DecodeResult::NotHandled;
    const uint32_t width = static_cast<uint32_t>(config.input.width), height = static_cast<uint32_t>(config.input.height);
    if (!CheckPhotoSize(width, height, error)) return DecodeResult::Failed;
    picture.Create(width, height);
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    config.output.colorspace = MODE_BGR;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.Pixels();
    config.output.u.RGBA.stride = picture.Stride();
    config.output.u.RGBA.size = picture.ByteCount();
    config.options.flip = 1;
    const VP8StatusCode status = WebPDecode(bytes, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        picture.Destroy();
        error = "The WebP file is damaged.";
        return DecodeResult::Failed;
    }
    return DecodeResult::Done;
}

namespace {

int WriteToStream(const uint8_t *data, size_t size, const WebPPicture *target) {
    return std::fwrite(data, 1, size, static_cast<FILE *>(target->custom_ptr)) == size;
}

}  // namespace

bool EncodeWebp(const Image &picture, FILE *stream, std::string &error) {
    constexpr uint32_t kLargestSide = 16383;
    if (picture.Width() > kLargestSide || picture.Height() > kLargestSide) {
        error = "WebP files hold at most 16383 x 16383 pixels.";
        return false;
    }
    WebPConfig config;
    WebPPicture target;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&target)) {
        error = "The WebP library could not be set up.";
        return false;
    }
    config.quality = kJpegQuality;
    target.use_argb = 0;
    target.width = static_cast<int>(picture.Width());
    target.height = static_cast<int>(picture.Height());
    // The import reads rows from the given start with the given step: the
    // top row is the last in memory, so the step is negative.
    const uint8_t *top = picture.Pixels() + picture.OffsetOf(0, 0);
    const int step = -picture.Stride();
    const int imported = picture.BytesPerPixel() == 4 ? WebPPictureImportBGRX(&target, top, step)
                                                      : WebPPictureImportBGR(&target, top, step);
    target.writer = WriteToStream;
    target.custom_ptr = stream;
    const bool ok = imported && WebPEncode(&config, &target);
    if (!ok) error = "The WebP file could not be written.";
    WebPPictureFree(&target);
    return ok;
}
