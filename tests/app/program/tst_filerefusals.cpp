// Malformed configuration files through the whole program over a scripted
// panel filled to its edition's limits: File > Load settings refuses each of
// them before anything reaches the panel, and viewing one names the values
// loading refuses, with the same reasons.

#include "dezizave.h"
#include "loginwidget.h"
#include "fullpanel.h"
#include "loginfixture.h"
#include "modalanswerer.h"
#include "programrun.h"
#include "simulatedpanel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

class FileRefusalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Every section, every class of bad value, every kind of bad number of
    // an element, channel and device types the panel does not know: the
    // file is refused whole, the box names the value, the panel receives no
    // write.
    void malformedFileWritesNothing_data();
    void malformedFileWritesNothing();
    // Viewing the same files: the sections holding such values are named,
    // with the reasons loading gave; a device type is left to the viewer.
    void viewedFileNamesRefusedValues_data();
    void viewedFileNamesRefusedValues();

private:
    // The saved file with the value at `pointer` ("Users/1/id": members and
    // array indexes) replaced; an undefined value removes the member.
    static QJsonObject changed(const QJsonObject &file, const QString &pointer, const QJsonValue &value);
    static QJsonValue replaced(const QJsonValue &node, QStringList steps, const QJsonValue &value);
    // "Users/1/id" as the checks name it: "Users[1]/id".
    static QString faultPath(const QString &pointer);
    QString writeFile(const QString &name, const QJsonObject &content) const;

    TemporarySettings m_settings;
    QTemporaryDir m_dir;
    // The file saved from the panel, every section chosen.
    QJsonObject m_saved;
    // The program logged in to the panel the files are written into.
    std::unique_ptr<ProgramRun> m_run;
    // The reason File > Load settings gave, by row.
    QMap<QString, QString> m_reasons;
};

QJsonValue FileRefusalTest::replaced(const QJsonValue &node, QStringList steps, const QJsonValue &value)
{
    if (steps.isEmpty())
        return value;
    const QString step = steps.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = step.toInt();
        if (index == array.size())
            array.append(replaced(QJsonValue(), steps, value));
        else
            array[index] = replaced(array.at(index), steps, value);
        return array;
    }
    QJsonObject object = node.toObject();
    if (steps.isEmpty() && value.isUndefined())
        object.remove(step);
    else
        object.insert(step, replaced(object.value(step), steps, value));
    return object;
}

QJsonObject FileRefusalTest::changed(const QJsonObject &file, const QString &pointer, const QJsonValue &value)
{
    return replaced(file, pointer.split(QLatin1Char('/')), value).toObject();
}

QString FileRefusalTest::faultPath(const QString &pointer)
{
    QString path;
    for (const QString &step : pointer.split(QLatin1Char('/'))) {
        bool number = false;
        step.toInt(&number);
        path += number ? QStringLiteral("[%1]").arg(step) : (path.isEmpty() ? step : QLatin1Char('/') + step);
    }
    return path;
}

