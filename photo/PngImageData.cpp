// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngImageData.h"

#include <emmintrin.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "TwoThreads.h"

namespace {

// Runs of equal bytes only, at zlib's default level: on filtered photos as
// small as zlib's default search (libpng's choice), at a third of the time;
// flat areas still shrink to almost nothing.
constexpr int kCompressionLevel = Z_DEFAULT_COMPRESSION;
constexpr int kStrategy = Z_RLE;
constexpr int kWindowBits = 15, kMemoryLevel = 8;
// The zlib header for a 32 KB window at the default level.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C};
// Rows deflated at once.
constexpr uint32_t kRowsPerBatch = 16;
// Bytes a pixel: the filters look this far to the left.
constexpr size_t kStep = 3;

// Each filter's bytes for 16 bytes of a row: `left`, `above` and
// `aboveLeft` are the raw bytes 3 before, above, and above 3 before.
struct FilteredBytes {
    __m128i byFilter[5];
};

// The floor of the mean of two bytes (SSE2 rounds it up).
inline __m128i FloorAverage(__m128i a, __m128i b) {
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

// The Paeth predictor of 8 bytes widened to 16 bits.
inline __m128i PaethOfEight(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i toB = _mm_sub_epi16(b, c), toA = _mm_sub_epi16(a, c);
    auto absolute = [zero](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    // p = a + b - c; |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |a + b - 2c|.
    const __m128i pa = absolute(toB), pb = absolute(toA), pc = absolute(_mm_add_epi16(toA, toB));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i notB = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
    return _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
}

inline __m128i Paeth(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = PaethOfEight(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high = PaethOfEight(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    return _mm_packus_epi16(low, high);
}

inline FilteredBytes FilterSixteen(const uint8_t *row, const uint8_t *previous, size_t i) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
    const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i - 3));
    const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i *>(previous + i));
    const __m128i aboveLeft = _mm_loadu_si128(reinterpret_cast<const __m128i *>(previous + i - 3));
    return {{raw, _mm_sub_epi8(raw, left), _mm_sub_epi8(raw, above), _mm_sub_epi8(raw, FloorAverage(left, above)),
             _mm_sub_epi8(raw, Paeth(left, above, aboveLeft))}};
}

// The same for one byte, with 0 for what lies left of the row.
uint8_t PaethPredictor(int left, int above, int aboveLeft) {
    const int toLeft = std::abs(above - aboveLeft), toAbove = std::abs(left - aboveLeft),
              toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

uint8_t FilterByte(PngFilter filter, const uint8_t *row, const uint8_t *previous, size_t i) {
    const int raw = row[i], above = previous[i];
    const int left = i >= kStep ? row[i - kStep] : 0, aboveLeft = i >= kStep ? previous[i - kStep] : 0;
    switch (filter) {
        case PngFilter::None: return static_cast<uint8_t>(raw);
        case PngFilter::Sub: return static_cast<uint8_t>(raw - left);
        case PngFilter::Up: return static_cast<uint8_t>(raw - above);
        case PngFilter::Average: return static_cast<uint8_t>(raw - (left + above) / 2);
        case PngFilter::Paeth: return static_cast<uint8_t>(raw - PaethPredictor(left, above, aboveLeft));
    }
    return 0;
}

// How far a byte is from zero read as signed: libpng's measure.
inline unsigned SignedSize(uint8_t value) { return value < 128 ? value : 256u - value; }

// The bytes the vector loop leaves: the first pixel and the tail.
size_t VectorEnd(size_t size) { return size < kStep + 16 ? kStep : kStep + (size - kStep) / 16 * 16; }

// The filter libpng's heuristic picks: the smallest sum of the filtered
// bytes' signed sizes, the earlier filter on a tie.
PngFilter ChooseFilter(const uint8_t *row, const uint8_t *previous, size_t size, unsigned tried) {
    std::array<uint64_t, 5> sums{};
    const size_t end = VectorEnd(size);
    auto addBytes = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            for (int f = 0; f < 5; ++f) sums[f] += SignedSize(FilterByte(static_cast<PngFilter>(f), row, previous, i));
    };
    addBytes(0, std::min(kStep, size));
    addBytes(end, size);
    const __m128i zero = _mm_setzero_si128();
    __m128i vectorSums[5] = {zero, zero, zero, zero, zero};
    for (size_t i = std::min(kStep, size); i < end; i += 16) {
        const FilteredBytes filtered = FilterSixteen(row, previous, i);
        for (int f = 0; f < 5; ++f) {
            const __m128i bytes = filtered.byFilter[f];
            const __m128i sizes = _mm_min_epu8(bytes, _mm_sub_epi8(zero, bytes));
            vectorSums[f] = _mm_add_epi64(vectorSums[f], _mm_sad_epu8(sizes, zero));
        }
    }
    int best = -1;
    for (int f = 0; f < 5; ++f) {
        alignas(16) uint64_t halves[2];
        _mm_store_si128(reinterpret_cast<__m128i *>(halves), vectorSums[f]);
        sums[f] += halves[0] + halves[1];
        if ((tried >> f & 1) && (best < 0 || sums[f] < sums[best])) best = f;
    }
    if (best < 0) best = 0;
    return static_cast<PngFilter>(best);
}

void ApplyFilter(PngFilter filter, const uint8_t *row, const uint8_t *previous, size_t size, uint8_t *out) {
    const size_t end = VectorEnd(size);
    const int f = static_cast<int>(filter);
    for (size_t i = std::min(kStep, size); i < end; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), FilterSixteen(row, previous, i).byFilter[f]);
    for (size_t i = 0; i < std::min(kStep, size); ++i) out[i] = FilterByte(filter, row, previous, i);
    for (size_t i = end; i < size; ++i) out[i] = FilterByte(filter, row, previous, i);
}

