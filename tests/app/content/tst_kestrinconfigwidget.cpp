// The configuration content dialog: its captions and form, the tree it builds
// for both file generations and both modes, the check-state rules, the element
// names and the result Apply builds from the selection.

#include "coordinatorcore.h"
#include "devicetypenames.h"
#include "kestrinconfigwidget.h"
#include "logcapture.h"
#include "modalanswerer.h"
#include "outputrecords.h"
#include "partitionmodel.h"
#include "testmain.h"

#include <QFile>
#include <QLabel>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Exposes the dialog's fields and protected operations to the test.
class Probe : public KestrinConfigWidget
{
public:
    using KestrinConfigWidget::arrPartitionsSize;
    using KestrinConfigWidget::arrSensorsSize;
    using KestrinConfigWidget::arrUsersSize;
    using KestrinConfigWidget::onItemClicked;
    using KestrinConfigWidget::settingsNames;

    // Looks the tree up by its object name, so renaming twContent in the form makes this return
    // null and each test that reads the tree breaks.
    QTreeWidget *tree() const { return findChild<QTreeWidget *>(QStringLiteral("twContent")); }
    // Reads a label by object name. The lookup result is dereferenced directly, so the name must
    // belong to a QLabel that exists in the form.
    QString label(const char *name) const
    {
        return findChild<QLabel *>(QLatin1String(name))->text();
    }
};

// A coordinator with the panel's MAC address and, when asked, a partition
// registry holding local output 0.
std::unique_ptr<CoordinatorCore> coordinatorWith(int mac, bool withLocalOut = false)
{
    // The coordinator is not handed to the dialog in the tests; it only has to exist while the
    // dialog is in use. Callers therefore keep the returned pointer in a local declared before the
    // Probe, which makes it outlive the dialog.
    auto core = std::make_unique<CoordinatorCore>();
    core->setThreeBytesMacAddress(mac);
    if (withLocalOut) {
        auto *registry = new PartitionModel(core->session());
        registry->setOutData(0, s_ExtMemDataOutput{});
        core->setPartitionModel(registry); // deleted with the coordinator
    }
    return core;
}

// Bad JSON ends the whole test program through qFatal, since it means a broken test and not a
// broken dialog. Valid JSON whose top level is an array passes the check and comes back as an
// empty object.
QJsonObject parseObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in the test: %s", qPrintable(error.errorString()));
    return document.object();
}

// A fixture of tests/data/content, or inline JSON.
ConfigFile content(const QString &source)
{
    ConfigFile file;
    // The first character decides: a leading brace means inline JSON, anything else is taken as a
    // fixture's file name. One data column can so hold either kind.
    if (source.startsWith(QLatin1Char('{'))) {
        file.setFullConfig(parseObject(source.toUtf8()));
        // Nothing is read from or written to this path here. It only gives the configuration a
        // name, whose last part the labels rows expect as "inline.cfg".
        file.setFileName(QStringLiteral("/tmp/inline.cfg"));
        return file;
    }
    const QString path = QStringLiteral(MORVANE_TEST_DATA "/content/") + source;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    file.setFullConfig(parseObject(f.readAll()));
    file.setFileName(path);
    return file;
}

