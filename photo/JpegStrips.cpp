// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegStrips.h"

#include <array>

#include "TwoThreads.h"

namespace {

// libjpeg's default for colour pictures: chroma at half size both ways, so
// a block (MCU) of 16 x 16 pixels.
constexpr uint32_t kMcuSize = 16;
// A restart interval counts MCUs in 16 bits.
constexpr uint32_t kMaxRestartInterval = 65535;

constexpr uint8_t kMarker = 0xFF, kStartOfFrame = 0xC0, kStartOfScan = 0xDA, kFirstRestart = 0xD0,
                  kEndOfImage = 0xD9;

uint32_t CeilDiv(uint32_t a, uint32_t b) { return (a + b - 1) / b; }

struct Segments {
    size_t frameHeight = 0;  // where the frame header keeps the height
    size_t scanData = 0;     // where the entropy-coded data starts
};

// The positions in a JPEG file as libjpeg writes it: markers with their
// lengths from the start of image up to the start of scan.
std::optional<Segments> FindSegments(const std::vector<uint8_t> &file) {
    if (file.size() < 4 || file[0] != kMarker || file[file.size() - 2] != kMarker || file.back() != kEndOfImage)
        return std::nullopt;
    Segments found;
    size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != kMarker) return std::nullopt;
        const uint8_t marker = file[at + 1];
        const size_t length = static_cast<size_t>(file[at + 2]) << 8 | file[at + 3];
        if (length < 2 || at + 2 + length > file.size()) return std::nullopt;
        if (marker == kStartOfFrame) found.frameHeight = at + 5;
        if (marker == kStartOfScan) {
            found.scanData = at + 2 + length;
            return found.frameHeight ? std::optional<Segments>(found) : std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// Appends entropy-coded data, numbering its restart markers on from
// `restarts` (the markers already written), which it counts on.
void AppendScanData(const uint8_t *data, size_t size, unsigned &restarts, std::vector<uint8_t> &joined) {
    const size_t start = joined.size();
    joined.insert(joined.end(), data, data + size);
    // Data bytes of 0xFF are followed by a stuffed 0; anything else after
    // one is a marker, and libjpeg writes only restart markers in the scan.
    for (size_t at = start; at + 1 < joined.size(); ++at) {
        if (joined[at] != kMarker) continue;
        const uint8_t next = joined[at + 1];
        if (next >= kFirstRestart && next < kFirstRestart + 8)
            joined[at + 1] = static_cast<uint8_t>(kFirstRestart + restarts++ % 8);
        ++at;
    }
}

}  // namespace

std::optional<JpegStripPlan> PlanJpegStrips(uint32_t width, uint32_t height, uint32_t mcuWidth, uint32_t mcuHeight) {
    if (width == 0 || mcuWidth == 0 || mcuHeight == 0) return std::nullopt;
    const uint32_t mcusPerRow = CeilDiv(width, mcuWidth), mcuRows = CeilDiv(height, mcuHeight);
    const uint32_t half = CeilDiv(mcuRows, 2);
    // Rows of MCUs between restart markers: the top strip is a whole number
    // of such intervals.
    const uint32_t interval = std::min(half, kMaxRestartInterval / mcusPerRow);
    if (mcuRows < 2 || interval == 0) return std::nullopt;
    const uint32_t cut = CeilDiv(half, interval) * interval;
    if (cut >= mcuRows) return std::nullopt;
    JpegStripPlan plan;
    plan.top = {0, cut * mcuHeight, interval * mcusPerRow};
    plan.bottom = {cut * mcuHeight, height - cut * mcuHeight, interval * mcusPerRow};
    return plan;
}

bool JoinJpegStrips(const std::vector<uint8_t> &top, const std::vector<uint8_t> &bottom, uint32_t height,
                    std::vector<uint8_t> &joined) {
    const std::optional<Segments> topSegments = FindSegments(top), bottomSegments = FindSegments(bottom);
    if (!topSegments || !bottomSegments || height > 0xFFFF) return false;
    joined.clear();
    joined.reserve(top.size() + bottom.size());
    // The top strip's headers, with the whole picture's height.
    joined.insert(joined.end(), top.begin(), top.begin() + static_cast<std::ptrdiff_t>(topSegments->scanData));
    joined[topSegments->frameHeight] = static_cast<uint8_t>(height >> 8);
    joined[topSegments->frameHeight + 1] = static_cast<uint8_t>(height);
    unsigned restarts = 0;
    AppendScanData(top.data() + topSegments->scanData, top.size() - 2 - topSegments->scanData, restarts, joined);
    // The restart marker between the strips, then the bottom strip's data.
    joined.push_back(kMarker);
    joined.push_back(static_cast<uint8_t>(kFirstRestart + restarts++ % 8));
    AppendScanData(bottom.data() + bottomSegments->scanData, bottom.size() - 2 - bottomSegments->scanData, restarts,
                   joined);
    joined.push_back(kMarker);
    joined.push_back(kEndOfImage);
    return true;
}

std::optional<bool> EncodeJpegInStrips(const Image &picture, int quality, std::vector<uint8_t> &bytes,
                                       std::string &error) {
    // Below this a second thread costs more than it saves, and the file
    // stays as libjpeg writes it in one piece.
    if (picture.ByteCount() < kBytesWorthASecondThread) return std::nullopt;
    const std::optional<JpegStripPlan> plan = PlanJpegStrips(picture.Width(), picture.Height(), kMcuSize, kMcuSize);
    if (!plan) return std::nullopt;
    const std::array<JpegPiece, 2> pieces = {plan->top, plan->bottom};
    std::array<std::vector<uint8_t>, 2> strips;
    std::array<std::string, 2> errors;
    std::array<bool, 2> done = {false, false};
    RunOnTwoThreads(0, 2, picture.ByteCount(), [&](uint32_t begin, uint32_t end) {
        for (uint32_t i = begin; i < end; ++i) done[i] = EncodeJpegPiece(picture, pieces[i], quality, strips[i], errors[i]);
    });
    for (int i = 0; i < 2; ++i)
        if (!done[i]) {
            error = errors[i];
            return false;
        }
    if (!JoinJpegStrips(strips[0], strips[1], picture.Height(), bytes)) {
        error = "The JPEG file could not be put together.";
        return false;
    }
    return true;
}
