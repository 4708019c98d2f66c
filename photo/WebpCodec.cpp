// SPDX-License-Identifier: GPL-3.0-or-later
// WebP through libwebp: decoded straight into the picture's memory, blue
// first, flipped so that the top row lands in the last row of memory.
// Saving writes lossy WebP at the JPEG quality.
#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

#include "PhotoCodecs.h"
#include "PhotoFile.h"
#include "PhotoSize.h"

namespace {

// Lets libwebp write into the picture itself, without a second buffer. The picture must already
// have its final size, because the address, stride and byte count are taken from it.
VP8StatusCode DecodeStraight(const uint8_t *bytes, size_t size, WebPDecoderConfig &config, Image &picture) {
    config.output.colorspace = MODE_BGR;
    // Marks the memory as the picture's own, so WebPFreeDecBuffer below does not release it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.Pixels();
    config.output.u.RGBA.stride = picture.Stride();
    config.output.u.RGBA.size = picture.ByteCount();
    config.options.flip = 1;
    const VP8StatusCode status = WebPDecode(bytes, size, &config);
    WebPFreeDecBuffer(&config.output);
    return status;
}

// A picture with transparency is laid on white, as viewers and printers
// show it, instead of showing the colours hidden under it.
VP8StatusCode DecodeOnWhite(const uint8_t *bytes, size_t size, WebPDecoderConfig &config, Image &picture) {
    // No external memory is set, so libwebp allocates the buffer itself and WebPFreeDecBuffer has
    // to release it. The colours in this mode are not premultiplied, which the blend below relies
    // on.
    config.output.colorspace = MODE_BGRA;
    const VP8StatusCode status = WebPDecode(bytes, size, &config);
    const WebPRGBABuffer &decoded = config.output.u.RGBA;
    // The status is part of the condition because the decoded buffer may be read only after a
    // successful decode.
    for (uint32_t y = 0; status == VP8_STATUS_OK && y < picture.Height(); ++y) {
        const uint8_t *from = decoded.rgba + static_cast<size_t>(y) * decoded.stride;
        uint8_t *to = picture.Pixels() + picture.OffsetOf(0, y);
        for (uint32_t x = 0; x < picture.Width(); ++x, from += 4, to += 3) {
            // Weighted mean of colour and white, with 127 added to round to nearest. Colour 100 at
            // alpha 128 gives (12800 + 32385 + 127) / 255 = 177; alpha 255 keeps the colour and
            // alpha 0 gives 255.
            const uint32_t alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>((from[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    WebPFreeDecBuffer(&config.output);
    return status;
}

}  // namespace

DecodeResult DecodeWebp(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    WebPDecoderConfig config;
    // Reads only the header, so size, animation and alpha are known before memory is taken or
    // pixels are decoded.
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(bytes, size, &config.input) != VP8_STATUS_OK) {
        error = "The WebP file is damaged.";
        return DecodeResult::Failed;
    }
    // Returned before the picture is touched.
    if (config.input.has_animation) return DecodeResult::NotHandled;
    const uint32_t width = static_cast<uint32_t>(config.input.width),
                   height = static_cast<uint32_t>(config.input.height);
    if (!CheckPhotoSize(width, height, error)) return DecodeResult::Failed;
    picture.Create(width, height);
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    const VP8StatusCode status = config.input.has_alpha ? DecodeOnWhite(bytes, size, config, picture)
                                                        : DecodeStraight(bytes, size, config, picture);
    if (status != VP8_STATUS_OK) {
        // A decode that breaks off may have written part of the rows, so the picture is dropped.
        picture.Destroy();
        error = "The WebP file is damaged.";
        return DecodeResult::Failed;
    }
    return DecodeResult::Done;
}

namespace {

// libwebp calls this for successive pieces of the output. A short write gives 0, which makes
// WebPEncode stop and fail.
int WriteToStream(const uint8_t *data, size_t size, const WebPPicture *target) {
    return std::fwrite(data, 1, size, static_cast<FILE *>(target->custom_ptr)) == size;
}

}  // namespace

bool EncodeWebp(const Image &picture, FILE *stream, std::string &error) {
    constexpr uint32_t kLargestSide = 16383;
    // Checked first, before the encoder is set up and anything reaches the stream.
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
    // Selects YUV as the input form, which lossy coding works on; the import below converts the
    // pixels to it. Width and height must also be set before the import, as it takes them from the
    // target.
    target.use_argb = 0;
    target.width = static_cast<int>(picture.Width());
    target.height = static_cast<int>(picture.Height());
    // The import reads rows from the given start with the given step: the
    // top row is the last in memory, so the step is negative.
    const uint8_t *top = picture.Pixels() + picture.OffsetOf(0, 0);
    const int step = -picture.Stride();
    // The X form ignores the fourth byte, so it is not mistaken for transparency. The import
    // allocates memory inside the target.
    const int imported = picture.BytesPerPixel() == 4 ? WebPPictureImportBGRX(&target, top, step)
                                                      : WebPPictureImportBGR(&target, top, step);
    target.writer = WriteToStream;
    target.custom_ptr = stream;
    // Encoding is skipped when the import failed. If it fails midway, the stream may already hold
    // part of the file.
    const bool ok = imported && WebPEncode(&config, &target);
    if (!ok) error = "The WebP file could not be written.";
    // Releases the imported planes on success and failure alike.
    WebPPictureFree(&target);
    return ok;
}

// Replaces the file in memory by one that carries the profile, taking the place of any profile it
// had. The vector is assigned only after assembly has succeeded, so a failure leaves it unchanged.
bool SetWebpIccProfile(std::vector<uint8_t> &webp, const std::vector<uint8_t> &icc, std::string &error) {
    const WebPData file = {webp.data(), webp.size()};
    // The argument 1 makes the mux copy the data, so it does not depend on the vector that is
    // overwritten below.
    const std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxCreate(&file, 1), WebPMuxDelete);
    const WebPData profile = {icc.data(), icc.size()};
    WebPData assembled = {nullptr, 0};
    if (!mux || WebPMuxSetChunk(mux.get(), "ICCP", &profile, 1) != WEBP_MUX_OK ||
        WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) {
        error = "the colour profile could not be written into the WebP file";
        return false;
    }
    webp.assign(assembled.bytes, assembled.bytes + assembled.size);
    // The assembled bytes were allocated by the library and have been copied by now, so they are
    // released here.
    WebPDataClear(&assembled);
    return true;
}