// "caption[state]{children}" per entry, top-level entries joined by " | ";
// the state is "-" for an entry without a check box.
QString dumpItem(const QTreeWidgetItem *item)
{
    // An entry that was never given a check state returns an invalid QVariant, which is how "no
    // check box" is told apart from "unchecked". The numbers are Qt's own: 0 unchecked, 1
    // partially checked, 2 checked. "Users[1]{Ann[2],Bob[0]}" is thus a partial parent with one
    // child on and one off.
    const QVariant state = item->data(KestrinConfigWidget::ENABLE, Qt::CheckStateRole);
    QString text = item->text(KestrinConfigWidget::SETTINGS) + QLatin1Char('[')
                   + (state.isValid() ? QString::number(state.toInt()) : QStringLiteral("-"))
                   + QLatin1Char(']');
    if (item->childCount() > 0) {
        QStringList children;
        // Recurses in display order, so a comparison with an expected dump also checks the order
        // of the entries and not just their presence.
        for (int c = 0; c < item->childCount(); ++c)
            children.append(dumpItem(item->child(c)));
        text += QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return text;
}

QString dump(const QTreeWidget *tree)
{
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top.append(dumpItem(tree->topLevelItem(i)));
    return top.join(QStringLiteral(" | "));
}

// The entry at "Top/Child/..." (captions); "caption#n" is the n-th (from 0)
// of several children with that caption.
QTreeWidgetItem *itemAt(const QTreeWidget *tree, const QString &path)
{
    // The slash always separates levels, so a caption that itself contains one can't be addressed
    // this way.
    const QStringList parts = path.split(QLatin1Char('/'));
    QTreeWidgetItem *found = nullptr;
    // Only the first top-level entry with the caption is found; the "#n" form is not understood at
    // this level.
    for (int i = 0; i < tree->topLevelItemCount() && !found; ++i) {
        if (tree->topLevelItem(i)->text(KestrinConfigWidget::SETTINGS) == parts.first())
            found = tree->topLevelItem(i);
    }
    for (int p = 1; p < parts.size() && found; ++p) {
        QString caption = parts.at(p);
        int skip = 0;
        // The last "#" is used, and only when it isn't the first character, so a caption that
        // merely begins with "#" is searched for as it stands.
        const int hash = caption.lastIndexOf(QLatin1Char('#'));
        if (hash > 0) {
            skip = caption.mid(hash + 1).toInt();
            caption.truncate(hash);
        }
        QTreeWidgetItem *parent = found;
        found = nullptr;
        for (int c = 0; c < parent->childCount() && !found; ++c) {
            // The countdown sits behind the caption test, so only children with a matching caption
            // use it up. For "Users/Ann (Admin)*#1" skip starts at 1: the first Ann compares 1
            // with 0 and lowers it, the second compares 0 with 0 and is taken. Swapping the two
            // conditions would count other children as well.
            if (parent->child(c)->text(KestrinConfigWidget::SETTINGS) == caption && skip-- == 0)
                found = parent->child(c);
        }
    }
    // Null when some part of the path has no match; the outer loop stops at the first level that
    // fails.
    return found;
}

// Actions on the tree as a user makes them: "-path" unchecks an entry and
// "+path" checks it (each like a click), "~path" only marks it partially
// checked, "!none" / "!all" press Deselect all / Select all.
void act(Probe &dialog, const QStringList &actions)
{
    // The actions run strictly in the order given, and later ones build on earlier ones: "!none"
    // followed by "+Settings/GSM" leaves just that section selected.
    for (const QString &action : actions) {
        const QString path = action.mid(1);
        if (action.startsWith(QLatin1Char('!'))) {
            const char *button = path == QLatin1String("all") ? "pbSelectAll" : "pbDeselectAll";
            dialog.findChild<QPushButton *>(QLatin1String(button))->click();
            continue;
        }
        QTreeWidgetItem *item = itemAt(dialog.tree(), path);
        // QVERIFY2 returns from this helper only. A wrong path marks the test as failed and drops
        // the remaining actions, but the calling test function carries on.
        QVERIFY2(item, qPrintable(path));
        if (action.startsWith(QLatin1Char('~'))) {
            // No click is reported here, so the dialog's click handling doesn't get to turn the
            // partial state into something else.
            item->setCheckState(KestrinConfigWidget::ENABLE, Qt::PartiallyChecked);
            continue;
        }
        // The state is set first and the click reported afterwards, the order in which Qt handles
        // a real click on a check box. The handler must find the new state already in the item,
        // because that is what it works from.
        item->setCheckState(KestrinConfigWidget::ENABLE,
                            action.startsWith(QLatin1Char('+')) ? Qt::Checked : Qt::Unchecked);
        dialog.onItemClicked(item, KestrinConfigWidget::ENABLE);
    }
}

// QJsonObject keeps its keys sorted, so two objects with equal content give the same text however
// their sources were ordered.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// anotherPanel compares the complete text, so a change to the wording in the dialog has to be made
// here as well.
const QString kNote = QStringLiteral(
    "Note!!! After loading sensors that were connected to another device, the sensor settings "
    "will be loaded, but in order for them to communicate, they will need to be reconnected to "
    "the device again.");

} // namespace

// QTest runs the private slots, feeding each test the rows of the slot with the same name plus
// "_data". Tests that need a dialog build their own Probe, so no selection carries over from one
// row to the next; only the log capture is shared.
class TestKestrinConfigWidget : public QObject
{
    Q_OBJECT

public:
    // Dates in UTC and day names in English, whatever the machine's settings
    // (before the application reads the locale).
    static void initMain()
    {
        // The labels test depends on both variables: 1700000000 reads "22:13:20 Tue 14.11.2023"
        // only in UTC and with English day names.
        qputenv("TZ", "UTC");
        qputenv("LC_ALL", "C");
    }

private slots:
    void initTestCase();
    void captions_data();
    void captions();
    void form();
    void tree_data();
    void tree();
    void labels_data();
    void labels();
    void anotherPanel_data();
    void anotherPanel();
    void unknownFormat();
    void findItem_data();
    void findItem();
    void names_data();
    void names();
    void checkStates();
    void clickOnCheckBox();
    void apply_data();
    void apply();
    void localOutputsOf102();

private:
    // Shared by all rows, so a test that looks at the log has to clear it first.
    LogCapture m_log;
};

void TestKestrinConfigWidget::initTestCase()
{
    // QTest calls initTestCase once, ahead of the other tests, so the names are set up before the
    // first dialog exists.
    initNames();
}

void TestKestrinConfigWidget::captions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    // 23 of these 24 rows have a caption. "Debug" is the exception: it stands for a key that the
    // map lacks, for which value() returns an empty string.
    const char *const rows[][2] = {
        {"Settings", "Settings"},         {"iButton", "Buttons"},
        {"iButtonConfig", "iButtonConfig"}, {"Device", "Device"},
        {"Beeper", "Beeperes"},           {"GSM", "GSM"},
        {"Leds", "Leds"},                 {"Partition", "Partition"},
        {"Sensors", "Sensors"},           {"Output", "Output"},
        {"Loop", "Loop"},                 {"Users", "Users"},
        {"Wireless", "Wireless"},         {"Directions", "Directions"},
        {"Object", "Object"},             {"Ethernet", "Ethernet"},
        {"DateTime", "DateTime"},         {"Timestamp", "Timestamp"},
        {"Version", "Version"},           {"Execution", "Execution"},
        {"Modification", "Modification"}, {"SerialNumber", "SerialNumber"},
        {"OutputGroups", "OutputGroups"}, {"Debug", ""},
    };
    // The key doubles as the row name, so a failure report names the key at once.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestKestrinConfigWidget::captions()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    Probe dialog;
    // The size check closes the gap the rows leave: they prove that the known captions are there,
    // the count proves that there are no others. A new caption needs both a row above and a higher
    // number here.
    QCOMPARE(dialog.settingsNames.size(), 23);
    QCOMPARE(dialog.settingsNames.value(key), caption);
}

