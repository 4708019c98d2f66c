// SPDX-License-Identifier: GPL-3.0-or-later
// Artwork.h - every interface picture of the program, by the name under
// which the program loads it. Each family lives in its own file.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// Each picture is drawn at a scale of 1 or 2: at 2 it has twice the width
// and height, drawn from the same code at doubled sizes (never a scaled
// bitmap), for screens with two device pixels to the interface pixel. Its
// device pixel ratio is the scale, so painting on it works in 1x units.
struct ArtworkPicture {
    QString name;
    std::function<QImage(int scale)> draw;
};

// The scales every picture is written at, and the name of its file at
// one: "strip" at 1, "strip@2x" at 2.
constexpr int kArtworkScales[] = {1, 2};
inline QString ArtworkFileName(const QString &name, int scale) {
    return scale == 1 ? name : QStringLiteral("%1@%2x").arg(name).arg(scale);
}

std::vector<ArtworkPicture> MainButtonPictures();  // MainButtons.cpp
std::vector<ArtworkPicture> SidePanelPictures();   // SidePanel.cpp
std::vector<ArtworkPicture> FrameTilePictures();   // FrameTiles.cpp
std::vector<ArtworkPicture> DialogPictures();      // DialogArt.cpp
std::vector<ArtworkPicture> SignPictures();        // Signs.cpp
std::vector<ArtworkPicture> EffectWindowSkinPictures();  // EffectWindowSkin.cpp

// The program's icon at `size` x `size` pixels, with transparency.
QImage DrawAppIcon(int size);  // AppIcon.cpp
// The same icon `size` x `size` 1x units large at a scale of 1 or 2.
QImage DrawAppIcon(int size, int scale);  // AppIcon.cpp
