// The writes that carry a settings record with its origin: the record, a
// 32-bit flag (1 when the record was read from a configuration file), then
// four zero bytes.

#include "directionwrite.h"
#include "recordbytes.h"
#include "testmain.h"
#include "userrecords.h"

#include <QTest>
#include <functional>

using namespace recordtest;

namespace {

// The payload built around a record whose every byte is 0x5A.
using BuildPayload = std::function<QByteArray(bool fromFile)>;

template <class Payload, class R>
BuildPayload builder(Payload (*build)(const R &, bool))
{
    return [build](bool fromFile) { return bytesOf(build(filled<R>(0x5A), fromFile)); };
}

} // namespace

Q_DECLARE_METATYPE(BuildPayload)

class TestWritePayloads : public QObject
{
    Q_OBJECT
private slots:
    void recordThenFileFlag_data()
    {
        QTest::addColumn<BuildPayload>("build");
        QTest::addColumn<int>("recordSize");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QByteArray>("tail");

        const QByteArray fromFileTail = QByteArray::fromHex("0100000000000000");
        const QByteArray fromPageTail(8, '\0');
        const BuildPayload user = builder(&records::userWritePayload);
        const BuildPayload direction = builder(&records::directionWritePayload);
        QTest::newRow("user from a file") << user << 512 << true << fromFileTail;
        QTest::newRow("user from a page") << user << 512 << false << fromPageTail;
        QTest::newRow("direction from a file") << direction << 1536 << true << fromFileTail;
        QTest::newRow("direction from a page") << direction << 1536 << false << fromPageTail;
    }
    void recordThenFileFlag()
    {
        QFETCH(BuildPayload, build);
        QFETCH(int, recordSize);
        QFETCH(bool, fromFile);
        QFETCH(QByteArray, tail);

        const QByteArray payload = build(fromFile);
        QCOMPARE(payload.size(), recordSize + 8);
        QCOMPARE(payload.left(recordSize), QByteArray(recordSize, '\x5A'));
        QCOMPARE(payload.mid(recordSize), tail);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestWritePayloads)
#include "tst_writepayloads.moc"