void TestKestrinConfigWidget::form()
{
    Probe dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("KestrinConfigWidget"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configuration"));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    // These are object names from the form, through which the tests also find the widgets. They
    // must match letter for letter, "lblExecutior" included.
    for (const char *name : {"lblName", "lblDate", "lblVersion", "lblExecutior", "lblModification",
                             "lblSerialNumber", "pbSelectAll", "pbDeselectAll", "pbApply", "pbCancel"})
        QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(dialog.tree()->headerItem()->text(KestrinConfigWidget::ENABLE), QStringLiteral("Enable"));
    QCOMPARE(dialog.tree()->headerItem()->text(KestrinConfigWidget::SETTINGS), QStringLiteral("Settings"));
    // The skeleton: only "Settings" has a check box.
    QCOMPARE(dump(dialog.tree()),
             QStringLiteral("Settings[2]{Object[-],DateTime[-],iButtonConfig[-],Device[-],Leds[-],"
                            "Beeperes[-],Ethernet[-],Wireless[-],GSM[-],OutputGroups[-]} | "
                            "Partition[-] | Sensors[-] | Output[-] | Loop[-] | Directions[-] | "
                            "Users[-] | Buttons[-]"));
    // Select all gives every entry a check box.
    dialog.findChild<QPushButton *>(QStringLiteral("pbSelectAll"))->click();
    // In a dump "[-]" marks an entry without a check box, so its absence covers the entries at
    // every depth in one test.
    QVERIFY(!dump(dialog.tree()).contains(QLatin1String("[-]")));
    // Cancel rejects.
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("pbCancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// In "expected" the number in brackets is the check state. A plain load or save starts with every
// shown entry checked, so 2 is the usual value; "-" remains on skeleton entries for which the
// saved content has no section.
void TestKestrinConfigWidget::tree_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("logged"); // parts of warnings that must be logged

    // Saving: nothing is pruned, the registry's device arrays give the
    // elements, "Debug" is never shown; the isp2 panel has no Ethernet.
    QTest::newRow("save, isp2") << "save_isp2.cfg" << int(KestrinConfigWidget::SAVE_CONTENT)
        << "Settings[2]{Object[2],DateTime[-],iButtonConfig[-],Device[2],Leds[-],Beeperes[-],"
           "Ethernet[-],Wireless[-],GSM[2],OutputGroups[-]} | Partition[2]{Hall[2]} | "
           "Sensors[2]{Door[2]} | Output[2]{Siren[2],159. Local out[2]} | Loop[2] | "
           "Directions[2]{Station[2]} | Users[2]{Ann (Admin)*[2]} | Buttons[2]{0A0B[2]}"
        << "Saving configuration" << QStringList();
    // Loading prunes to the file's sections; "used": 0 is not shown; bit 0
    // of "settings" marks full rights.
    QTest::newRow("load, GSM and users") << "load_gsm_users.cfg" << int(KestrinConfigWidget::LOAD_CONTENT)
        << "Settings[2]{GSM[2]} | Users[2]{Ann (Admin)*[2],Bob[2],Carl (Admin)*[2]}"
        << "Loading configuration" << QStringList();
    // Another panel's file; an unnamed device shows its type, an unnamed
    // output its number and "Local out".
    QTest::newRow("load, devices") << "load_devices.cfg" << int(KestrinConfigWidget::LOAD_CONTENT)
        << "Partitions (Sensors need to be reconnected)[2]{Hall[2],Garage[2]} | "
           "Sensors[2]{Door[2],Quella-Smerka[2],Window[2]} | Output[2]{Siren[2],159. Local out[2]} | "
           "Loop[2] | Directions[2]{Station[2],Phone[2]} | Buttons[2]{0A0B[2],0C0D[2]}"
        << "Loading configuration" << QStringList();
    // The registry's form in a loaded file is not expanded.
    QTest::newRow("load, partition object")
        << R"({"Version":"2.0","SerialNumber":"0","Partition":{"Partition":[{"name":"Hall"}]}})"
        << int(KestrinConfigWidget::LOAD_CONTENT) << "Partition[2]" << "Loading configuration" << QStringList();
    // 1.02: renamed keys, partitions with their devices (own list or the
    // shared one), IsAdmin and the settings bit both mark.
    QTest::newRow("load, 1.02") << "load_v102.cfg" << int(KestrinConfigWidget::LOAD_CONTENT)
        << "Settings[2]{GSM[2]} | Partition[2]{Executive devices, 2 devices[2]{Keyfob[2],Relay[2]},"
           "Office, 1 devices[2]{Door[2]},Office 2, 1 devices[2]{Hall[2]}} | "
           "Directions[2]{Station[2]} | Users[2]{Ann (Admin)* (Admin)*[2],Bob[2]}"
        << "Loading configuration" << QStringList();
    // Wrong types and non-object elements are skipped.
    QTest::newRow("load, malformed") << "load_malformed.cfg" << int(KestrinConfigWidget::LOAD_CONTENT)
        << "Settings[2]{Object[2],GSM[2]} | Partition[2] | Sensors[2]{[2],Ok[2]} | Output[2] | "
           "Directions[2]{[2]} | Users[2]{Ann[2],Root[2]} | Buttons[2]"
        << "Loading configuration"
        << QStringList{"Sensors: element 0 is not an object", "Sensors: element 2 is not an object",
                       "Partition: the elements are not an array", "Output: the elements are not an array",
                       "Users: element 0 is not an object", "Directions: element 0 is not an object"};
}

void TestKestrinConfigWidget::tree()
{
    QFETCH(QString, source);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QFETCH(QString, title);
    QFETCH(QStringList, logged);
    // Without this a warning left by an earlier row could satisfy the search below.
    m_log.clear();
    Probe dialog;
    // The mode travels through the data table as an int, which QTest can store without the enum
    // being registered as a metatype.
    dialog.setConfigContent(content(source), KestrinConfigWidget::Mode(mode));
    QCOMPARE(dump(dialog.tree()), expected);
    QCOMPARE(dialog.windowTitle(), title);
    // Tests only that the listed parts were logged. Further warnings don't fail the row, and an
    // empty list checks nothing.
    for (const QString &part : logged)
        QVERIFY2(m_log.containsPart(part), qPrintable(part));
}

void TestKestrinConfigWidget::labels_data()
{
    QTest::addColumn<QString>("source");
    // The third value is the "Timestamp" property of the date label. It keeps the file's own value
    // as text next to the formatted date, so the two can differ.
    QTest::addColumn<QStringList>("expected"); // name, date, property, version, execution, modification, serial

    QTest::newRow("2.0") << "load_gsm_users.cfg"
        << QStringList{"load_gsm_users.cfg", "22:13:20 Tue 14.11.2023", "1700000000", "2.0", "2", "3", "0"};
    // In this generation the date is already text: it is shown as it stands, and the property
    // holds the same string.
    QTest::newRow("1.02") << "load_v102.cfg"
        << QStringList{"load_v102.cfg", "2019-05-04 10:20:30", "2019-05-04 10:20:30", "1.02", "0", "0", "0"};
    // 86400 seconds are exactly one day, hence midnight on the second of January 1970. The serial
    // is given as a number and not as text, and the missing Modification shows as 0.
    QTest::newRow("number serial, no modification")
        << R"({"Version":"2.0","Timestamp":86400,"Execution":1,"SerialNumber":80000011})"
        << QStringList{"inline.cfg", "00:00:00 Fri 02.01.1970", "86400", "2.0", "1", "0", "80000011"};
    // Expects an unusable timestamp to fall back to 0, which is then formatted like any other
    // value and shows the start of 1970.
    QTest::newRow("malformed") << "load_malformed.cfg"
        << QStringList{"load_malformed.cfg", "00:00:00 Thu 01.01.1970", "0", "2.0", "0", "0", "0"};
    // 1e300 is far beyond any date, so the date text is empty while the property still holds the
    // number written out without an exponent. The expected text is computed because it has 301
    // digits.
    QTest::newRow("huge timestamp") << R"({"Version":"2.0","Timestamp":1e300})"
        << QStringList{"inline.cfg", "", QString::number(1e300, 'f', 0), "2.0", "0", "0", "0"};
}

void TestKestrinConfigWidget::labels()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    Probe dialog;
    dialog.setConfigContent(content(source), KestrinConfigWidget::LOAD_CONTENT);
    // Kept in a variable because both its text and its property are compared.
    const QLabel *date = dialog.findChild<QLabel *>(QStringLiteral("lblDate"));
    // All seven values are compared as one list; on a mismatch QTest reports the index of the
    // first difference, which follows the order given in labels_data.
    QCOMPARE(QStringList({dialog.label("lblName"), date->text(), date->property("Timestamp").toString(),
                          dialog.label("lblVersion"), dialog.label("lblExecutior"),
                          dialog.label("lblModification"), dialog.label("lblSerialNumber")}),
             expected);
}

void TestKestrinConfigWidget::anotherPanel_data()
{
    // The text goes into the JSON unchanged, so the inner quotes decide whether the file holds the
    // serial as a string or as a number.
    QTest::addColumn<QString>("serial"); // JSON value
    QTest::addColumn<bool>("coordinator");
    QTest::addColumn<bool>("other");

    // Serial 0 names no panel, so there is nothing to differ from and no note appears, even
    // without a coordinator.
    QTest::newRow("serial 0") << "\"0\"" << false << false;
    // The coordinator gets the address 0x102, which is 258 in decimal and matches the last digits
    // of 80000258. The next serial up, 80000259, is therefore already another panel.
    QTest::newRow("this panel, text") << "\"80000258\"" << true << false;
    QTest::newRow("this panel, number") << "80000258" << true << false;
    QTest::newRow("another panel") << "\"80000259\"" << true << true;
    // The same serial as in the matching rows, but with no coordinator to compare it with: a
    // serial other than 0 then counts as another panel's.
    QTest::newRow("no coordinator") << "\"80000258\"" << false << true;
}

void TestKestrinConfigWidget::anotherPanel()
{
    QFETCH(QString, serial);
    QFETCH(bool, coordinator);
    QFETCH(bool, other);
    // Declared ahead of the dialog so that it is destroyed after it.
    const std::unique_ptr<CoordinatorCore> core = coordinator ? coordinatorWith(0x102) : nullptr;
    ModalAnswerer answerer;
    // An answer is prepared only where the note is expected. In the other rows a message box would
    // show up in the texts seen.
    if (other)
        answerer.answer(QMessageBox::Ok);

    Probe dialog;
    dialog.setConfigContent(
        content(QStringLiteral(R"({"Version":"2.0","SerialNumber":%1,"Partition":[{"name":"Hall"}]})")
                    .arg(serial)),
        KestrinConfigWidget::LOAD_CONTENT);
    // The note waits for the event loop.
    QVERIFY(answerer.seenTexts().isEmpty());
    // Runs the event loop until the prepared answer has been used. In rows without a note the
    // count is 0 from the start, so this returns at once.
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    // Gives a note that should not be there time to appear; without the wait the rows that expect
    // none would pass before it could be shown.
    QTest::qWait(20);
    QCOMPARE(answerer.seenTexts(), other ? QStringList{kNote} : QStringList());
    QCOMPARE(answerer.unexpectedCount(), 0);
    // Partition is the only section in the file, so after pruning it is the first top-level entry.
    // Its caption changes under the same condition as the note.
    QCOMPARE(dialog.tree()->topLevelItem(0)->text(KestrinConfigWidget::SETTINGS),
             other ? QStringLiteral("Partitions (Sensors need to be reconnected)") : QStringLiteral("Partition"));
}

void TestKestrinConfigWidget::unknownFormat()
{
    ModalAnswerer answerer;
    // Prepared beforehand, because the message is shown from inside setConfigContent, which
    // doesn't return until it has been answered.
    answerer.answer(QMessageBox::Ok);
    Probe dialog;
    // Taken before loading, to prove afterwards that the refused file changed nothing. The file
    // does contain GSM and Users, so a load that stopped halfway would show in the tree.
    const QString skeleton = dump(dialog.tree());
    dialog.setConfigContent(content(R"({"Version":"3.0","GSM":{},"Users":[{"userName":"A"}]})"),
                            KestrinConfigWidget::LOAD_CONTENT);
    QCOMPARE(answerer.seenTexts(), QStringList{"Unknown format: 3.0."});
    QCOMPARE(dump(dialog.tree()), skeleton);
    // The version label stays empty too: the format is refused before the information fields are
    // filled in.
    QCOMPARE(dialog.label("lblVersion"), QString());
}

void TestKestrinConfigWidget::findItem_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("caption"); // empty: none

    QTest::newRow("top level") << "Users" << "2.0" << "Users";
    // GSM sits below Settings, so the search has to go deeper than the top level.
    QTest::newRow("child of Settings") << "GSM" << "2.0" << "GSM";
    QTest::newRow("keys") << "iButton" << "2.0" << "Buttons";
    QTest::newRow("unknown key") << "Debug" << "2.0" << "";
    // The version decides whether the old key names are understood. With "2.0" the key is taken
    // literally and finds nothing; the next row passes the same key with "1.02" and finds GSM.
    QTest::newRow("1.02 suffix kept in 2.0") << "GSMSettings" << "2.0" << "";
    QTest::newRow("1.02 suffix") << "GSMSettings" << "1.02" << "GSM";
    QTest::newRow("1.02 users") << "UserSettings" << "1.02" << "Users";
    QTest::newRow("1.02 directions") << "DirectionSettings" << "1.02" << "Directions";
    QTest::newRow("1.02 partitions") << "Partitions" << "1.02" << "Partition";
    // Version does have a caption in settingsNames, yet no tree entry. A known caption alone must
    // not make the search succeed.
    QTest::newRow("information key has no entry") << "Version" << "2.0" << "";
}

