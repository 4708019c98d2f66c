// SPDX-License-Identifier: GPL-3.0-or-later
// Load and Save of a 24-megapixel JPEG against libjpeg-turbo's own decode
// and encode, the PNG save against DevIL's, the BMP load and save beside
// DevIL's, and the view rebuild of the main window against DevIL's own
// scaling.
#include <IL/il.h>
#include <IL/ilu.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "BenchTable.h"
#include "Image.h"
#include "PhotoFile.h"
#include "PhotoLibrary.h"
#include "ViewSampling.h"

namespace {

void SaveBenchPhoto(const std::string &path) {
    std::string error;
    SavePhoto(BenchPhoto(), path, error);
}

// The view of an 800 x 600 window with a 20-pixel status bar: the photo
// fitted into (800 - 240) x (600 - 20 - 50), at zoom 1.
constexpr int32_t kViewWidth = 800 - 240;
constexpr int32_t kViewHeight = 600 - 20 - 50;

void FitView(uint32_t &width, uint32_t &height) {
    double w = width, h = height;
    if (kViewWidth < w) {
        const double f = static_cast<double>(kViewWidth) / w;
        w = static_cast<double>(static_cast<int64_t>(w * f));
        h = static_cast<double>(static_cast<int64_t>(h * f));
    }
    if (kViewHeight < h) {
        const double f = static_cast<double>(kViewHeight) / h;
        w = static_cast<double>(static_cast<int64_t>(w * f));
        h = static_cast<double>(static_cast<int64_t>(h * f));
    }
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
}

// The photo as DevIL takes it: packed red, green, blue, bottom row first.
std::vector<uint8_t> PackedRgb() {
    const Image &photo = BenchPhoto();
    std::vector<uint8_t> rgb(static_cast<size_t>(photo.Width()) * photo.Height() * 3);
    for (uint32_t row = 0; row < photo.Height(); ++row) {
        const uint8_t *from = photo.Pixels() + static_cast<size_t>(row) * photo.Stride();
        uint8_t *to = rgb.data() + static_cast<size_t>(row) * photo.Width() * 3;
        for (uint32_t x = 0; x < photo.Width(); ++x) {
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
    }
    return rgb;
}

void AddRatioRow(const std::string &name, const std::string &reference, double ratio) {
    TableRow row;
    row.name = name;
    row.reference = reference;
    row.maxRatio = ratio;
    AddTableRow(row);
    AddPlainTableRow(reference);
}

std::vector<uint8_t> ReadWholeFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// libjpeg-turbo on its own: the file read and decoded, blue first, into a
// buffer made and touched beforehand.
void DecodeWithLibjpeg(const std::string &path, std::vector<uint8_t> &buffer) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 3;
    buffer.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = buffer.data() + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

// libjpeg-turbo on its own: the bench photo's rows encoded at the default
// quality into a file, and with `synced` the file synced to the disk as a
// save does it (the goal's reference is the plain encode, unsynced).
void EncodeWithLibjpeg(const std::string &path, bool synced = false) {
    const Image &photo = BenchPhoto();
    FILE *file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = photo.Width();
    info.image_height = photo.Height();
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t *>(photo.Pixels()) + photo.OffsetOf(0, info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (synced) {
        std::fflush(file);
        fsync(fileno(file));
    }
    std::fclose(file);
}

void RegisterLoad(const std::string &name, const std::string &path) {
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        for (auto _ : state) {
            Image picture;
            LoadPhoto(path, picture);
            benchmark::ClobberMemory();
            state.PauseTiming();
            picture.Destroy();
            state.ResumeTiming();
        }
    });
}

void RegisterLibraryLoad(const std::string &name, const std::string &path) {
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        for (auto _ : state) {
            ILuint id = 0;
            ilGenImages(1, &id);
            ilBindImage(id);
            ilLoadImage(path.c_str());
            state.PauseTiming();
            ilDeleteImages(1, &id);
            state.ResumeTiming();
        }
    });
}

void RegisterSave(const std::string &name, const std::string &path) {
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        for (auto _ : state) SaveBenchPhoto(path);
    });
}

// DevIL's save of the same pixels, already handed to it.
void RegisterLibrarySave(const std::string &name, const std::string &path) {
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        std::vector<uint8_t> rgb = PackedRgb();
        ILuint id = 0;
        ilGenImages(1, &id);
        ilBindImage(id);
        ilTexImage(kBenchWidth, kBenchHeight, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
        ilEnable(IL_FILE_OVERWRITE);
        for (auto _ : state) ilSaveImage(path.c_str());
        ilDeleteImages(1, &id);
    });
}

