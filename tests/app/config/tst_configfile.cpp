// The configuration file container: reading, the generation, the structure
// check, atomic writing with owner-only permissions, and the section write
// of viewing mode.
#include "configfile.h"
#include "storable.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The path macro must expand to a string literal, because it is joined to "/config/" by literal
// concatenation. The trailing slash lets the tests append a bare file name. Fixtures in this
// folder are only read; a test that changes a file works on a copy in the temporary folder.
const QString kData = QStringLiteral(MORVANE_TEST_DATA "/config/");

// An empty result means either an empty file or one that could not be opened, so a comparison with
// non-empty expected bytes also catches a missing file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// WriteOnly truncates an existing file, so a shorter text leaves no tail of an earlier one. The
// QFile closes on return, so the data is written out before the caller opens the path again.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Parses with Qt directly instead of ConfigFile::parse, so expected values do not depend on the
// code under test. Text that is invalid or holds a top-level array gives an empty object, without
// an error.
QJsonObject parseObject(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// A settings object that only has a section.
class FakeSection : public Storable
{
public:
    // The name and value given here are what name() and toJSON() hand back later. The other
    // overrides do nothing or accept any input, which makes the object a fixed source for
    // sectionsOf().
    FakeSection(const QString &name, const QJsonValue &value) : Storable(nullptr), m_name(name), m_value(value) {}
    void sendToDevice() override {}
    QJsonValue toJSON() const override { return m_value; }
    bool fromJSON(const QJsonValue &, ConfigVersion) override { return true; }
    QString name() const override { return m_name; }

private:
    QString m_name;
    QJsonValue m_value;
};

} // namespace

// Lets a ConfigVersion travel through QVariant, which the data columns and QFETCH of this type
// depend on. It has to stand at global scope, outside the unnamed namespace, and before its first
// use in a column.
Q_DECLARE_METATYPE(ConfigVersion)

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writtenFormat();
    void roundTrip();
    void generation_data();
    void generation();
    void openFixtures_data();
    void openFixtures();
    void malformed_data();
    void malformed();
    void oversizedFile();
    void writeFailure_data();
    void writeFailure();
    void failedWriteKeepsOldFile();
    void ownerOnlyPermissions();
    void writeSectionReplaces();
    void writeSectionDoesNotAdd();
    void writeSectionFailure();
    void accessors();
    void fileName_data();
    void fileName();
    void currentConfig();
    void sectionsOfSettings();
    void validateWholeFile();

private:
    // One folder serves the whole run: files written by one test are still there for the next ones
    // and for later data rows. A new test therefore needs its own file name, unless it overwrites
    // the file as openFixtures() does with open.cfg. The folder is deleted together with the test
    // object.
    QTemporaryDir m_dir;
    // Builds a path only; nothing is created, so tests can also use it to name files that must not
    // exist.
    QString temp(const QString &name) const { return m_dir.filePath(name); }
};

void TestConfigFile::init()
{
    // Qt Test calls init() before each test function and each data row. A failure here keeps that
    // test from running with paths into a folder that does not exist.
    QVERIFY(m_dir.isValid());
}

void TestConfigFile::writtenFormat()
{
    // Sorted keys (upper-case initials before "iButton"), four blanks per
    // level, whole numbers without a fraction, a closing line break.
    QJsonObject content;
    // Inserted first but expected last in the file: QJsonObject orders its keys itself, so the
    // order of these insert calls has no effect on the output.
    content.insert(QStringLiteral("iButton"), QJsonArray{QJsonObject{{QStringLiteral("id_hex"), QStringLiteral("0A")}}});
    content.insert(QStringLiteral("Version"), QStringLiteral("2.0"));
    // A double without a fractional part, which must come out as 1700000000 and not in exponent
    // form or with ".0". The -2.5 below shows that a real fraction is kept.
    content.insert(QStringLiteral("Timestamp"), 1700000000.0);
    content.insert(QStringLiteral("Wireless"), QJsonObject{{QStringLiteral("power"), -2.5}, {QStringLiteral("name"), QStringLiteral("Склад")}});
    ConfigFile file;
    file.setFullConfig(content);
    const QString path = temp(QStringLiteral("format.cfg"));
    QVERIFY(file.writeToFile(path));
    QCOMPARE(readAll(path), QByteArray("{\n"
                                       "    \"Timestamp\": 1700000000,\n"
                                       "    \"Version\": \"2.0\",\n"
                                       "    \"Wireless\": {\n"
                                       "        \"name\": \"\xd0\xa1\xd0\xba\xd0\xbb\xd0\xb0\xd0\xb4\",\n"
                                       "        \"power\": -2.5\n"
                                       "    },\n"
                                       "    \"iButton\": [\n"
                                       "        {\n"
                                       "            \"id_hex\": \"0A\"\n"
                                       "        }\n"
                                       "    ]\n"
                                       "}\n"));
}

