#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class QPushButton;

// A modal question whose answers are push buttons added at run time, for
// choices the standard buttons cannot name. exec() returns the index of the
// pressed button in the order the buttons were added, or -1 when the dialog
// was closed otherwise (window control, Escape). The text is shown as plain
// text. The dialog is a top-level window without a parent.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    MessageDialog();

    void setText(const QString &in_text);
    void setTitle(const QString &in_title);
    void addButton(const QString &in_text);

    // Lays the dialog out: the word-wrapped text above a row of the buttons,
    // fixed size 600 x 120. Runs again on every exec(), taking up changes
    // made in between.
    void init();
    int exec() override;
    int returnedCode() const { return m_code; }

protected:
    void add(QPushButton *in_pButt, const QString &in_text);

protected slots:
    void slotButtonPush();

private:
    int32_t m_code = -1;
    QString m_text;
    QString m_title;
    QList<QPushButton *> m_buttons;
};
