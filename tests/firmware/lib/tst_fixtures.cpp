// Every malformed firmware file of the fixtures folder is refused with its
// exception class and its exact text; the valid ones are read.

#include "firmwarelib.h"
#include "testmain.h"
#include "xova.h"

#include <QTest>

namespace {

// Ends with a slash, so a bare file name can be appended to it.
const QString kData = QStringLiteral(MORVANE_TEST_DATA "/firmware/");

// Finds the dynamic type of the exception, so the caller must catch by reference. The base class
// name is the fallback, which means a new subclass without a branch here would be reported as
// xova_exception.
QString classOf(const xova_exception &e)
{
    if (dynamic_cast<const not_exists_exception *>(&e))
        return QStringLiteral("not_exists_exception");
    if (dynamic_cast<const bad_format_exception *>(&e))
        return QStringLiteral("bad_format_exception");
    if (dynamic_cast<const unknown_format_exception *>(&e))
        return QStringLiteral("unknown_format_exception");
    if (dynamic_cast<const incorrect_fwtype_exception *>(&e))
        return QStringLiteral("incorrect_fwtype_exception");
    if (dynamic_cast<const availability_of_stamp_data *>(&e))
        return QStringLiteral("availability_of_stamp_data");
    return QStringLiteral("xova_exception");
}

// Reads the file the way named by reader; returns the number of images.
int read(const QString &reader, const QString &path)
{
    // A null result counts as 0 images, so a reader that fails without throwing does not pass for
    // a success.
    if (reader == QLatin1String("load"))
        return XOVA::load(path, 64) ? 1 : 0;
    if (reader == QLatin1String("fromXOVA"))
        return XOVA::fromXOVA(path, false) ? 1 : 0;
    if (reader == QLatin1String("fromHex"))
        return XOVA::fromHex(path, 0, 64, 0xFF, GostEncryptionOptions()) ? 1 : 0;
    // Reached for "multi" and also for any unknown reader name, so a misspelt name in a row is not
    // reported as such.
    return Firmware::loadMultiXOVA(path, false).size();
}

// Compared in full, so the fixtures that use it must carry exactly this device, version, build
// number and date.
const char kCrcError[] = "CRC Check error for firmware: Device: Alpha, HW: 1.02, FW: 3.05 (42)   16.12.2026 10:20:30\n";
// Both ends are included: 201326592 - 134217728 + 1 is 67108865, one byte more than the maximum.
const char kTooLarge[] = "Image is too large: 67108865 bytes from 134217728 to 201326592, max: 67108864";

} // namespace