void TestConfigFile::roundTrip()
{
    // A file in the written form opens and writes back byte for byte.
    const QString fixture = kData + QStringLiteral("v200_full.cfg");
    ConfigFile file;
    QCOMPARE(file.openFile(fixture), int(ConfigFile::OPEN_OK));
    QVERIFY(file.errorString().isEmpty());
    QCOMPARE(file.getFileNameWithPath(), fixture);
    const QJsonObject original = file.getAllConfig();
    // Compares with Qt's own reading of the same bytes, so a member that openFile() dropped or
    // altered would show up here and not be carried silently into the copy.
    QCOMPARE(original, parseObject(readAll(fixture)));

    const QString copy = temp(QStringLiteral("copy.cfg"));
    QVERIFY(file.writeToFile(copy));
    // This holds only while the fixture itself has sorted keys, four-blank indentation and a final
    // line break. Reformatting v200_full.cfg by hand would fail this line even though its content
    // stays equal.
    QCOMPARE(readAll(copy), readAll(fixture));
    // Writing changes neither the content nor the stored path.
    QCOMPARE(file.getAllConfig(), original);
    QCOMPARE(file.getFileNameWithPath(), fixture);

    ConfigFile again;
    QCOMPARE(again.openFile(copy), int(ConfigFile::OPEN_OK));
    QCOMPARE(again.getAllConfig(), original);
    QCOMPARE(again.getConfigVersion(), ConfigVersion::V200);
}

void TestConfigFile::generation_data()
{
    QTest::addColumn<QJsonObject>("content");
    QTest::addColumn<ConfigVersion>("version");

    const QString key = QStringLiteral("Version");
    // The generation is found by exact text: "2.0" and "1.02" are the two strings recognised in
    // these rows. The rest check near misses, which give UNKNOWN instead of the closest
    // generation.
    QTest::newRow("2.0") << QJsonObject{{key, QStringLiteral("2.0")}} << ConfigVersion::V200;
    QTest::newRow("1.02") << QJsonObject{{key, QStringLiteral("1.02")}} << ConfigVersion::V102;
    QTest::newRow("missing") << QJsonObject{{QStringLiteral("GSM"), QJsonObject()}} << ConfigVersion::UNKNOWN;
    QTest::newRow("number 2.0") << QJsonObject{{key, 2.0}} << ConfigVersion::UNKNOWN;
    // Numerically equal to 2.0 but a different string, so a comparison by converted number would
    // wrongly accept it. The row before it covers the JSON number 2.0, which is not a string at
    // all.
    QTest::newRow("2.00") << QJsonObject{{key, QStringLiteral("2.00")}} << ConfigVersion::UNKNOWN;
    QTest::newRow("leading blank") << QJsonObject{{key, QStringLiteral(" 2.0")}} << ConfigVersion::UNKNOWN;
    QTest::newRow("1.5") << QJsonObject{{key, QStringLiteral("1.5")}} << ConfigVersion::UNKNOWN;
    // A default QJsonValue is JSON null, so here the key is present but has no usable value,
    // unlike the "missing" row, where the key itself is absent.
    QTest::newRow("null") << QJsonObject{{key, QJsonValue()}} << ConfigVersion::UNKNOWN;
}

void TestConfigFile::generation()
{
    QFETCH(QJsonObject, content);
    QFETCH(ConfigVersion, version);
    ConfigFile file;
    file.setFullConfig(content);
    QCOMPARE(file.getConfigVersion(), version);
}

