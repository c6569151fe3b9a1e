/*
 * Checks how the GSM status panel turns panel messages into labels, icons and enabled buttons, and
 * how the test SMS window checks and sends its input. Table tests cover the plain functions that
 * map numbers to texts and signal levels to icons. The widget tests use a GsmPanelFixture, create
 * the widget, emit coordinator.ready() and then deliver a status, either by calling the widget or
 * through panel.protocol. Two tests set the software version before that, because it decides
 * between the newer and older layouts. The last tests follow the SMS window from the button
 * through its payload to its closing on disconnection.
 */
#include "gsmpagefixture.h"
#include "gsmstatuswidget.h"
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "sendsmsdialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Fields not named here stay zero. Each set() takes the whole flags value and returns it with one
// part changed, so its result has to be assigned back.
GSMStatus_t newStatus(bool powered, e_NumberSIM active, quint64 imei = 0)
{
    auto s = zeroed<GSMStatus_t>();
    s.flags = GSMStatus_t::powerState::set(s.flags, powered ? 1 : 0);
    s.currentMasterSimCard = active;
    s.IMEI = imei;
    return s;
}

// Here the active card is a number from 0 packed into the flags, not a field of its own as in
// newStatus. The GPRS state is fixed to the home network, which is why olderPanel expects
// "Connected" in each of its rows, even while the network is still searching.
GSMStatusOld_t oldStatus(bool powered, int active, e_networkState network, bool reserve, int8_t level = -70)
{
    auto s = zeroed<GSMStatusOld_t>();
    s.flags = GSMStatusOld_t::powerState::set(s.flags, powered ? 1 : 0);
    s.flags = GSMStatusOld_t::currentMainSimCard::set(s.flags, active);
    s.flags = GSMStatusOld_t::reserveSIMsett::set(s.flags, reserve ? 1 : 0);
    s.network = network;
    s.gprsState = GSM_NET_STAT_HOME_NETWORK;
    s.signalLevel = level;
    s.currentGsmModeForIndication = GSM_MODE_3G;
    return s;
}

