// The output program editor: the mask editor's time scale and raw entry, the
// program rebuilt from its pages per mode, presets, the regulation pages, and
// the window of a panel output that writes the whole output record.

#include "bitfieldwidget.h"
#include "contentawarelineedit.h"
#include "crc.h"
#include "maskeditwidget.h"
#include "modalanswerer.h"
#include "outputmasktimeedit.h"
#include "outputregulationpages.h"
#include "outputsettingspages.h"
#include "outputsettingswidget.h"
#include "outsettingswidget.h"
#include "pagesfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

namespace {

using M = u_OutputsMaskExtend;

// The union holds the same 32 bits as a raw word, as bit fields and as bytes, so a test can give a
// mask as hex. The layout the tests rely on: bits 0 to 7 are the count, 8 and 9 the period, 10 the
// end state, 11 to 15 volume and modulation, and the upper half the hex pattern. So 0x0000040a is
// 10 periods of 125 ms with the end state set.
u_OutputsMaskExtend maskOf(uint32_t raw)
{
    u_OutputsMaskExtend m;
    m.UI32 = raw;
    return m;
}

// A program whose every byte is set (byte i: i * 5 + 3), with the given mode.
s_OutputModeSett patternedProgram(uint16_t mode)
{
    s_OutputModeSett p;
    auto *bytes = reinterpret_cast<uint8_t *>(&p);
    // The cast wraps the pattern at 256: byte 0 is 3, byte 50 is 253 and byte 51 is 258 - 256 = 2.
    // Neighbouring bytes differ, so a field that was shifted or swapped shows up in a byte
    // comparison.
    for (std::size_t i = 0; i < sizeof p; ++i)
        bytes[i] = uint8_t(i * 5 + 3);
    // Set after the fill, because the pattern could leave a mode, preset or group the editor does
    // not know. Groups count from 0, and one the panel lacks would come back as 0 and spoil the
    // comparison in programFromPages().
    p.Mode = static_cast<e_OutMode>(mode);
    p.Norm.tactic = OutTacticLamp;
    p.ExtCtrl.OutGroupNumber = 3;
    // Values inside the ranges of the regulation inputs.
    p.TempHumidCo.Hyst = 200;
    // Both values are hundredths: 2500 is 25.0, and the hysteresis of 200 is 2.0, above the
    // input's minimum of 1.0. Address 255 is the panel's own sensor, so no other device has to be
    // set up.
    p.TempHumidCo.Ref = 2500;
    p.TempHumidCo.FeedbackSensAddr = 255;
    return p;
}

// Compares raw memory, padding included, so it also notices changes in bytes that have no input in
// the editor. Both pointers need at least size readable bytes.
bool sameProgramBytes(const void *a, const void *b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

} // namespace

// Each test builds its own widgets, so no widget state passes from one slot to the next. The
// groups go from the inside out: the mask editor by itself, then the program editor, the
// regulation pages, and last the output window that holds a program editor.
class TestOutputEditor : public QObject
{
    Q_OBJECT
private slots:
    void sliderScale_data();
    void sliderScale();
    void offScaleTimes_data();
    void offScaleTimes();
    void loadedMaskShows();
    void rawEntry();
    void wheelMovesSliderByOne();
    void hiddenVolumeKeepsBits();

    void freshEditor();
    void regulationModeAddsLowerModes();
    void programFromPages_data();
    void programFromPages();
    void unknownModeKept();
    void eventsPageStoresMasksPerEvent();
    void presetRequest_data();
    void presetRequest();
    void presetReplyFillsEvents();
    void readOnlyEditorSendsNoPreset();

    void regulationValues();
    void emptyFeedbackListKeepsPanelSensor();

    void outputRecordWritten();
    void longNameKeepsStoredName();
    void presetSavesBeforeRequest();
    void reloadKeepsUnsavedEdits();
    void readOnlyUserCannotSave();
};

// The scale joins four runs of counts. Positions 0 to 255 are counts of 125 ms; at 256 the count
// starts again at 32 with 1 s, at 480 at 32 with 8 s and at 704 at 64 with 32 s. Position 479 is
// thus 32 + (479 - 256) = 255 seconds, and the last one, 895, is 64 + (895 - 704) = 255 periods of
// 32 s, which makes 8160 s or 2:16:00. The rows sit at the joins and at the end.
void TestOutputEditor::sliderScale_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("period");
    QTest::newRow("255: 31.875 s") << 255 << "0:00:31.875" << 255 << 0;
    QTest::newRow("256: 32 x 1 s") << 256 << "0:00:32.000" << 32 << 1;
    QTest::newRow("479: 255 x 1 s") << 479 << "0:04:15.000" << 255 << 1;
    QTest::newRow("480: 32 x 8 s") << 480 << "0:04:16.000" << 32 << 2;
    QTest::newRow("704: 64 x 32 s") << 704 << "0:34:08.000" << 64 << 3;
    QTest::newRow("895: 255 x 32 s") << 895 << "2:16:00.000" << 255 << 3;
}