void TestConfigFile::openFixtures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ConfigVersion>("version");

    QTest::newRow("2.0, any layout and key order")
        << QByteArray(R"({"Version":"2.0","SerialNumber":"81234567","Execution":1,"GSM":{},"Partition":{"Partition":[],"Sensors":[]}})")
        << ConfigVersion::V200;
    // The serial number may be a JSON number as well as the quoted digits of the row above; both
    // forms must pass the structure check.
    QTest::newRow("2.0, serial number as a number")
        << QByteArray(R"({"Version":"2.0","SerialNumber":96777215,"Timestamp":0})") << ConfigVersion::V200;
    QTest::newRow("1.02 with text file information")
        << QByteArray(R"({"Version":"1.02","Datetime":"12.03.2019","Execution":"0","Modification":"3"})")
        << ConfigVersion::V102;
    // An unknown generation does not stop a file from opening: the result is still OPEN_OK and the
    // content is kept. Refusing such a file is left to validate(), as the end of
    // validateWholeFile() shows.
    QTest::newRow("version number 2.0") << QByteArray(R"({"Version":2.0})") << ConfigVersion::UNKNOWN;
    QTest::newRow("no version, unknown members")
        << QByteArray(R"({"Comment":[1,2,3],"Extra":{"a":1}})") << ConfigVersion::UNKNOWN;
}

void TestConfigFile::openFixtures()
{
    QFETCH(QByteArray, text);
    QFETCH(ConfigVersion, version);
    const QString path = temp(QStringLiteral("open.cfg"));
    // Each row overwrites the same open.cfg. The expected content is parsed from the row's text,
    // so key order and spacing play no part in the comparison.
    QVERIFY(writeAll(path, text));
    ConfigFile file;
    QCOMPARE(file.openFile(path), int(ConfigFile::OPEN_OK));
    QCOMPARE(file.getAllConfig(), parseObject(text));
    QCOMPARE(file.getConfigVersion(), version);

    // The 1.02 fixture: an older writer's compact layout.
    ConfigFile old;
    QCOMPARE(old.openFile(kData + QStringLiteral("v102.cfg")), int(ConfigFile::OPEN_OK));
    QCOMPARE(old.getConfigVersion(), ConfigVersion::V102);
    // In the 1.02 layout the section is called "GSMSettings", where 2.0 files have "GSM". Opening
    // keeps the old name and does not convert the content.
    QVERIFY(old.contains(QStringLiteral("GSMSettings")));
}

