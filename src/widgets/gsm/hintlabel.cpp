#include "hintlabel.h"

#include <QLabel>
#include <QPixmap>

namespace gsmpages {

QLabel *hintLabel(QWidget *parent, const char *objectName, const QString &hint, int size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    const QPixmap picture(QStringLiteral(":/images/hint.png"));
    if (picture.isNull())
        label->setText(QStringLiteral("?"));
    else
        label->setPixmap(picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setMaximumSize(size + 4, size + 4);
    label->setMouseTracking(true);
    label->setProperty("Hint", hint);
    return label;
}

} // namespace gsmpages
