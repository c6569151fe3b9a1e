/*
 * Lays out one text with a Close and a copy button; the string is kept in m_text, so what is
 * copied does not depend on how the label wraps or clips it.
 */
#include "journalinfodialog.h"

#include "resourceicon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The window has no parent, so whoever creates it must delete it. The label and buttons start
// without one too and become its children through the layout set on this.
JournalInfoDialog::JournalInfoDialog(QString text)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_text(std::move(text))
    , lblFullText(new QLabel)
    , pbClose(new QPushButton)
    , pbCopyText(new QPushButton)
{
    setObjectName(QStringLiteral("JournalInfoDialog"));
    setFixedSize(400, 250);
    setWindowTitle(tr("Journal event"));

    lblFullText->setObjectName(QStringLiteral("lblFullText"));
    lblFullText->setWordWrap(true);
    lblFullText->setTextFormat(Qt::PlainText);
    // Reads the member, not the parameter: text was moved from in the initialiser list and no
    // longer holds a dependable value.
    lblFullText->setText(m_text);

    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setText(tr("Close"));
    pbClose->setMinimumSize(120, 30);
    pbCopyText->setObjectName(QStringLiteral("pbCopyText"));
    pbCopyText->setIcon(resourceIcon(QStringLiteral("://images/copy.svg")));
    pbCopyText->setText(tr("Copy to buffer"));
    pbCopyText->setMinimumSize(250, 30);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbClose);
    buttons->addWidget(pbCopyText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblFullText);
    layout->addLayout(buttons);

    connect(pbClose, &QPushButton::clicked, this, &JournalInfoDialog::onClose);
    connect(pbCopyText, &QPushButton::clicked, this, &JournalInfoDialog::onCopyText);
}

JournalInfoDialog::~JournalInfoDialog() = default;

void JournalInfoDialog::onCopyText()
{
    QGuiApplication::clipboard()->setText(m_text, QClipboard::Clipboard);
}

void JournalInfoDialog::onClose()
{
    close();
}
