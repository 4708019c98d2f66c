// SPDX-License-Identifier: GPL-3.0-or-later
// MockWindows.h - the windows composed from the artwork the way the
// program lays them out, for looking at the skin as a whole.
#pragma once

#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>

using ArtworkSet = QMap<QString, QImage>;

// The main window's client area with a photo (may be null) at zoom 1;
// `pressed` lists buttons drawn with their pressed face ("enhance", ...).
QImage ComposeMainWindow(const ArtworkSet &artwork, const QImage &photo, QSize client, const QStringList &pressed = {},
                         bool filtering = false);

// The Fade Effects window in its dark skin with a photo's preview and the
// slider at 70.
QImage ComposeFadeEffects(const ArtworkSet &artwork, const QImage &photo);