void TestOutputEditor::sliderScale()
{
    QFETCH(int, position);
    QFETCH(QString, time);
    QFETCH(int, count);
    QFETCH(int, period);
    PanelFixture f;
    MaskEditWidget editor;
    QCOMPARE(editor.timeSlider()->maximum(), 895);
    // An empty mask keeps end state, volume and modulation at zero, so the raw text checked for
    // position 256 holds time bits alone.
    editor.setMask(maskOf(0));
    editor.timeSlider()->setValue(position);
    QCOMPARE(editor.timeEdit()->time().toString(QStringLiteral("H:mm:ss.zzz")), time);
    const u_OutputsMaskExtend mask = editor.mask();
    QCOMPARE(int(M::PeriodsCount::get(mask.UI32)), count);
    QCOMPARE(int(M::PeriodsDiscrete::get(mask.UI32)), period);
    // The duration is worked out on two paths, from the mask bits and from the slider position.
    // They have to agree, or a saved mask would show another time when it is loaded again.
    QCOMPARE(outputmask::maskDuration(mask), outputmask::positionDuration(position));
    // 0x120 is the count 0x20 = 32 in the low byte plus period 1 at bit 8.
    if (position == 256)
        QCOMPARE(editor.rawEdit()->text(), QStringLiteral("0x00000120"));
}

// A time between two positions goes to the nearer one. 255.8 s lies between 255 s (position 479)
// and 256 s (position 480), so it becomes 32 periods of 8 s. 2047.6 s lies between 255 x 8 = 2040
// s and 64 x 32 = 2048 s and becomes 64 periods of 32 s. Zero must stay count 0 with period 0.
void TestOutputEditor::offScaleTimes_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("period");
    QTest::newRow("0:04:15.800") << 255800 << 32 << 2;
    QTest::newRow("0:34:07.600") << 2047600 << 64 << 3;
    QTest::newRow("zero") << 0 << 0 << 0;
}

void TestOutputEditor::offScaleTimes()
{
    QFETCH(int, ms);
    QFETCH(int, count);
    QFETCH(int, period);
    MaskEditWidget editor;
    editor.setMask(maskOf(0));
    editor.timeEdit()->setTime(QTime(0, 0).addMSecs(ms));
    // The time enters the mask at the next change of any input.
    editor.endStateBox()->setChecked(true);
    const u_OutputsMaskExtend mask = editor.mask();
    QCOMPARE(int(M::PeriodsCount::get(mask.UI32)), count);
    QCOMPARE(int(M::PeriodsDiscrete::get(mask.UI32)), period);
    // The box that triggered the rebuild has to be in the mask as well, not just the time that was
    // waiting.
    QVERIFY(M::FinalState::get(mask.UI32));
}

