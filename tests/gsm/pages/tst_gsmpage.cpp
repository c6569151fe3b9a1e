/*
 * Drives the GSM settings page against a fake panel and checks both what the widgets show and what
 * is sent. In most tests a GsmPanelFixture comes first, then a GsmPage that binds settings to the
 * page, logs in, feeds it a record built by gsmRecord and clears the recording, so counts start at
 * zero. The tests then edit child widgets found by object name, or emit panel.protocol signals as
 * if the panel had spoken. Results are read from the recorded payloads, the settings object and
 * the widgets. The viewing test builds its own page, because there the data comes from JSON and
 * nothing may be sent.
 */
#include "gsmpagefixture.h"
#include "recordfields.h"
#include "gsmsettings.h"
#include "gsmsettingswidget.h"
#include "logcapture.h"
#include "modalanswerer.h"
#include "simpindialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

namespace {

// A GSM record as the panel sends it, with its texts.
s_ExtMemDataGSM gsmRecord(bool module, bool reserve, const QString &pin1 = QString(), const QString &pin2 = QString())
{
    // Starting from zeroes matters to the tests: the balance threshold is 0, GPRS is off and the
    // texts of the second card are empty except for its PIN. leavingThePage relies on that 0 when
    // it cancels an edit.
    auto r = zeroed<s_ExtMemDataGSM>();
    r.sett.flags = s_GSMSettings::enableGsmModule::set(r.sett.flags, module ? 1 : 0);
    r.sett.flags = s_GSMSettings::reserveSIM::set(r.sett.flags, reserve ? 1 : 0);
    stringToArray(pin1, r.sett.sim[0].PIN, 10);
    stringToArray(pin2, r.sett.sim[1].PIN, 10);
    stringToArray(QStringLiteral("internet"), r.sett.sim[0].APN, 51);
    // The № sign takes three bytes in UTF-8, so this password has 9 characters but 11 bytes.
    // Saving it back unchanged shows that text outside ASCII survives the round trip.
    stringToArray(QStringLiteral("pass№word"), r.sett.sim[0].password, 51);
    // Sealing comes last because it has to cover the flags and texts written above; a field
    // changed after this would no longer match the seal.
    records::sealSettings(r);
    return r;
}

// The page bound to a settings object that holds a panel record, after the
// login.
struct GsmPage
{
    // The fixture must outlive this object, since settings works on its session. The default
    // record has both cards in use and no PINs, which leaves Save enabled for a user with write
    // access.
    explicit GsmPage(GsmPanelFixture &panel, const s_ExtMemDataGSM &record = gsmRecord(true, true))
        : settings(panel.session())
    {
        // The order is that of a real session: the page knows its settings, the login succeeds,
        // then the record arrives. The final clear() drops whatever this start-up sent, so a test
        // can expect exact counts of its own requests.
        page.setSettings(&settings);
        emit panel.coordinator.loginSuccessful();
        panel.recording.receive(_MenuConfigReadGSMSettings, 0, record);
        panel.clear();
    }
    template <class W>
    W *child(const char *name) const
    {
        // The lookup needs both the type and the object name to match. A renamed widget stops the
        // whole run with its name in the message, so callers use the result without a null check.
        W *w = page.findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QPushButton *save() const { return child<QPushButton>("pbSave"); }

    // Declared before page on purpose: members are destroyed in reverse order, so the page goes
    // first and never holds a pointer to dead settings.
    GSMSettings settings;
    GSMSettingsWidget page;
};

} // namespace

// The GSM settings page: what is enabled for whom, when Save may run, what
// it writes, the PIN buttons and the PIN window, and that no PIN or password
// reaches the log.
class TestGsmPage : public QObject
{
    Q_OBJECT

private slots:
    // With the module off, GPRS and both card groups are off even though the reserve flag is set,
    // yet Save stays on, so that switching the module off can itself be saved. A missing reserve
    // turns off the second group alone.
    void enabling_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("module");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<bool>("gprs");  // cbEnableGPRS enabled
        QTest::addColumn<bool>("sim1");  // gbSim1 enabled
        QTest::addColumn<bool>("sim2");  // gbSim2 enabled
        QTest::addColumn<bool>("save");  // pbSave enabled
        QTest::newRow("writer, module, reserve") << int(USER_ACCESS_READ_WRITE) << true << true << true << true
                                                 << true << true;
        QTest::newRow("writer, module, no reserve") << int(USER_ACCESS_READ_WRITE) << true << false << true << true
                                                    << false << true;
        QTest::newRow("writer, module off") << int(USER_ACCESS_READ_WRITE) << false << true << false << false
                                            << false << true;
        QTest::newRow("reader") << int(USER_ACCESS_READ) << true << true << false << false << false << false;
    }
    void enabling()
    {
        QFETCH(int, access);
        QFETCH(bool, module);
        QFETCH(bool, reserve);
        QFETCH(bool, gprs);
        QFETCH(bool, sim1);
        QFETCH(bool, sim2);
        QFETCH(bool, save);
        GsmPanelFixture panel;
        // The access level has to be set before GsmPage is built, because its constructor emits
        // loginSuccessful and the page takes on its state from there.
        panel.coordinator.setLoginAccess(access);
        GsmPage p(panel, gsmRecord(module, reserve));
        // isEnabledTo looks at the widget and its parents below the page, not at the page itself.
        // A box inside a disabled group therefore counts as disabled, while the page's own state
        // does not blur the result.
        QCOMPARE(p.child<QCheckBox>("cbEnableGPRS")->isEnabledTo(&p.page), gprs);
        QCOMPARE(p.child<QGroupBox>("gbSim1")->isEnabledTo(&p.page), sim1);
        QCOMPARE(p.child<QGroupBox>("gbSim2")->isEnabledTo(&p.page), sim2);
        QCOMPARE(p.save()->isEnabled(), save);
        QCOMPARE(p.child<QPushButton>("pbReset")->isEnabled(), access == USER_ACCESS_READ_WRITE);
        // A reader never gets Save, whatever is typed.
        p.child<QLineEdit>("leSim1APN")->setText(QStringLiteral("apn"));
        // setText works on a disabled input too, so the edit happens in the reader and module-off
        // rows as well. In each row Save must keep the state it had before the edit.
        QCOMPARE(p.save()->isEnabled(), save);
        emit panel.coordinator.disconnected();
        QVERIFY(!p.page.isEnabled());
    }

