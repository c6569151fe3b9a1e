// Names of the firmware's assertion identifiers, as the debug journal looks
// them up by an entry's event type.

#include "assertnames.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <limits>

// Checks the names from two sides: single indexes through assertIdNameAt(), then the stored list
// as a whole. The index is 64-bit, so the rows can go far outside the list in both directions.
class TestAssertNames : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void wholeList();
};

void TestAssertNames::names_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << qint64(0) << "APPLICATION_MALLOC_FAILED_HOOK";
    QTest::newRow("hard fault") << qint64(2) << "HARD_FAULT";
    QTest::newRow("simple text") << qint64(63) << "ASSERT_SIMPLE_TEXT";
    QTest::newRow("misspelt in the firmware") << qint64(86) << "GMS_CHANNEL_CALL_STRANGE_TYPE";
    QTest::newRow("mixed case") << qint64(135) << "SMS_MESS_TEXT_bytes";
    QTest::newRow("last") << qint64(138) << "BATTERY_DATA";
    // The 139 names take indexes 0 to 138, so 139 is the first without one. From here on a null
    // string is expected.
    QTest::newRow("one past") << qint64(139) << QString();
    QTest::newRow("16-bit top") << qint64(65535) << QString();
    QTest::newRow("negative") << qint64(-1) << QString();
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << QString();
    QTest::newRow("highest") << std::numeric_limits<qint64>::max() << QString();
}

void TestAssertNames::names()
{
    QFETCH(qint64, index);
    QFETCH(QString, name);
    QCOMPARE(assertIdNameAt(index), name);
    // QCOMPARE treats a null and an empty QString as equal, so the null state needs its own check.
    QCOMPARE(assertIdNameAt(index).isNull(), name.isNull());
}

void TestAssertNames::wholeList()
{
    QCOMPARE(assertIdName.size(), 139);
    // Every name is an identifier of its own.
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    QSet<QString> seen;
    for (const QString &name : assertIdName) {
        // The pattern also rejects an empty name. Lower case has to be allowed because of names
        // such as SMS_MESS_TEXT_bytes.
        QVERIFY2(identifier.match(name).hasMatch(), qPrintable(name));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
}

MORVANE_TEST_MAIN(TestAssertNames)
#include "tst_assertnames.moc"
