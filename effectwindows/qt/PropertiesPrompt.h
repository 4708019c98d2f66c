// SPDX-License-Identifier: GPL-3.0-or-later
// PropertiesPrompt.h - asks for a plug-in's setting in the Properties
// window, titled with the plug-in's caption.
#pragma once

#include <QWidget>

#include "CanvasClicks.h"
#include "FadeEffectsWindow.h"
#include "FilterApplication.h"
#include "LiveCanvas.h"

class PropertiesPrompt : public SettingPrompt {
public:
    explicit PropertiesPrompt(QWidget *owner, SliderWindowParts &parts = SliderWindowPartsOfProgram())
        : owner_(owner), parts_(parts) {}
    // While the window is open, `canvas` (may be null) shows the effect on
    // the whole photo with the current setting.
    void SetLiveCanvas(LiveCanvas *canvas) { canvas_ = canvas; }
    // While the window is open, a click on that canvas centres the
    // preview's sample on the photo point clicked.
    void SetCanvasClicks(CanvasClicks clicks) { clicks_ = std::move(clicks); }
    bool AskSetting(const Image &working, FilterCalls plugin, const std::string &title, const std::string &label,
                    int32_t &setting) override;

private:
    QWidget *owner_;
    SliderWindowParts &parts_;
    LiveCanvas *canvas_ = nullptr;
    CanvasClicks clicks_;
};
