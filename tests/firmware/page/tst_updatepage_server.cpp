// The update page and the update server on the loopback interface: the query
// with the enrolled devices, the downloads (names from the server reduced to
// plain names, nothing overwritten, only the page's files removed at the
// end), the status texts of every kind of answer, and the server settings
// dialog with the proxy password kept in the credential store.

#include "devicetypenames.h"
#include "loopbackhttpserver.h"
#include "memorycredentialstore.h"
#include "modalanswerer.h"
#include "networkmanager.h"
#include "onlineupdatesetup.h"
#include "testmain.h"
#include "updatepagefixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

namespace {

// QSettings objects on the same location share their values within a process, so what one
// temporary from here writes, the next one reads back without a sync.
QSettings settings()
{
    return TemporarySettings::settings();
}

LoopbackHttpServer::Answer answer(int status, const QByteArray &body)
{
    return LoopbackHttpServer::answer(status, body);
}

// The version words hold the major number in the high byte and the minor in the low one: hardware
// 0x0205 is listed as "2.5" in the query and shown as "hw 2.05" in an offered entry, and firmware
// 0x0106 is shown as "fw 1.06".
QByteArray device13(uint16_t fw)
{
    return TestContainers::text(TestContainers::of(13, 0x0205, fw));
}

} // namespace

// Each test builds its own UpdatePageFixture, and those that need a server their own
// LoopbackHttpServer, so request counts and notifications start fresh. The server address reaches
// the page through the settings, so it has to be stored under ServerKey before checkUpdates() is
// called.
class TestUpdatePageServer : public QObject
{
    Q_OBJECT
private slots:
    void queryAndDownloads();
    // Qt Test pairs this with serverAnswers() by its name and then runs that test once for each
    // row.
    void serverAnswers_data();
    void serverAnswers();
    void downloadThatIsNoContainer();
    void slowServerMeetsTheQueryLimit();
    void eachQueryOffersItsOwnFiles();
    void setupDialogFirstOpening();
    void setupDialogKeepsThePasswordInTheStore();
    void setupDialogResetIsKeptOnCancel();
};

