#include "hintlabel.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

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

QWidget *scrolledContent(QWidget *page)
{
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollContent"));
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return content;
}

} // namespace gsmpages