void TestKestrinConfigWidget::findItem()
{
    QFETCH(QString, key);
    QFETCH(QString, version);
    QFETCH(QString, caption);
    Probe dialog;
    QTreeWidgetItem *item = dialog.findItem(key, version);
    // A null item is turned into an empty string, which matches the rows that expect no entry.
    QCOMPARE(item ? item->text(KestrinConfigWidget::SETTINGS) : QString(), caption);
}

void TestKestrinConfigWidget::names_data()
{
    QTest::addColumn<QString>("json"); // wrapped in an array to allow any value
    QTest::addColumn<QString>("name");

    // The rows fix the order in which the fields are tried: each offers several candidates, or one
    // alone, and the first usable field wins.
    QTest::newRow("Label first") << R"([{"Label":"L","Name":"N","userName":"U"}])" << "L";
    QTest::newRow("empty Label skipped") << R"([{"Label":"","Name":"N"}])" << "N";
    QTest::newRow("userName") << R"([{"userName":"U","userLogin":"G"}])" << "U";
    QTest::newRow("userLogin") << R"([{"userLogin":"G","Id":"I"}])" << "G";
    QTest::newRow("Id before id") << R"([{"Id":"I","id":"i"}])" << "I";
    // The id is a number here, so reading it as text gives an empty string and the search moves on
    // to directionName.
    QTest::newRow("number counts as empty") << R"([{"id":5,"directionName":"D"}])" << "D";
    QTest::newRow("titleChannel") << R"([{"titleChannel":"T","title":"t"}])" << "T";
    QTest::newRow("title") << R"([{"title":"t"}])" << "t";
    QTest::newRow("Serial text") << R"([{"Serial":"S1","id_hex":"0A"}])" << "S1";
    // Serial is the exception to the rule above: a number is accepted and turned into text, ahead
    // of id_hex.
    QTest::newRow("Serial number") << R"([{"Serial":1234,"id_hex":"0A"}])" << "1234";
    QTest::newRow("id_hex") << R"([{"id_hex":"0A0B"}])" << "0A0B";
    QTest::newRow("nothing") << R"([{"used":1}])" << "";
    // For an array the name of its first element is used; the empty array in the next row yields
    // an empty name.
    QTest::newRow("array: first element") << R"([[{"Name":"first"},{"Name":"second"}]])" << "first";
    QTest::newRow("empty array") << R"([[]])" << "";
    QTest::newRow("string") << R"(["text"])" << "";
    QTest::newRow("number") << R"([7])" << "";
}

