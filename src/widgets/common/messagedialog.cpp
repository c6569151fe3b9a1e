/*
 * Collects texts and buttons first and builds the layout only when the dialog runs. A click is
 * turned into the button's position in the list, kept in a member and handed back once the nested
 * event loop ends.
 */
#include "messagedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MessageDialog::MessageDialog() : QDialog(nullptr)
{
}

void MessageDialog::setText(const QString &in_text)
{
    m_text = in_text;
}

void MessageDialog::setTitle(const QString &in_title)
{
    m_title = in_title;
}

void MessageDialog::addButton(const QString &in_text)
{
    // The dialog is the parent, so it owns the button even before a layout holds it.
    add(new QPushButton(this), in_text);
}

void MessageDialog::add(QPushButton *in_pButt, const QString &in_text)
{
    in_pButt->setText(in_text);
    connect(in_pButt, &QPushButton::clicked, this, &MessageDialog::slotButtonPush);
    m_buttons.append(in_pButt);
}

void MessageDialog::init()
{
    setWindowTitle(m_title);

    // A repeated layout starts afresh; the buttons survive, the labels do not.
    qDeleteAll(findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly));
    // A widget takes no second layout while it has one. Deleting the layout leaves the buttons
    // alive, as they belong to the dialog.
    delete layout();

    auto *column = new QVBoxLayout(this);
    auto *text = new QLabel(this);
    text->setTextFormat(Qt::PlainText);
    text->setText(m_text);
    text->setFixedWidth(600);
    text->setWordWrap(true);
    column->addWidget(text, 0, Qt::AlignLeft);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(this), 0, Qt::AlignLeft);
    row->addStretch();
    for (QPushButton *button : qAsConst(m_buttons)) {
        button->setMinimumSize(180, 30);
        row->addWidget(button, 0, Qt::AlignRight);
    }
    column->addLayout(row);

    setFixedSize(600, 120);
    // Changing window flags hides a visible widget, so this is done before exec() shows the
    // dialog.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

int MessageDialog::exec()
{
    init();
    // Clears the answer of an earlier run; closing without a button leaves it at -1.
    m_code = -1;
    // The dialog may be destroyed while the loop runs; m_code must not be read then.
    QPointer<MessageDialog> guard(this);
    QDialog::exec();
    return guard ? m_code : -1;
}

void MessageDialog::slotButtonPush()
{
    // The second button added gives 1. A sender that is not in the list gives -1 and rejects the
    // dialog.
    const int index = m_buttons.indexOf(qobject_cast<QPushButton *>(sender()));
    m_code = index;
    if (index >= 0)
        accept();
    else
        reject();
}