void TestConfigFile::malformed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");

    const QString dir = kData + QStringLiteral("malformed/");
    const int bad = ConfigFile::OPEN_BAD_FORMAT;
    // The fixture's file name doubles as the row name, so a failing row points straight at its
    // file. The error text is compared in full, including the closing full stop.
    auto row = [&](const char *name, int result, const char *error) {
        QTest::newRow(name) << dir + QLatin1String(name) << result << QString::fromUtf8(error);
    };
    // In the "not valid JSON" rows the reason and the offset come from Qt's parser. The offset
    // counts bytes in the fixture, so any edit ahead of the fault, even an added blank, changes
    // the expected number.
    row("empty.cfg", bad, "The file is not valid JSON: illegal value at offset 0.");
    row("not_json.cfg", bad, "The file is not valid JSON: illegal value at offset 1.");
    row("truncated.cfg", bad, "The file is not valid JSON: unterminated object at offset 37.");
    row("trailing_garbage.cfg", bad, "The file is not valid JSON: garbage at the end of the document at offset 19.");
    row("invalid_utf8.cfg", bad, "The file is not valid JSON: invalid UTF8 string at offset 39.");
    row("deep_nesting.cfg", bad, "The file is not valid JSON: too deeply nested document at offset 1052.");
    row("top_array.cfg", bad, "The file does not hold a JSON object.");
    // Qt's parser takes only an object or an array at the top level.
    row("top_string.cfg", bad, "The file is not valid JSON: illegal value at offset 1.");
    // From here on the fixtures are well-formed JSON and fail the structure check instead. The
    // message names the offending member, with a slash for a nested one, as in
    // "Partition/Sensors".
    row("gsm_number.cfg", bad, "The member \"GSM\" is not a JSON object.");
    row("users_object.cfg", bad, "The member \"Users\" is not a JSON array.");
    // "Partition" may be an object or an array, unlike "GSM" and "Users", which have one permitted
    // type each; hence the different wording.
    row("partition_text.cfg", bad, "The member \"Partition\" is neither a JSON object nor a JSON array.");
    row("partition_sensors_object.cfg", bad, "The member \"Partition/Sensors\" is not a JSON array.");
    row("timestamp_text.cfg", bad, "The member \"Timestamp\" is not a number.");
    // A fractional timestamp is still a number, so it is reported as out of range, the same as a
    // negative one, and not as a wrong type.
    row("timestamp_fraction.cfg", bad, "The member \"Timestamp\" is out of range.");
    row("timestamp_negative.cfg", bad, "The member \"Timestamp\" is out of range.");
    row("execution_range.cfg", bad, "The member \"Execution\" is out of range.");
    row("modification_text.cfg", bad, "The member \"Modification\" is not a number.");
    row("serial_range.cfg", bad, "The member \"SerialNumber\" is out of range.");
    // The message speaks of a number although quoted digits are accepted as well, as the first row
    // of openFixtures_data() shows. A boolean is neither.
    row("serial_bool.cfg", bad, "The member \"SerialNumber\" is not a number.");
    row("long_key.cfg", bad, "A top-level member name is longer than 64 characters.");
    row("key_control_char.cfg", bad, "A top-level member name holds a control character.");
    row("long_version.cfg", bad, "The member \"Version\" is longer than 64 characters.");
    row("too_many_members.cfg", bad, "The file has more than 256 top-level members.");
    row("too_many_users.cfg", bad, "The member \"Users\" has more than 4096 elements.");
    row("v102_settings_array.cfg", bad, "The member \"GSMSettings\" is not a JSON object.");
    row("v102_users_object.cfg", bad, "The member \"UserSettings/Users\" is not a JSON array.");
    row("v102_loop_array.cfg", bad, "The member \"Partitions/loop\" is not a JSON object.");
    row("v102_datetime_number.cfg", bad, "The member \"Datetime\" is not a text.");
    row("v102_execution_range.cfg", bad, "The member \"Execution\" is out of range.");
    QTest::newRow("missing file") << dir + QStringLiteral("no_such_file.cfg") << int(ConfigFile::OPEN_FAILED)
                                  << QStringLiteral("The file cannot be opened: No such file or directory.");
    // The path is the fixture folder itself. It exists, so the failure is not a missing file, and
    // it gets a message of its own instead of a system error text.
    QTest::newRow("directory") << dir << int(ConfigFile::OPEN_FAILED)
                               << QStringLiteral("The path is not a regular file.");
}

void TestConfigFile::malformed()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    QFETCH(QString, error);

    // A file that does not open leaves no content; the path stays.
    const QString good = kData + QStringLiteral("v200_full.cfg");
    ConfigFile file;
    // A good file is loaded first so that the checks below can tell content that was cleared from
    // content that was never there.
    QCOMPARE(file.openFile(good), int(ConfigFile::OPEN_OK));
    QVERIFY(!file.getAllConfig().isEmpty());

    QCOMPARE(file.openFile(path), result);
    QCOMPARE(file.errorString(), error);
    QVERIFY(file.getAllConfig().isEmpty());
    QCOMPARE(file.getFileNameWithPath(), good);

    // The same fault through the in-memory entry point, for files that can
    // be read.
    if (result == ConfigFile::OPEN_BAD_FORMAT) {
        // The marker member shows whether parse() touches its output argument on failure. It must
        // not: openFile() ends with empty content, while parse() leaves the caller's object as it
        // was.
        QJsonObject content{{QStringLiteral("untouched"), true}};
        QString parseError;
        QCOMPARE(ConfigFile::parse(readAll(path), content, parseError), result);
        QCOMPARE(parseError, error);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro argument at the comma inside them.
        QCOMPARE(content, (QJsonObject{{QStringLiteral("untouched"), true}}));
    }
}

void TestConfigFile::oversizedFile()
{
    // A sparse file: large on paper, nothing read.
    const QString path = temp(QStringLiteral("huge.cfg"));
    {
        // The inner scope closes the handle before openFile() looks at the file. One byte over
        // MaxFileSize is the smallest size that must be refused; the expected message also ties
        // that constant to 64 MiB.
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(ConfigFile::MaxFileSize + 1));
    }
    ConfigFile file;
    QCOMPARE(file.openFile(path), int(ConfigFile::OPEN_FAILED));
    QCOMPARE(file.errorString(), QStringLiteral("The file is larger than 64 MiB."));
    QVERIFY(file.getAllConfig().isEmpty());
    // No file was opened successfully before, so the path is still empty: a refused file does not
    // become the current one.
    QVERIFY(file.getFileNameWithPath().isEmpty());
}

