/*
 * Compares the property rows of an RFDEV_FESKEL_ISP01 device with raw record values, and checks
 * what reaches the panel when a row is written. Each case builds its device through feskel(), may
 * deliver a status or settings record, and then compares the whole group as one string from
 * shownText(). The two writable rows take different paths: the test mode row sends a session
 * command, while the energy saving row writes a settings record and may ask a question first. Both
 * are checked through the messages, writes and questions that the shared fixture collects.
 */
#include "answeringdialogs.h"

#include <QtTest>

#include <memory>

// The glass-break detector: its acoustic state, sensitivity, energy saving
// and test mode, which exclude each other, and the test-mode command.
class TestGlassBreakDetector : public QObject
{
    Q_OBJECT

    std::unique_ptr<DialogFixture> f;

    // The live state and the stored settings reach the callback as separate structures, so a case
    // can make them disagree, for example energy saving 0 live and 1 stored.
    Sensor::SPtr feskel(const std::function<void(s_Feskel &, s_Quella_Feskel_Settings &)> &edit = {}, uint8_t id = 3)
    {
        return f->device(
            RFDEV_FESKEL_ISP01,
            [&](s_FullSensorData &full) {
                // Calling an empty std::function throws std::bad_function_call, so the default
                // argument must be tested for before use.
                if (edit)
                    edit(full.data.IntData.DevPrivateData.FESKEL, full.data.Settings.PrivateSettings.FESKEL);
            },
            id);
    }

private slots:
    // QtTest runs this before each test function and each data row, so the counts of sent messages
    // and writes never carry over from an earlier case.
    void init() { f = std::make_unique<DialogFixture>(); }

    // The integers are raw enum values cast in rows(), which lets a case use values without a
    // name. In the expected text "(off)" marks a row that can't be edited.
    void rows_data()
    {
        QTest::addColumn<int>("acoustic");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("testMode");
        QTest::addColumn<int>("liveSaving");
        QTest::addColumn<int>("storedSaving");
        // 0: as built; 1: after a live status; 2: after a settings record.
        QTest::addColumn<int>("refresh");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("alarm")
            << 1 << 0 << 0 << 0 << 0 << 0
            << "acoustic_state=Alarm [red]; sensitivity=Maximum; energy_saving=Disable; testModeSwitch=Enable" << true;
        // Live saving is 0 and stored saving is 1: the energy saving row shows the stored value,
        // while the test mode switch stays enabled because it depends on the live one.
        QTest::newRow("acoustic channel off, -12 dB")
            << 2 << 1 << 0 << 0 << 1 << 1
            << "acoustic_state=Disable; sensitivity=-12 dB; energy_saving=Enable; testModeSwitch=Enable" << false;
        // Values without a known name must give an empty text, not the text of another state.
        QTest::newRow("unknown acoustic state and sensitivity")
            << 5 << 4 << 0 << 0 << 0 << 1
            << "acoustic_state=; sensitivity=; energy_saving=Disable; testModeSwitch=Enable" << false;
        QTest::newRow("test mode on: energy saving fixed")
            << 0 << 3 << 1 << 0 << 0 << 0
            << "acoustic_state=Normal; sensitivity=Minimum; energy_saving=Disable (off); testModeSwitch=Disable"
            << false;
        // A pending change (2) locks energy saving just as an active test mode (1) does.
        QTest::newRow("test mode change pending")
            << 0 << 2 << 2 << 0 << 0 << 1
            << "acoustic_state=Normal; sensitivity=-6 dB; energy_saving=Disable (off); testModeSwitch=Wait" << false;
        QTest::newRow("pending while saving energy, as built")
            << 0 << 0 << 2 << 1 << 1 << 0
            << "acoustic_state=Normal; sensitivity=Maximum; energy_saving=Enable (off); testModeSwitch=Wait (off)"
            << false;
        // Same values as the next two cases with only the refresh differing: the switch is locked
        // by a later record, not while the device is being built.
        QTest::newRow("saving energy, as built: test mode offered")
            << 0 << 0 << 0 << 1 << 1 << 0
            << "acoustic_state=Normal; sensitivity=Maximum; energy_saving=Enable; testModeSwitch=Enable" << false;
        QTest::newRow("saving energy after a status: no test mode")
            << 0 << 0 << 0 << 1 << 1 << 1
            << "acoustic_state=Normal; sensitivity=Maximum; energy_saving=Enable; testModeSwitch=Enable (off)" << false;
        QTest::newRow("saving energy after a settings record: no test mode")
            << 0 << 0 << 0 << 1 << 1 << 2
            << "acoustic_state=Normal; sensitivity=Maximum; energy_saving=Enable; testModeSwitch=Enable (off)" << false;
        // The unknown value 7 also locks energy saving, so the lock isn't tied to the named states
        // 1 and 2.
        QTest::newRow("unknown test mode state") << 0 << 0 << 7 << 0 << 0 << 1
                                                 << "acoustic_state=Normal; sensitivity=Maximum; energy_saving=Disable "
                                                    "(off); testModeSwitch="
                                                 << false;
    }
    void rows()
    {
        QFETCH(int, acoustic);
        QFETCH(int, sensitivity);
        QFETCH(int, testMode);
        QFETCH(int, liveSaving);
        QFETCH(int, storedSaving);
        QFETCH(int, refresh);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        const Sensor::SPtr s = feskel([&](s_Feskel &live, s_Quella_Feskel_Settings &settings) {
            live.StateAcoustic = e_FeskelAcousticState(acoustic);
            live.Sensitivity = e_FeskelSensitivity(sensitivity);
            live.TestModeEnabled = e_FeskelTestModeState(testMode);
            live.energySavingMode = e_FeskelEnergySavingMode(liveSaving);
            settings.energySavingMode = e_FeskelEnergySavingMode(storedSaving);
        });
        // The spy starts after the device is built, so it counts only what the refresh emits.
        QSignalSpy texts(s.data(), &Sensor::buttonTextUpdate);
        // The empty edits change no value, so a row that differs from its built state does so
        // because of the refresh itself.
        if (refresh == 1)
            PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        else if (refresh == 2)
            PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        const SensorProperty *group = PropertyFixture::find(s, "Feskel_group");
        QCOMPARE(group->name, QStringLiteral("Sensor"));
        QCOMPARE(shownText(*group), shown);
        QCOMPARE(s->getSensorColorSet().red_is_set, red);
        if (refresh) {
            // One refresh announces the button text once. The first argument is "test mode
            // switch", which is not the row's tag "testModeSwitch".
            QCOMPARE(texts.size(), 1);
            QCOMPARE(texts.first().at(0).toString(), QStringLiteral("test mode switch"));
            QCOMPARE(texts.first().at(1).toString(), PropertyFixture::find(s, "testModeSwitch")->buttonText());
        }
    }

