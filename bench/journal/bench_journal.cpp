// bench_journal: prints the host time of each step of a whole journal on the
// journal page, and of all of them together (target: under 200 ms):
//  - receive: 16384 journal entries (events and delivery notifications) as
//    the panel sends them, through the protocol into the journal model,
//    sorted newest first with every notification under its event;
//  - text: the date, time, source and description of every row;
//  - show: the page bound to the journal and painted;
//  - filter: a filter text over all columns applied to every event;
//  - export: the shown events written to a CSV file.
#include "journal.h"
#include "journalwidget.h"
#include "protocol.h"
#include "scriptedjournal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

double msSince(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kEntries = 16384;
    const scriptedJournal::Journal example = scriptedJournal::exampleJournal(kEntries, 40000);
    QList<QByteArray> messages;
    for (const ScriptedPanel::Message &m : example.entries)
        messages.append(m.bytes());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));

    Protocol protocol([](const QByteArray &) {});
    Journal journal(&protocol);
    JournalWidget page;
    page.setFileDialog([&path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    page.resize(1280, 800);

    QElapsedTimer total;
    QElapsedTimer step;
    total.start();
    step.start();

    journal.journalTail(example.tail);
    for (const QByteArray &m : messages)
        protocol.onMessageReceived(m);
    const double receive = msSince(step);

    int characters = 0;
    for (int row = 0; row < journal.rowCount(); ++row) {
        for (int column = Journal::DateColumn; column < Journal::ColumnCount; ++column)
            characters += journal.data(journal.index(row, column)).toString().size();
    }
    const double text = msSince(step);

    page.setModel(&journal);
    page.show();
    QTreeView *view = page.findChild<QTreeView *>(QStringLiteral("journalView"));
    view->viewport()->repaint();
    QCoreApplication::processEvents();
    const double show = msSince(step);

    page.findChild<QLineEdit *>(QStringLiteral("leFilter"))->setText(QStringLiteral("Раздел"));
    page.onFilter();
    const int shownRows = view->model()->rowCount();
    view->viewport()->repaint();
    const double filter = msSince(step);

    page.saveToFile();
    const double save = msSince(step);
    const double whole = double(total.nsecsElapsed()) / 1e6;

    QFile file(path);
    const qint64 bytes = file.size();
    std::printf("journal: %d entries, %d events shown, %d characters of text\n", kEntries, journal.rowCount(),
                characters);
    std::printf("  receive %8.1f ms\n", receive);
    std::printf("  text    %8.1f ms\n", text);
    std::printf("  show    %8.1f ms\n", show);
    std::printf("  filter  %8.1f ms (%d events pass)\n", filter, shownRows);
    std::printf("  export  %8.1f ms (%lld bytes)\n", save, static_cast<long long>(bytes));
    std::printf("  whole   %8.1f ms (target below 200 ms)\n", whole);
    return journal.rowCount() == example.events && bytes > 0 ? 0 : 1;
}