void TestOutputEditor::loadedMaskShows()
{
    MaskEditWidget editor;
    // Count 10 with the 125 ms period is 1250 ms, and bit 10 is the end state. On the first run of
    // the scale the slider position equals the count.
    editor.setMask(maskOf(0x0000040au));
    QCOMPARE(editor.timeEdit()->time(), QTime(0, 0).addMSecs(1250));
    QVERIFY(editor.endStateBox()->isChecked());
    QCOMPARE(editor.timeSlider()->value(), 10);
    QCOMPARE(editor.volumeSlider()->value(), 0);
    QCOMPARE(editor.rawEdit()->text(), QStringLiteral("0x0000040a"));

    // A mask off the scale stays exactly as loaded until an input changes.
    const uint32_t threeLong = M::PeriodsDiscrete::set(M::PeriodsCount::set(0u, 3), 3);
    // 3 periods of 32 s are 96 s, which the scale has as 96 periods of 1 s at position 256 + (96 -
    // 32) = 320. Loading shows that position but keeps the bits. Ticking modulation rebuilds the
    // mask from the inputs, and the same 96 s come back as count 96 with period 1.
    editor.setMask(maskOf(threeLong));
    QCOMPARE(editor.mask().UI32, threeLong);
    QCOMPARE(editor.timeSlider()->value(), outputmask::durationPosition(96000));
    editor.modulationBox()->setChecked(true);
    QCOMPARE(int(M::PeriodsCount::get(editor.mask().UI32)), 96);
    QCOMPARE(int(M::PeriodsDiscrete::get(editor.mask().UI32)), 1);

    // Volume 15 and modulation: byte 1 0xF8 plus the period and end bits.
    const uint32_t loud = M::Modulation::set(M::Volume::set(0u, 15), 1);
    editor.setMask(maskOf(loud));
    QCOMPARE(int(editor.mask().bytes8.byte1), 0xF8);
    QCOMPARE(editor.volumeSlider()->value(), 15);
    QVERIFY(editor.modulationBox()->isChecked());
}

void TestOutputEditor::rawEntry()
{
    PanelFixture f;
    MaskEditWidget editor;
    editor.setMask(maskOf(0x0000040au));
    QTest::keyClicks(editor.rawEdit(), QString()); // focus
    // The text is typed key by key, so the editor also meets the unfinished entries "0" and "0x"
    // on the way to "0x1".
    editor.rawEdit()->clear();
    QTest::keyClicks(editor.rawEdit(), QStringLiteral("0x1"));
    QCOMPARE(editor.mask().UI32, 1u);
    // The new mask must not be written back as eight digits here, or the text would change under
    // the user's cursor while typing.
    QCOMPARE(editor.rawEdit()->text(), QStringLiteral("0x1"));
    QCOMPARE(editor.timeEdit()->time(), QTime(0, 0).addMSecs(125));
    QVERIFY(!editor.endStateBox()->isChecked());

    // A text that is no number changes nothing.
    editor.rawEdit()->setText(QStringLiteral("0x"));
    // Called directly, so the check does not depend on whether setText() raises the signal the
    // editor listens to.
    editor.rawMaskEdited();
    QCOMPARE(editor.mask().UI32, 1u);
}

void TestOutputEditor::wheelMovesSliderByOne()
{
    MaskEditWidget editor;
    editor.setMask(maskOf(0));
    editor.timeSlider()->setValue(100);
    // One notch (120) and a fast spin (1200) move the slider by one step each, as the direction
    // counts and not the size: 100 goes to 102. The small -15 of a fine wheel is still a full step
    // back, to 101.
    for (int delta : {120, 1200}) {
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        // The event goes to the time input, not to the slider. The usual wheel handling of a time
        // input would step one of its sections, such as the hours, and could leave the scale.
        QCoreApplication::sendEvent(editor.timeEdit(), &up);
    }
    QCOMPARE(editor.timeSlider()->value(), 102);
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -15), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor.timeEdit(), &down);
    QCOMPARE(editor.timeSlider()->value(), 101);
    QCOMPARE(editor.timeEdit()->time(), QTime(0, 0).addMSecs(101 * 125));
}

void TestOutputEditor::hiddenVolumeKeepsBits()
{
    MaskEditWidget editor;
    editor.setVisibleVolumeControl(false);
    // Volume 9 and modulation have no visible input now, so the rebuild caused by the end state
    // box has to leave their loaded bits alone. The upper half, 0x00FF, must survive the same
    // rebuild.
    const uint32_t loaded = M::Modulation::set(M::Volume::set(0x00FF0000u, 9), 1);
    editor.setMask(maskOf(loaded));
    editor.endStateBox()->setChecked(true);
    QCOMPARE(int(M::Volume::get(editor.mask().UI32)), 9);
    QVERIFY(M::Modulation::get(editor.mask().UI32));
    QCOMPARE(int(M::OutMaskHex::get(editor.mask().UI32)), 0x00FF);
}

