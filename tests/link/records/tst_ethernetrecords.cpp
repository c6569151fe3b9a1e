#include "ethernetrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QHostAddress>
#include <QTest>

class TestEthernetRecords : public QObject
{
    Q_OBJECT
private slots:
    // The record holds IPv6 groups high byte first; getReversed gives the
    // groups as numbers and turns them back into the same bytes.
    void ipv6GroupsFromRecordBytes()
    {
        const QByteArray bytes("\x20\x01\x0D\xB8\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x01", 16);
        const auto rec = recordtest::fromBytes<s_ExtMemDataEth>(QByteArray(60, '\0') + bytes);

        adr_ipv6 adr;
        adr.full_adr = rec.sett.ipv6GlobalAddr;
        const adr_ipv6 groups = getReversed(adr);
        const uint16_t expected[8] = {0x2001, 0x0DB8, 0, 0, 0x0001, 0, 0, 0x0001};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(groups.word[i], expected[i]);

        const adr_ipv6 back = getReversed(groups);
        QCOMPARE(recordtest::bytesOf(back), bytes);
    }

    void ipv4TextOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("private") << "192.168.1.10" << QByteArray("\xC0\xA8\x01\x0A");
        QTest::newRow("ten") << "10.0.0.1" << QByteArray("\x0A\x00\x00\x01", 4);
        QTest::newRow("mask") << "255.255.255.0" << QByteArray("\xFF\xFF\xFF\x00", 4);
    }
    // The four numbers of the dotted text are stored in text order.
    void ipv4TextOrder()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        s_ExtMemDataEth rec{};
        rec.sett.ipv4Addr = records::ipv4Stored(QHostAddress(text).toIPv4Address());
        QCOMPARE(recordtest::bytesOf(rec).mid(8, 4), bytes);
        QCOMPARE(QHostAddress(records::ipv4HostOrder(rec.sett.ipv4Addr)).toString(), text);
    }
};

MORVANE_TEST_MAIN(TestEthernetRecords)
#include "tst_ethernetrecords.moc"
