// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

// Lists the pictures by base name only, since ArtworkNameAt derives the "@2x" names from these;
// each entry must match its file name exactly, so that "strip" leads to data/strip.jgi or, failing
// that, WorkData/strip.bmp.
const std::vector<std::string> kArtworkNames = {
    "splash",  "filtering",   "save_strip",  "zoom_strip",   "strip",        "topright", "bottomright", "bottomleft",
    "top",     "right",       "bottom",      "left",         "statusbar",    "enhance0", "enhance1",    "age0",
    "age1",    "darken0",     "darken1",     "brighten0",    "brighten1",    "save0",    "save1",       "undo0",
    "undo1",   "rotateleft0", "rotateleft1", "rotateright0", "rotateright1", "zoomout0", "zoomout1",    "zoomin0",
    "zoomin1", "fadeeffects", "okay0",       "okay1",        "cancel0",      "cancel1",
    // The effect windows' dark skin (effectwindows/qt/).
    "dialog_panel", "slider_groove", "slider_thumb0", "slider_thumb1", "dialog_okay0", "dialog_okay1",
    "dialog_cancel0", "dialog_cancel1",
};
