// bench_journal: prints the host time of each step of a whole journal on the
// journal page, and of all of them together (target: under 200 ms), as wall
// time and as the process's CPU time (the part of it a busy machine does not
// inflate):
//  - receive: 16384 journal entries (events and delivery notifications) as
//    the panel sends them, through the protocol into the journal model,
//    sorted newest first with every notification under its event;
//  - text: the date, time, source and description of every row;
//  - show: the page (already on screen) bound to the journal and painted;
//  - filter: a filter text over all columns applied to every event;
//  - export: the shown events written to a CSV file.
// Apart from the whole, it prints what receiving costs when the page is
// already bound to the journal and shows every row as it arrives (the filter
// model then updates its row mapping once per row).
#include "journal.h"
#include "journalwidget.h"
#include "panelsession.h"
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
#include <ctime>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and CPU milliseconds of one step.
struct Step
{
    double wall = 0;
    double cpu = 0;
};

class Clock
{
public:
    Clock()
    {
        m_wall.start();
        m_cpu = cpuMs();
    }
    Step lap()
    {
        const double cpu = cpuMs();
        Step step{double(m_wall.nsecsElapsed()) / 1e6, cpu - m_cpu};
        m_wall.restart();
        m_cpu = cpu;
        return step;
    }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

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
    PanelSession session; // of an isp0 panel, as after its firmware header
    session.compatProxy().toISP0();
    session.setProtocol(&protocol);
    Journal journal(&session);
    JournalWidget page;
    page.setFileDialog([&path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    page.resize(1280, 800);
    // The page is on screen before the journal arrives, as in the program:
    // fonts and style are loaded before the clock starts.
    page.show();
    QTreeView *view = page.findChild<QTreeView *>(QStringLiteral("journalView"));
    view->viewport()->repaint();
    QCoreApplication::processEvents();

    Clock total;
    Clock step;

    journal.journalTail(example.tail);
    for (const QByteArray &m : messages)
        protocol.onMessageReceived(m);
    const Step receive = step.lap();

    int characters = 0;
    for (int row = 0; row < journal.rowCount(); ++row) {
        for (int column = Journal::DateColumn; column < Journal::ColumnCount; ++column)
            characters += journal.data(journal.index(row, column)).toString().size();
    }
    const Step text = step.lap();

    page.setModel(&journal);
    view->viewport()->repaint();
    QCoreApplication::processEvents();
    const Step show = step.lap();

    page.findChild<QLineEdit *>(QStringLiteral("leFilter"))->setText(QStringLiteral("Раздел"));
    page.onFilter();
    const int shownRows = view->model()->rowCount();
    view->viewport()->repaint();
    const Step filter = step.lap();

    page.saveToFile();
    const Step save = step.lap();
    const Step whole = total.lap();

    // The same entries once more, into a journal the page shows meanwhile.
    Journal bound(&session);
    protocol.disconnect(&journal);
    page.findChild<QLineEdit *>(QStringLiteral("leFilter"))->clear();
    page.setModel(&bound);
    Clock boundClock;
    bound.journalTail(example.tail);
    for (const QByteArray &m : messages)
        protocol.onMessageReceived(m);
    view->viewport()->repaint();
    const Step boundReceive = boundClock.lap();

    QFile file(path);
    const qint64 bytes = file.size();
    std::printf("journal: %d entries, %d events shown, %d characters of text\n", kEntries, journal.rowCount(),
                characters);
    const auto print = [](const char *name, const Step &step, const QString &note) {
        std::printf("  %-8s %8.1f ms wall %8.1f ms CPU%s\n", name, step.wall, step.cpu, qPrintable(note));
    };
    print("receive", receive, QString());
    print("text", text, QString());
    print("show", show, QString());
    print("filter", filter, QStringLiteral(" (%1 events pass)").arg(shownRows));
    print("export", save, QStringLiteral(" (%1 bytes)").arg(bytes));
    print("whole", whole, QStringLiteral(" (target below 200 ms)"));
    print("receive into a page already showing the journal", boundReceive,
          QStringLiteral(" (%1 events)").arg(bound.rowCount()));
    return journal.rowCount() == example.events && bound.rowCount() == example.events && bytes > 0 ? 0 : 1;
}
