/*
 * Looks a picture up in a process-wide cache and makes it only on a miss, by rendering a drawing
 * or by reading and scaling any other image. Path, requested size and pixel ratio together
 * identify an entry, and entries are not evicted here.
 */
#include "resourceimages.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

struct PixmapKey
{
    QString path;
    QSize size;
    qreal ratio;
    bool operator==(const PixmapKey &other) const
    {
        return path == other.path && size == other.size && qFuzzyCompare(ratio, other.ratio);
    }
};

uint qHash(const PixmapKey &key, uint seed = 0)
{
    // The ratio is left out: it is compared fuzzily, and keys that compare equal must hash equal.
    // The multiplier tells swapped sides apart: 16 x 24 gives 1049608, 24 x 16 gives 1574392.
    return ::qHash(key.path, seed) ^ ::qHash(key.size.width() * 65599 + key.size.height(), seed);
}

bool isDrawing(const QString &path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

QPixmap renderDrawing(const QString &path, QSize scaledTo, qreal ratio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QPixmap();
    QSize size = renderer.defaultSize();
    // A 100 x 50 drawing fitted into 24 x 24 becomes 24 x 12; at ratio 2 the image below has 48 x
    // 24 pixels.
    if (scaledTo.isValid())
        size.scale(scaledTo, Qt::KeepAspectRatio);
    if (size.isEmpty())
        return QPixmap();
    QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the drawing paints
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must let go of the image before it is moved from.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap readPicture(const QString &path, QSize scaledTo)
{
    QPixmap pixmap(path);
    // The pixel ratio plays no part here: scaledTo counts plain pixels for such a picture.
    if (!pixmap.isNull() && scaledTo.isValid())
        pixmap = pixmap.scaled(scaledTo, Qt::KeepAspectRatio, Qt::FastTransformation);
    return pixmap;
}

} // namespace

const QPixmap &resourcePixmap(const QString &path, QSize scaledTo, qreal devicePixelRatio)
{
    static QHash<PixmapKey, QPixmap> pixmaps;
    if (devicePixelRatio <= 0)
        devicePixelRatio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Every invalid size becomes the same QSize(), so all requests for the picture's own size
    // share one entry.
    const PixmapKey key{canonicalResourcePath(path), scaledTo.isValid() ? scaledTo : QSize(), devicePixelRatio};
    auto found = pixmaps.find(key);
    // A null pixmap is stored too, so a path that failed is not tried again.
    if (found == pixmaps.end())
        found = pixmaps.insert(key, isDrawing(key.path) ? renderDrawing(key.path, scaledTo, devicePixelRatio)
                                                        : readPicture(key.path, scaledTo));
    return *found;
}
