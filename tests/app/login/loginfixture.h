#pragma once

// Fixtures of the login, factory reset and counter dialog tests: a scripted
// panel with the program's link to it, application settings in a temporary
// folder, reading of the login requests the panel received, and the named
// children of a form.

#include "credentials.h"
#include "hidinterface.h"
#include "memorycredentialstore.h"
#include "protocol.h"
#include "scriptedpanel.h"

#include <QByteArray>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QWidget;

// A scripted panel on the simulated bus, found by the HID interface (its
// connection open, not yet active) and the protocol on that interface. The
// panel accepts logins as user 0 with read-write rights until told
// otherwise.
class PanelLink
{
public:
    PanelLink();
    ~PanelLink();

    // The requests of one operation the panel received, in order.
    QList<QByteArray> requests(e_ID_OPER operation) const;

    std::unique_ptr<ScriptedPanel> panel;
    HIDInterface hid;
    Protocol protocol;
};

// Login name, password and reminder flag of a login request (operation 1).
struct LoginRequest
{
    QString login;
    QString password;
    int remindFlag = -1;
    bool passwordAllZero = false;
};
LoginRequest loginRequestOf(const QByteArray &message);

// Points every QSettings of the test program at a temporary folder; made
// once, in initTestCase, before any QSettings is used.
class TemporarySettings
{
public:
    TemporarySettings();

    bool isValid() const { return m_dir.isValid(); }
    // The application settings of the program (organisation Varnholt,
    // application Morvane).
    static QSettings settings() { return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane")); }
    static void clear();
    // Every byte of every file under the folder, as text.
    QString allFiles() const;

private:
    QTemporaryDir m_dir;
};

// What each login and factory reset test starts from: empty application
// settings, an empty credential store and a fresh scripted panel with the
// link to it. prepare() in initTestCase, start() in init, stop() in cleanup.
class LinkFixture
{
public:
    // Makes the program's logger (the link logs); false when the settings
    // folder could not be made.
    bool prepare();
    void start();
    void stop();
    Credentials credentials() const { return Credentials(store.get()); }

    TemporarySettings settings;
    std::unique_ptr<PanelLink> link;
    std::unique_ptr<MemoryCredentialStore> store;
};

// The child of a dialog with this object name; the test ends at once when
// there is none.
template <class W>
W *namedChild(QObject *parent, const char *name)
{
    W *w = parent->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Where a named widget sits in the grid layout of a form.
struct GridCell
{
    const char *name;
    int row, column, columnSpan;
};
// The names of the cells whose widget is missing or sits elsewhere, joined
// by blanks; empty when every one is in place.
QString misplacedCells(QWidget *form, const QList<GridCell> &cells);

// ModalAnswerer answers every modal window that appears. The dialogs under
// test are modal windows themselves; this marks one as already dealt with so
// that only the boxes it opens are answered.
void keepFromAnswerer(QWidget *widget);