void TestConfigFile::writeFailure_data()
{
    // The paths are relative to the temporary folder. "plain" and "folder" are created by
    // writeFailure() itself before each attempt, and "no_such_folder" must never be created by any
    // test.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << QStringLiteral("no_such_folder/out.cfg")
                                    << QStringLiteral("The file cannot be written: No such file or directory.");
    QTest::newRow("folder is a file") << QStringLiteral("plain/out.cfg")
                                      << QStringLiteral("The file cannot be written: Not a directory.");
    QTest::newRow("target is a folder") << QStringLiteral("folder")
                                        << QStringLiteral("The file cannot be written: Filename refers to a directory.");
}

void TestConfigFile::writeFailure()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    QVERIFY(writeAll(temp(QStringLiteral("plain")), "x"));
    // mkpath() also succeeds when the folder already exists, so this setup can be repeated for
    // each row.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));

    ConfigFile file;
    QCOMPARE(file.openFile(kData + QStringLiteral("v200_full.cfg")), int(ConfigFile::OPEN_OK));
    const QJsonObject before = file.getAllConfig();
    QVERIFY(!file.writeToFile(temp(path)));
    QCOMPARE(file.errorString(), error);
    QCOMPARE(file.getAllConfig(), before);
    // Tests isFile() and not mere existence, because in the "target is a folder" row something
    // does exist at that path and has to stay a folder.
    QVERIFY(!QFileInfo(temp(path)).isFile());

    // A later success clears the error.
    QVERIFY(file.writeToFile(temp(QStringLiteral("retry.cfg"))));
    QVERIFY(file.errorString().isEmpty());
}