void TestKestrinConfigWidget::names()
{
    QFETCH(QString, json);
    QFETCH(QString, name);
    // The value is wrapped in an array because a JSON document needs an array or object at its
    // top, while the rows also test bare strings and numbers.
    const QJsonValue value = QJsonDocument::fromJson(json.toUtf8()).array().first();
    QCOMPARE(KestrinConfigWidget::getFieldName(value), name);
    // Objects can be named through either function, and both must agree. Arrays, strings and
    // numbers go through getFieldName alone.
    if (value.isObject())
        QCOMPARE(KestrinConfigWidget::getFiledNameFromObj(value.toObject()), name);
}

void TestKestrinConfigWidget::checkStates()
{
    Probe dialog;
    dialog.setConfigContent(content("load_v102.cfg"), KestrinConfigWidget::LOAD_CONTENT);
    QTreeWidget *tree = dialog.tree();
    // The count in the caption is the number of devices in the partition, not of those selected,
    // so the path stays valid after a device has been unchecked.
    const QString executive = QStringLiteral("Partition/Executive devices, 2 devices");

    // One device off: its partition is partially checked, which still counts
    // as selected for the partitions entry.
    act(dialog, {"-" + executive + "/Keyfob"});
    QCOMPARE(dumpItem(itemAt(tree, "Partition")),
             QStringLiteral("Partition[2]{Executive devices, 2 devices[1]{Keyfob[0],Relay[2]},"
                            "Office, 1 devices[2]{Door[2]},Office 2, 1 devices[2]{Hall[2]}}"));
    // Every device of it off: unchecked, and the parent becomes partial.
    act(dialog, {"-" + executive + "/Relay"});
    QCOMPARE(itemAt(tree, executive)->checkState(KestrinConfigWidget::ENABLE), Qt::Unchecked);
    // The two office partitions are still checked, which makes the parent partial and not
    // unchecked.
    QCOMPARE(itemAt(tree, "Partition")->checkState(KestrinConfigWidget::ENABLE), Qt::PartiallyChecked);
    // Deselect all / Select all reach every entry.
    act(dialog, {"!none"});
    QVERIFY(!dump(tree).contains(QLatin1String("[2]")));
    act(dialog, {"!all"});
    QVERIFY(!dump(tree).contains(QLatin1String("[0]")));
}