    void testModeCommand()
    {
        // An id other than the default 3 shows that the request carries this device's own number.
        const Sensor::SPtr s = feskel({}, 7);
        PropertyFixture::find(s, "testModeSwitch")->write(true);
        QCOMPARE(f->panel.sent.size(), 1);
        QCOMPARE(f->panel.requests().first(), qMakePair(int(_MenuConfigFeskelSendCommandTestMode), 7));
        // The command has no payload: the request number and the device id say everything, so no
        // on or off value is sent.
        QVERIFY(RecordingSession::payload(f->panel.sent.first()).isEmpty());

        // In viewing mode the write is dropped. The list of sent messages accumulates, so a size
        // still at 1 means that nothing was added.
        f->panel.session()->setViewingMode(true);
        PropertyFixture::find(s, "testModeSwitch")->write(true);
        QCOMPARE(f->panel.sent.size(), 1);
    }

    void energySaving_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("workInterval");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("reset");
        QTest::newRow("on, nothing to ask") << true << 0 << false << 1 << 0 << false;
        // The work interval decides whether a question is asked: 0 asks none, 30 asks one when
        // saving is switched on.
        QTest::newRow("on, take delay question accepted") << true << 30 << true << 1 << 1 << false;
        // A refusal keeps the stored mode at 0, yet one record still goes out.
        QTest::newRow("on, refused: sent off all the same") << true << 30 << false << 0 << 1 << false;
        QTest::newRow("off: the minimum take delay is recomputed") << false << 30 << false << 0 << 0 << true;
    }
    void energySaving()
    {
        QFETCH(bool, on);
        QFETCH(int, workInterval);
        QFETCH(bool, answer);
        QFETCH(int, stored);
        QFETCH(int, questions);
        QFETCH(bool, reset);
        const Sensor::SPtr s = feskel([&](s_Feskel &, s_Quella_Feskel_Settings &settings) {
            // The device starts in the opposite mode, so that writing `on` is a real change in
            // both directions.
            settings.energySavingMode = on ? FESKEL_ENERGY_SAVING_MODE_DISABLE : FESKEL_ENERGY_SAVING_MODE_ENABLE;
        });
        f->panel.session()->setWorkInterval(quint16(workInterval));
        f->dialogs.answer = answer;
        // Writes sent by the time the minimum take delay is asked for.
        int writesAtReset = -1;
        QObject::connect(f->panel.session(), &PanelSession::minimumTakeDelayResetRequested, s.data(),
                         [&] { writesAtReset = f->writes().size(); });
        // The copy is taken before the edit and one field is changed in it, so the comparison
        // below fails if the edit touches any other setting.
        s_ExtMemDataSensor expected = s->data();
        expected.sett.PrivateSettings.FESKEL.energySavingMode = e_FeskelEnergySavingMode(stored);

        PropertyFixture::find(s, "energy_saving")->write(on);
        QCOMPARE(f->dialogs.questions.size(), questions);
        QCOMPARE(f->writes().size(), 1);
        QVERIFY(std::memcmp(&f->writes().first().sett, &expected.sett, sizeof expected.sett) == 0);
        // 0 means the reset was requested before the record went out, -1 that it was not requested
        // at all. A reset after the write would give 1 and fail.
        QCOMPARE(writesAtReset, reset ? 0 : -1);
    }
};

// The class has Q_OBJECT in a source file, so the moc output must be included after it.
QTEST_MAIN(TestGlassBreakDetector)
#include "tst_glassbreak.moc"