// An editor that was given no program must return zero in each byte, padding included, so that
// uninitialised memory cannot end up in a record.
void TestOutputEditor::freshEditor()
{
    PanelFixture f;
    OutputSettingsWidget editor;
    QCOMPARE(editor.modeList()->count(), 3);
    // isVisibleTo() is needed because the editor itself is not shown; isVisible() would be false
    // for its children in either case.
    QVERIFY(!editor.presetGroup()->isVisibleTo(&editor));
    for (int row = 0; row < outputevents::eventCount; ++row)
        QCOMPARE(editor.eventsPage()->eventList()->item(row)->checkState(), Qt::Unchecked);
    const s_OutputModeSett program = editor.settings();
    const s_OutputModeSett zero{};
    QVERIFY(sameProgramBytes(&program, &zero, sizeof zero));
}

// The mode number is also the row in the list. The list starts with three modes, so loading the
// humidity mode has to add the rows up to it, five in total. With a row left out, the current
// index would no longer match the mode.
void TestOutputEditor::regulationModeAddsLowerModes()
{
    PanelFixture f;
    OutputSettingsWidget editor;
    s_OutputModeSett program{};
    program.Mode = OutModeHumidityControl;
    editor.setSettings(program);
    QCOMPARE(editor.modeList()->count(), 5);
    QCOMPARE(editor.modeList()->currentIndex(), int(OutModeHumidityControl));
    QVERIFY(editor.regulationPage(OutModeHumidityControl)->isVisibleTo(&editor));
    QVERIFY(!editor.eventsPage()->isVisibleTo(&editor));
    editor.enableCOMode();
    // The second call must find the entry already there: the list has 6 rows afterwards, not 7.
    editor.enableCOMode();
    QCOMPARE(editor.modeList()->count(), 6);
}

