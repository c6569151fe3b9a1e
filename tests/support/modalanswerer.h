#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers the modal dialogs and message boxes a test provokes. Each modal
// widget that appears takes the next queued answer; one that finds no answer
// waiting is rejected and counted as unexpected.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswerer(QObject *parent = nullptr);

    // Press this standard button of a QMessageBox.
    void answer(QMessageBox::StandardButton button);
    // Press the push button whose text (without '&') is text.
    void answer(const QString &buttonText);
    // Do anything with the widget; the callback must close it.
    void answer(std::function<void(QWidget *)> action);

    // Texts of the boxes seen so far (QMessageBox::text, or the window title).
    // Leaves this modal widget to the test itself (e.g. the dialog under test).
    static void ignore(QWidget *widget);

    QStringList seenTexts() const { return m_seen; }
    // The informative texts of those boxes, in the same order (empty where
    // a box has none or the widget is no QMessageBox).
    QStringList seenInformativeTexts() const { return m_seenInformative; }
    int unexpectedCount() const { return m_unexpected; }
    int pendingAnswers() const { return m_answers.size(); }

private:
    void poll();

    QTimer m_poll;
    QList<std::function<void(QWidget *)>> m_answers;
    QStringList m_seen;
    QStringList m_seenInformative;
    int m_unexpected = 0;
};
