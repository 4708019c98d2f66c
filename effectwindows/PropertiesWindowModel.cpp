// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertiesWindowModel.h"

#include "PluginRun.h"
#include "PreviewSample.h"
#include "RectBlend.h"
#include "SliderReadings.h"

namespace {

// Keeps an unfiltered sample beside the preview made from it. Open builds the panel, takes the
// sample and places the controls; from then on the base class's turns and value changes call back
// into RemakePreview, ReadSlider and MoveSample. sample_ and area_ are replaced together, so area_
// tells where sample_ came from.
constexpr int32_t kLabelPoints = 10;
constexpr int32_t kSliderAboveBottom = 50;
// A black border at about half strength around the preview.
constexpr uint8_t kPreviewBorderOpacity = 128;

}  // namespace

bool PropertiesWindowModel::Open(const Image &working, FilterProc filter, const std::string &label) {
    filter_ = filter;
    BuildPanel(label);
    Image sample;
    if (!TakeSample(working, sample) || !preview_.CopyFrom(sample)) {
        preview_.Destroy();
        return false;
    }
    sample_ = std::move(sample);
    working_ = &working;
    area_ = ChooseSampleArea(working.Width(), working.Height());
    // Needs the panel built, as the controls are centred on its width; 300 - 50 puts the slider at
    // y 250. It also initialises the slider, which the first preview reads.
    PlaceControls(static_cast<int32_t>(kHeight) - kSliderAboveBottom);
    RemakePreview();
    return true;
}

void PropertiesWindowModel::BuildPanel(const std::string &label) {
    Image &panel = parts_.panel;
    panel.CreateWithAlpha(kWidth, kHeight);
    panel.ClearToWhite();
    FillRectBlend(panel, 0, 0, kWidth, kHeight, 220, 220, 220, 0);
    FrameRectBlend(panel, 2, 2, kWidth - 2, kHeight - 2, 240, 240, 240, 0);
    FrameRectBlend(panel, 3, 3, kWidth - 3, kHeight - 3, 200, 200, 200, 0);
    parts_.backBuffer.Create(kWidth, kHeight);
    panel.DrawText(kLabelX, kLabelY, label, kLabelPoints);
}

void PropertiesWindowModel::RemakePreview() {
    // The filter below takes setting_, so it must be current first.
    ReadSlider();
    // Should the copy fail, the old preview stays rather than being
    // filtered a second time.
    if (!preview_.CopyFrom(sample_)) return;
    CallFilter(filter_, nullptr, preview_, WholeAreaOf(preview_), PluginSetting::Given(setting_));
    // Drawn after the filter and on the preview alone, so the border is neither filtered nor
    // copied into the next preview.
    FrameRectBlend(preview_, 0, 0, preview_.Width(), preview_.Height(), 0, 0, 0, kPreviewBorderOpacity);
}

void PropertiesWindowModel::ReadSlider() { setting_ = SettingOfSlider(parts_.slider.Value()); }

bool PropertiesWindowModel::TakeSampleFrom(const SampleArea &area) {
    // A drag against the picture's edge gives the same area again; stopping here saves a filter
    // run.
    if (!working_ || area == area_) return false;
    Image sample;
    if (!TakeSampleOf(*working_, area, sample)) return false;
    sample_ = std::move(sample);
    area_ = area;
    return true;
}

bool PropertiesWindowModel::MoveSample(int64_t dx, int64_t dy) {
    if (!working_) return false;
    return TakeSampleFrom(MovedSampleArea(area_, dx, dy, working_->Width(), working_->Height()));
}

void PropertiesWindowModel::CentreSampleOn(int64_t x, int64_t y) {
    if (!working_ || Closed()) return;
    if (!TakeSampleFrom(CentredSampleArea(area_, x, y, working_->Width(), working_->Height()))) return;
    // This runs outside Turn, so the panel has to be refreshed here too.
    RemakePreview();
    ShowPreview();
}