void TestOutputEditor::programFromPages_data()
{
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode <= 5; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

// What settings() gives back for a loaded program that nobody edited: the
// loaded blocks, with only what the editor owns normalised.
void TestOutputEditor::programFromPages()
{
    QFETCH(int, mode);
    PanelFixture f;
    ModalAnswerer answers;
    OutputSettingsWidget editor;
    // Adds the sixth entry up front, so modes 0 to 5 have a row whichever of them the data row
    // loads.
    editor.enableCOMode();
    s_OutputModeSett loaded = patternedProgram(uint16_t(mode));
    // Set explicitly, as the pattern does not promise it. The later check then proves that the bit
    // came through the editor.
    loaded.ExtCtrl.flags = s_OutExtCtrlSett::AllowVantor::set(loaded.ExtCtrl.flags, 1);
    editor.setSettings(loaded);
    const s_OutputModeSett saved = editor.settings();

    QCOMPARE(int(saved.Mode), mode);
    // The events block as loaded (its journal bit comes from the box, which
    // showed it).
    QVERIFY(sameProgramBytes(&saved.Norm, &loaded.Norm, sizeof loaded.Norm));
    // The external-control block keeps the bits and bytes it has no input for.
    s_OutExtCtrlSett ext = loaded.ExtCtrl;
    // In the regulation modes the expected block borrows Enable from the result, so this
    // comparison covers the remaining fields. Enable is compared with the loaded value on its own
    // further down.
    if (mode >= OutModeTempControl)
        ext.Enable = saved.ExtCtrl.Enable;
    QVERIFY(sameProgramBytes(&saved.ExtCtrl, &ext, sizeof ext));
    QVERIFY(s_OutExtCtrlSett::AllowVantor::get(saved.ExtCtrl.flags));
    if (mode < OutModeTempControl) {
        QVERIFY(sameProgramBytes(&saved.TempHumidCo, &loaded.TempHumidCo, sizeof loaded.TempHumidCo));
    } else {
        // A regulation page writes one sensor address into both fields. The loaded block had
        // pattern bytes in RefSensAddr, so the equality comes from the page and not from the input
        // data.
        QCOMPARE(saved.TempHumidCo.RefSensAddr, saved.TempHumidCo.FeedbackSensAddr);
        QCOMPARE(int(saved.TempHumidCo.Hyst), 200);
        QCOMPARE(saved.ExtCtrl.Enable.UI32, loaded.ExtCtrl.Enable.UI32);
    }
    // The loaded program had pattern bytes here too, so zeros show that the editor clears them.
    for (uint8_t b : saved.reserved)
        QCOMPARE(int(b), 0);
    // Loading a program and reading it back must not open a message box.
    QCOMPARE(answers.unexpectedCount(), 0);
}

void TestOutputEditor::unknownModeKept()
{
    PanelFixture f;
    OutputSettingsWidget editor;
    s_OutputModeSett program{};
    // Mode 7 has no row, so nothing is selected, yet the number has to come back unchanged. Taking
    // the mode from the list's index would give -1 instead.
    program.Mode = static_cast<e_OutMode>(7);
    program.ExtCtrl.OutGroupNumber = 20;
    editor.setSettings(program);
    QCOMPARE(editor.modeList()->currentIndex(), -1);
    QCOMPARE(int(editor.settings().Mode), 7);
    // A group the panel does not have is shown and saved as group 1.
    QCOMPARE(int(editor.settings().ExtCtrl.OutGroupNumber), 0);
}

void TestOutputEditor::eventsPageStoresMasksPerEvent()
{
    PanelFixture f;
    OutputSettingsWidget editor;
    s_OutputModeSett program{};
    program.Mode = OutModeStandardEventsHandle;
    program.Norm.EnableEvents.all = 0x01; // "Take on" only
    // The masks differ from event to event: event 0 gets 0x00010001 and event 3 gets 0x00040004. A
    // mask stored under the wrong event can then be told by its value.
    for (int e = 0; e < outputevents::eventCount; ++e)
        outputevents::eventMask(program.Norm, e).UI32 = 0x00010000u * uint32_t(e + 1) + uint32_t(e + 1);
    editor.setSettings(program);
    OutputSettingsWidgetEvents *page = editor.eventsPage();
    QListWidget *list = page->eventList();
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(page->maskEditor()->isEnabled());

    // Checking "Fire" sets its bit, makes it current and enables its mask.
    list->item(3)->setCheckState(Qt::Checked);
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(page->maskEditor()->isEnabled());
    QCOMPARE(page->maskEditor()->mask().UI32, 0x00040004u);
    // One mask editor serves the whole list, so this edit has to be stored under "Fire" when row 1
    // takes the editor over.
    page->maskEditor()->endStateBox()->setChecked(true);
    // Another event stores the mask under the previous one.
    list->setCurrentRow(1);
    QVERIFY(!page->maskEditor()->isEnabled());
    const s_OutputModeSett saved = editor.settings();
    // 0x09 is bit 0 for the event loaded as enabled plus bit 3 for the one ticked here. Selecting
    // row 1 did not set bit 1.
    QCOMPARE(saved.Norm.EnableEvents.all, 0x09u);
    QVERIFY(M::FinalState::get(saved.Norm.OutMask.FireMask.UI32));
    QCOMPARE(saved.Norm.OutMask.TakeOnMask.UI32, 0x00010001u);
    QCOMPARE(saved.Norm.OutMask.TakeOffMask.UI32, 0x00020002u);

    // Loading again leaves every mask as loaded; row 0 current.
    program.Norm.EnableEvents.all = 0;
    // Row 1 is current now, and loading goes back to row 0. That step must not store the mask
    // still in the editor over a freshly loaded one, and the end state set under "Fire" has to be
    // gone.
    editor.setSettings(program);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!page->maskEditor()->isEnabled());
    const s_OutputModeSett reloaded = editor.settings();
    QVERIFY(sameProgramBytes(&reloaded.Norm.OutMask, &program.Norm.OutMask, sizeof program.Norm.OutMask));
}

void TestOutputEditor::presetRequest_data()
{
    QTest::addColumn<bool>("bindPanelOutput");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("expectedOutput");
    QTest::newRow("panel output 1") << true << 1 << 1;
    QTest::newRow("panel output 0") << true << 0 << 0;
    QTest::newRow("never bound") << false << 0 << 0;
}

void TestOutputEditor::presetRequest()
{
    QFETCH(bool, bindPanelOutput);
    QFETCH(int, output);
    QFETCH(int, expectedOutput);
    PanelFixture f;
    OutputSettingsWidget editor;
    s_OutputModeSett program{};
    program.Mode = OutModeStandardEventsHandle;
    editor.setSettings(program);
    if (bindPanelOutput)
        editor.seOutputNumber(quint8(output));
    QSignalSpy saves(&editor, &OutputSettingsWidget::saveWidgetSettings);
    // The program was loaded and not edited, so the request goes out without a save before it.
    // presetSavesBeforeRequest() covers the edited case.
    editor.presetButton(OutTacticSiren)->click();
    QCOMPARE(saves.count(), 0);
    QCOMPARE(f.sent.size(), 1);
    // Seven bytes: operation 0xda (218), the output as a two-byte index with the low byte first,
    // the output again, the preset, and two zeros. An editor that was not bound to an output asks
    // for output 0.
    const QByteArray expected = QByteArray::fromHex("da") + char(expectedOutput) + char(0) + char(expectedOutput)
        + char(OutTacticSiren) + char(0) + char(0);
    QCOMPARE(f.sent.first().toHex(), expected.toHex());
    // The click alone does not mark the button; it gets its mark when the panel's reply is passed
    // to setTactic().
    QVERIFY(!editor.presetButton(OutTacticSiren)->isChecked());
}

