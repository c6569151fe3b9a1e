/*
 * Wraps a page in a frameless scroll area and hands back the inner widget, which Qt's parent chain
 * deletes together with the page.
 */
#include "hintlabel.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace gsmpages {

QWidget *scrolledContent(QWidget *page)
{
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollContent"));
    scroll->setWidget(content);
    // This becomes the page's own layout, so the page must not have one yet.
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return content;
}

} // namespace gsmpages