// One round from the query to the removal of the files. The answer has four entries: one plain
// file, one that is no object, one whose name climbs out of the folder and one whose name is too
// long to store. Three of them lead to a download, two end up on disk.
void TestUpdatePageServer::queryAndDownloads()
{
    UpdatePageFixture f;
    LoopbackHttpServer server;
    settings().setValue(NetworkManager::ServerKey, server.url());
    f.addDevice(3, 13, 0x0205, 0x0103);
    f.addDevice(5, 9, 0x0100, 0x0100); // the server knows no type 9
    // 300 letters and the suffix make 305 characters, over the 255 that common file systems allow
    // for a name, so the download itself works and storing it fails.
    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".xova");
    // The urls are relative and resolve against the server's root, not against /api/, so
    // "files/a.xova" is asked for as /files/a.xova.
    server.setAnswer("/api/firmwares",
                     answer(200, QJsonDocument(QJsonArray{
                                                   QJsonObject{{"url", "files/a.xova"}, {"type", "Quella-MANUVO"},
                                                               {"hardware", "2.5"}, {"firmware", "1.6"},
                                                               {"time", "2026-01-02T10:11:12"}},
                                                   5,
                                                   QJsonObject{{"url", "files/..%2F..%2Fb.xova"}, {"type", "Quella-TEMVO2"},
                                                               {"hardware", "2.5"}, {"firmware", "1.7"},
                                                               {"time", "2026-01-03T08:00:00"}},
                                                   QJsonObject{{"url", "files/" + longName}, {"type", "x"}},
                                               })
                                     .toJson()));
    server.setAnswer("/files/a.xova", answer(200, device13(0x0106)));
    // The answer is registered under the still encoded target. The %2F has to travel to the server
    // unchanged and may count as a path separator only when the page derives the local name from
    // it.
    server.setAnswer("/files/..%2F..%2Fb.xova", answer(200, device13(0x0107)));
    server.setAnswer("/files/" + longName.toLatin1(), answer(200, device13(0x0108)));
    // A file of that name is there already and must survive.
    const QString downloads = f.folder.path() + QStringLiteral("/Downloads/XOVA");
    QVERIFY(QDir().mkpath(downloads));
    QFile mine(downloads + QStringLiteral("/a.xova"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("not the page's");
    mine.close();

    f.page->checkUpdates();
    // The proxy decision is reported within checkUpdates() itself, so no waiting is needed here.
    QVERIFY(f.notifications().contains(QStringLiteral("No proxy")));
    // The downloads run through the event loop, so this has to poll. The file with the long name
    // was fetched but not stored, and it is not in the count.
    QTRY_VERIFY2(f.label("lblStatus")->text() == QStringLiteral("2 firmwares downloaded from online service"),
                 qPrintable(f.notifications().join('|') + " / " + QString::number(server.requestCount())));

    const LoopbackHttpServer::Request query = server.requests().first();
    QCOMPARE(query.method, QByteArray("POST"));
    QCOMPARE(query.target, QByteArray("/api/firmwares"));
    const QJsonArray listed = QJsonDocument::fromJson(query.body).object().value("firmwares").toArray();
    // The device of type 13 is listed by its type name with the versions in short form: 0x0205
    // becomes "2.5" and 0x0103 becomes "1.3". The comparison covers the whole array, so an entry
    // for the type 9 device would fail it.
    QCOMPARE(listed, (QJsonArray{QJsonObject{{"type", "Quella-TEMVO2"}, {"hardware", "2.5"}, {"firmware", "1.3"}}}));
    // One query and three downloads; the entry 5 leads to no request.
    QCOMPARE(server.requestCount(), 4);

    // Stored under plain, new names; the page's own file next to the one
    // that was there.
    QVERIFY(QFile::exists(downloads + QStringLiteral("/a (2).xova")));
    QVERIFY(QFile::exists(downloads + QStringLiteral("/b.xova")));
    // Two levels up from Downloads/XOVA is the fixture's folder, which is where ../../b.xova would
    // have landed had the name been taken as a path.
    QVERIFY(!QFile::exists(f.folder.path() + QStringLiteral("/b.xova")));
    // The older a.xova, "a (2).xova" and b.xova. The count also shows that the failed store left
    // no partial file behind.
    QCOMPARE(QDir(downloads).entryList(QDir::Files).size(), 3);
    const QString log = f.notifications().join('\n');
    QVERIFY2(log.contains(QStringLiteral("cannot be stored")), qPrintable(log));
    // The downloaded files are offered to the device.
    QCOMPARE(f.devices()->item(0, 4)->data(Qt::UserRole).toStringList().size(), 2);
    QCOMPARE(settings().value(QStringLiteral("downloadedPath")).toString(), QFileInfo(downloads).absoluteFilePath());

    // The page removes its own files only.
    f.page.reset();
    QCOMPARE(QDir(downloads).entryList(QDir::Files), QStringList{"a.xova"});
}

// For rows with box set, label is the complete text, since it is also compared with the message
// box. For the network errors it is just the beginning, as the rest is the network layer's own
// wording.
void TestUpdatePageServer::serverAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("deadPort");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("box");
    QTest::newRow("empty list") << 200 << QByteArray("[]") << false << "Reply parsing error: NO_FIRMWARES" << true;
    QTest::newRow("object") << 200 << QByteArray("{}") << false << "Reply parsing error: NOT_ARRAY" << true;
    QTest::newRow("garbage") << 200 << QByteArray("<html>") << false << "Reply error: ERROR_OCURRED" << true;
    QTest::newRow("404") << 404 << QByteArray() << false << "Network error: " << false;
    QTest::newRow("500") << 500 << QByteArray() << false << "Network error: " << false;
    // Status and body do not matter in this row, because the request goes to a port that has no
    // listener.
    QTest::newRow("nobody listens") << 0 << QByteArray() << true << "Network error: " << false;
}