void TestOutputEditor::presetReplyFillsEvents()
{
    PanelFixture f;
    ModalAnswerer answers;
    OutputSettingsWidget editor;
    s_OutputModeSett program{};
    program.Mode = OutModeStandardEventsHandle;
    editor.setSettings(program);
    // The flags in the reply are zero, yet the journal bit must be set in the result: it follows
    // this box and not the preset.
    editor.journalBox()->setChecked(true);
    s_EventsOutMode reply{};
    reply.tactic = OutTacticLamp;
    reply.EnableEvents.all = 0x30;
    reply.SelectedPartitions = 0x6;
    // The low half 0x050A is count 10, period 1 (1 s) and the end state at bit 10; the upper half
    // is 0x1234. The parts have to come back together.
    reply.OutMask.AlarmMask.UI32 = 0x1234050Au;
    editor.setTactic(reply);
    QVERIFY(editor.presetButton(OutTacticLamp)->isChecked());
    const s_OutputModeSett saved = editor.settings();
    QCOMPARE(saved.Norm.EnableEvents.all, 0x30u);
    QCOMPARE(saved.Norm.SelectedPartitions, 0x6u);
    QCOMPARE(saved.Norm.OutMask.AlarmMask.UI32, 0x1234050Au);
    QVERIFY(s_EventsOutMode::OutEventsToJournal::get(saved.Norm.flags));

    // A preset the program does not know is reported and still loaded.
    answers.answer(QMessageBox::Ok);
    reply.tactic = static_cast<e_OutTacticType>(7);
    editor.setTactic(reply);
    // Polled, because the box may be handled after setTactic() has returned.
    QTRY_COMPARE(answers.seenTexts(), QStringList{QStringLiteral("Tactic is not defined")});
    QCOMPARE(int(editor.settings().Norm.tactic), 7);
}

void TestOutputEditor::readOnlyEditorSendsNoPreset()
{
    PanelFixture f;
    f.coordinator.setLoginAccess(USER_ACCESS_READ);
    OutputSettingsWidget editor;
    s_OutputModeSett program{};
    program.Mode = OutModeStandardEventsHandle;
    editor.setSettings(program);
    editor.setReadOnlyMode(true);
    QVERIFY(!editor.presetGroup()->isEnabled());
    QVERIFY(!editor.modeList()->isEnabled());
    // Called directly to get past the disabled button: the method has to refuse by itself.
    editor.sendPreset(OutTacticLamp);
    QVERIFY(f.sent.isEmpty());
    QVERIFY(!(editor.eventsPage()->eventList()->item(0)->flags() & Qt::ItemIsUserCheckable));
}

void TestOutputEditor::regulationValues()
{
    PanelFixture f;
    OutputSettingsWidgetTemperature page;
    s_OutputModeSett program{};
    program.Mode = OutModeTempControl;
    program.TempHumidCo.FeedbackSensAddr = 255;
    // The record holds hundredths: 500 shows as 5.0. On the way back 3.0 becomes 300 and -2.5
    // becomes -250, so the sign has to survive too.
    program.TempHumidCo.Ref = 500;
    program.TempHumidCo.Hyst = 0;
    page.setSettings(program);
    OutputSettingsWidgetGeneral *general = page.generalPanel();
    QCOMPARE(general->feedbackList()->itemText(0), QStringLiteral("Kestrin GSM R int sens"));
    QCOMPARE(general->currentAddress(), 255);
    QCOMPARE(general->getRefValue(), 5.0);
    // A hysteresis of 0 shows the input's minimum but is not rewritten unasked.
    QCOMPARE(general->getHysteresis(), 1.0);
    // If settings() simply read the input, opening and saving a program would turn the stored 0
    // into 100.
    QCOMPARE(int(page.settings().TempHumidCo.Hyst), 0);
    general->setHysteresis(3.0);
    general->setRefValue(-2.5);
    const s_OutputModeSett saved = page.settings();
    QCOMPARE(int(saved.TempHumidCo.Hyst), 300);
    QCOMPARE(int(saved.TempHumidCo.Ref), -250);
    // Below the minimum, so the input moves 0.5 up to 1.0.
    general->setHysteresis(0.5);
    QCOMPARE(general->getHysteresis(), 1.0);
}