template <class W>
W *find(const QWidget &w, const char *name)
{
    // The caller names the widget type, and both type and object name must match. qFatal ends the
    // run on a miss, so the returned pointer is used unchecked.
    W *c = w.findChild<W *>(QLatin1String(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

QString labelText(const QWidget &w, const char *name)
{
    return find<QLabel>(w, name)->text();
}

} // namespace

// The GSM status panel and the test SMS window.
class TestGsmStatus : public QObject
{
    Q_OBJECT

private slots:
    // One number is passed to three functions that read it differently: 5 is roaming for GPRS and
    // network but LTE as a mode. 11 is known to none of them and checks the fallback text. Mode 0
    // gives an empty text with no brackets.
    void texts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("gprs");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("mode");
        QTest::newRow("0") << 0 << "Disconnected" << "No carrier" << "";
        QTest::newRow("1") << 1 << "Connected" << "Home network" << "(GSM)";
        QTest::newRow("4") << 4 << "No SIM-card" << "No SIM-card" << "(3G)";
        QTest::newRow("5") << 5 << "Roaming" << "Roaming" << "(LTE)";
        QTest::newRow("11") << 11 << "Unknown" << "Unknown" << "(Unknown)";
    }
    void texts()
    {
        QFETCH(int, value);
        QFETCH(QString, gprs);
        QFETCH(QString, network);
        QFETCH(QString, mode);
        QCOMPARE(gprsStatus(uint8_t(value)), gprs);
        QCOMPARE(networkStatus(uint8_t(value)), network);
        QCOMPARE(networkMode(uint8_t(value)), mode);
    }

    // The rows sit on the edges of the ranges: -81 is still low and -80 already medium, -61 is
    // good and -60 high. -128 is the lowest value an int8_t holds and means no connection, not a
    // very weak signal.
    void signalIcons_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("icon");
        QTest::newRow("-128") << -128 << "no_connection.svg";
        QTest::newRow("-81") << -81 << "low_connect.svg";
        QTest::newRow("-80") << -80 << "medium_connect.svg";
        QTest::newRow("-61") << -61 << "good_connect.svg";
        QTest::newRow("-60") << -60 << "high_connect.svg";
    }
    void signalIcons()
    {
        QFETCH(int, level);
        QFETCH(QString, icon);
        // The function returns a resource path. The table holds just the file name, so the common
        // folder is added here.
        QCOMPARE(setSignalLevel(int8_t(level)), QStringLiteral(":/connectImages/images/connectImages/") + icon);
    }

    // Newer panels: module status, the SIM status request for the active
    // card, and the card's labels.
    void newerPanel()
    {
        GsmPanelFixture panel;
        // 0x0200 here and 0x01FF in olderPanel are neighbouring values, so the two tests together
        // pin down where the newer layout begins. The version must be set before ready() is
        // emitted.
        panel.session()->compatProxy().setSoftwareVersion(0x0200);
        GSMStatusWidget w;
        emit panel.coordinator.ready();
        // The widget is not shown in this test, so isVisible() would be false whatever the layout.
        // isVisibleTo asks whether the label would appear if the widget were shown.
        QVERIFY(find<QLabel>(w, "lblIMEI")->isVisibleTo(&w));
        w.gsmStatus(newStatus(true, GSM_SIM2, 861234567890123ull));
        QCOMPARE(labelText(w, "lblPower"), QStringLiteral("On"));
        QCOMPARE(labelText(w, "lblActive"), QStringLiteral("SIM 2"));
        QCOMPARE(labelText(w, "lblIMEI"), QStringLiteral("861234567890123"));
        // A card can be made active only if it is not so already, so the button of SIM 1 is on and
        // that of SIM 2 off.
        QVERIFY(find<QPushButton>(w, "pbSim1SetActive")->isEnabled());
        QVERIFY(!find<QPushButton>(w, "pbSim2SetActive")->isEnabled());
        QVERIFY(find<QGroupBox>(w, "gbSIM2")->isEnabled());
        // The status makes the widget ask for the details of the active card. Cards are counted
        // from 0 in requests, so 1 means SIM 2.
        QCOMPARE(panel.recording.requests().last(), qMakePair(int(_MenuDataReadGSMDataSimCard), 1));

        auto card = zeroed<s_GSMSimCard>();
        // The name fills all 16 bytes, so reading must stop at the field's size; looking for a
        // closing zero would run into the next field. The shorter balance text ends at the zeroes
        // left by zeroed().
        std::memcpy(card.OperatorName, "OperatorSixteen!", 16); // full field, no zero
        std::memcpy(card.balance, "12.50", 5);
        // The kind of contract changes the caption: a postpaid card shows expenses.
        card.balanceType = SimBalancePostpayment;
        card.signalLevel = -128;
        card.network = GSM_NET_STAT_ROAMING;
        card.gprsState = GSM_NET_STAT_UNKNOWN;
        card.currentGsmModeForIndication = GSM_MODE_NO_SERVICE;
        emit panel.protocol.updateGSMSimCard(1, card);
        QCOMPARE(labelText(w, "lblOperatorSim2"), QStringLiteral("OperatorSixteen!"));
        QCOMPARE(labelText(w, "lblBalance2"), QStringLiteral("Expenses:"));
        QCOMPARE(labelText(w, "lblBalanceSim2"), QStringLiteral("12.50"));
        // The blank at the end belongs to the expected text: the mode is appended after it, and
        // GSM_MODE_NO_SERVICE adds nothing.
        QCOMPARE(labelText(w, "lblNetworkSim2"), QStringLiteral("Roaming "));
        QCOMPARE(labelText(w, "lblGPRSSim2"), QStringLiteral("No SIM-card"));
        // -128 is shown in words, whereas an ordinary level appears as a number, like "-80 dBm" in
        // olderPanel.
        QCOMPARE(labelText(w, "lblSignalSim2"), QStringLiteral("No signal"));
        QVERIFY(find<QPushButton>(w, "pbRequstBalance2")->isEnabled());
        // A zero in the first byte makes the name empty although 15 letters still follow. Without
        // an operator name the balance request is switched off.
        card.OperatorName[0] = 0;
        emit panel.protocol.updateGSMSimCard(1, card);
        QVERIFY(!find<QPushButton>(w, "pbRequstBalance2")->isEnabled());

        find<QPushButton>(w, "pbSim1SetActive")->click();
        // The payload is the command byte 05, card index 00 for SIM 1, and 24 zero bytes.
        QCOMPARE(panel.payloads(_SimControlStatus).last().toHex(), QByteArray("0500") + QByteArray(48, '0'));
        QTest::mouseClick(find<QPushButton>(w, "pbRequstBalance1"), Qt::LeftButton);

        emit panel.coordinator.disconnected();
        QVERIFY(!find<QGroupBox>(w, "gbSIM1")->isEnabled());
        // This goes through the protocol signal and not through w.gsmStatus(), since the point is
        // that a disconnected widget no longer follows the panel. The label keeps SIM 2 although
        // the message says SIM 1.
        emit panel.protocol.gsmStatus(newStatus(true, GSM_SIM1));
        QCOMPARE(labelText(w, "lblActive"), QStringLiteral("SIM 2"));
    }

    // The reserve flag decides about the second group alone, while a network still being searched
    // for turns off both groups and the SMS button.
    void olderPanel_data()
    {
        QTest::addColumn<int>("network");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<bool>("sim1");
        QTest::addColumn<bool>("sim2");
        QTest::addColumn<bool>("sms");
        QTest::newRow("home, reserve") << int(GSM_NET_STAT_HOME_NETWORK) << true << true << true << true;
        QTest::newRow("home, no reserve") << int(GSM_NET_STAT_HOME_NETWORK) << false << true << false << true;
        QTest::newRow("searching") << int(GSM_NET_STAT_SEARCH_NETWORK) << true << false << false << false;
    }
    void olderPanel()
    {
        QFETCH(int, network);
        QFETCH(bool, reserve);
        QFETCH(bool, sim1);
        QFETCH(bool, sim2);
        QFETCH(bool, sms);
        GsmPanelFixture panel;
        panel.session()->compatProxy().setSoftwareVersion(0x01FF);
        GSMStatusWidget w;
        emit panel.coordinator.ready();
        QVERIFY(!find<QLabel>(w, "lblIMEI")->isVisibleTo(&w));
        w.gsmStatusOld(oldStatus(true, 0, e_networkState(network), reserve, -80));
        QCOMPARE(find<QGroupBox>(w, "gbSIM1")->isEnabled(), sim1);
        QCOMPARE(find<QGroupBox>(w, "gbSIM2")->isEnabled(), sim2);
        QCOMPARE(find<QPushButton>(w, "pbTestSMS")->isEnabled(), sms);
        QCOMPARE(labelText(w, "lblSignalSim1"), QStringLiteral("-80 dBm"));
        // The icon's path is kept in a property of the label. Comparing it with setSignalLevel
        // ties the label to the function tested above, so a renamed image is corrected in one
        // place.
        QCOMPARE(find<QLabel>(w, "lblLevelSim1")->property("icon").toString(),
                 setSignalLevel(-80));
        QCOMPARE(labelText(w, "lblGPRSSim1"), QStringLiteral("Connected"));
        // The older status also leads to a request for the active card, here SIM 1 with index 0.
        QCOMPARE(panel.recording.requests().last(), qMakePair(int(_MenuDataReadGSMDataSimCard), 0));
        auto card = zeroed<s_GSMSimCardOld>();
        std::memcpy(card.OperatorName, "Op", 2);
        // The report is for SIM 2 while SIM 1 is the active card: the balance button follows the
        // report, not the active card. The checks stop at the group, because in two of the rows
        // the group of SIM 2 is itself off.
        w.updateSimCardOld(1, card);
        // Only the button of the card reported last (its group may be off).
        QVERIFY(!find<QPushButton>(w, "pbRequstBalance1")->isEnabledTo(find<QGroupBox>(w, "gbSIM1")));
        QVERIFY(find<QPushButton>(w, "pbRequstBalance2")->isEnabledTo(find<QGroupBox>(w, "gbSIM2")));
        QCOMPARE(labelText(w, "lblOperatorSim2"), QStringLiteral("Op"));
    }

    // A number is checked as it is typed; one with more digits than the
    // test SMS request carries is refused with a message, not cut.
    void phoneNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent"); // empty: refused
        const QString tooLong = QStringLiteral("The panel sends at most 14 digits of a phone number.");
        QTest::addColumn<QString>("error");
        // A leading 8 in a long number becomes +7, and the number is sent without the plus:
        // 89161234567 is shown as +79161234567 and sent as 79161234567. A short number such as
        // 1234 stays as typed.
        QTest::newRow("8 and ten digits") << "89161234567" << "+79161234567" << "79161234567" << QString();
        QTest::newRow("four digits") << "1234" << "1234" << "1234" << QString();
        // Refused without a message: the number is merely unfinished, so Send is off and the error
        // label stays empty.
        QTest::newRow("two digits") << "12" << "12" << QString() << QString();
        QTest::newRow("letters refused") << "12ab34" << "1234" << "1234" << QString();
        QTest::newRow("fourteen digits") << "12345678901234" << "+12345678901234" << "12345678901234" << QString();
        QTest::newRow("8 and thirteen digits") << "89161234567890" << "+79161234567890" << "79161234567890"
                                               << QString();
        QTest::newRow("fifteen digits") << "123456789012345" << "+123456789012345" << QString() << tooLong;
        // The input takes 15 digits and drops the sixteenth. One digit more than the panel accepts
        // is let in so that the user sees the error and not a silently shortened number.
        QTest::newRow("sixteenth digit not typed") << "1234567890123456" << "+123456789012345" << QString() << tooLong;
        // Replacing 8 by +7 keeps the number of digits, so 15 typed digits remain 15 and are one
        // too many.
        QTest::newRow("8 and fourteen digits become fifteen")
            << "891612345678901" << "+791612345678901" << QString() << tooLong;
    }
    void phoneNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        GsmPanelFixture panel;
        SendSMSDialog d;
        QSignalSpy sends(&d, &SendSMSDialog::send);
        auto *number = find<QLineEdit>(d, "lePhoneNumber");
        // The number is typed key by key, as the letters have to be dropped and the prefix put in
        // while the text grows.
        QTest::keyClicks(number, typed);
        QCOMPARE(number->text(), shown);
        find<QPlainTextEdit>(d, "pteMessage")->setPlainText(QStringLiteral("test"));
        QCOMPARE(find<QPushButton>(d, "pbSend")->isEnabled(), !sent.isEmpty());
        QCOMPARE(labelText(d, "lblError"), error);
        // onSend is called past the button, so the dialog has to repeat the check itself and emit
        // nothing for a refused number.
        d.onSend();
        QCOMPARE(sends.count(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(sends.first().first().toString(), sent);
        // A number cut down to what the panel takes is accepted again.
        if (!error.isEmpty()) {
            // One Backspace takes 15 digits to 14, the most that is accepted. The error has to go
            // with it, or the user would see Send enabled beside an old message.
            QTest::keyClick(number, Qt::Key_Backspace);
            QVERIFY(find<QPushButton>(d, "pbSend")->isEnabled());
            QCOMPARE(labelText(d, "lblError"), QString());
        }
    }

    // Send needs both a valid number and a message, whichever was edited
    // last.
    void sendNeedsBothFields()
    {
        GsmPanelFixture panel;
        SendSMSDialog d;
        QSignalSpy sent(&d, &SendSMSDialog::send);
        auto *send = find<QPushButton>(d, "pbSend");
        auto *message = find<QPlainTextEdit>(d, "pteMessage");
        message->setPlainText(QStringLiteral("hello"));
        // Three digits are the shortest number accepted; two are refused in the table above. The
        // message was set first, so typing the number must look at both fields.
        QTest::keyClicks(find<QLineEdit>(d, "lePhoneNumber"), QStringLiteral("123"));
        QVERIFY(send->isEnabled());
        QTest::keyClick(find<QLineEdit>(d, "lePhoneNumber"), Qt::Key_Backspace);
        // The number is now "12". Editing the message last must not enable Send on the strength of
        // the message alone.
        message->setPlainText(QStringLiteral("hello again"));
        QVERIFY(!send->isEnabled());
        d.onSend();
        QCOMPARE(sent.count(), 0);
        QTest::keyClicks(find<QLineEdit>(d, "lePhoneNumber"), QStringLiteral("3"));
        // The opposite case: the number is valid again, and clearing the message must turn Send
        // off.
        message->clear();
        QVERIFY(!send->isEnabled());
    }

    // A long message is cut once to what fits 512 bytes, at a character
    // boundary, with the error shown.
    void longMessageIsCut_data()
    {
        // The limit counts bytes and the expected size counts characters. A Cyrillic letter takes
        // two bytes in UTF-8, so 257 of them make 514 bytes and 256 are kept, exactly 512.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::newRow("512 ASCII") << QString(512, QLatin1Char('a')) << 512;
        QTest::newRow("513 ASCII") << QString(513, QLatin1Char('a')) << 512;
        QTest::newRow("257 Cyrillic") << QString(257, QChar(0x0436)) << 256;
        // Dropping one character at a time would take 199744 steps here, each of them a text
        // change; the cut has to find its place in one go.
        QTest::newRow("a huge paste") << QString(200000, QChar(0x0436)) << 256;
    }
    void longMessageIsCut()
    {
        QFETCH(QString, text);
        QFETCH(int, kept);
        GsmPanelFixture panel;
        SendSMSDialog d;
        auto *message = find<QPlainTextEdit>(d, "pteMessage");
        message->setPlainText(text);
        QCOMPARE(message->toPlainText().size(), kept);
        // The error must appear exactly when something was cut, so the row of 512 letters expects
        // none.
        QCOMPARE(labelText(d, "lblError").isEmpty(), kept == text.size());
    }

    // Every click on "Test SMS" opens a window of its own; the panel's
    // disconnection closes them all.
    void eachClickOpensATestSmsWindow()
    {
        GsmPanelFixture panel;
        GSMStatusWidget w;
        emit panel.coordinator.ready();
        w.gsmStatus(newStatus(true, GSM_SIM1));
        // The button is switched on directly, as click() would do nothing while it is disabled.
        w.setEnableTestSMSButton(true);
        // testSmsDialog() gives the newest window alone, so the open ones are counted among the
        // application's top-level widgets. Hidden windows are left out, since a closed one may
        // still await deletion.
        const auto openWindows = [] {
            QList<SendSMSDialog *> open;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<SendSMSDialog *>(top); d && d->isVisible())
                    open << d;
            return open;
        };
        find<QPushButton>(w, "pbTestSMS")->click();
        SendSMSDialog *first = w.testSmsDialog();
        QVERIFY(first);
        find<QPushButton>(w, "pbTestSMS")->click();
        SendSMSDialog *second = w.testSmsDialog();
        QVERIFY(second && second != first);
        QCOMPARE(openWindows().size(), 2);
        QVERIFY(openWindows().contains(first));
        emit panel.coordinator.disconnected();
        // QTRY_VERIFY keeps the event loop running until the condition holds or time runs out,
        // which lets closing and deferred deletion finish. Afterwards first and second may point
        // to deleted windows and must not be used.
        QTRY_VERIFY(openWindows().isEmpty());
        QTRY_VERIFY(!w.testSmsDialog());
    }

    // The whole road: the button, the window, operation 201, and the report
    // as soon as the request is handed to the panel, which does not answer
    // it.
    void testSmsReportedWhenSent()
    {
        GsmPanelFixture panel;
        GSMStatusWidget w;
        emit panel.coordinator.ready();
        w.gsmStatus(newStatus(true, GSM_SIM1));
        w.setEnableTestSMSButton(true);
        find<QPushButton>(w, "pbTestSMS")->click();
        SendSMSDialog *d = w.testSmsDialog();
        QVERIFY(d && d->isVisible());
        // The SMS window stays open during the send, so the answerer is told to leave it alone and
        // to deal with the message box only.
        ModalAnswerer::ignore(d);
        QTest::keyClicks(find<QLineEdit>(*d, "lePhoneNumber"), QStringLiteral("89161234567"));
        find<QPlainTextEdit>(*d, "pteMessage")->setPlainText(QStringLiteral("Привет"));
        // The report appears in a modal box inside click(), so its answer has to be queued
        // beforehand.
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        find<QPushButton>(*d, "pbSend")->click();
        QCOMPARE(panel.count(_GSMTransmitSMS), 1);
        const QByteArray payload = panel.payloads(_GSMTransmitSMS).first();
        // The number, without its plus, is padded with zeroes to 16 bytes. The text follows in
        // UTF-8 with one closing zero: six Cyrillic letters make 12 bytes, so the payload has 29
        // in all.
        QCOMPARE(payload.left(16), QByteArray("79161234567").leftJustified(16, '\0'));
        QCOMPARE(payload.mid(16), QStringLiteral("Привет").toUtf8() + QByteArray(1, '\0'));
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Test SMS has been send.")});
        QCOMPARE(answerer.unexpectedCount(), 0);
        // Whatever the panel sends under operation 201 reports nothing more.
        panel.protocol.onMessageReceived(records::makeMessage(_GSMTransmitSMS, 0, nullptr, 0));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY(d->isVisible());
        // The sent text is stored in the user's settings, so a run of this test leaves its message
        // there.
        QCOMPARE(QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane")).value(QStringLiteral("lastTestSMSMessage")).toString(), QStringLiteral("Привет"));
        emit panel.coordinator.disconnected();
        QTRY_VERIFY(!w.testSmsDialog());
    }
};

// This defines a main() of its own, as the settings page test does, so the two files have to be
// built as separate programs.
QTEST_MAIN(TestGsmStatus)
#include "tst_gsmstatus.moc"