void TestUpdatePageServer::serverAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, deadPort);
    QFETCH(QString, label);
    QFETCH(bool, box);
    UpdatePageFixture f;
    LoopbackHttpServer server;
    server.setAnswer("/api/firmwares", answer(status, body));
    settings().setValue(NetworkManager::ServerKey,
                        deadPort ? QStringLiteral("http://127.0.0.1:%1").arg(LoopbackHttpServer::deadPort()) : server.url());
    // The answer has to be queued before the query starts, since a modal box blocks until
    // something closes it. Without a queued answer the list of seen texts is expected to stay
    // empty, which is how the network error rows prove that no box came up.
    ModalAnswerer answerer;
    if (box)
        answerer.answer(QMessageBox::Ok);
    f.page->checkUpdates();
    // What runs, not that it is done.
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Waiting for the update server's answer..."));
    QVERIFY(!f.button("pbOpen")->isEnabled());
    QTRY_VERIFY2(f.label("lblStatus")->text().startsWith(label), qPrintable(f.label("lblStatus")->text()));
    QVERIFY(f.button("pbOpen")->isEnabled());
    // A parsing error shows the same text in the box and in the status label; a network error goes
    // to the label alone.
    QCOMPARE(answerer.seenTexts(), box ? QStringList{label} : QStringList());
    QVERIFY(!f.label("lblStatus")->text().contains(QStringLiteral("SSL")));
}

void TestUpdatePageServer::downloadThatIsNoContainer()
{
    UpdatePageFixture f;
    LoopbackHttpServer server;
    settings().setValue(NetworkManager::ServerKey, server.url());
    f.addDevice(3, 13, 0x0205, 0x0103);
    server.setAnswer("/api/firmwares", answer(200, R"([{"url": "junk.xova"}, {"url": "good.xova"}])"));
    server.setAnswer("/junk.xova", answer(200, "this is no container"));
    server.setAnswer("/good.xova", answer(200, device13(0x0106)));
    f.page->checkUpdates();
    // The broken file is reported by name and still counts as arrived.
    QTRY_VERIFY(f.label("lblStatus")->text() == QStringLiteral("1 firmwares downloaded from online service"));
    // Just good.xova reaches the device's list; the file that could not be read is not offered.
    QCOMPARE(f.devices()->item(0, 4)->data(Qt::UserRole).toStringList().size(), 1);
    // The anchored pattern looks for a notification that begins with the file name, so a mention
    // of it elsewhere in the log would not satisfy the test.
    QVERIFY2(!f.notifications().filter(QRegularExpression(QStringLiteral("^junk\\.xova: "))).isEmpty(),
             qPrintable(f.notifications().join('|')));
}

// A server that sends a byte now and then: the page shows what it waits for,
// and the query ends at its limit with the buttons free again.
void TestUpdatePageServer::slowServerMeetsTheQueryLimit()
{
    UpdatePageFixture f;
    LoopbackHttpServer server;
    settings().setValue(NetworkManager::ServerKey, server.url());
    // Leading blanks are valid JSON whitespace, so the body would parse as an empty list if it
    // ever arrived in full. It is long enough to be still incomplete when the limit is reached.
    LoopbackHttpServer::Answer slow = answer(200, QByteArray(1000, ' ') + "[]");
    slow.trickled = true;
    server.setAnswer("/api/firmwares", slow);
    f.page->checkUpdates();
    // The request has to be at the server before the clock is moved; otherwise the time would pass
    // with no answer begun.
    QTRY_COMPARE(server.requestCount(), 1);
    const int limit = f.page->networkManager()->queryLimitMs();
    // Stops one step short of the limit, whatever its value. With a limit of 30000 the body runs
    // for 0 and 10000, which leaves the fixture's clock at 20000, and the advance after the loop
    // reaches the limit. The steps themselves take only the real time of the short waits.
    for (int elapsed = 0; elapsed + 10000 < limit; elapsed += 10000) {
        server.trickle();
        // The reply reports progress at most every 100 ms.
        QTest::qWait(120);
        f.clock.advance(10000);
        // Bytes that arrive must neither replace the waiting text nor free the buttons.
        QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Waiting for the update server's answer..."));
        QVERIFY(!f.button("pbOpen")->isEnabled());
    }
    f.clock.advance(10000);
    QTRY_COMPARE(f.label("lblStatus")->text(),
                 QStringLiteral("Network error: The server did not complete its answer within %1 s").arg(limit / 1000));
    QVERIFY(f.button("pbOpen")->isEnabled());
}