// Rows of the picture turned from blue-green-red (with a fourth byte, or
// not) into red-green-blue.
void ToRedGreenBlue(const Image &picture, uint32_t y, uint8_t *rgb) {
    const uint8_t *from = picture.Pixels() + picture.OffsetOf(0, y);
    const size_t step = picture.BytesPerPixel();
    for (uint32_t x = 0; x < picture.Width(); ++x, from += step, rgb += 3) {
        rgb[0] = from[2];
        rgb[1] = from[1];
        rgb[2] = from[0];
    }
}

// One strip's deflate data. The top strip hands its data on as its buffer
// fills; the bottom one keeps all of it until the top strip is out.
struct Strip {
    std::unique_ptr<uint8_t[]> buffer;
    size_t capacity = 0, used = 0;
    const PngDataSink *sink = nullptr;  // where a full buffer goes; none: it grows
    uLong adler = 1;
    size_t inputBytes = 0;
    bool ok = false, handOnFailed = false;

    // Room for at least `size` more bytes without growing.
    void Reserve(size_t size) {
        if (capacity - used >= size) return;
        // Not cleared: only what deflate writes is ever read.
        std::unique_ptr<uint8_t[]> larger(new uint8_t[used + size]);
        if (used) std::memcpy(larger.get(), buffer.get(), used);
        buffer = std::move(larger);
        capacity = used + size;
    }
    // A full buffer handed on (top strip) or grown (bottom strip).
    bool MakeRoom() {
        if (used < capacity) return true;
        if (!sink) {
            Reserve(capacity);
            return true;
        }
        handOnFailed = !(*sink)(buffer.get(), used);
        used = 0;
        return !handOnFailed;
    }
};

struct Deflater {
    z_stream stream{};
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};

// Deflates `size` bytes into the strip, with `flush`.
bool Deflate(Deflater &deflater, const uint8_t *data, size_t size, int flush, Strip &strip) {
    z_stream &z = deflater.stream;
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = static_cast<uInt>(size);
    strip.adler = adler32(strip.adler, data, static_cast<uInt>(size));
    strip.inputBytes += size;
    do {
        if (!strip.MakeRoom()) return false;
        const size_t room = std::min<size_t>(strip.capacity - strip.used, 1u << 30);
        z.next_out = strip.buffer.get() + strip.used;
        z.avail_out = static_cast<uInt>(room);
        const int result = deflate(&z, flush);
        strip.used += room - z.avail_out;
        if (result == Z_STREAM_ERROR) return false;
        if (flush == Z_FINISH && result == Z_STREAM_END) break;
    } while (z.avail_in > 0 || z.avail_out == 0);
    return true;
}