void TestOutputEditor::emptyFeedbackListKeepsPanelSensor()
{
    PanelFixture f;
    OutputSettingsWidgetCO page;
    s_OutputModeSett program{};
    program.Mode = OutModeCoControl;
    // With no CO sensor known, the list holds a hint in place of a device. The loaded address 0
    // cannot be chosen there, so the page gives back 255, the panel's own sensor, and locks the
    // reference input.
    program.TempHumidCo.FeedbackSensAddr = 0;
    page.setSettings(program);
    OutputSettingsWidgetGeneral *general = page.generalPanel();
    QCOMPARE(general->feedbackList()->currentText(), QStringLiteral("Please connect Quella-RUVAN to the system"));
    QVERIFY(!general->refBox()->isEnabled());
    QCOMPARE(general->getRefValue(), 5.0);
    QCOMPARE(int(page.settings().TempHumidCo.FeedbackSensAddr), 255);
}

namespace {

// Fills the record with 0x5A first, so that bytes carried over by the window can be told from
// bytes it clears. Name and program are then set to known values. The name is copied without an
// end byte: the zeros around it end it if it is shorter than the field, and it must not be longer
// than the field.
s_ExtMemDataOutput outputRecord(const char *name)
{
    s_ExtMemDataOutput record;
    std::memset(&record, 0x5A, sizeof record);
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name, std::strlen(name));
    record.sett = s_OutputModeSett{};
    record.sett.Mode = OutModeExtControl;
    return record;
}

} // namespace

void TestOutputEditor::outputRecordWritten()
{
    PanelFixture f;
    // Created with new because the window deletes itself after a save; the QPointer below turns
    // null when that has happened.
    auto *dialog = new OutSettingsWidget(1);
    // Without a record the window stays disabled, as there is nothing yet that it could send back.
    QVERIFY(!dialog->isEnabled());
    const s_ExtMemDataOutput loaded = outputRecord("Gate");
    dialog->setSettings(loaded);
    QVERIFY(dialog->isEnabled());
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Gate"));
    dialog->nameEdit()->setText(QStringLiteral("Lights12"));
    QPointer<OutSettingsWidget> guard(dialog);
    dialog->saveButton()->click();
    QTRY_VERIFY(guard.isNull());

    // A single write with operation 112, and index 1 for the output given to the constructor.
    QCOMPARE(f.requests(), (QList<QPair<int, int>>{{112, 1}}));
    const QByteArray payload = RecordingSession::payload(f.sent.first());
    QCOMPARE(payload.size(), 1024);
    s_ExtMemDataOutput written;
    std::memcpy(&written, payload.constData(), sizeof written);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(written.name), 9), QByteArray("Lights12", 9));
    // The name takes 8 bytes and its zero is at index 8; from 9 to 63 the field is filled with
    // 0xFF. The name checksum runs over the full 64 bytes, so this filling is part of it.
    for (int i = 9; i < 64; ++i)
        QCOMPARE(int(written.name[i]), 0xFF);
    QCOMPARE(written.crc32Name, crc32(written.name, 64));
    QCOMPARE(int(written.settingsVersion.compatible), 1);
    QCOMPARE(int(written.settingsVersion.critical), 1);
    // The checksum covers the first 1020 of the 1024 bytes, so it has to be computed after the
    // other fields have their final values.
    QCOMPARE(written.crc32, crc32(&written, 1020));
    QCOMPARE(int(written.sett.Mode), int(OutModeExtControl));
    // Bytes the window does not edit go back as loaded, but for the end
    // marker and the reserved bytes: sealed as every record sent, zero.
    QVERIFY(loaded.end != 0);
    QCOMPARE(written.end, 0u);
    QVERIFY(std::all_of(std::begin(written.reserved), std::end(written.reserved), [](uint8_t b) { return b == 0; }));
    // Still 0x5A from outputRecord(), which a window building its record from scratch would lose.
    QCOMPARE(written.not_use_me[500], loaded.not_use_me[500]);
}

