/*
 * Checks reading and writing of containers that hold several firmware images in one text, saved
 * with a separator line after each image. Fixture files are read into a list of images, which is
 * compared with a single-image reading or with what comes back after a save. Files written on the
 * way go to a temporary folder that lives only as long as its test. The table-driven refusal test
 * runs the file readers on a thread of their own, so that a reader that hangs is reported as a
 * failure.
 */
#include "firmwareconstants.h"
#include "firmwarelib.h"
#include "firmwaretestutil.h"
#include "xova_exception.h"
#include "testmain.h"
#include "xova.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFirmwareFiles = QStringLiteral(MORVANE_TEST_DATA "/firmware/");

// Compares decoded content only; raw headers and raw block lines are left to the caller. A failed
// QCOMPARE returns from this helper, not from the test that called it. The size check must stand
// before the loop, which indexes both lists by the size of a.
void compareImages(const std::shared_ptr<XOVA> &a, const std::shared_ptr<XOVA> &b)
{
    QCOMPARE(a->type(), b->type());
    QCOMPARE(a->hwVer(), b->hwVer());
    QCOMPARE(a->fwVer(), b->fwVer());
    QCOMPARE(a->blocks().size(), b->blocks().size());
    for (int i = 0; i < a->blocks().size(); ++i) {
        QCOMPARE(a->blocks()[i]->address(), b->blocks()[i]->address());
        QCOMPARE(a->blocks()[i]->data(), b->blocks()[i]->data());
    }
    QCOMPARE(a->getRawData(), b->getRawData());
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the row table for the slot
// of the same name.
class TestMultiXova : public QObject
{
    Q_OBJECT
private slots:
    void readsImagesInFileOrder()
    {
        const auto list = Firmware::loadMultiXOVA(kFirmwareFiles + "multi.xova", false);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->type(), quint8(8));
        QCOMPARE(list[0]->header().desc, QStringLiteral("Alpha"));
        QCOMPARE(list[1]->type(), quint8(37));
        QCOMPARE(list[1]->header().desc, QStringLiteral("Radio"));
        QCOMPARE(list[1]->fwVer(), QVersionNumber(1, 10));

        const auto single = XOVA::fromXOVA(kFirmwareFiles + "valid.xova", false);
        compareImages(list[0], single);
        QCOMPARE(list[0]->rawHeader(), single->rawHeader());
        QCOMPARE(list[0]->rawBlocks(), single->rawBlocks());
    }

    // With true as second argument the raw lines are kept descrambled, so they equal the blocks'
    // own bytes in every image of the list.
    void decryptRawReachesEveryImage()
    {
        const auto plain = Firmware::loadMultiXOVA(kFirmwareFiles + "multi.xova", true);
        for (const auto &x : plain)
            for (int i = 0; i < x->blocks().size(); ++i)
                QCOMPARE(x->rawBlocks()[i], x->blocks()[i]->raw());
    }

    void writesAndReadsBack()
    {
        QTemporaryDir dir;
        const auto list = Firmware::loadMultiXOVA(kFirmwareFiles + "multi.xova", false);
        XOVAOptions options(dir.filePath(QStringLiteral("out.xova")));
        Firmware::saveMultiXOVA(options, list);
        const QByteArray text = FwTest::readFile(options.filename);
        // The separator also follows the last image. Its first line break ends the last block line
        // and the second makes an empty line, so two images give a count of 2.
        QVERIFY(text.endsWith("\n\n---END_OF_XOVA---\n"));
        QCOMPARE(text.count("\n\n---END_OF_XOVA---\n"), 2);
        QCOMPARE(text, FwTest::readFile(kFirmwareFiles + "multi.xova"));

        const auto back = Firmware::loadMultiXOVA(options.filename, false);
        QCOMPARE(back.size(), 2);
        compareImages(back[0], list[0]);
        compareImages(back[1], list[1]);
    }

    void sameImageTwice()
    {
        QTemporaryDir dir;
        const auto one = XOVA::fromXOVA(kFirmwareFiles + "valid.xova", false);
        XOVAOptions options(dir.filePath(QStringLiteral("twice.xova")));
        // The second copy must equal the first byte for byte, so writing may not change the image,
        // and the scramble index has to start afresh for each one.
        Firmware::saveMultiXOVA(options, {one, one});
        const QByteArray single = FwTest::readFile(kFirmwareFiles + "valid.xova");
        QCOMPARE(FwTest::readFile(options.filename), single + "\n---END_OF_XOVA---\n" + single + "\n---END_OF_XOVA---\n");
        QCOMPARE(Firmware::loadMultiXOVA(options.filename, false).size(), 2);
    }

    void overrideCrcKeepsImposedValues()
    {
        QTemporaryDir dir;
        const auto original = XOVA::fromXOVA(kFirmwareFiles + "valid.xova", false);
        const QString imposedPath = dir.filePath(QStringLiteral("imposed.xova"));
        // The checksum text is read as hex, so "BEEF" is stored as 0xBEEF in place of the computed
        // image sum.
        original->writeXOVA(XOVAOptions(imposedPath, QStringLiteral("BEEF"), true, false));
        const auto imposed = XOVA::fromXOVA(imposedPath, false);
        QCOMPARE(imposed->bootHeader().CRCAll, quint16(0xBEEF));

        IntelHexNS::IntelHex image;
        FwTest::put(image, 0, FwTest::firmware(0x1001, 0));
        const QString hexPath = dir.filePath(QStringLiteral("fw.hex"));
        QVERIFY(FwTest::writeFile(hexPath, FwTest::hexText(image)));
        // An image imported from HEX has an all-zero boot header and so no imposed sum to keep:
        // its sum is computed even with overrideCRC set.
        const auto fromHex = XOVA::load(hexPath, 0);

        XOVAOptions options(dir.filePath(QStringLiteral("multi.xova")));
        options.checksum = QStringLiteral("1111");   // never used by the multi-image writer
        options.overrideCRC = true;
        Firmware::saveMultiXOVA(options, {imposed, fromHex});
        auto back = Firmware::loadMultiXOVA(options.filename, false);
        QCOMPARE(back[0]->bootHeader().CRCAll, quint16(0xBEEF));
        QCOMPARE(back[1]->bootHeader().CRCAll, XOVA::cs(fromHex->getRawData()));

        options.overrideCRC = false;
        Firmware::saveMultiXOVA(options, {imposed, fromHex});
        back = Firmware::loadMultiXOVA(options.filename, false);
        QCOMPARE(back[0]->bootHeader().CRCAll, XOVA::cs(imposed->getRawData()));
    }

    // What is no regular file, or too large, is refused before it is
    // opened: a pipe would block the reading thread for good.
    void refusesWhatIsNoFirmwareFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "fifo" << "not a regular file";
        QTest::newRow("one byte above the limit")
            << "large" << QStringLiteral("file is larger than %1 bytes").arg(FirmwareConst::kMaxFileBytes);
    }
    void refusesWhatIsNoFirmwareFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("firmware.xova"));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing sets the length without writing any content.
            QVERIFY(file.resize(FirmwareConst::kMaxFileBytes + 1));
        }
        for (const auto &read : std::vector<std::function<void()>>{
                 [&] { Firmware::loadMultiXOVA(path, false); }, [&] { XOVA::fromXOVA(path, false); }}) {
            // The launch policy must be given: a deferred call would never become ready, and
            // wait_for would take it for a hang.
            auto result = std::async(std::launch::async, [&read]() -> QString {
                try {
                    read();
                } catch (const xova_exception &e) {
                    return e.whatHappened();
                }
                return QStringLiteral("read");
            });
            if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
                // Blocked in opening the pipe: a writer that goes at once
                // lets it go on.
                const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                // The future from std::async waits in its destructor too, so the reader must be
                // released before QFAIL returns.
                result.wait();
                QFAIL("the reader blocked on the file");
            }
            QCOMPARE(result.get(), reason);
        }
    }

    void textReaderMatchesTheFileReader()
    {
        // The end of the text closes the last image as a separator would; an empty text gives an
        // empty list, not an exception.
        const QByteArray text = FwTest::readFile(kFirmwareFiles + "multi_no_last_separator.xova");
        QCOMPARE(Firmware::loadMultiXOVAText(text, false).size(), 2);
        QVERIFY(Firmware::loadMultiXOVAText(QByteArray(), false).isEmpty());
    }
};

MORVANE_TEST_GUILESS_MAIN(TestMultiXova)
#include "tst_multixova.moc"
