/*
 * Hands out shared icons, cached by one canonical spelling of the resource path.
 */
#include "resourceicon.h"

#include <QFile>
#include <QHash>

QString canonicalResourcePath(const QString &path)
{
    // For "://images/x" slashes is 2, and mid(2) keeps "/images/x" behind the new colon.
    int slashes = 0;
    while (path.size() > slashes + 1 && path.at(slashes + 1) == QLatin1Char('/'))
        ++slashes;
    if (!path.startsWith(QLatin1Char(':')) || slashes <= 1)
        return path;
    return QLatin1Char(':') + path.mid(slashes);
}

QIcon resourceIcon(const QString &path)
{
    static QHash<QString, QIcon> icons;
    const QString picture = canonicalResourcePath(path);
    auto found = icons.find(picture);
    // Missing pictures are cached too, as null icons.
    if (found == icons.end())
        found = icons.insert(picture, QFile::exists(picture) ? QIcon(picture) : QIcon());
    return *found;
}
