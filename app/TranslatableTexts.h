// SPDX-License-Identifier: GPL-3.0-or-later
// TranslatableTexts.h - texts that reach the windows from outside the Qt
// shell: the fixed messages of the core, the Filters menu's categories, the
// captions and setting names of the plug-ins that come with Velmora and the
// names of the panel's steps in the undo history.
// Listed here so that Qt's translation tools find them; the windows
// translate them by their context as they show them.
#pragma once

#include <span>

struct TranslatableText {
    const char *context;
    const char *text;
};

// Context of the messages shown in message boxes (and their captions).
constexpr const char *kMessagesContext = "Messages";
// Context of the Filters menu's categories, the plug-ins' captions (the
// menu items and the Properties window's title) and their setting names.
constexpr const char *kFiltersContext = "Filters";
// Context of the names of the panel's steps (Edit > Undo Enhance).
constexpr const char *kStepsContext = "Steps";

std::span<const TranslatableText> TranslatableTexts();
