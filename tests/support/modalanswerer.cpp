/*
 * A short repeating timer looks for the active modal widget, which works while exec() blocks the
 * test because the dialog's own event loop still serves timers. Each answer() overload queues an
 * action, and poll() records the widget's texts before it runs the first one. A property on the
 * widget marks it as handled, so later polls pass it by.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

static const char *const kAnswered = "morvaneTestAnswered";

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_poll.start();
}

void ModalAnswerer::answer(QMessageBox::StandardButton button)
{
    m_answers.append([button](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            if (QAbstractButton *b = box->button(button)) {
                b->click();
                return;
            }
        }
        // A box without that button, or a dialog of another kind, is rejected so that the test
        // does not hang in exec().
        if (auto *dlg = qobject_cast<QDialog *>(w))
            dlg->reject();
    });
}

void ModalAnswerer::answer(const QString &buttonText)
{
    m_answers.append([buttonText](QWidget *w) {
        const auto buttons = w->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons) {
            if (b->text().remove(QLatin1Char('&')) == buttonText) {
                b->click();
                return;
            }
        }
        if (auto *dlg = qobject_cast<QDialog *>(w))
            dlg->reject();
    });
}

void ModalAnswerer::answer(std::function<void(QWidget *)> action)
{
    m_answers.append(std::move(action));
}

void ModalAnswerer::ignore(QWidget *widget)
{
    widget->setProperty(kAnswered, true);
}

void ModalAnswerer::poll()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || w->property(kAnswered).toBool() || !w->isVisible())
        return;
    // Marked before the action runs: an action that enters an event loop lets poll() run again,
    // and the same widget would use up a second answer.
    w->setProperty(kAnswered, true);
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        m_seen.append(box->text());
        m_seenInformative.append(box->informativeText());
    } else {
        m_seen.append(w->windowTitle());
        m_seenInformative.append(QString());
    }
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        if (auto *dlg = qobject_cast<QDialog *>(w))
            dlg->reject();
        else
            w->close();
        return;
    }
    auto action = m_answers.takeFirst();
    action(w);
}
