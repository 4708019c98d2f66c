#include "PluginRun.h"

#include "MessageReport.h"

PluginRegion WholePictureRegion(const Image &picture) { return {0, 0, picture.Width(), picture.Height()}; }

bool RunPlugin(Image &picture, FilterProc filter, const PluginRegion &region, std::optional<int32_t> setting) {
    if (!picture.IsValid() || picture.BytesPerPixel() != 3) {
        ReportError("Plug-ins work on pictures of 3 bytes per pixel only.");
        return false;
    }
    if (region.x1 > picture.Width() || region.y1 > picture.Height()) {
        ReportError("The region reaches outside the picture.");
        return false;
    }
    const int32_t value = setting.value_or(0);
    filter(picture.Pixels(), region.x0, region.y0, region.x1, region.y1, static_cast<int32_t>(picture.Width()),
           static_cast<int32_t>(picture.Height()), picture.Stride(), setting ? &value : nullptr, setting ? 1 : 0);
    return true;
}
