// Writing a configuration file into a panel that goes or ends the session on
// the way, through the whole program over a scripted panel filled to its
// edition's limits.

#include "dezizave.h"
#include "fullpanel.h"
#include "loginfixture.h"
#include "modalanswerer.h"
#include "programrun.h"
#include "simulatedpanel.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <QTest>

class FileWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Unplugged while the radio devices are written: one box tells that the
    // file was only partly written and which sections were sent; the rest
    // of the file is not written, the panel is not restarted.
    void unplugCutsTheWrite();
    // The panel ends the session while the directions are written and
    // refuses every write after: one box about the cut, no question about a
    // page nobody edited, nothing written after.
    void sessionEndedByThePanel();

private:
    // Starts the program over the panel the file was saved from, logs in,
    // and starts File > Load settings with the file; the answers go on
    // being given by `answers`.
    bool startWriting(ProgramRun &run, std::unique_ptr<ModalAnswerer> &answerer, InstallerAnswers &answers,
                      const std::function<void(ScriptedPanel &)> &prepare = {});
    // The unexpected boxes that tell about a cut write.
    static QStringList cutBoxes(const InstallerAnswers &answers);

    TemporarySettings m_settings;
    QTemporaryDir m_dir;
    QString m_file;
};

void FileWriteTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QVERIFY(m_dir.isValid());
    ProgramRun run;
    QVERIFY(run.start(fullPanel::settings(0)));
    QVERIFY(run.logInAndLoad());
    m_file = m_dir.filePath(QStringLiteral("site.cfg"));
    QVERIFY(run.saveFile(m_file));
}

void FileWriteTest::init()
{
    TemporarySettings::clear();
    HidDouble::reset();
}

bool FileWriteTest::startWriting(ProgramRun &run, std::unique_ptr<ModalAnswerer> &answerer,
                                 InstallerAnswers &answers, const std::function<void(ScriptedPanel &)> &prepare)
{
    if (!run.start(fullPanel::settings(0)) || !run.logInAndLoad())
        return false;
    run.panel->clearRequests();
    if (prepare)
        prepare(*run.panel);
    // Made once the login dialog is gone: it answers what the writing asks.
    answerer = std::make_unique<ModalAnswerer>();
    answers.queue(*answerer, 60);
    run.fileChosen = m_file;
    return run.trigger("actionLoadSettings");
}

QStringList FileWriteTest::cutBoxes(const InstallerAnswers &answers)
{
    QStringList boxes;
    for (const QString &text : answers.unexpected)
        if (text.contains(QLatin1String("only partly written")))
            boxes << text;
    return boxes;
}

void FileWriteTest::unplugCutsTheWrite()
{
    ProgramRun run;
    std::unique_ptr<ModalAnswerer> answerer;
    InstallerAnswers answers;
    // Unplugged before any radio device reaches it (first pass).
    QVERIFY(startWriting(run, answerer, answers, [](ScriptedPanel &panel) { panel.unplugAt(_MenuConfigWriteSensor); }));
    ScriptedPanel *panel = run.panel.get();
    QVERIFY(run.runClockUntil([&answers] { return !cutBoxes(answers).isEmpty(); }, 20000));
    // Well past the steps that would have followed.
    QVERIFY(run.runClockFor(4000));
    const QStringList boxes = cutBoxes(answers);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QLatin1String("the device was disconnected.")), qPrintable(boxes.first()));
    const QString sent = boxes.first().section(QLatin1String(": "), -1);
    for (const char *section : {"Beeper", "Object", "Partition", "Users", "Sensors"})
        QVERIFY2(sent.contains(QLatin1String(section)), qPrintable(sent));
    for (const char *section : {"Directions", "Ethernet", "iButton,"})
        QVERIFY2(!(sent + QLatin1Char(',')).contains(QLatin1String(section)), qPrintable(sent));
    QCOMPARE(answers.unexpected, boxes);
    QCOMPARE(panel->requestCount(_MenuConfigWriteGSMDirection), 0);
    QCOMPARE(panel->requestCount(_UsbRebootDevice), 0);
    QVERIFY(!run.program->coordinator()->isLoadingSettings());
}

void FileWriteTest::sessionEndedByThePanel()
{
    ProgramRun run;
    std::unique_ptr<ModalAnswerer> answerer;
    InstallerAnswers answers;
    // The panel ends the login when the first direction is written: that
    // write and every one after are refused.
    QVERIFY(startWriting(run, answerer, answers, [](ScriptedPanel &panel) {
        for (const e_ID_OPER op : {_MenuConfigWriteGSMDirection, _MenuConfigWriteEthSettings, _MenuConfigWriteIButton})
            panel.respond(op, [op](const QByteArray &) {
                return QList<ScriptedPanel::Message>{ScriptedPanel::errorPacket(op, ERR_LOGIN_REQUIRED)};
            });
    }));
    ScriptedPanel *panel = run.panel.get();
    run.runClockUntil([&answers] { return !cutBoxes(answers).isEmpty(); }, 20000);
    // Past the steps and the login dialog that follows.
    QVERIFY(run.runClockFor(4000));
    QVERIFY2(panel->requestCount(_MenuConfigWriteGSMDirection) > 1, "the directions were not written");
    const QStringList boxes = cutBoxes(answers);
    QVERIFY2(boxes.size() == 1, qPrintable(answerer->seenTexts().join(QStringLiteral(" / "))));
    QVERIFY2(boxes.first().contains(QLatin1String("the device ended the session.")), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(QLatin1String("Directions")), qPrintable(boxes.first()));
    QCOMPARE(answers.unexpected, boxes);
    QCOMPARE(panel->requestCount(_UsbRebootDevice), 0);
    QVERIFY(!run.program->coordinator()->isLoadingSettings());
}

QTEST_MAIN(FileWriteTest)
#include "tst_filewrite.moc"
