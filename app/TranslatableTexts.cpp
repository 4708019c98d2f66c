// SPDX-License-Identifier: GPL-3.0-or-later
#include "TranslatableTexts.h"

#include <QtGlobal>

namespace {

// Pairs each text with the context it is translated under, grouped as messages, filter names and
// step names. The context stands twice in a row because the two serve different readers:
// QT_TRANSLATE_NOOP yields only the text when compiled, and its context is seen by Qt's extraction
// tool, while the first field is what code can read at run time. Both must agree, or a lookup by
// the field misses the translation. The tool needs plain literals there, so the header's context
// constants cannot replace them inside the macro.
const TranslatableText kTexts[] = {
    // Message captions and the core's fixed messages.
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Error")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Warning")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Couldn't save image!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Image failed to save!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Could not save file!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Out of memory!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Filter failed to open!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Filter function not found!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "FadeImage() failed!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Failed To Load Bitmap")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "GetModuleFileName() failed!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "SetCurrentDirectory() failed!")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "LoadAndConvert() failed; src image not available")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "JGI could not load!")},
    // The Filters menu's categories.
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Adjust")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Artistic")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Sketch")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Blur")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Sharpen")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Noise")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Texture")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Special")},
    // The captions of the plug-ins that come with Velmora (those that are
    // not a category's name as well) and their settings' names.
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Antialias")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Brightness")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Contrast")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Crayon")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Emboss")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Energize")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Flare")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Glow")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Impasto")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Invert")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Linocut")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Outline")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Pointillism")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Posterize")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Refine")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Saturation")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Shade")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Smear")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Soften")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Speckle")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "TV")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Warm")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Amount")},
    {"Filters", QT_TRANSLATE_NOOP("Filters", "Threshold")},
    // The names of the panel's steps in Edit > Undo and Redo.
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Enhance")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Age")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Brighten")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Darken")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Rotate Left")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Rotate Right")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Reload")},
    {"Steps", QT_TRANSLATE_NOOP("Steps", "Fade Effects")},
};

}  // namespace

// Hands out a view of the table without copying. The array has static storage, and so do the
// literals its rows point to, so the span and the pointers in it stay valid until the program ends
// and need no freeing. The length is taken from the array itself: a new row is included with no
// count to update. The texts are the English source strings, not translations, and a lookup
// matches them exactly, so "Rotate left" would not find "Rotate Left".
std::span<const TranslatableText> TranslatableTexts() { return kTexts; }
