// Load and Save of a 24-megapixel JPEG and BMP against DevIL alone, and
// the view rebuild of the main window against DevIL's own scaling.
#include <IL/il.h>
#include <IL/ilu.h>

#include <vector>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "BenchTable.h"
#include "Image.h"
#include "PhotoLibrary.h"

namespace {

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

// `ratio` is the goal against DevIL's own load, 0 for none.
void AddLoad(const std::string &label, const std::string &path, double ratio) {
    const std::string name = "Load " + label, reference = "ilLoadImage " + label;
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        for (auto _ : state) {
            Image picture;
            picture.Load(path);
            benchmark::ClobberMemory();
            state.PauseTiming();
            picture.Destroy();
            state.ResumeTiming();
        }
    });
    RegisterTimed(reference, kFastRepetitions, [path](benchmark::State &state) {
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
    AddRatioRow(name, reference, ratio);
}

void AddSave(const std::string &label, const std::string &path) {
    const std::string name = "Save " + label, reference = "ilSaveImage " + label;
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        for (auto _ : state) BenchPhoto().Save(path);
    });
    RegisterTimed(reference, kFastRepetitions, [path](benchmark::State &state) {
        std::vector<uint8_t> rgb = PackedRgb();
        ILuint id = 0;
        ilGenImages(1, &id);
        ilBindImage(id);
        ilTexImage(kBenchWidth, kBenchHeight, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
        ilEnable(IL_FILE_OVERWRITE);
        for (auto _ : state) ilSaveImage(path.c_str());
        ilDeleteImages(1, &id);
    });
    AddRatioRow(name, reference, 1.3);
}

}  // namespace

void RegisterPhotoBenchmarks(const std::string &folder) {
    InitPhotoLibrary();
    const std::string jpeg = folder + "/photo.jpg", bitmap = folder + "/photo.bmp";
    BenchPhoto().Save(jpeg);
    BenchPhoto().Save(bitmap);
    // The load goal is set for JPEG photos; a BMP load is timed beside its
    // reference for comparison.
    AddLoad("JPEG", jpeg, 1.2);
    AddLoad("BMP", bitmap, 0);
    AddSave("JPEG", folder + "/saved.jpg");
    AddSave("BMP", folder + "/saved.bmp");

    // RefreshView's display picture: the working picture scaled to the view,
    // as the main window rebuilds it.
    uint32_t viewWidth = kBenchWidth, viewHeight = kBenchHeight;
    FitView(viewWidth, viewHeight);
    RegisterTimed("RefreshView", kFastRepetitions, [viewWidth, viewHeight](benchmark::State &state) {
        for (auto _ : state) {
            Image display;
            display.CopyScaledFrom(BenchPhoto(), viewWidth, viewHeight);
            benchmark::ClobberMemory();
            state.PauseTiming();
            display.Destroy();
            state.ResumeTiming();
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
