#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's built-in pictures (":/images/..."), each read once and then
// shared. A picture read anew by its path (QPixmap(path), QIcon(path)) asks
// for the resource's time stamp, which costs a local-time conversion and a
// look at the system's time zone file each time: pages that redraw a status
// picture for every record received take them from here. Resources never
// change while the program runs. GUI thread only, like every pixmap.

// The picture at path (a null pixmap when there is none); scaledTo, when
// valid, scales it to fit that size keeping its aspect ratio, fast.
const QPixmap &resourcePixmap(const QString &path, QSize scaledTo = QSize());

// An icon of that picture (a null icon when there is none). Copies of one
// path's icon share their data, so an unchanged icon is known by cacheKey().
QIcon resourceIcon(const QString &path, QSize scaledTo = QSize());
