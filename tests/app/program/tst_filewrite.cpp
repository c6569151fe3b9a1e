// Writing a configuration file into a panel that goes or ends the session on
// the way, through the whole program over a scripted panel filled to its
// edition's limits.

#include "dezizave.h"
#include "fullpanel.h"
#include "loginfixture.h"
#include "modalanswerer.h"
#include "programrun.h"
#include "simulatedpanel.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

class FileWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void explore();

private:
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

void FileWriteTest::explore()
{
    ProgramRun run;
    QVERIFY(run.start(fullPanel::settings(1)));
    QVERIFY(run.logInAndLoad());
    run.panel->clearRequests();
    ModalAnswerer answerer;
    InstallerAnswers answers;
    answers.queue(answerer, 60);
    run.fileChosen = m_file;
    ScriptedPanel *panel = run.panel.get();
    bool sent = false;
    QVERIFY(run.trigger("actionLoadSettings"));
    run.runClockUntil([&] {
        if (!sent && panel->requestCount(_MenuConfigWriteGSMDirection) > 0) {
            panel->sendLoginRequired();
            for (int op = _MenuConfigWriteSensor; op <= _MenuConfigWriteOutGroup; ++op)
                panel->respond(e_ID_OPER(op), [op](const QByteArray &) {
                    return QList<ScriptedPanel::Message>{ScriptedPanel::errorPacket(e_ID_OPER(op), ERR_LOGIN_REQUIRED)};
                });
            sent = true;
        }
        return false;
    }, 25000);
    qWarning() << sent << panel->requestCount(_MenuConfigWriteUser) << answerer.seenTexts().size() << answerer.seenTexts().mid(0, 5);
    qWarning() << answers.unexpected.size();
}

QTEST_MAIN(FileWriteTest)
#include "tst_filewrite.moc"
