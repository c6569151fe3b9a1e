#include "settingspagelayout.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace settingspage {

QVBoxLayout *makeLayout(QWidget *page, const QString &caption)
{
    auto *layout = new QVBoxLayout(page);
    auto *title = new QLabel(caption, page);
    title->setObjectName(QStringLiteral("lblCaption"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addStretch();
    return layout;
}

QLabel *addValueRow(QVBoxLayout *layout, const QString &title, const char *objectName)
{
    QWidget *page = layout->parentWidget();
    auto *value = new QLabel(page);
    value->setObjectName(QLatin1String(objectName));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *row = new QFormLayout;
    row->addRow(title, value);
    // Rows go above the closing stretch.
    layout->insertLayout(layout->count() - 1, row);
    return value;
}

} // namespace settingspage
