#include "resourceimages.h"

#include <QHash>

namespace {

struct ResourceImage
{
    QPixmap pixmap;
    QIcon icon;
};

const ResourceImage &resourceImage(const QString &path, QSize scaledTo)
{
    static QHash<QString, ResourceImage> images;
    const QString key = scaledTo.isValid()
                            ? QStringLiteral("%1 %2x%3").arg(path).arg(scaledTo.width()).arg(scaledTo.height())
                            : path;
    auto found = images.find(key);
    if (found == images.end()) {
        ResourceImage image;
        image.pixmap = QPixmap(path);
        if (!image.pixmap.isNull() && scaledTo.isValid())
            image.pixmap = image.pixmap.scaled(scaledTo, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (!image.pixmap.isNull())
            image.icon = QIcon(image.pixmap);
        found = images.insert(key, image);
    }
    return *found;
}

} // namespace

const QPixmap &resourcePixmap(const QString &path, QSize scaledTo)
{
    return resourceImage(path, scaledTo).pixmap;
}

QIcon resourceIcon(const QString &path, QSize scaledTo)
{
    return resourceImage(path, scaledTo).icon;
}