void TestKestrinConfigWidget::clickOnCheckBox()
{
    // A real click on the check box of a partially checked entry checks it
    // and its whole subtree.
    Probe dialog;
    dialog.setConfigContent(content("load_gsm_users.cfg"), KestrinConfigWidget::LOAD_CONTENT);
    dialog.show();
    // The item rectangles used below are reliable only once the window has been laid out and
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget *tree = dialog.tree();
    // Leaves two of the three users checked, which gives the partial state that the click starts
    // from.
    act(dialog, {"-Users/Bob"});
    QTreeWidgetItem *users = itemAt(tree, "Users");
    QCOMPARE(users->checkState(KestrinConfigWidget::ENABLE), Qt::PartiallyChecked);

    // The check box has no widget of its own, so its place is asked of the style in the same way
    // as when the row is drawn. Without HasCheckIndicator in the option the style would reserve no
    // room for the box, and the click could miss it.
    const QRect rect = tree->visualItemRect(users);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = rect;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    // Item views receive their mouse events on the viewport, and the rectangle is in viewport
    // coordinates as well.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    QCOMPARE(dumpItem(users), QStringLiteral("Users[2]{Ann (Admin)*[2],Bob[2],Carl (Admin)*[2]}"));

    // Clicking the caption of a child updates its parent.
    users->setExpanded(true);
    itemAt(tree, "Users/Bob")->setCheckState(KestrinConfigWidget::ENABLE, Qt::Unchecked);
    const QRect bob = tree->visualItemRect(itemAt(tree, "Users/Bob"));
    // Ten pixels to the right of the column's left edge, at the height of Bob's row: on the
    // caption and clear of the check box column, so the click itself doesn't toggle Bob again.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(tree->header()->sectionPosition(KestrinConfigWidget::SETTINGS) + 10,
                             bob.center().y()));
    QCOMPARE(users->checkState(KestrinConfigWidget::ENABLE), Qt::PartiallyChecked);
}

