// SPDX-License-Identifier: GPL-3.0-or-later
// PropertiesWindowModel.h - the Properties window without its window: a
// 250 x 300 panel with the setting's label, a live preview of the plug-in
// on a sample from the centre of the picture, the slider and OK / Cancel.
// Dragging in the preview moves the sample over the picture.
//
// Every preview starts from a fresh copy of the sample, so effects never
// pile up and a value always gives the same preview. The working picture
// is never touched.
#pragma once

#include <string>

#include "PreviewSample.h"
#include "SliderWindow.h"
#include "VelmoraFilter.h"

class PropertiesWindowModel : public SliderWindow {
public:
    static constexpr uint32_t kWidth = 250;
    static constexpr uint32_t kHeight = 300;
    // The top-left corner of the setting's label.
    static constexpr int32_t kLabelX = 45;
    static constexpr int32_t kLabelY = static_cast<int32_t>(kHeight) - 70;

    using SliderWindow::SliderWindow;

    // Builds the panel, takes the sample and shows the first preview at the
    // slider's starting value of 100. False (with no message) when the
    // sample or the preview cannot be made.
    bool Open(const Image &working, FilterProc filter, const std::string &label);
    // Shows the sample centred on (x, y) of the working picture, held
    // within it (a click on the main canvas).
    void CentreSampleOn(int64_t x, int64_t y) override;
    // Where the sample comes from now.
    const SampleArea &Area() const { return area_; }
    // The slider's value truncated: what OK passes to the plug-in.
    int32_t Setting() const { return setting_; }
    const Image &Sample() const { return sample_; }

private:
    void BuildPanel(const std::string &label);
    void RemakePreview() override;
    void ReadSlider() override;
    bool MoveSample(int64_t dx, int64_t dy) override;
    // Takes the sample from `area`; false (nothing changed) when it is
    // where it was or cannot be taken.
    bool TakeSampleFrom(const SampleArea &area);

    FilterProc filter_ = nullptr;
    const Image *working_ = nullptr;  // while open: the caller keeps it alive and unchanged
    SampleArea area_{};
    Image sample_;
    int32_t setting_ = 0;
};
