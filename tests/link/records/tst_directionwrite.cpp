/*
 * Checks that the payload for writing a direction is the 1536-byte record, unchanged, followed by
 * an eight-byte tail that tells whether the data came from a file.
 */
#include "directionwrite.h"

#include <QtTest>

class TestDirectionWrite : public QObject
{
    Q_OBJECT
private slots:
    void payloadIsTheRecordThenTheFileFlag_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("from a file") << true << QByteArray::fromHex("0100000000000000");
        QTest::newRow("from a page") << false << QByteArray(8, '\0');
    }
    void payloadIsTheRecordThenTheFileFlag()
    {
        QFETCH(bool, fromFile);
        QFETCH(QByteArray, tail);
        s_ExtMemDataGSMDirection rec;
        // A non-zero fill lets the comparison tell record bytes from the tail, where only the
        // first byte may be 1.
        std::memset(static_cast<void *>(&rec), 0x5A, sizeof rec);
        const extendDataGSMDirection payload = records::directionWritePayload(rec, fromFile);
        const QByteArray bytes(reinterpret_cast<const char *>(&payload), int(sizeof payload));
        QCOMPARE(bytes.left(1536), QByteArray(1536, '\x5A'));
        QCOMPARE(bytes.mid(1536), tail);
    }
};

QTEST_GUILESS_MAIN(TestDirectionWrite)
#include "tst_directionwrite.moc"