// The two PNG files' sizes, after their runs: ours may be no larger.
std::string PngSizeNote(const std::string &ours, const std::string &reference) {
    std::error_code error;
    const auto oursBytes = std::filesystem::file_size(ours, error),
               referenceBytes = std::filesystem::file_size(reference, error);
    if (error) return "PNG sizes: not measured";
    char note[200];
    std::snprintf(note, sizeof note, "PNG sizes: Save PNG %.3f MB, ilSaveImage PNG %.3f MB (goal: no larger)%s",
                  oursBytes / 1e6, referenceBytes / 1e6, oursBytes > referenceBytes ? "  MISSED" : "");
    return note;
}

}  // namespace

void RegisterPhotoBenchmarks(const std::string &folder) {
    InitPhotoLibrary();
    const std::string jpeg = folder + "/photo.jpg", bitmap = folder + "/photo.bmp";
    SaveBenchPhoto(jpeg);
    SaveBenchPhoto(bitmap);

    RegisterLoad("Load JPEG", jpeg);
    RegisterTimed("libjpeg-turbo decode JPEG", kFastRepetitions, [jpeg](benchmark::State &state) {
        std::vector<uint8_t> buffer;
        DecodeWithLibjpeg(jpeg, buffer);  // makes and touches the buffer
        for (auto _ : state) DecodeWithLibjpeg(jpeg, buffer);
    });
    AddRatioRow("Load JPEG", "libjpeg-turbo decode JPEG", 1.1);

    const std::string savedJpeg = folder + "/saved.jpg";
    RegisterSave("Save JPEG", savedJpeg);
    RegisterTimed("libjpeg-turbo encode JPEG", kFastRepetitions, [savedJpeg](benchmark::State &state) {
        for (auto _ : state) EncodeWithLibjpeg(savedJpeg);
    });
    AddRatioRow("Save JPEG", "libjpeg-turbo encode JPEG", 1.1);
    // The same encode synced to the disk, as every save is: for comparison.
    RegisterTimed("libjpeg-turbo encode JPEG + fsync", kFastRepetitions, [savedJpeg](benchmark::State &state) {
        for (auto _ : state) EncodeWithLibjpeg(savedJpeg, true);
    });
    AddPlainTableRow("libjpeg-turbo encode JPEG + fsync");

    const std::string ourPng = folder + "/saved.png", libraryPng = folder + "/library.png";
    RegisterSave("Save PNG", ourPng);
    RegisterLibrarySave("ilSaveImage PNG", libraryPng);
    AddRatioRow("Save PNG", "ilSaveImage PNG", 0.25);
    RegisterTimed("PNG sizes", 1, [ourPng, libraryPng](benchmark::State &state) {
        for (auto _ : state) {
        }
        AddTableNote(PngSizeNote(ourPng, libraryPng));
    });

    // A BMP load is timed beside DevIL's for comparison.
    RegisterLoad("Load BMP", bitmap);
    RegisterLibraryLoad("ilLoadImage BMP", bitmap);
    AddRatioRow("Load BMP", "ilLoadImage BMP", 0);
    RegisterSave("Save BMP", folder + "/saved.bmp");
    RegisterLibrarySave("ilSaveImage BMP", folder + "/library.bmp");
    AddRatioRow("Save BMP", "ilSaveImage BMP", 1.3);

    // RefreshView's display picture: the working picture scaled to the view
    // as the main window rebuilds it after each change, sampling only the
    // shown pixels into the display picture it keeps.
    uint32_t viewWidth = kBenchWidth, viewHeight = kBenchHeight;
    FitView(viewWidth, viewHeight);
    RegisterTimed("RefreshView", kFastRepetitions, [viewWidth, viewHeight](benchmark::State &state) {
        Image display;
        for (auto _ : state) {
            SampleScaled(BenchPhoto(), viewWidth, viewHeight, display);
            benchmark::ClobberMemory();
        }
    });
    // DevIL's own work for the same view: take the picture, then scale it.
    RegisterTimed("ilTexImage + iluScale", kFastRepetitions, [viewWidth, viewHeight](benchmark::State &state) {
        std::vector<uint8_t> rgb = PackedRgb();
        for (auto _ : state) {
            ILuint id = 0;
            ilGenImages(1, &id);
            ilBindImage(id);
            ilTexImage(kBenchWidth, kBenchHeight, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
            iluImageParameter(ILU_FILTER, ILU_NEAREST);
            iluScale(viewWidth, viewHeight, 1);
            state.PauseTiming();
            ilDeleteImages(1, &id);
            state.ResumeTiming();
        }
    });
    AddRatioRow("RefreshView", "ilTexImage + iluScale", 1.5);
}