void TestKestrinConfigWidget::apply_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("actions");
    // An empty result means that Apply refuses and leaves the dialog as it was; the warning column
    // then holds the message expected.
    QTest::addColumn<QString>("result"); // compact JSON; empty: refused
    QTest::addColumn<QString>("warning");

    const int save = KestrinConfigWidget::SAVE_CONTENT;
    const int load = KestrinConfigWidget::LOAD_CONTENT;
    const QString users = "load_gsm_users.cfg";
    // The information fields go into every result, whatever is selected, and the serial is written
    // as a number even where the file has text. Their place in the string doesn't matter, because
    // apply() parses the expected text before comparing.
    const QString info = R"("Execution":2,"Modification":3,"SerialNumber":0,"Timestamp":1700000000,"Version":"2.0")";

    // Everything is checked after loading, so a row that wants a single section has to clear the
    // selection first.
    QTest::newRow("only GSM") << users << load << QStringList{"!none", "+Settings/GSM"}
        << R"({)" + info + R"(,"GSM":{"apn":"internet"}})" << "";
    // Both remaining users have bit 0 set in "settings", 1 being binary 01 and 3 binary 11, so the
    // rule about full rights is met without Bob.
    QTest::newRow("second user unchecked") << users << load << QStringList{"-Users/Bob"}
        << R"({)" + info + R"(,"GSM":{"apn":"internet"},"Users":[{"settings":1,"used":1,"userName":"Ann"},)"
           R"({"settings":3,"used":1,"userName":"Carl"}]})"
        << "";
    QTest::newRow("no user with full rights")
        << users << load << QStringList{"-Users/Ann (Admin)*", "-Users/Carl (Admin)*"} << ""
        << "You must select at least one user with full rights to apply the settings.";
    // This message takes precedence: no user with full rights is selected here either, but the
    // missing selection is what gets reported.
    QTest::newRow("nothing selected") << users << load << QStringList{"!none"} << ""
        << "You must select at least one parameter to apply the settings.";
    // A partially checked section is selected; element entries must be
    // exactly checked.
    QTest::newRow("partial section, partial element")
        << "load_devices.cfg" << load
        << QStringList{"-Sensors/Quella-Smerka", "~Sensors/Window", "-Output/Siren",
                       "-Buttons/0A0B", "-Directions/Phone", "-Partitions (Sensors need to be reconnected)/Hall"}
        << R"({"Directions":[{"directionName":"Station"}],"Execution":0,"Loop":[{"zone":6}],"Modification":1,)"
           R"("Output":[{"id":1,"name":""}],"Partition":[{"id":2,"name":"Garage"}],"SerialNumber":80000010,)"
           R"("Sensors":[{"bType":3,"name":"Door","used":1}],"Timestamp":1700000000,"Version":"2.0",)"
           R"("iButton":[{"id_hex":"0C0D","used":1}]})"
        << "";
    // Saving takes the device arrays from the registry's object and writes
    // them top-level; the loop is its first element; "Debug" never goes;
    // a section the panel does not have is left out even when checked.
    QTest::newRow("save, select all")
        << "save_isp2.cfg" << save << QStringList{"!all"}
        << R"({"Device":{"mode":1},"Directions":[{"directionName":"Station"}],"Execution":1,"GSM":{"apn":"internet"},)"
           R"("Loop":[{"zone":6}],"Modification":4,"Object":{"objectNumber":12},)"
           R"("Output":[{"id":0,"name":"Siren"},{"id":1,"name":""}],"Partition":[{"id":1,"name":"Hall"}],)"
           R"("SerialNumber":80000000,"Sensors":[{"bType":3,"name":"Door","used":1}],"Timestamp":1700000000,)"
           R"("Users":[{"settings":1,"used":1,"userName":"Ann"}],"Version":"2.0","iButton":[{"id_hex":"0A0B","used":1}]})"
        << "";
    // An empty array is kept as an empty array and not dropped. The fields the file lacks appear
    // as 0.
    QTest::newRow("empty loop")
        << R"({"Version":"2.0","SerialNumber":"0","Loop":[]})" << load << QStringList{}
        << R"({"Execution":0,"Loop":[],"Modification":0,"SerialNumber":0,"Timestamp":0,"Version":"2.0"})"
        << "";
    // A used-0 element ahead of the shown ones does not shift the pairing.
    QTest::newRow("used 0 first")
        << R"({"Version":"2.0","SerialNumber":"0","Sensors":[{"name":"A","used":0},{"name":"B","used":1},{"name":"C","used":1}]})"
        << load << QStringList{"-Sensors/B"}
        << R"({"Execution":0,"Modification":0,"SerialNumber":0,"Sensors":[{"name":"C","used":1}],"Timestamp":0,"Version":"2.0"})"
        << "";
    // Same-named elements: each entry stands for one of them, in order.
    const QString twins = R"({"Version":"2.0","SerialNumber":"0","Users":[{"userName":"Ann","settings":1,"userLogin":"a1"},)"
                          R"({"userName":"Ann","settings":1,"userLogin":"a2"}]})";
    // All zeros, since the inline file has no Execution, Modification or Timestamp and its serial
    // is "0".
    const QString twinsInfo = R"("Execution":0,"Modification":0,"SerialNumber":0,"Timestamp":0,"Version":"2.0")";
    // The two users differ only in userLogin, which makes it visible in the result which of them
    // was kept.
    QTest::newRow("same names") << twins << load << QStringList{}
        << R"({)" + twinsInfo + R"(,"Users":[{"settings":1,"userLogin":"a1","userName":"Ann"},)"
           R"({"settings":1,"userLogin":"a2","userName":"Ann"}]})"
        << "";
    // "#1" addresses the second Ann, so a1 must remain. Matching elements by caption alone would
    // keep both or neither.
    QTest::newRow("same names, second unchecked") << twins << load << QStringList{"-Users/Ann (Admin)*#1"}
        << R"({)" + twinsInfo + R"(,"Users":[{"settings":1,"userLogin":"a1","userName":"Ann"}]})" << "";
    // 1.02 keeps its generation; sections under their new keys; the
    // partitions as an object, the executive-devices partition last; the
    // shared device list serves partitions without their own.
    QTest::newRow("1.02")
        << "load_v102.cfg" << load << QStringList{"-Users/Bob", "-Partition/Office, 1 devices"}
        << R"({"Directions":[{"title":"Station"}],"Execution":0,"GSM":{"apn":"old"},"Modification":0,)"
           R"("Partition":{"Partition":[{"Name":"Office 2","Number":2,"Sensors":[{"Id":8,"Name":"Hall","Partition":2,"Type":3}],"id":2},)"
           R"({"Name":"Executive devices","Number":0,"Sensors":[{"Id":3,"Name":"Keyfob","Partition":0,"Type":1},)"
           R"({"Id":4,"Label":"Relay","Name":"","Partition":0,"Type":1}],"id":0}]},)"
           R"("SerialNumber":0,"Timestamp":0,"Users":[{"IsAdmin":true,"Name":"Ann","settings":1}],"Version":"1.02"})"
        << "";
    // Malformed content: nothing crashes, wrong types give empty arrays or
    // are left out.
    QTest::newRow("malformed") << "load_malformed.cfg" << load << QStringList{"-Users"}
        << R"({"Directions":[{"directionName":5}],"Execution":0,"GSM":[],"Modification":0,"Output":[],"Partition":[],)"
           R"("SerialNumber":0,"Sensors":[{"bType":1e+300,"name":12},{"bType":-4,"name":"Ok"}],"Timestamp":0,"Version":"2.0","iButton":[]})"
        << "";
}