    // Intermediate is for text that may still become valid: "internet." lacks only the next
    // letter. Invalid is for text that further typing cannot mend, such as "a..b", so the input
    // can refuse the key.
    void apnValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("empty") << QString() << int(QValidator::Acceptable);
        QTest::newRow("word") << QStringLiteral("internet.mts.ru") << int(QValidator::Acceptable);
        QTest::newRow("trailing dot") << QStringLiteral("internet.") << int(QValidator::Intermediate);
        QTest::newRow("trailing hyphen") << QStringLiteral("internet-") << int(QValidator::Intermediate);
        QTest::newRow("two dots") << QStringLiteral("a..b") << int(QValidator::Invalid);
        QTest::newRow("dot hyphen") << QStringLiteral("a.-b") << int(QValidator::Invalid);
        QTest::newRow("leading dot") << QStringLiteral(".a") << int(QValidator::Invalid);
        QTest::newRow("blank") << QStringLiteral("a b") << int(QValidator::Invalid);
        // 51 is the size gsmRecord passes for the APN field, and a name of that many letters is
        // already too long.
        QTest::newRow("51 letters") << QString(51, QLatin1Char('a')) << int(QValidator::Invalid);
    }
    void apnValidator()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        SimAPNValidator v;
        // validate takes the text and the cursor position by reference, so both must be variables.
        // The state is compared as int because the data column holds an int.
        int pos = 0;
        QCOMPARE(int(v.validate(text, pos)), state);
    }

    // Save follows every input of the cards in use at once: a short PIN
    // keeps it off whatever is typed elsewhere; an unfinished APN too.
    void saveFollowsAllInputs()
    {
        GsmPanelFixture panel;
        // Both PINs have four digits, so Save starts enabled and each later change of its state
        // comes from an edit below.
        GsmPage p(panel, gsmRecord(true, true, QStringLiteral("1234"), QStringLiteral("5678")));
        QVERIFY(p.save()->isEnabled());
        // Two digits are too short for a PIN. The valid APN typed next belongs to the other card
        // and must not switch Save back on, which would happen if each input set the button from
        // its own state alone.
        p.child<QLineEdit>("leSim2PIN")->setText(QStringLiteral("56"));
        QVERIFY(!p.save()->isEnabled());
        QVERIFY(p.page.blockChanges());
        p.child<QLineEdit>("leSim1APN")->setText(QStringLiteral("other"));
        QVERIFY(!p.save()->isEnabled());
        p.save()->click(); // a disabled button does nothing, nor does a direct save
        // saveSettings is called without the button, so the page has to check the inputs itself
        // and cannot lean on the disabled button.
        p.page.saveSettings();
        QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 0);

        p.child<QLineEdit>("leSim2PIN")->clear(); // no PIN at all is fine
        QVERIFY(p.save()->isEnabled());
        // The trailing dot is Intermediate for the validator: it may stand in the input while
        // typing, but Save treats it as not ready. The colour in the style sheet follows the same
        // state, red now and green once the dot is gone.
        p.child<QLineEdit>("leSim1APN")->setText(QStringLiteral("other."));
        QVERIFY(!p.save()->isEnabled());
        QVERIFY(p.child<QLineEdit>("leSim1APN")->styleSheet().contains(QLatin1String("red")));
        p.child<QLineEdit>("leSim1APN")->setText(QStringLiteral("other"));
        QVERIFY(p.child<QLineEdit>("leSim1APN")->styleSheet().contains(QLatin1String("green")));
        QVERIFY(p.save()->isEnabled());

        // A card whose group is off does not hold the user back.
        p.child<QLineEdit>("leSim2PIN")->setText(QStringLiteral("5"));
        // Taking the reserve out of use makes the one-digit PIN of the second card irrelevant, so
        // Save returns and blockChanges turns false without the PIN being corrected.
        p.child<QCheckBox>("cbEnableReserve")->setChecked(false);
        QVERIFY(p.save()->isEnabled());
        QVERIFY(!p.page.blockChanges());
    }

    // Changing the APN and saving sends one record: the inputs, sealed.
    void saveWritesTheRecord()
    {
        GsmPanelFixture panel;
        GsmPage p(panel);
        p.child<QLineEdit>("leSim1APN")->setText(QStringLiteral("internet.example"));
        // A negative threshold is used because a spin box clamps to its range and an unsigned
        // field would change the sign; -5 has to come through both and be read back as -5.
        p.child<QSpinBox>("sbBalanceNotificationThreshold")->setValue(-5);
        p.child<QCheckBox>("cbEnableGPRS")->setChecked(true);
        QVERIFY(p.page.checkChanges());
        p.save()->click();
        QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 1);
        s_ExtMemDataGSM sent;
        // The payload is read back into a record, so the checks below see the bytes as they went
        // out. The password was not touched in this test and must still equal the one from the
        // panel's record.
        QVERIFY(records::readRecord(panel.payloads(_MenuConfigWriteGSMSettings).first(), sent, 0));
        QCOMPARE(records::fixedText(sent.sett.sim[0].APN), QStringLiteral("internet.example"));
        QCOMPARE(records::fixedText(sent.sett.sim[0].password), QStringLiteral("pass№word"));
        QCOMPARE(int(sent.sett.BalanceBelow), -5);
        QVERIFY(s_GSMSettings::GprsEnabled::get(sent.sett.flags));
        QVERIFY(records::trailingCrcOk(sent));
        // Once saved, the inputs and the settings agree again, with no answer from the panel
        // needed.
        QVERIFY(!p.page.checkChanges());
    }

    // A password the record cannot hold is refused with a message and
    // nothing is saved; the input keeps it for the user to correct.
    void passwordTooLongIsRefused()
    {
        GsmPanelFixture panel;
        GsmPage p(panel);
        // The sign gives 3 bytes and the letters 49, so 50 characters make 52 bytes against a
        // field size of 51. A limit counted in characters would let this through, so the check
        // must count bytes.
        const QString password = QStringLiteral("№") + QString(49, QLatin1Char('p')); // 52 bytes
        p.child<QLineEdit>("leSim1Password")->setText(password);
        // The answer is queued before the click, because the message is modal and click() does not
        // return until it is closed.
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        p.save()->click();
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY(answerer.seenTexts().first().contains(QLatin1String("SIM 1: Password")));
        QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 0);
        // The refusal comes before the settings are changed: they keep the old password while the
        // input keeps the new one, so the two differ until the user corrects the text.
        QCOMPARE(p.settings.sim1Password(), QStringLiteral("pass№word"));
        QCOMPARE(p.child<QLineEdit>("leSim1Password")->text(), password);
    }

    // Covers both ways out with unsaved edits. Cancelling puts the inputs back to the values in
    // the settings, here a threshold of 0 from the zeroed record; saving goes through the same PIN
    // check as the button.
    void leavingThePage()
    {
        GsmPanelFixture panel;
        GsmPage p(panel);
        QVERIFY(!p.page.checkChanges());
        p.child<QSpinBox>("sbBalanceNotificationThreshold")->setValue(12);
        QVERIFY(p.page.checkChanges());
        p.page.cancelChangedSettings();
        QVERIFY(!p.page.checkChanges());
        QCOMPARE(p.child<QSpinBox>("sbBalanceNotificationThreshold")->value(), 0);

        // Yes with a PIN that cannot be saved warns and saves nothing.
        p.child<QLineEdit>("leSim1PIN")->setText(QStringLiteral("12"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        p.page.saveChangedSettings();
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Unable to save PIN with invalid value")});
        QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 0);
    }

    // The two answers are used in the order they were queued: the first click meets No and sends
    // nothing, the second meets Yes. Comparing the full list of requests also shows that the reset
    // sends one request and nothing beside it.
    void resetAsksFirst()
    {
        GsmPanelFixture panel;
        GsmPage p(panel);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::No);
        answerer.answer(QMessageBox::Yes);
        p.child<QPushButton>("pbReset")->click();
        QCOMPARE(panel.count(_MenuConfigRestoreDefaultSettings), 0);
        p.child<QPushButton>("pbReset")->click();
        QCOMPARE(panel.recording.requests(), (QList<QPair<int, int>>{{_MenuConfigRestoreDefaultSettings, 8}}));
    }

    // The PIN buttons act on the card in use; the protection button asks for
    // the state the card does not have.
    void pinButtons()
    {
        GsmPanelFixture panel;
        GsmPage p(panel);
        auto *toggle1 = p.child<QPushButton>("pbSim1TogglePIN");
        auto *change1 = p.child<QPushButton>("pbSim1ChangePIN");
        auto *toggle2 = p.child<QPushButton>("pbSim2TogglePIN");
        auto *change2 = p.child<QPushButton>("pbSim2ChangePIN");
        // Until a status names the card in use, neither protection button may be pressed.
        QVERIFY(!toggle1->isEnabled() && !toggle2->isEnabled());

        auto status = zeroed<GSMStatus_t>();
        status.currentMasterSimCard = GSM_SIM2;
        emit panel.protocol.gsmStatus(status);
        QVERIFY(!toggle1->isEnabled() && !change1->isEnabled());
        QVERIFY(toggle2->isEnabled() && change2->isEnabled());
        // The card's status tells its protection: locked, so the button
        // switches it off.
        auto card = zeroed<s_GSMSimCard>();
        // Cards are counted from 0 in messages, so updateGSMSimCard(1, ...) speaks of SIM 2, the
        // card made active above.
        card.SimProtectState = CLCK_LOCK;
        emit panel.protocol.updateGSMSimCard(1, card);
        QCOMPARE(toggle2->text(), QStringLiteral("Disable PIN"));
        toggle2->click();
        // The first byte is the command and the second the card index: 0101 for SIM 2 here, 0100
        // for SIM 1 further down.
        QCOMPARE(panel.payloads(_SimControlStatus).last().left(2).toHex(), QByteArray("0101"));

        // Older panels: the module status carries the protection.
        auto old = zeroed<GSMStatusOld_t>();
        // The zeroed status leaves the active card at 0, so the buttons move from SIM 2 to SIM 1.
        old.SimProtectState = CLCK_LOCK;
        emit panel.protocol.gsmStatusOld(old);
        QVERIFY(toggle1->isEnabled() && change1->isEnabled());
        QVERIFY(!toggle2->isEnabled() && !change2->isEnabled());
        QCOMPARE(toggle1->text(), QStringLiteral("Disable PIN"));
        toggle1->click();
        // The whole payload is compared this time: two command bytes and 24 zero bytes, written as
        // 48 hex digits.
        QCOMPARE(panel.payloads(_SimControlStatus).last().toHex(),
                 QByteArray("0100") + QByteArray(48, '0'));

        // A failed switch-on leaves the card unprotected; the window stays shut.
        p.page.simPinStatusUpdated(simStatus(EVENT_SIMCARD_PIN_PROTECT_ENABLE_ERR, 1));
        // The failure was reported for card 1, so the button of SIM 2 offers to enable the PIN
        // again. Both change buttons are off until the next event reports card 0 as protected,
        // which brings back the one for SIM 1.
        QCOMPARE(toggle2->text(), QStringLiteral("Enable PIN"));
        QVERIFY(!change1->isEnabled() && !change2->isEnabled());
        QVERIFY(!p.page.pinDialog()->isVisible());
        p.page.simPinStatusUpdated(simStatus(EVENT_SIMCARD_PIN_PROTECT_ENABLE, 0));
        QCOMPARE(toggle1->text(), QStringLiteral("Disable PIN"));
        QVERIFY(change1->isEnabled());
    }

    // "Change...", a new PIN, the panel's confirmation: the record holds the
    // new PIN and goes to the panel; nothing of it reaches the log.
    void pinChangeStoresTheNewPin()
    {
        // The capture is created before the fixture and the page, so messages logged while they
        // start up and receive the first PINs are checked too.
        LogCapture log;
        GsmPanelFixture panel;
        GsmPage p(panel, gsmRecord(true, true, QStringLiteral("1111"), QStringLiteral("2222")));
        // click() does nothing on a disabled button, so a status must arrive first. A zeroed one
        // makes SIM 1 the active card.
        auto status = zeroed<GSMStatus_t>();
        emit panel.protocol.gsmStatus(status);
        p.child<QPushButton>("pbSim1ChangePIN")->click();
        SimPinDialog *d = p.page.pinDialog();
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<QStackedWidget *>()->currentIndex(), int(SimPinDialog::PageNewPIN));
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("leNewPinCodeSet")), QStringLiteral("97531"));
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("leNewPinCodeRepeat")), QStringLiteral("97531"));
        d->findChild<QPushButton *>(QStringLiteral("pbSetNewPin"))->click();
        // The request to the card has gone out, but the record has not: if the card refused the
        // change, a PIN stored now would be wrong.
        QCOMPARE(panel.count(_SimControlStatus), 1);
        QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 0);

        emit panel.protocol.simControlStatus(simStatus(EVENT_SIMCARD_PIN_CHANGE_SUCCESS, 0));
        QVERIFY(d->isVisible());
        // The confirmation triggers the save. Just the PIN of card 0 is replaced; SIM 2 keeps
        // 2222, and the settings and the input follow, so the page shows no unsaved change.
        QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 1);
        s_ExtMemDataGSM sent;
        QVERIFY(records::readRecord(panel.payloads(_MenuConfigWriteGSMSettings).first(), sent, 0));
        QCOMPARE(records::fixedText(sent.sett.sim[0].PIN), QStringLiteral("97531"));
        QCOMPARE(records::fixedText(sent.sett.sim[1].PIN), QStringLiteral("2222"));
        QCOMPARE(p.settings.sim1Pin(), QStringLiteral("97531"));
        QCOMPARE(p.child<QLineEdit>("leSim1PIN")->text(), QStringLiteral("97531"));
        QVERIFY(!p.page.checkChanges());
        d->close();

        // A PIN typed in the window and a session of edits and saves.
        p.child<QLineEdit>("leSim2Password")->setText(QStringLiteral("TopSecret7"));
        p.child<QLineEdit>("leSim2PIN")->setText(QStringLiteral("86420"));
        p.save()->click();
        // The same window object is used again after close(), so closing must hide it and not
        // delete it. This event concerns card 1, and the PIN entered for it replaces the 86420
        // saved a moment ago once the panel reports success.
        emit panel.protocol.simControlStatus(simStatus(EVENT_SIMCARD_PIN_ENTER_ERR, 1, 2, 10));
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("lePinCode")), QStringLiteral("55443"));
        d->findChild<QPushButton *>(QStringLiteral("pbSendPin"))->click();
        emit panel.protocol.simControlStatus(simStatus(EVENT_SIMCARD_PIN_SUCCESS, 1));
        QCOMPARE(p.settings.sim2Pin(), QStringLiteral("55443"));
        d->close();

        // Without this check an empty capture would pass the loop below without testing a single
        // line.
        QVERIFY(!log.lines().isEmpty());
        // The search is case-sensitive and finds parts of words. "pass" stands for the password of
        // the fixture record, but it also fails a line that merely contains "password" in lower
        // case.
        for (const QString &line : log.lines())
            for (const char *secret : {"97531", "1111", "2222", "TopSecret7", "86420", "55443", "pass"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }

    // Viewing a file: Save waits for an edit, the PIN buttons stay off, and
    // saving writes the section instead of sending.
    void viewingMode()
    {
        GsmPanelFixture panel;
        // Viewing mode is set before the settings and the page are created, so they start in it.
        // GsmPage is not used because it would deliver a panel record.
        panel.session()->setViewingMode(true);
        QJsonObject written;
        // The writer collects sections by name and returns true to report success, which lets the
        // test read what a save would put into the file.
        panel.session()->setSectionWriter([&written](const QString &name, const QJsonValue &value) {
            written.insert(name, value);
            return true;
        });
        GSMSettings settings(panel.session());
        GSMSettingsWidget page;
        page.setSettings(&settings);
        // The module has to be on in the JSON: otherwise the first card's group would be disabled
        // and the key clicks below would not reach the APN input.
        settings.fromJSON(QJsonObject{{QStringLiteral("enableGsmModule"), 1}}, ConfigVersion::V200);
        emit panel.coordinator.loginSuccessful();
        auto *save = page.findChild<QPushButton *>(QStringLiteral("pbSave"));
        // Unlike a session with a panel, where Save is on at once, an unedited file leaves it off.
        QVERIFY(!save->isEnabled());
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pbReset"))->isEnabled());
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pbSim1ChangePIN"))->isEnabled());
        QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("leSim1APN")), QStringLiteral("apn"));
        QVERIFY(save->isEnabled());
        save->click();
        QCOMPARE(written.value(QStringLiteral("GSM")).toObject().value(QStringLiteral("sim")).toArray().at(0)
                     .toObject().value(QStringLiteral("APN")).toString(),
                 QStringLiteral("apn"));
        // Nothing was cleared in this test, so the empty list covers the login as well as the
        // save.
        QVERIFY(panel.recording.sent.isEmpty());
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestGsmPage)
#include "tst_gsmpage.moc"
