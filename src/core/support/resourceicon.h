#pragma once

#include <QIcon>
#include <QString>

// The icon of one of the program's built-in pictures (":/images/..."), made
// once per picture and shared. Copies of one picture's icon share their data,
// so an unchanged icon is known by cacheKey(), and a drawn picture (SVG) is
// rendered once per size asked for, not once per copy or per status record.
// A null icon when the resources hold no such picture. Resources never change
// while the program runs. GUI thread only, like every icon.
QIcon resourceIcon(const QString &path);

// The one spelling of a resource path: "://images/x" (which the resource
// system accepts too) is ":/images/x".
QString canonicalResourcePath(const QString &path);