void TestKestrinConfigWidget::apply()
{
    QFETCH(QString, source);
    QFETCH(int, mode);
    QFETCH(QStringList, actions);
    QFETCH(QString, result);
    QFETCH(QString, warning);
    ModalAnswerer answerer;
    if (!warning.isEmpty())
        answerer.answer(QMessageBox::Ok);

    Probe dialog;
    // Kept for the comparison after Apply: the file name must survive in either case, the content
    // when Apply refuses.
    const ConfigFile original = content(source);
    dialog.setConfigContent(original, KestrinConfigWidget::Mode(mode));
    act(dialog, actions);
    // Pressing the button also covers its connection to the dialog. The rows with files from
    // another panel expect no text although such files bring up the reconnect note, because that
    // note waits for the event loop, which doesn't run before the check below.
    dialog.findChild<QPushButton *>(QStringLiteral("pbApply"))->click();

    QCOMPARE(answerer.seenTexts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    const ConfigFile after = dialog.getConfigContent();
    QCOMPARE(after.getFileNameWithPath(), original.getFileNameWithPath());
    if (result.isEmpty()) {
        // A refusal doesn't close the dialog with Accepted, and getConfigContent still returns the
        // configuration as it was loaded.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(after.getAllConfig(), original.getAllConfig());
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both sides pass through the same parser and writer, so differences in key order or number
    // format between the expected text and the result drop out.
    QCOMPARE(compact(after.getAllConfig()), compact(parseObject(result.toUtf8())));
}

void TestKestrinConfigWidget::localOutputsOf102()
{
    // With a partition registry that has local output 0 the executive-devices
    // partition lists the panel's outputs; checked, the file's output device
    // (the partition's last device) goes with it.
    const std::unique_ptr<CoordinatorCore> core = coordinatorWith(0, true);
    // Both cases start from a new dialog and a new load of the file, so the first selection can't
    // influence the second.
    for (const bool checked : {true, false}) {
        Probe dialog;
        dialog.setConfigContent(content("load_v102.cfg"), KestrinConfigWidget::LOAD_CONTENT);
        // The count rises from 2 to 3 because the local output joins Keyfob and Relay. Output 0 is
        // shown as 158, in line with output 1, which appears as 159 in the tree rows.
        const QString outs = QStringLiteral("Partition/Executive devices, 3 devices/158. Local out");
        QTreeWidgetItem *item = itemAt(dialog.tree(), outs);
        QVERIFY(item);
        // The entry carries 255 as its id and not the 200 of the file's output device, so the two
        // can't be paired by id.
        QCOMPARE(item->data(KestrinConfigWidget::SETTINGS, KestrinConfigWidget::ID_ROLE).toInt(), 255);
        // Checking the partition checks its whole subtree, the output included, so the output has
        // to be set after it. When it is unchecked the partition is left partial, which still
        // counts as selected.
        act(dialog, {"!none", "+Partition/Executive devices, 3 devices", checked ? "+" + outs : "-" + outs});
        dialog.onApply();
        const QJsonArray partitions =
            dialog.getConfigContent().getAllConfig().value("Partition").toObject().value("Partition").toArray();
        // The two office partitions were cleared by "!none" and must not appear.
        QCOMPARE(partitions.size(), 1);
        const QJsonArray devices = partitions.first().toObject().value("Sensors").toArray();
        QCOMPARE(devices.size(), checked ? 3 : 2);
        // With the output the last device is the file's output device, Id 200. Without it the list
        // ends with Relay, Id 4.
        QCOMPARE(devices.last().toObject().value("Id").toInt(), checked ? 200 : 4);
    }
}

// The moc include that follows is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
MORVANE_TEST_MAIN(TestKestrinConfigWidget)
#include "tst_kestrinconfigwidget.moc"
