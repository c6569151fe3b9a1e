// Display names of the radio device types: filled once at start-up, read by
// any type code a device record may hold.

#include "devicetypenames.h"
#include "testmain.h"

#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <limits>

namespace {

// Translates every text it is asked for.
class TranslateEverything : public QTranslator
{
public:
    QString translate(const char *, const char *, const char *, int) const override
    {
        return QStringLiteral("TRANSLATED");
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator() refuses an
    // empty one with false. Without this override the QVERIFY on installing it would fail.
    bool isEmpty() const override { return false; }
};

// Takes a copy of the whole table through the same index operator the program uses, so two
// snapshots can be compared around a call of initNames().
QStringList allNames()
{
    QStringList names;
    for (int type = 0; type < DeviceTypeNameTable::size(); ++type)
        names << DeviceTypeNames[type];
    return names;
}

} // namespace

class TestDeviceTypeNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void names_data();
    void names();
    void typesWithoutName();
    void fillingAgainChangesNothing();
    void staysRussianUnderTranslation();
};

// QTest runs this before the other tests, so it is the one place where the unfilled table can be
// seen. The later tests rely on the initNames() call at its end.
void TestDeviceTypeNames::initTestCase()
{
    // Before start-up fills it the table reads empty everywhere.
    const QStringList names = allNames();
    QCOMPARE(names.size(), 74);
    QVERIFY(std::all_of(names.begin(), names.end(), [](const QString &n) { return n.isEmpty(); }));
    initNames();
}

void TestDeviceTypeNames::names_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << qint64(0) << "Kestrin GSM - радиоканальный модуль";
    QTest::newRow("main module") << qint64(8) << "Kestrin GSM Р исп. 0 Основной модуль";
    QTest::newRow("loop") << qint64(9) << "Kestrin GSM КЦ";
    QTest::newRow("underscore") << qint64(12) << "Quella_TEST_DEV";
    QTest::newRow("Cyrillic letter in the model") << qint64(28) << "Quella-Lumox-Ш";
    QTest::newRow("series") << qint64(53) << "Quella-Folto сер. 01";
    QTest::newRow("no full stop") << qint64(56) << "Quella-Temvo1 исп 01";
    QTest::newRow("no blank 64") << qint64(64) << "Quella-Glimo исп.02";
    QTest::newRow("no blank 71") << qint64(71) << "Quella-Juvro исп.02";
    QTest::newRow("no blank 72") << qint64(72) << "Quella-Kalvo исп.01";
    QTest::newRow("last") << qint64(73) << "Quella-Zelk";
    QTest::newRow("one past") << qint64(74) << QString();
    QTest::newRow("byte top") << qint64(255) << QString();
    // The 64-bit extremes also catch a narrowing before the range check: cut to 32 bits, the
    // lowest value becomes 0 and would yield the name of type 0, and the highest becomes -1.
    QTest::newRow("negative") << qint64(-1) << QString();
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << QString();
    QTest::newRow("highest") << std::numeric_limits<qint64>::max() << QString();
}

void TestDeviceTypeNames::names()
{
    QFETCH(qint64, type);
    QFETCH(QString, name);
    QCOMPARE(DeviceTypeNames[type], name);
}

void TestDeviceTypeNames::typesWithoutName()
{
    // The loop compares two truth values for each type, so it fails both when a listed type gains
    // a name and when an unlisted one loses its name.
    const QList<int> unnamed = {17, 33, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51, 52, 54, 60};
    for (int type = 0; type < 74; ++type)
        QVERIFY2(DeviceTypeNames[type].isEmpty() == unnamed.contains(type),
                 qPrintable(QString::number(type)));

    // "СС1310" is written with Cyrillic letters, "Р" of the GSM editions too.
    const QString cc = QStringLiteral("\u0421\u04211310");
    // Cyrillic letters look the same as Latin C and P on screen. Written as escapes here, they
    // make a retyped Latin letter in the table fail the comparison.
    QVERIFY(DeviceTypeNames[39].endsWith(QStringLiteral(" Радиоканальный модуль ") + cc));
    QVERIFY(DeviceTypeNames[68].endsWith(cc));
    QVERIFY(DeviceTypeNames[37].startsWith(QStringLiteral("Kestrin GSM \u0420 ")));
}

void TestDeviceTypeNames::fillingAgainChangesNothing()
{
    const QStringList before = allNames();
    initNames();
    QCOMPARE(allNames(), before);
}

void TestDeviceTypeNames::staysRussianUnderTranslation()
{
    const QStringList before = allNames();
    TranslateEverything translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Shows that the translator really is in force. Without this probe the comparison below would
    // also pass with a translator that never took effect.
    QCOMPARE(QCoreApplication::translate("Sensor", "Invalid type"), QStringLiteral("TRANSLATED"));
    initNames();
    QCOMPARE(allNames(), before);
    QCOMPARE(DeviceTypeNames[3], QStringLiteral("Quella-Manuvo"));
    QCoreApplication::removeTranslator(&translator);
}

MORVANE_TEST_MAIN(TestDeviceTypeNames)
#include "tst_devicetypenames.moc"
