/*
 * Sets up and reads the scripted panel side of the login tests. LinkFixture::start() resets the
 * simulated bus, empties the redirected settings, then builds a PanelLink and a credential store;
 * stop() drops both. The tests then look at what reached the panel: requests() picks messages by
 * their first byte, and loginRequestOf() unpacks one of them into plain fields.
 */
#include "loginfixture.h"

#include "hiddevicefinder.h"
#include "hidtesthelpers.h"
#include "logger.h"
#include "modalanswerer.h"
#include "recordfields.h"

#include <QDirIterator>
#include <QFile>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <iterator>

// The finder takes serial numbers as hexadecimal.
PanelLink::PanelLink()
    : panel(ScriptedPanel::plugIn(QStringLiteral("1A0001"))), hid(nullptr, fastTiming()), protocol(&hid)
{
    // The panel is plugged in by the initializer list, so it is already on the bus when this scan
    // looks for devices.
    hid.finder()->scan();
}

// Members go in reverse order of declaration: the protocol first, then the interface it points to,
// the panel last.
PanelLink::~PanelLink() = default;

QList<QByteArray> PanelLink::requests(e_ID_OPER operation) const
{
    QList<QByteArray> list;
    for (const QByteArray &request : panel->requests())
        if (!request.isEmpty() && quint8(request.at(0)) == quint8(operation))
            list << request;
    return list;
}

LoginRequest loginRequestOf(const QByteArray &message)
{
    LoginRequest result;
    s_UsbLoginPassword record;
    // A message that cannot be read keeps the defaults, so a remindFlag of -1 marks it.
    if (!records::readRecord(message, record))
        return result;
    result.login = records::fixedText(record.login);
    result.password = records::fixedText(record.password);
    result.remindFlag = record.remindPasswordFlag;
    result.passwordAllZero = std::all_of(std::begin(record.password), std::end(record.password),
                                         [](uint8_t b) { return b == 0; });
    return result;
}

TemporarySettings::TemporarySettings()
{
    // QSettings::setPath has no effect on QSettings objects that already exist.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, m_dir.path());
}

void TemporarySettings::clear()
{
    QSettings s = settings();
    s.clear();
    s.sync();
}

QString TemporarySettings::allFiles() const
{
    QString text;
    QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

bool LinkFixture::prepare()
{
    if (!logg)
        new Logger; // lives as long as the program
    return settings.isValid();
}

void LinkFixture::start()
{
    HidDouble::reset();
    TemporarySettings::clear();
    link = std::make_unique<PanelLink>();
    store = std::make_unique<MemoryCredentialStore>();
}

void LinkFixture::stop()
{
    link.reset();
    store.reset();
}

QString misplacedCells(QWidget *form, const QList<GridCell> &cells)
{
    auto *grid = qobject_cast<QGridLayout *>(form->layout());
    QStringList misplaced;
    for (const GridCell &cell : cells) {
        auto *widget = form->findChild<QWidget *>(QLatin1String(cell.name));
        // Without a grid or widget the index stays -1, so row and column stay -1 and the cell is
        // reported.
        const int index = grid && widget ? grid->indexOf(widget) : -1;
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        if (index >= 0)
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        if (row != cell.row || column != cell.column || columnSpan != cell.columnSpan)
            misplaced << QLatin1String(cell.name);
    }
    return misplaced.join(QLatin1Char(' '));
}

void keepFromAnswerer(QWidget *widget)
{
    ModalAnswerer::ignore(widget);
}
