/*
 * Wires a form so one button copies the line shown and the other closes the widget.
 */
#include "linecopywidget.h"

#include "pictures.h"
#include "ui_linecopywidget.h"

#include <QClipboard>
#include <QGuiApplication>

LineCopyWidget::LineCopyWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LineCopyWidget>())
{
    initPictures();
    ui->setupUi(this);
    // An opener that keeps a pointer past the close needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->pbCopy, &QPushButton::clicked, this, &LineCopyWidget::copyLineToClipboard);
    connect(ui->pbOk, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because unique_ptr must see the complete Ui type to delete it.
LineCopyWidget::~LineCopyWidget() = default;

void LineCopyWidget::setLableTitle(const QString &title)
{
    ui->lblTitle->setText(title);
}

void LineCopyWidget::setText(const QString &text)
{
    ui->leText->setText(text);
}

void LineCopyWidget::copyLineToClipboard()
{
    QGuiApplication::clipboard()->setText(ui->leText->text(), QClipboard::Clipboard);
}