QString FileRefusalTest::writeFile(const QString &name, const QJsonObject &content) const
{
    const QString path = m_dir.filePath(name + QStringLiteral(".cfg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(content).toJson()) < 0)
        return QString();
    return path;
}

void FileRefusalTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QVERIFY(m_dir.isValid());
    m_run = std::make_unique<ProgramRun>();
    QVERIFY(m_run->start(fullPanel::settings(0)));
    QVERIFY(m_run->logInAndLoad());
    const QString saved = m_dir.filePath(QStringLiteral("saved.cfg"));
    QVERIFY(m_run->saveFile(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_saved = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(m_saved.value(QStringLiteral("Sensors")).toArray().size(), fullPanel::radioDevices);
}

void FileRefusalTest::cleanupTestCase()
{
    m_run.reset();
}

void FileRefusalTest::malformedFileWritesNothing_data()
{
    QTest::addColumn<QJsonObject>("file");
    // A fragment of the reason the box gives.
    QTest::addColumn<QString>("reason");
    // Whether viewing the file names the value too.
    QTest::addColumn<bool>("whenViewed");

    // One value of every section that a reader stores in a field of its
    // record; every class of bad value goes there.
    const QStringList leaves = {
        QStringLiteral("Beeper/BeepEventVolume"),
        QStringLiteral("DateTime/timeSource"),
        QStringLiteral("Device/LowPowerMode"),
        QStringLiteral("Directions/0/sett/channelGSM/0/channelUserId"),
        QStringLiteral("Ethernet/ZephrinLinkChannel"),
        QStringLiteral("GSM/enableGsmModule"),
        QStringLiteral("Leds/Led1Function"),
        QStringLiteral("Loop/0/ZoneType"),
        QStringLiteral("Object/TimeForEnterSec"),
        QStringLiteral("Output/0/Mode"),
        QStringLiteral("OutputGroups/0/used"),
        QStringLiteral("Partition/1/num"),
        QStringLiteral("Sensors/0/Partition"),
        QStringLiteral("Users/1/partitions"),
        QStringLiteral("Wireless/ChannelsGroup"),
        QStringLiteral("iButton/0/AccessLaw"),
        QStringLiteral("iButtonConfig/iButtonLedMode"),
    };
    const QList<QPair<const char *, QJsonValue>> values = {
        {"string", QJsonValue(QStringLiteral("1"))},
        {"null", QJsonValue(QJsonValue::Null)},
        {"2^64", QJsonValue(std::ldexp(1.0, 64))},
        {"-1", QJsonValue(-1)},
    };
    for (const QString &leaf : leaves)
        for (const auto &value : values)
            QTest::addRow("%s = %s", qPrintable(leaf), value.first)
                << changed(m_saved, leaf, value.second) << faultPath(leaf) << true;

    // The number that names an element: negative, missing, taken twice.
    const QStringList numbered = {QStringLiteral("Users"),        QStringLiteral("iButton"),
                                  QStringLiteral("Directions"),   QStringLiteral("Loop"),
                                  QStringLiteral("OutputGroups"), QStringLiteral("Sensors"),
                                  QStringLiteral("Output")};
    for (const QString &section : numbered) {
        const QString id = section + QStringLiteral("/0/id");
        QTest::addRow("%s negative id", qPrintable(section)) << changed(m_saved, id, -1) << faultPath(id) << true;
        QTest::addRow("%s missing id", qPrintable(section))
            << changed(m_saved, id, QJsonValue(QJsonValue::Undefined)) << faultPath(id) << true;
        // The second element takes the first one's number (the loop is
        // listed a second time).
        const QJsonArray elements = m_saved.value(section).toArray();
        const QString second = section + QStringLiteral("/1");
        const QJsonObject file =
            elements.size() > 1 ? changed(m_saved, second + QStringLiteral("/id"), elements.at(0).toObject().value(QStringLiteral("id")))
                                : changed(m_saved, second, elements.at(0));
        QTest::addRow("%s duplicate id", qPrintable(section)) << file << faultPath(second + QStringLiteral("/id")) << true;
    }
    QTest::addRow("Partition negative id") << changed(m_saved, QStringLiteral("Partition/1/id"), -1)
                                           << QStringLiteral("Partition[1]/id") << true;
    QTest::addRow("Partition duplicate id") << changed(m_saved, QStringLiteral("Partition/2/id"), 1)
                                            << QStringLiteral("Partition[2]/id") << true;

    // Values no writer takes although they fit their fields.
    QTest::addRow("unknown channel type")
        << changed(m_saved, QStringLiteral("Directions/3/sett/channelGSM/1/channelType"), 255)
        << QStringLiteral("Directions[3]/sett/channelGSM[1]/channelType: 255 is not a channel type") << true;
    QJsonObject everyChannel = m_saved;
    const int directions = m_saved.value(QStringLiteral("Directions")).toArray().size();
    for (int d = 0; d < directions; ++d)
        for (int c = 0; c < 3; ++c)
            everyChannel = changed(everyChannel, QStringLiteral("Directions/%1/sett/channelGSM/%2/channelType").arg(d).arg(c), 255);
    QTest::addRow("every channel type unknown")
        << everyChannel << QStringLiteral("Directions[0]/sett/channelGSM[0]/channelType") << true;
    QTest::addRow("direction the panel lacks")
        << changed(m_saved, QStringLiteral("Directions/0/id"), directions)
        << QStringLiteral("Directions[0]/id: direction %1 does not exist on this device").arg(directions) << true;
    QTest::addRow("enrolment time beyond the panel's")
        << changed(m_saved, QStringLiteral("Wireless/ConfigEnableTimeSec"), 5000)
        << QStringLiteral("Wireless/ConfigEnableTimeSec: 5000 is out of range") << true;
    // A device the panel holds, given a type the device table does not know
    // or the type of another family: its settings would be written laid out
    // for another family. Viewing keeps the reader's rule for such types.
    const QJsonObject device = m_saved.value(QStringLiteral("Sensors")).toArray().at(5).toObject();
    const int heldType = device.value(QStringLiteral("bType")).toInt();
    QTest::addRow("unknown device type") << changed(m_saved, QStringLiteral("Sensors/5/bType"), 255)
                                         << QStringLiteral("Sensors[5]/bType: device \"%1\"")
                                                .arg(device.value(QStringLiteral("name")).toString())
                                         << false;
    QTest::addRow("device type of another family")
        << changed(m_saved, QStringLiteral("Sensors/5/bType"), heldType == 33 ? 2 : 33)
        << QStringLiteral("holds it as type %1").arg(heldType) << false;
}

void FileRefusalTest::malformedFileWritesNothing()
{
    QFETCH(QJsonObject, file);
    QFETCH(QString, reason);
    const QString path = writeFile(QStringLiteral("malformed"), file);
    QVERIFY(!path.isEmpty());
    ProgramRun &run = *m_run;
    QVERIFY(run.program->coordinator()->isReady());
    run.panel->clearRequests();

    InstallerAnswers answers;
    ModalAnswerer answerer;
    answers.queue(answerer, 4);
    run.fileChosen = path;
    QVERIFY(run.trigger("actionLoadSettings"));
    // A refused file is refused before the command returns; a file that was
    // taken would have its first pass written by now, and the later steps
    // come with the clock.
    run.clock.advance(3000);
    QTest::qWait(20);

    QCOMPARE(run.writesReceived(), QStringList());
    QCOMPARE(answers.unexpected.size(), 1);
    const QString box = answers.unexpected.first();
    QVERIFY2(box.contains(QLatin1String("Nothing was written")), qPrintable(box));
    QVERIFY2(box.contains(reason), qPrintable(box));
    // The last line: the value and what is wrong with it.
    m_reasons.insert(QString::fromLatin1(QTest::currentDataTag()), box.section(QLatin1Char('\n'), -1));
}

void FileRefusalTest::viewedFileNamesRefusedValues_data()
{
    malformedFileWritesNothing_data();
}

void FileRefusalTest::viewedFileNamesRefusedValues()
{
    QFETCH(QJsonObject, file);
    QFETCH(bool, whenViewed);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(m_reasons.contains(row), "loading gave no reason");
    const QString path = writeFile(QStringLiteral("viewed"), file);
    QVERIFY(!path.isEmpty());
    // A program without a login: the file is shown at once.
    ProgramRun run;
    QVERIFY(run.start(fullPanel::settings(0)));
    ModalAnswerer::ignore(run.program->coordinator()->getLoginWidget());
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    run.program->coordinator()->viewConfigFile({path});
    QVERIFY(run.program->coordinator()->isViewingMode());
    if (!whenViewed) {
        QCOMPARE(answerer.seenTexts(), QStringList());
        return;
    }
    QVERIFY2(answerer.seenTexts().size() == 1, qPrintable(answerer.seenTexts().join(QStringLiteral(" / "))));
    const QString box = answerer.seenTexts().first();
    QVERIFY2(box.contains(QLatin1String("File > Load settings refuses")), qPrintable(box));
    QVERIFY2(box.split(QLatin1Char('\n')).mid(1).contains(m_reasons.value(row)),
             qPrintable(box + QStringLiteral(" / ") + m_reasons.value(row)));
    QCOMPARE(run.writesReceived(), QStringList());
}

QTEST_MAIN(FileRefusalTest)
#include "tst_filerefusals.moc"