void TestConfigFile::failedWriteKeepsOldFile()
{
    // Root may create files in a folder without write permission, so the write below would succeed
    // and the test would fail for no fault of the code.
    if (geteuid() == 0)
        QSKIP("folder permissions do not stop root");
    const QString folder = temp(QStringLiteral("locked"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("locked")));
    const QString path = folder + QStringLiteral("/old.cfg");
    QVERIFY(writeAll(path, "{\"Version\": \"2.0\"}\n"));
    // The folder loses its write permission while old.cfg keeps its own. Overwriting the file in
    // place would still work, but creating a new file beside it and renaming cannot. A failure is
    // therefore what atomic writing must give here.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    ConfigFile file;
    file.setFullConfig(QJsonObject{{QStringLiteral("Version"), QStringLiteral("2.0")}, {QStringLiteral("GSM"), QJsonObject()}});
    // The result is stored and checked only after the permissions are restored. A failing QVERIFY
    // returns at once, which would leave the folder locked and keep the temporary folder from
    // being removed.
    const bool written = file.writeToFile(path);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QVERIFY(file.errorString().startsWith(QStringLiteral("The file cannot be written: ")));
    QCOMPARE(readAll(path), QByteArray("{\"Version\": \"2.0\"}\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("old.cfg")});
}

void TestConfigFile::ownerOnlyPermissions()
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The bits of the running user, whoever owns the file.
    const QFileDevice::Permissions mine = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    ConfigFile file;
    file.setFullConfig(QJsonObject{{QStringLiteral("GSM"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("1234")}}}});

    // A new file.
    const QString fresh = temp(QStringLiteral("fresh.cfg"));
    QVERIFY(file.writeToFile(fresh));
    // Qt reports the running user's rights as separate "User" bits next to the owner bits. Masking
    // them leaves owner, group and others, so the comparison means mode 0600.
    QCOMPARE(int(QFileInfo(fresh).permissions() & ~mine), int(ownerOnly));

    // An existing file readable by everybody is narrowed.
    const QString shared = temp(QStringLiteral("shared.cfg"));
    QVERIFY(writeAll(shared, "{}\n"));
    // Starts from mode 0644. A writer that carried the old file's permissions over to its
    // replacement would leave the file readable by group and others, which the check below would
    // catch.
    QVERIFY(QFile::setPermissions(shared, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(file.writeToFile(shared));
    QCOMPARE(int(QFileInfo(shared).permissions() & ~mine), int(ownerOnly));
    QCOMPARE(parseObject(readAll(shared)), file.getAllConfig());
}

void TestConfigFile::writeSectionReplaces()
{
    const QString path = temp(QStringLiteral("viewed.cfg"));
    // writeSection() writes to the path that was opened, so opening the fixture directly would
    // alter it. QFile::copy() does not overwrite, so no other test may leave a viewed.cfg at this
    // place.
    QVERIFY(QFile::copy(kData + QStringLiteral("v200_full.cfg"), path));
    ConfigFile file;
    QCOMPARE(file.openFile(path), int(ConfigFile::OPEN_OK));
    QJsonObject expected = file.getAllConfig();

    const QJsonObject gsm{{QStringLiteral("apn"), QStringLiteral("m2m")}};
    QVERIFY(file.writeSection(QStringLiteral("GSM"), gsm));
    // The section is replaced as a whole, not merged: "GSM" now holds just "apn", and whatever
    // else the fixture had in it must be gone from both memory and disk.
    expected.insert(QStringLiteral("GSM"), gsm);
    QCOMPARE(file.getAllConfig(), expected);
    QCOMPARE(parseObject(readAll(path)), expected);

    // A section may change its JSON type (the partition registry's form).
    const QJsonObject registry{{QStringLiteral("Partition"), QJsonArray()}};
    QVERIFY(file.writeSection(QStringLiteral("Partition"), registry));
    expected.insert(QStringLiteral("Partition"), registry);
    // The expected content still includes the new "GSM", so the second write must not bring back
    // an earlier state of the file.
    QCOMPARE(parseObject(readAll(path)), expected);
}

void TestConfigFile::writeSectionDoesNotAdd()
{
    // A file of an isp2 panel has no "Ethernet": the file is written as it is.
    const QString path = temp(QStringLiteral("isp2.cfg"));
    QVERIFY(writeAll(path, R"({"Version":"2.0","GSM":{"apn":"internet"}})"));
    ConfigFile file;
    QCOMPARE(file.openFile(path), int(ConfigFile::OPEN_OK));
    const QJsonObject before = file.getAllConfig();

    // The call reports success although the section is not stored. A caller that needs to know
    // whether it went in has to ask contains().
    QVERIFY(file.writeSection(QStringLiteral("Ethernet"), QJsonObject{{QStringLiteral("dhcp"), true}}));
    QVERIFY(!file.contains(QStringLiteral("Ethernet")));
    QCOMPARE(file.getAllConfig(), before);
    // Rewritten in the program's own form, with the same content.
    QCOMPARE(readAll(path), QJsonDocument(before).toJson(QJsonDocument::Indented));
}

void TestConfigFile::writeSectionFailure()
{
    ConfigFile file;
    // "GSM" is present from the start, so the refusal that follows can only come from the missing
    // path and not from an absent section.
    file.setFullConfig(QJsonObject{{QStringLiteral("GSM"), QJsonObject()}});

    // No file open.
    QVERIFY(!file.writeSection(QStringLiteral("GSM"), QJsonObject{{QStringLiteral("apn"), QStringLiteral("a")}}));
    QCOMPARE(file.errorString(), QStringLiteral("No configuration file is open."));

    // The file's folder has gone away: reported; the content keeps the
    // section, so a later write carries it.
    const QString folder = temp(QStringLiteral("gone"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("gone")));
    // Setting a name is enough for the file to count as open; openFile() need not have run. The
    // folder is removed afterwards so that the write itself is what fails.
    file.setFileName(folder + QStringLiteral("/viewed.cfg"));
    QVERIFY(QDir(folder).removeRecursively());
    const QJsonObject gsm{{QStringLiteral("apn"), QStringLiteral("b")}};
    QVERIFY(!file.writeSection(QStringLiteral("GSM"), gsm));
    QCOMPARE(file.errorString(), QStringLiteral("The file cannot be written: No such file or directory."));
    QCOMPARE(file[QStringLiteral("GSM")], QJsonValue(gsm));
}

void TestConfigFile::accessors()
{
    ConfigFile file;
    QVERIFY(file.getAllConfig().isEmpty());
    QVERIFY(file.getFileNameWithPath().isEmpty());

    const QJsonObject content{{QStringLiteral("GSM"), QJsonObject{{QStringLiteral("apn"), QStringLiteral("x")}}},
                              {QStringLiteral("Users"), QJsonArray{1}},
                              {QStringLiteral("Empty"), QJsonValue()}};
    file.setFullConfig(content);
    file.setFileName(QStringLiteral("/tmp/a.cfg"));

    QVERIFY(file.contains(QStringLiteral("Users")));
    // Keys are case-sensitive, as JSON member names are.
    QVERIFY(!file.contains(QStringLiteral("users")));
    QCOMPARE(file[QStringLiteral("Users")], QJsonValue(QJsonArray{1}));
    // A missing key reads as an empty object, whereas a key stored as null reads as null. An empty
    // object is therefore no proof that a section exists; contains() is.
    QCOMPARE(file[QStringLiteral("Missing")], QJsonValue(QJsonObject()));
    QCOMPARE(file[QStringLiteral("Empty")], QJsonValue());

    // setObject() replaces existing members and ignores unknown ones. This is the same rule that
    // writeSection() shows when it does not add a section.
    file.setObject(QStringLiteral("Missing"), QJsonObject{{QStringLiteral("a"), 1}});
    QCOMPARE(file.getAllConfig(), content);
    file.setObject(QStringLiteral("Users"), QJsonArray{2});
    QCOMPARE(file[QStringLiteral("Users")], QJsonValue(QJsonArray{2}));

    // Copies are independent values.
    ConfigFile copy = file;
    copy.setObject(QStringLiteral("Users"), QJsonArray{3});
    QCOMPARE(file[QStringLiteral("Users")], QJsonValue(QJsonArray{2}));

    // Clearing drops the content but keeps the path, the same state that a failed openFile()
    // leaves behind.
    file.clear();
    QVERIFY(file.getAllConfig().isEmpty());
    QCOMPARE(file.getFileNameWithPath(), QStringLiteral("/tmp/a.cfg"));
}

void TestConfigFile::fileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("folders") << QStringLiteral("/home/me/site 1/panel.cfg") << QStringLiteral("panel.cfg");
    QTest::newRow("bare name") << QStringLiteral("panel.cfg") << QStringLiteral("panel.cfg");
    // The name is what follows the last slash, so nothing is left here. QCOMPARE treats null and
    // empty strings as equal, so it does not matter which of the two getFileName() returns.
    QTest::newRow("ends with slash") << QStringLiteral("/home/me/") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestConfigFile::fileName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    ConfigFile file;
    file.setFileName(path);
    QCOMPARE(file.getFileName(), name);
    QCOMPARE(file.getFileNameWithPath(), path);
}

void TestConfigFile::currentConfig()
{
    ConfigFile file;
    // The old member must disappear: createCurrentConfig() builds new content and does not add to
    // what was there. The full comparison below would show "Stale" if it survived.
    file.setFullConfig(QJsonObject{{QStringLiteral("Stale"), 1}});
    const QJsonObject sections{{QStringLiteral("GSM"), QJsonObject{{QStringLiteral("apn"), QStringLiteral("x")}}},
                               {QStringLiteral("Users"), QJsonArray()}};
    // An isp2 panel: no "Ethernet" section.
    file.createCurrentConfig(sections, 1, 4, QStringLiteral("81234567"), 1700000000);

    // The result is the given sections plus the five file information members. No empty
    // placeholder appears for the "Ethernet" section that was not passed in.
    QJsonObject expected = sections;
    expected.insert(QStringLiteral("Version"), QStringLiteral("2.0"));
    expected.insert(QStringLiteral("Timestamp"), 1700000000);
    expected.insert(QStringLiteral("Execution"), 1);
    expected.insert(QStringLiteral("Modification"), 4);
    expected.insert(QStringLiteral("SerialNumber"), QStringLiteral("81234567"));
    QCOMPARE(file.getAllConfig(), expected);
    // A serial number stored as a JSON number would also pass the structure check, so its type is
    // asserted separately.
    QVERIFY(file[QStringLiteral("SerialNumber")].isString());
    QCOMPARE(file.getConfigVersion(), ConfigVersion::V200);
    // Freshly built content passes the structure check.
    QVERIFY(file.validate());

    // Written and read back unchanged.
    const QString path = temp(QStringLiteral("current.cfg"));
    QVERIFY(file.writeToFile(path));
    ConfigFile read;
    QCOMPARE(read.openFile(path), int(ConfigFile::OPEN_OK));
    QCOMPARE(read.getAllConfig(), expected);
}

void TestConfigFile::sectionsOfSettings()
{
    FakeSection gsm(QStringLiteral("GSM"), QJsonObject{{QStringLiteral("apn"), QStringLiteral("x")}});
    FakeSection users(QStringLiteral("Users"), QJsonArray{QJsonObject{{QStringLiteral("userName"), QStringLiteral("A")}}});
    // Members are named by name(), not by the map's key.
    const QMap<QString, Storable *> settings{
        {QStringLiteral("a"), &gsm}, {QStringLiteral("b"), &users}, {QStringLiteral("c"), nullptr}};
    // The map holds plain pointers, and here they point to objects on the stack, so sectionsOf()
    // may read the sections but must not delete them. The null entry "c" has to be skipped without
    // a call through it.
    const QJsonObject sections = ConfigFile::sectionsOf(settings);
    QCOMPARE(sections.keys(), (QStringList{QStringLiteral("GSM"), QStringLiteral("Users")}));
    QCOMPARE(sections.value(QStringLiteral("GSM")), gsm.toJSON());
    QCOMPARE(sections.value(QStringLiteral("Users")), users.toJSON());
}

void TestConfigFile::validateWholeFile()
{
    ConfigFile file;
    QCOMPARE(file.openFile(kData + QStringLiteral("v102.cfg")), int(ConfigFile::OPEN_OK));

    // Every section, in key order, with the file's generation; no file
    // information.
    QStringList seen;
    // The callback gets each section and decides by its return value whether it is accepted. It
    // reads file[key] during the run, so the content must stay in place while validate() walks
    // through it.
    QVERIFY(file.validate([&](const QString &key, const QJsonValue &value, ConfigVersion version) {
        seen << key;
        return version == ConfigVersion::V102 && value == file[key];
    }));
    // "iButton" comes last because lower-case letters sort after all upper-case ones. "Version" is
    // missing because file information is not handed to the callback.
    QCOMPARE(seen, (QStringList{QStringLiteral("DirectionSettings"), QStringLiteral("GSMSettings"),
                                QStringLiteral("Partitions"), QStringLiteral("UserSettings"), QStringLiteral("iButton")}));
    QVERIFY(file.errorString().isEmpty());

    // One refused section fails the whole file; nothing is changed.
    const QJsonObject before = file.getAllConfig();
    seen.clear();
    QVERIFY(!file.validate([&](const QString &key, const QJsonValue &, ConfigVersion) {
        seen << key;
        return key != QLatin1String("GSMSettings");
    }));
    QCOMPARE(file.errorString(), QStringLiteral("The section \"GSMSettings\" is not valid."));
    // The walk stops at the first refusal: "Partitions" and the sections after it are not offered
    // to the callback.
    QCOMPARE(seen, (QStringList{QStringLiteral("DirectionSettings"), QStringLiteral("GSMSettings")}));
    QCOMPARE(file.getAllConfig(), before);

    // Content that never went through openFile (the content dialog's
    // result) gets the same structure check.
    file.setFullConfig(QJsonObject{{QStringLiteral("Version"), QStringLiteral("2.0")}, {QStringLiteral("Users"), QJsonObject()}});
    bool called = false;
    // The assignment inside the return statement sets the flag and also accepts the section. The
    // flag must stay false, since the structure check comes first and a wrong type for "Users"
    // ends validation before any callback.
    QVERIFY(!file.validate([&](const QString &, const QJsonValue &, ConfigVersion) { return called = true; }));
    QCOMPARE(file.errorString(), QStringLiteral("The member \"Users\" is not a JSON array."));
    QVERIFY(!called);

    // A generation no reader knows.
    file.setFullConfig(QJsonObject{{QStringLiteral("Version"), QStringLiteral("3.0")}});
    // The structure is fine here, so it is the generation alone that fails. The callback is
    // optional; without one, the structure and the generation are still checked.
    QVERIFY(!file.validate());
    QCOMPARE(file.errorString(), QStringLiteral("The file has an unknown format."));
}

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it is
// included after this line. Without that include the test would not link.
MORVANE_TEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
