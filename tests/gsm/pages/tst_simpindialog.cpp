/*
 * Drives a real dialog from both ends: a status record given to setStatus() plays the panel's
 * answer, while key presses and clicks on child widgets play the user. Results are read from the
 * widgets, from the payloads the panel fixture collects and from the saveNewPinCode signal. The
 * dialog keeps state between answers, namely the card of the last status and a sent PIN that
 * awaits its confirmation, so the order status, typing, sending, answer matters. Each test run
 * builds its own fixture and dialog and depends on no other run.
 */
#include "gsmpagefixture.h"
#include "simpindialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

// The SIM PIN window: which page each panel answer opens, the input rules of
// its send buttons, the commands it sends, and that a new PIN reaches the
// settings only when the panel confirms it.
class TestSimPinDialog : public QObject
{
    Q_OBJECT

    template <class W>
    static W *child(const SimPinDialog &d, const char *name)
    {
        // findChild() gives null when no child has this type and object name, and the callers use
        // the result unchecked. Renaming a widget in the dialog therefore means changing the names
        // here too.
        return d.findChild<W *>(QLatin1String(name));
    }
    // Replaces the content of an edit by key events. Typing passes through the validator and the
    // length limit as it does for a user, whereas setText() would bypass the validator and hide a
    // missing input rule.
    static void type(const SimPinDialog &d, const char *edit, const QString &text)
    {
        auto *e = child<QLineEdit>(d, edit);
        e->clear();
        QTest::keyClicks(e, text);
    }

private slots:
    void answerOpensItsPage_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("sim");
        QTest::addColumn<int>("pinTries");
        QTest::addColumn<int>("pukTries");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text"); // of the page's label, when it has one
        QTest::newRow("PIN accepted") << int(EVENT_SIMCARD_PIN_SUCCESS) << 0 << 3 << 10 << true
                                      << int(SimPinDialog::PageSuccess) << QStringLiteral("PIN-code accepted!");
        QTest::newRow("PUK accepted") << int(EVENT_SIMCARD_PUK_SUCCESS) << 0 << 3 << 10 << true
                                      << int(SimPinDialog::PageSuccess) << QStringLiteral("PIN-code accepted!");
        QTest::newRow("PIN changed") << int(EVENT_SIMCARD_PIN_CHANGE_SUCCESS) << 1 << 3 << 10 << true
                                     << int(SimPinDialog::PageSuccess)
                                     << QStringLiteral("PIN-code changed successfully!");
        QTest::newRow("wrong PIN, 3 tries") << int(EVENT_SIMCARD_PIN_ENTER_ERR) << 0 << 3 << 10 << true
                                            << int(SimPinDialog::PageInputPIN) << QStringLiteral("3");
        // With no PIN try left the same event leads to the PUK page, and the label then shows the
        // PUK tries (10), not the PIN tries (0).
        QTest::newRow("wrong PIN, none left") << int(EVENT_SIMCARD_PIN_ENTER_ERR) << 0 << 0 << 10 << true
                                              << int(SimPinDialog::PagePUK) << QStringLiteral("10");
        QTest::newRow("wrong PUK") << int(EVENT_SIMCARD_PUK_ENTER_ERR) << 1 << 0 << 7 << true
                                   << int(SimPinDialog::PagePUK) << QStringLiteral("7");
        QTest::newRow("PUK asked") << int(EVENT_SIMCARD_PUK_ENTER_REQUEST) << 0 << 0 << 9 << true
                                   << int(SimPinDialog::PagePUK) << QStringLiteral("9");
        // EVENT_SIMCARD_MAX serves here as the request to enter a new PIN, not as a panel answer.
        // The empty text skips the label check.
        QTest::newRow("change asked by the page") << int(EVENT_SIMCARD_MAX) << 1 << 0 << 0 << true
                                                  << int(SimPinDialog::PageNewPIN) << QString();
        // For this row and the next, setStatus() must return false, which tells the caller not to
        // show the window. The card number is still taken over from the status.
        QTest::newRow("protection error") << int(EVENT_SIMCARD_PIN_PROTECT_ENABLE_ERR) << 1 << 0 << 0 << false
                                          << int(SimPinDialog::PageSuccess) << QString();
        QTest::newRow("network event") << int(EVENT_NET_STAT_HOME_NETWORK) << 0 << 0 << 0 << false
                                       << int(SimPinDialog::PageSuccess) << QString();
    }
    void answerOpensItsPage()
    {
        QFETCH(int, event);
        QFETCH(int, sim);
        QFETCH(int, pinTries);
        QFETCH(int, pukTries);
        QFETCH(bool, shown);
        QFETCH(int, page);
        QFETCH(QString, text);
        // Declared before the dialog, so it is destroyed after it and exists for the dialog's
        // whole life.
        GsmPanelFixture panel;
        SimPinDialog d;
        QCOMPARE(d.setStatus(simStatus(e_LteGmsStatusEvent(event), sim, pinTries, pukTries)), shown);
        // The card follows every answer, shown or not.
        QCOMPARE(child<QLabel>(d, "lblSimCard")->text(), QStringLiteral("SIM card %1").arg(sim + 1));
        // simNumber() counts from 0 and the label from 1: sim 1 reads "SIM card 2".
        QCOMPARE(d.simNumber(), sim);
        QCOMPARE(child<QStackedWidget>(d, "stackedWidget")->currentIndex(), page);
        // PageNewPIN would also end at lblPukTriesLeft, but its row has an empty text, so that
        // label is never read. A new page with a label of its own needs a branch here.
        const char *label = page == SimPinDialog::PageSuccess  ? "lblPinChangeSuccess"
                            : page == SimPinDialog::PageInputPIN ? "lblPinTriesLeft"
                                                                 : "lblPukTriesLeft";
        if (!text.isEmpty())
            QCOMPARE(child<QLabel>(d, label)->text(), text);
        QCOMPARE(d.windowTitle(), event == EVENT_SIMCARD_MAX ? QStringLiteral("Set new PIN-Code")
                                                             : QStringLiteral("SIM-card PIN-code incorrect"));
    }

    // The send buttons follow what is typed: 4 to 8 PIN digits, a repeated
    // new PIN, a PUK and a new PIN of at least 4 digits.
    void sendButtonsFollowTheInputs()
    {
        GsmPanelFixture panel;
        SimPinDialog d;
        auto *setNew = child<QPushButton>(d, "pbSetNewPin");
        auto *sendPin = child<QPushButton>(d, "pbSendPin");
        auto *sendPuk = child<QPushButton>(d, "pbSendPuk");
        // Empty inputs satisfy none of the rules, so the three buttons have to start disabled.
        QVERIFY(!setNew->isEnabled() && !sendPin->isEnabled() && !sendPuk->isEnabled());

        // Both texts have a valid length and differ in the last digit alone, so it must be the
        // comparison that keeps the button disabled.
        type(d, "leNewPinCodeSet", QStringLiteral("1234"));
        type(d, "leNewPinCodeRepeat", QStringLiteral("1235"));
        QVERIFY(!setNew->isEnabled());
        type(d, "leNewPinCodeRepeat", QStringLiteral("1234"));
        QVERIFY(setNew->isEnabled());
        // Editing the first field after the repeat must be noticed as well: 123 against 1234 no
        // longer matches.
        QTest::keyClick(child<QLineEdit>(d, "leNewPinCodeSet"), Qt::Key_Backspace);
        QVERIFY(!setNew->isEnabled());

        type(d, "lePinCode", QStringLiteral("123"));
        QVERIFY(!sendPin->isEnabled());
        type(d, "lePinCode", QStringLiteral("123456789")); // the ninth digit is refused
        QCOMPARE(child<QLineEdit>(d, "lePinCode")->text(), QStringLiteral("12345678"));
        QVERIFY(sendPin->isEnabled());

        type(d, "lePukCode", QStringLiteral("12345678"));
        type(d, "leNewPinCode", QStringLiteral("4321"));
        QVERIFY(sendPuk->isEnabled());
        // Seven digits are left and the button stays enabled, so a PUK is not held to exactly
        // eight digits. The three digits typed next are too few.
        QTest::keyClick(child<QLineEdit>(d, "lePukCode"), Qt::Key_Backspace);
        QVERIFY(sendPuk->isEnabled());
        type(d, "lePukCode", QStringLiteral("123"));
        QVERIFY(!sendPuk->isEnabled());
        type(d, "lePukCode", QStringLiteral("12345678901")); // 10 digits at most
        QCOMPARE(child<QLineEdit>(d, "lePukCode")->text(), QStringLiteral("1234567890"));
    }

    // Each command: its code, the card of the last answer, the codes in
    // their fields; the inputs are wiped once it is sent.
    void commandsSent_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<QStringList>("typed"); // edit name, text, ...
        QTest::addColumn<QString>("button");
        // Layout of the 26 bytes: command code, card, ten bytes of PIN, ten bytes of PUK, four
        // zero bytes. Codes are ASCII digits padded with zeros, so 2468 becomes 32 34 36 38 and
        // six zero bytes.
        QTest::addColumn<QByteArray>("payload"); // hexadecimal, 26 bytes
        QTest::newRow("PIN again") << int(EVENT_SIMCARD_PIN_ENTER_ERR)
                                   << QStringList{QStringLiteral("lePinCode"), QStringLiteral("2468")}
                                   << QStringLiteral("pbSendPin")
                                   << QByteArray("0301" "32343638000000000000" "00000000000000000000" "00000000");
        // The new PIN comes before the PUK in the payload, although the PUK is typed first. Ten
        // digits fill the PUK field completely and leave no zero byte at its end.
        QTest::newRow("PUK, 10 digits") << int(EVENT_SIMCARD_PUK_ENTER_REQUEST)
                                        << QStringList{QStringLiteral("lePukCode"), QStringLiteral("1234567890"),
                                                       QStringLiteral("leNewPinCode"), QStringLiteral("5555")}
                                        << QStringLiteral("pbSendPuk")
                                        << QByteArray("0401" "35353535000000000000" "31323334353637383930" "00000000");
        QTest::newRow("new PIN") << int(EVENT_SIMCARD_MAX)
                                 << QStringList{QStringLiteral("leNewPinCodeSet"), QStringLiteral("97531"),
                                                QStringLiteral("leNewPinCodeRepeat"), QStringLiteral("97531")}
                                 << QStringLiteral("pbSetNewPin")
                                 << QByteArray("0201" "39373533310000000000" "00000000000000000000" "00000000");
    }
    void commandsSent()
    {
        QFETCH(int, event);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QByteArray, payload);
        GsmPanelFixture panel;
        SimPinDialog d;
        // The status comes first because the command takes its card from it: sim 1 here is the 01
        // in the second byte of each payload.
        QVERIFY(d.setStatus(simStatus(e_LteGmsStatusEvent(event), 1, 0, 5)));
        // Without show() the later check that sending closes the window would pass on a dialog
        // that was never open.
        d.show();
        // The list holds pairs of edit name and text; the bound i + 1 keeps an unpaired last entry
        // from being read.
        for (int i = 0; i + 1 < typed.size(); i += 2)
            type(d, typed.at(i).toLatin1().constData(), typed.at(i + 1));
        QTest::mouseClick(d.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(panel.payloads(_SimControlStatus).size(), 1);
        QCOMPARE(panel.payloads(_SimControlStatus).first().toHex(), payload);
        QVERIFY(!d.isVisible());
        // No PIN or PUK may stay behind in an edit, including those on pages that are not in
        // front.
        for (QLineEdit *edit : d.findChildren<QLineEdit *>())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        // pbOk is not a send button and is left out; the others depend on inputs that are now
        // empty.
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->objectName() != QLatin1String("pbOk"))
                QVERIFY(!b->isEnabled());
    }

    // A new PIN goes to the settings when the panel confirms it for the same
    // card, never on sending and never after an error.
    void newPinSavedOnConfirmation_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("answerSim");
        QTest::addColumn<bool>("saved");
        QTest::newRow("changed") << int(EVENT_SIMCARD_PIN_CHANGE_SUCCESS) << 0 << true;
        QTest::newRow("change failed") << int(EVENT_SIMCARD_PIN_CHANGE_ERR) << 0 << false;
        // The PIN was sent for card 0, so a success reported for card 1 says nothing about it.
        QTest::newRow("other card") << int(EVENT_SIMCARD_PIN_CHANGE_SUCCESS) << 1 << false;
    }
    void newPinSavedOnConfirmation()
    {
        QFETCH(int, answer);
        QFETCH(int, answerSim);
        QFETCH(bool, saved);
        GsmPanelFixture panel;
        SimPinDialog d;
        // The spy is connected before anything is sent, so a signal emitted too early would be
        // counted.
        QSignalSpy save(&d, &SimPinDialog::saveNewPinCode);
        d.setStatus(simStatus(EVENT_SIMCARD_MAX, 0));
        d.show();
        type(d, "leNewPinCodeSet", QStringLiteral("4321"));
        type(d, "leNewPinCodeRepeat", QStringLiteral("4321"));
        d.sendChangePinCode();
        // Sending alone must not store the PIN, since the panel may still refuse it.
        QCOMPARE(save.count(), 0);
        d.setStatus(simStatus(e_LteGmsStatusEvent(answer), answerSim));
        QCOMPARE(save.count(), saved ? 1 : 0);
        // The signal carries the card, counted from 0, and the PIN as text.
        if (saved)
            QCOMPARE(save.first(), (QVariantList{0, QStringLiteral("4321")}));
        // Only once: a second confirmation stores nothing more.
        d.setStatus(simStatus(EVENT_SIMCARD_PIN_CHANGE_SUCCESS, 0));
        // In the two refused rows this late success for card 0 also stores nothing: the first
        // answer, even one for the other card, has already ended the wait for a confirmation.
        QCOMPARE(save.count(), saved ? 1 : 0);
    }

    // After a PUK the new PIN it set is the card's PIN.
    void pukSetsThePin()
    {
        GsmPanelFixture panel;
        SimPinDialog d;
        QSignalSpy save(&d, &SimPinDialog::saveNewPinCode);
        d.setStatus(simStatus(EVENT_SIMCARD_PUK_ENTER_REQUEST, 1, 0, 10));
        d.show();
        type(d, "lePukCode", QStringLiteral("11223344"));
        type(d, "leNewPinCode", QStringLiteral("8642"));
        d.sendPukCode();
        // Sending wipes the inputs, as commandsSent() checks, so the PIN reported now has to come
        // from a copy the dialog kept.
        d.setStatus(simStatus(EVENT_SIMCARD_PUK_SUCCESS, 1));
        QCOMPARE(save.count(), 1);
        // The stored value is the new PIN from leNewPinCode, not the PUK, and it belongs to card
        // 1.
        QCOMPARE(save.first(), (QVariantList{1, QStringLiteral("8642")}));
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSimPinDialog)
#include "tst_simpindialog.moc"