// The files of an earlier answer are neither offered nor counted under a
// later one; entries of an answer that name no file are skipped, each with
// a line.
void TestUpdatePageServer::eachQueryOffersItsOwnFiles()
{
    UpdatePageFixture f;
    LoopbackHttpServer server;
    settings().setValue(NetworkManager::ServerKey, server.url());
    f.addDevice(3, 13, 0x0205, 0x0103);
    server.setAnswer("/api/firmwares", answer(200, R"([{"url": "old.xova"}])"));
    server.setAnswer("/old.xova", answer(200, device13(0x0105)));
    server.setAnswer("/new.xova", answer(200, device13(0x0106)));
    f.page->checkUpdates();
    QTRY_COMPARE(f.label("lblStatus")->text(), QStringLiteral("1 firmwares downloaded from online service"));

    // Entries are counted from 1 and include the unusable ones: 1 is a number, 2 has no url, 3
    // names a file and 4 has an empty url.
    server.setAnswer("/api/firmwares", answer(200, R"([7, {"type": "Quella-TEMVO2"}, {"url": "new.xova"}, {"url": ""}])"));
    f.page->checkUpdates();
    // The awaited text equals the one already reached by the first query. The wait still means
    // something because checkUpdates() puts the waiting text into the label before it returns.
    QTRY_COMPARE(f.label("lblStatus")->text(), QStringLiteral("1 firmwares downloaded from online service"));
    const QStringList offered = f.devices()->item(0, 4)->data(Qt::UserRole).toStringList();
    QCOMPARE(offered.size(), 1);
    // Version 1.06 is new.xova (0x0106); old.xova would show 1.05. The count of one alone would
    // not tell which file was kept.
    QVERIFY2(offered.first().startsWith(QStringLiteral("hw 2.05, fw 1.06")), qPrintable(offered.first()));
    QCOMPARE(f.firmwareEntries().size(), 1);
    const QString log = f.notifications().join('\n');
    for (int entry : {1, 2, 4})
        QVERIFY2(log.contains(QStringLiteral("Entry %1 of the server's answer names no firmware file; it is skipped").arg(entry)),
                 qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Entry 3 ")));
    // Only the listed file was asked for.
    QCOMPARE(server.requestCount(), 4);
}

void TestUpdatePageServer::setupDialogFirstOpening()
{
    UpdatePageFixture f;
    QVERIFY(!settings().contains(NetworkManager::ServerKey));
    {
        // The dialog has to work without a credential store, which is the second argument.
        OnlineUpdateSetup dialog(nullptr, nullptr);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("leServer"))->text(), NetworkManager::defaultServer());
        QVERIFY(!dialog.findChild<QGroupBox *>(QStringLiteral("gbProxy"))->isChecked());
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cbType"))->currentText(), QStringLiteral("Defaultp proxy"));
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbPort"))->value(), 0);
        // A user name takes no capital letters.
        dialog.findChild<QGroupBox *>(QStringLiteral("gbProxy"))->setChecked(true);
        QLineEdit *user = dialog.findChild<QLineEdit *>(QStringLiteral("leUser"));
        QTest::keyClicks(user, QStringLiteral("SiteA1"));
        // The capitals S and A are dropped, not turned into small letters, and the digit stays.
        QCOMPARE(user->text(), QStringLiteral("ite1"));
        dialog.reject();
    }
    // Written on the first opening, even though the dialog was cancelled.
    QCOMPARE(settings().value(NetworkManager::ServerKey).toString(), NetworkManager::defaultServer());
    // The proxy group was checked when the dialog was rejected, so a missing key shows that
    // cancelling discards the proxy fields.
    QVERIFY(!settings().contains(NetworkManager::ProxyOnKey));
}

