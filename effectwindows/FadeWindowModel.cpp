// SPDX-License-Identifier: GPL-3.0-or-later
#include "FadeWindowModel.h"

#include "Fade.h"
#include "PictureScaling.h"
#include "PreviewSample.h"
#include "SliderReadings.h"

namespace {

constexpr int32_t kSliderAboveBottom = 55;

}  // namespace

bool FadeWindowModel::Open(const Image &working, const Image &backup) {
    parts_.loadArtwork(parts_.panel, "fadeeffects");
    if (!parts_.panel.IsValid()) return false;
    parts_.backBuffer.Create(ClientWidth(), ClientHeight());
    // The copies are built in locals and moved into the members only when all of them succeeded,
    // so a failed copy leaves the members' pictures as they were.
    Image workingCopy, backupCopy, preview;
    if (!backupCopy.CopyFrom(backup) || !workingCopy.CopyFrom(working)) return false;
    const auto side = static_cast<int32_t>(kLargestPreviewSide);
    // Both pictures are fitted to the same square, so pictures of equal size stay equal in size
    // and can still be mixed pixel by pixel.
    FitPictureWithin(backupCopy, side, side);
    FitPictureWithin(workingCopy, side, side);
    if (!preview.CopyFrom(workingCopy)) return false;
    workingCopy_ = std::move(workingCopy);
    backupCopy_ = std::move(backupCopy);
    preview_ = std::move(preview);
    PlaceControls(static_cast<int32_t>(ClientHeight()) - kSliderAboveBottom);
    ReadSlider();
    return true;
}

void FadeWindowModel::RemakePreview() {
    ReadSlider();
    // Starting again from the unfaded copy keeps fades from piling up as the slider moves.
    if (!preview_.CopyFrom(workingCopy_)) return;
    FadeImage(preview_, backupCopy_, factor_);
}

void FadeWindowModel::ReadSlider() { factor_ = FadeFactorOfSlider(parts_.slider.Value()); }
