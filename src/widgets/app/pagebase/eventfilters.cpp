/*
 * Implements event filters that compare each incoming event with one kind and emit a signal on a
 * match. The key filters share consumeKey, whose true result stops the event before the watched
 * widget sees it; unmatched events go to QObject::eventFilter.
 */
#include "eventfilters.h"

#include "patterns.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <functional>

namespace {

bool isKeyPress(const QEvent *event, int key)
{
    // The type test must come first: the cast is valid only for key events, and && skips it for
    // others.
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->key() == key;
}

// Runs onKey for a press of key and tells whether the event was taken.
bool consumeKey(const QEvent *event, int key, const std::function<void()> &onKey)
{
    if (!isKeyPress(event, key))
        return false;
    onKey();
    return true;
}

} // namespace

bool ClickCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The button is not examined, so right and middle releases count too.
        emit clicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool FocusOutCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        emit focusOuted();
    return QObject::eventFilter(watched, event);
}

bool SpaceCatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter runs only when the key was not taken.
    return consumeKey(event, Qt::Key_Space, [this] { emit spaceCatched(); })
           || QObject::eventFilter(watched, event);
}

bool TabOutEmitter::eventFilter(QObject *watched, QEvent *event)
{
    return consumeKey(event, Qt::Key_Escape, [this] { emit setFocusInMain(); })
           || QObject::eventFilter(watched, event);
}

bool TabOutCatcher::eventFilter(QObject *watched, QEvent *event)
{
    return consumeKey(event, Qt::Key_Tab, [this] { emit catchedKeyTab(); })
           || QObject::eventFilter(watched, event);
}

bool PasteCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (isKeyPress(event, Qt::Key_V)
        && (static_cast<const QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        QString text;
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            text = clipboard->text();
        int pos = 0;
        const QRegularExpressionValidator check(regExpName96bytes);
        // Intermediate counts as unacceptable as well as Invalid. Only the clipboard text is
        // judged, not the text the edit would hold after the paste.
        if (check.validate(text, pos) != QValidator::Acceptable)
            emit blocked();
    }
    return QObject::eventFilter(watched, event);
}