void TestOutputEditor::longNameKeepsStoredName()
{
    PanelFixture f;
    OutSettingsWidget dialog(0);
    s_ExtMemDataOutput loaded = outputRecord("");
    // The name fills the whole field, so reading it has to stop at the field's end and not wait
    // for a zero.
    std::memset(loaded.name, 'A', sizeof loaded.name); // no zero byte
    dialog.setSettings(loaded);
    QCOMPARE(dialog.getName(), QString(64, QLatin1Char('A')));
    dialog.setName(QString(63, QLatin1Char('b')));
    QCOMPARE(dialog.getName(), QString(63, QLatin1Char('b')));
    // The letter takes two bytes, so 32 of them leave no room for the end byte. setName() refuses
    // and the 63-letter name stays. Put straight into the input, the same text is left for check()
    // to reject.
    dialog.setName(QString(32, QChar(0x0416))); // 64 bytes of UTF-8
    QCOMPARE(dialog.getName(), QString(63, QLatin1Char('b')));
    dialog.nameEdit()->setText(QString(32, QChar(0x0416)));
    QVERIFY(!dialog.nameEdit()->check());
}

void TestOutputEditor::presetSavesBeforeRequest()
{
    PanelFixture f;
    ModalAnswerer answers;
    OutSettingsWidget dialog(1);
    dialog.setSettings(outputRecord("Siren"));
    OutputSettingsWidget *editor = dialog.outputEditor();

    // Declined: nothing is written and nothing asked of the panel.
    answers.answer(QMessageBox::No);
    // The changed mode is the unsaved edit that makes the preset ask first. After No the edit is
    // still there, so the second click asks again.
    editor->modeList()->setCurrentIndex(OutModeStandardEventsHandle);
    editor->presetButton(OutTacticDiscreteOut)->click();
    QVERIFY(f.sent.isEmpty());

    answers.answer(QMessageBox::Yes);
    editor->presetButton(OutTacticDiscreteOut)->click();
    // The order matters: the record with the new mode (112) goes out before the request for the
    // preset (218).
    QCOMPARE(f.requests(), (QList<QPair<int, int>>{{112, 1}, {218, 1}}));
    s_ExtMemDataOutput written;
    std::memcpy(&written, RecordingSession::payload(f.sent.first()).constData(), sizeof written);
    QCOMPARE(int(written.sett.Mode), int(OutModeStandardEventsHandle));
    QCOMPARE(answers.unexpectedCount(), 0);
}

void TestOutputEditor::reloadKeepsUnsavedEdits()
{
    PanelFixture f;
    OutSettingsWidget dialog(0);
    s_ExtMemDataOutput first = outputRecord("Pump");
    dialog.setSettings(first);
    // Unchanged inputs follow a new record.
    s_ExtMemDataOutput second = outputRecord("Pump 2");
    dialog.setSettings(second);
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Pump 2"));
    // Edited inputs stay as the user left them.
    dialog.outputEditor()->controlledPage()->smsBox()->setChecked(true);
    dialog.nameEdit()->setText(QStringLiteral("Pump 3"));
    // Both edits have to survive, the name in the window itself and the box on a page inside its
    // program editor.
    dialog.setSettings(outputRecord("Other"));
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Pump 3"));
    QVERIFY(dialog.outputEditor()->controlledPage()->smsBox()->isChecked());
}

void TestOutputEditor::readOnlyUserCannotSave()
{
    PanelFixture f;
    f.coordinator.setLoginAccess(USER_ACCESS_READ);
    OutSettingsWidget dialog(0);
    dialog.setSettings(outputRecord("Pump"));
    QVERIFY(!dialog.saveButton()->isEnabled());
    QVERIFY(!dialog.outputEditor()->isEnabled());
    // Called past the disabled button, to see that the method checks the access on its own.
    dialog.saveWidgetSettings();
    QVERIFY(f.sent.isEmpty());

    f.coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    // Write access is not enough: in viewing mode Save stays off too.
    f.session()->setViewingMode(true);
    OutSettingsWidget viewed(0);
    viewed.setSettings(outputRecord("Pump"));
    QVERIFY(!viewed.saveButton()->isEnabled());
}

// The class is declared in this .cpp file, so its moc output has to be included here, or the meta
// object would be undefined at link time.
QTEST_MAIN(TestOutputEditor)
#include "tst_outputeditor.moc"
