// SPDX-License-Identifier: GPL-3.0-or-later
// Artwork.h - every interface picture of the program, by the name under
// which the program loads it. Each family lives in its own file.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

struct ArtworkPicture {
    QString name;
    std::function<QImage()> draw;
};

std::vector<ArtworkPicture> MainButtonPictures();  // MainButtons.cpp
std::vector<ArtworkPicture> SidePanelPictures();   // SidePanel.cpp
std::vector<ArtworkPicture> FrameTilePictures();   // FrameTiles.cpp
std::vector<ArtworkPicture> DialogPictures();      // DialogArt.cpp
std::vector<ArtworkPicture> SignPictures();        // Signs.cpp

// The program's icon at `size` x `size` pixels, with transparency.
QImage DrawAppIcon(int size);  // AppIcon.cpp
