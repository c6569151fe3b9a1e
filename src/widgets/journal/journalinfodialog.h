#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// One journal event's full text in a small modal window, with a button that
// copies the text to the clipboard. The text is shown as plain text: names and
// messages in it come from the panel and are never taken as markup.
class JournalInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit JournalInfoDialog(QString text);
    ~JournalInfoDialog() override;

    QString text() const { return m_text; }

public slots:
    void onCopyText();
    void onClose();

private:
    QString m_text;
    QLabel *lblFullText;
    QPushButton *pbClose;
    QPushButton *pbCopyText;
};
