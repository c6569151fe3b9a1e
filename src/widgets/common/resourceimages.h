#pragma once

#include "resourceicon.h"

#include <QPixmap>
#include <QSize>
#include <QString>

// The program's built-in pictures (":/images/..."), each read once and then
// shared. A picture read anew by its path (QPixmap(path), QIcon(path)) asks
// for the resource's time stamp, which costs a local-time conversion and a
// look at the system's time zone file each time, and a drawn picture would be
// parsed and rendered again: pages that redraw a status picture for every
// record received take them from here. Resources never change while the
// program runs. GUI thread only, like every pixmap.

// The picture at path as a pixmap (a null pixmap when there is none), at its
// own size or, when scaledTo is valid, scaled to fit that size keeping its
// aspect ratio. A drawn picture (SVG) is rendered at that size for the device
// pixel ratio (by default the application's), so it stays sharp on a scaled
// display; the pixmap's size in device-independent pixels is the size asked
// for. Made once per path, size and ratio.
const QPixmap &resourcePixmap(const QString &path, QSize scaledTo = QSize(), qreal devicePixelRatio = 0);
