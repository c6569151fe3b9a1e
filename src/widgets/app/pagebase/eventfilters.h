#pragma once

#include <QObject>

// Event filters that turn one kind of event on a watched widget into a
// signal, for widgets that have no such signal of their own. Install one with
// watched->installEventFilter(filter). Events of every other kind pass on.

// A mouse button release becomes clicked; the watched widget never sees it.
class ClickCatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A lost focus emits focusOuted; the event passes on.
class FocusOutCatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void focusOuted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A press of Space becomes spaceCatched and is consumed.
class SpaceCatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void spaceCatched();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A press of Escape becomes setFocusInMain and is consumed.
class TabOutEmitter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void setFocusInMain();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A press of Tab becomes catchedKeyTab and is consumed.
class TabOutCatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void catchedKeyTab();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Ctrl+V (any further modifiers allowed) emits blocked when the clipboard's
// text is not an acceptable name (regExpName96bytes). The key press passes on
// in every case: the watched line edit's own validator decides whether the
// paste happens; the page warns the user on blocked.
class PasteCatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void blocked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