class TestFixtures : public QObject
{
    Q_OBJECT
private slots:
    void malformed_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("exception");
        QTest::addColumn<QString>("text");
        // The row name joins reader and file, which keeps rows apart when several readers get the
        // same file, as with missing.xova.
        auto row = [](const char *reader, const char *file, const char *exception, const QString &text) {
            QTest::addRow("%s %s", reader, file) << QString::fromLatin1(reader) << QString::fromLatin1(file)
                                                 << QString::fromLatin1(exception) << text;
        };
        // Reading files by name.
        row("load", "missing.xova", "not_exists_exception", "file does not exists");
        row("fromXOVA", "missing.xova", "not_exists_exception", "file does not exists");
        row("fromHex", "missing.hex", "not_exists_exception", "file does not exists");
        row("load", "firmware.bin", "unknown_format_exception", "xova format is not supported");
        // The multi-image reader does not tell a missing file from one it cannot open: both give
        // the base class and this text.
        row("multi", "missing.xova", "xova_exception", "Cannot open file");
        // Container files.
        row("load", "header_sum.xova", "bad_format_exception", "Header crc is broken");
        row("load", "header_short.xova", "bad_format_exception", "Header crc is broken");
        row("load", "header_missing.xova", "bad_format_exception", "Header crc is broken");
        row("load", "header_long.xova", "bad_format_exception", "Header crc is broken");
        // The same empty file is accepted by the multi-image reader, which finds 0 images in it
        // (see valid_data).
        row("load", "empty.xova", "bad_format_exception", "Header crc is broken");
        row("load", "block_short.xova", "bad_format_exception", "Block is broken");
        row("load", "block_overflow.xova", "bad_format_exception", "Block is broken");
        row("load", "block_altered.xova", "bad_format_exception", kCrcError);
        row("load", "too_large.xova", "bad_format_exception", kTooLarge);
        // Intel HEX imports.
        row("load", "bad_checksum.hex", "bad_format_exception", "file is broken and can't be loaded");
        row("load", "no_eof.hex", "bad_format_exception", "file is broken and can't be loaded");
        row("load", "segment.hex", "bad_format_exception", "file is broken and can't be loaded");
        row("load", "overflow.hex", "bad_format_exception", "file is broken and can't be loaded");
        // The size is the difference of the two limits, 4095 - 0, and not the number of bytes. The
        // placeholders stand for the parts of the path that depend on where the test runs.
        row("load", "too_small.hex", "bad_format_exception",
            QStringLiteral("File is too small: %CWD%/%PATH%\nsize: 4095 min: 0 max: 4095"));
        // The reported header position equals the upper bound 4096, so it is not a position inside
        // the image.
        row("load", "no_magic.hex", "bad_format_exception", "Header is outside of address [0 : 4096] header: 4096");
        row("load", "bad_date.hex", "bad_format_exception", "header data is invalid: Foo 16 2026");
        // The expected message quotes the date, and here that date is well formed, so the text
        // alone does not show that the time was at fault.
        row("load", "bad_time.hex", "bad_format_exception", "header data is invalid: Dec 16 2026");
        row("load", "stamp.hex", "availability_of_stamp_data", "stamp data was detected");
        row("load", "fwtype.hex", "incorrect_fwtype_exception", "xova fwtype is incorrect");
        row("load", "too_large.hex", "bad_format_exception", kTooLarge);
        // Multi-image files.
        row("multi", "multi_only_separator.xova", "bad_format_exception", "Header crc is broken");
        row("multi", "multi_trailing_lf.xova", "bad_format_exception", "Header crc is broken");
        // An error in one image makes the whole call throw, so no partial list is returned.
        row("multi", "multi_second_broken.xova", "bad_format_exception", kCrcError);
    }
    void malformed()
    {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        QFETCH(QString, exception);
        QFETCH(QString, text);
        const QString path = kData + file;
        // Rows without placeholders pass through unchanged. The working directory and data folder
        // are known only at run time, hence the late replacement.
        text.replace(QLatin1String("%CWD%"), QDir::currentPath()).replace(QLatin1String("%PATH%"), path);
        try {
            read(reader, path);
            // Reached when read() returns normally, whatever count it gives. QFAIL leaves the test
            // function by itself.
            QFAIL("the file was accepted");
        } catch (const xova_exception &e) {
            QCOMPARE(classOf(e), exception);
            QCOMPARE(e.whatHappened(), text);
        }
    }

    // The path exists but is a folder, so an existence check lets it through and the failure comes
    // from opening it. That is why fromXOVA reports the base class here, unlike for a missing
    // file.
    void directoryCannotBeOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("folder.xova"));
        QVERIFY(QDir().mkpath(path));
        for (const QString &reader : {QStringLiteral("fromXOVA"), QStringLiteral("multi")}) {
            try {
                read(reader, path);
                QFAIL("a folder was read");
            } catch (const xova_exception &e) {
                QCOMPARE(classOf(e), QStringLiteral("xova_exception"));
                QCOMPARE(e.whatHappened(), QStringLiteral("Cannot open file"));
            }
        }
    }

    void valid_data()
    {
        // The plain string literals in the rows below are stored by Qt Test as QString, so these
        // columns must have that type.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("images");
        QTest::newRow("container") << "load" << "valid.xova" << 1;
        // Its data sum is not the one of its blocks: not checked.
        QTest::newRow("container with another data sum") << "load" << "data_sum.xova" << 1;
        QTest::newRow("intel hex") << "load" << "valid.hex" << 1;
        QTest::newRow("round trip hex") << "load" << "roundtrip.hex" << 1;
        QTest::newRow("container as multi-image") << "multi" << "valid.xova" << 1;
        // The separator after the last image is optional: this row and the next both give 2
        // images.
        QTest::newRow("multi-image") << "multi" << "multi.xova" << 2;
        QTest::newRow("multi-image without last separator") << "multi" << "multi_no_last_separator.xova" << 2;
        // No image at all is a valid result for this reader, not an error.
        QTest::newRow("empty multi-image") << "multi" << "empty.xova" << 0;
    }
    void valid()
    {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        QFETCH(int, images);
        // An exception from read() also fails the row, since nothing here catches it.
        QCOMPARE(read(reader, kData + file), images);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestFixtures)
#include "tst_fixtures.moc"