// Follows the password from the dialog to the store, back into a second dialog and on to the
// page's network manager, and checks that it never shows up in the settings files.
void TestUpdatePageServer::setupDialogKeepsThePasswordInTheStore()
{
    UpdatePageFixture f;
    MemoryCredentialStore store;
    {
        OnlineUpdateSetup dialog(nullptr, &store);
        dialog.findChild<QGroupBox *>(QStringLiteral("gbProxy"))->setChecked(true);
        dialog.findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(3);
        dialog.findChild<QLineEdit *>(QStringLiteral("leHost"))->setText(QStringLiteral("proxy.site"));
        dialog.findChild<QSpinBox *>(QStringLiteral("sbPort"))->setValue(8080);
        QLineEdit *password = dialog.findChild<QLineEdit *>(QStringLiteral("lePassword"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        password->setText(QStringLiteral("Pa55word!"));
        dialog.accept();
    }
    QCOMPARE(settings().value(NetworkManager::ProxyOnKey).toInt(), 1);
    // The type is stored as the index of the combo box, so reordering its items would change the
    // meaning of saved settings.
    QCOMPARE(settings().value(NetworkManager::ProxyTypeKey).toInt(), 3);
    QCOMPARE(settings().value(NetworkManager::ProxyPortKey).toInt(), 8080);
    QCOMPARE(store.entries().value(NetworkManager::ProxyPasswordKey), QStringLiteral("Pa55word!"));
    // QSettings writes to disk with a delay. Without the sync the files might not hold the new
    // values yet, and the search for the password would find nothing for the wrong reason; finding
    // the host name shows that the files were written.
    settings().sync();
    QVERIFY(!f.settingsFolder.allFiles().contains(QStringLiteral("Pa55word!")));
    QVERIFY(f.settingsFolder.allFiles().contains(QStringLiteral("proxy.site")));
    // Opened again, the dialog shows it from the store.
    OnlineUpdateSetup again(nullptr, &store);
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("lePassword"))->text(), QStringLiteral("Pa55word!"));
    // The page applies it to the client after the dialog.
    f.page->setCredentialStore(&store);
    QVERIFY(f.page->networkManager()->setupProxy());
}

// The reset button writes the defaults at once, so rejecting the dialog afterwards cannot bring
// back the old values.
void TestUpdatePageServer::setupDialogResetIsKeptOnCancel()
{
    UpdatePageFixture f;
    MemoryCredentialStore store;
    store.setEntry(NetworkManager::ProxyPasswordKey, QStringLiteral("old"));
    ModalAnswerer answerer;
    // Queued before the click, because click() does not return until the confirmation has been
    // answered.
    answerer.answer(QMessageBox::Yes);
    {
        OnlineUpdateSetup dialog(nullptr, &store);
        dialog.findChild<QLineEdit *>(QStringLiteral("leServer"))->setText(QStringLiteral("http://other:9000"));
        dialog.findChild<QPushButton *>(QStringLiteral("pbDefault"))->click();
        QCOMPARE(answerer.seenTexts(), QStringList{"Are you sure you want to reset the settings?"});
        dialog.reject();
    }
    QCOMPARE(settings().value(NetworkManager::ServerKey).toString(), NetworkManager::defaultServer());
    // The defaults switch the proxy on with type 3, unlike the first opening, where the proxy
    // group is unchecked.
    QCOMPARE(settings().value(NetworkManager::ProxyOnKey).toInt(), 1);
    QCOMPARE(settings().value(NetworkManager::ProxyTypeKey).toInt(), 3);
    QCOMPARE(settings().value(NetworkManager::ProxyHostKey).toString(), NetworkManager::defaultProxyHost());
    QCOMPARE(settings().value(NetworkManager::ProxyPortKey).toInt(), NetworkManager::defaultProxyPort);
    QCOMPARE(settings().value(NetworkManager::ProxyUserKey).toString(), QString());
    // The reset also has to reach the credential store; the entry set at the start would otherwise
    // outlive the settings it belongs to.
    QVERIFY(!store.entries().contains(NetworkManager::ProxyPasswordKey));
}

MORVANE_TEST_MAIN(TestUpdatePageServer)
#include "tst_updatepage_server.moc"