// Filters and deflates rows [first, end); the last strip finishes the
// deflate stream, the others end on a byte boundary.
void MakeStrip(const Image &picture, uint32_t first, uint32_t end, bool last, Strip &strip) {
    try {
        const size_t rowBytes = static_cast<size_t>(picture.Width()) * 3;
        const unsigned tried = PngFiltersTried(picture.Width(), picture.Height());
        Deflater deflater;
        if (deflateInit2(&deflater.stream, kCompressionLevel, Z_DEFLATED, -kWindowBits, kMemoryLevel, kStrategy) != Z_OK)
            return;
        deflater.open = true;
        if (!strip.sink) strip.Reserve(deflateBound(&deflater.stream, (rowBytes + 1) * (end - first)) + 4);
        // Above the top row everything counts as 0.
        std::vector<uint8_t> above(rowBytes, 0), current(rowBytes), batch((rowBytes + 1) * kRowsPerBatch);
        if (first > 0) ToRedGreenBlue(picture, first - 1, above.data());
        for (uint32_t y = first; y < end;) {
            const uint32_t count = std::min(kRowsPerBatch, end - y);
            for (uint32_t i = 0; i < count; ++i, ++y) {
                ToRedGreenBlue(picture, y, current.data());
                FilterPngRow(current.data(), above.data(), rowBytes, tried, batch.data() + i * (rowBytes + 1));
                above.swap(current);
            }
            const int flush = y < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            if (!Deflate(deflater, batch.data(), count * (rowBytes + 1), flush, strip)) return;
        }
        strip.ok = true;
    } catch (const std::bad_alloc &) {
        strip.ok = false;
    }
}

void PutBigEndian32(uint32_t value, uint8_t *out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Hands `size` bytes on in pieces of at most the sink's piece size.
bool HandOn(const PngDataSink &sink, const uint8_t *data, size_t size) {
    for (size_t at = 0; at < size; at += kPngDataPieceBytes)
        if (!sink(data + at, std::min(kPngDataPieceBytes, size - at))) return false;
    return true;
}

}  // namespace

unsigned PngFiltersTried(uint32_t width, uint32_t height) {
    auto bit = [](PngFilter filter) { return 1u << static_cast<unsigned>(filter); };
    unsigned tried = 0x1F;
    if (height == 1) tried &= ~(bit(PngFilter::Up) | bit(PngFilter::Average) | bit(PngFilter::Paeth));
    if (width == 1) tried &= ~(bit(PngFilter::Sub) | bit(PngFilter::Average) | bit(PngFilter::Paeth));
    return tried;
}

void FilterPngRow(const uint8_t *row, const uint8_t *previous, size_t size, unsigned tried, uint8_t *filtered) {
    const PngFilter filter = ChooseFilter(row, previous, size, tried);
    filtered[0] = static_cast<uint8_t>(filter);
    ApplyFilter(filter, row, previous, size, filtered + 1);
}

bool MakePngImageData(const Image &picture, const PngDataSink &sink, std::string &error) {
    const uint32_t height = picture.Height(), middle = height / 2;
    std::array<Strip, 2> strips;
    try {
        strips[0].Reserve(kPngDataPieceBytes);
    } catch (const std::bad_alloc &) {
        error = "Out of memory!";
        return false;
    }
    strips[0].sink = &sink;
    std::memcpy(strips[0].buffer.get(), kZlibHeader, sizeof kZlibHeader);
    strips[0].used = sizeof kZlibHeader;
    // The top strip runs here, where the sink may be called.
    RunOnTwoThreads(0, 2, picture.ByteCount(), [&](uint32_t begin, uint32_t end) {
        for (uint32_t i = begin; i < end; ++i)
            MakeStrip(picture, i == 0 ? 0 : middle, i == 0 ? middle : height, i == 1, strips[i]);
    });
    if (!strips[0].ok || !strips[1].ok) {
        error = strips[0].handOnFailed ? "The PNG file could not be written." : "Out of memory!";
        return false;
    }
    Strip &bottom = strips[1];
    // The bottom strip has room for the stream's Adler-32 sum at its end.
    bottom.Reserve(4);
    PutBigEndian32(static_cast<uint32_t>(adler32_combine(strips[0].adler, bottom.adler,
                                                         static_cast<z_off_t>(bottom.inputBytes))),
                   bottom.buffer.get() + bottom.used);
    bottom.used += 4;
    if (!HandOn(sink, strips[0].buffer.get(), strips[0].used) || !HandOn(sink, bottom.buffer.get(), bottom.used)) {
        error = "The PNG file could not be written.";
        return false;
    }
    return true;
}
