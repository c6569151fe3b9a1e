// Spin boxes judged by a page's validator, and the flowing steps of
// FlowTimeEdit.

#include "flowtimeedit.h"
#include "patterns.h"
#include "spinboxwithvalidator.h"
#include "testmain.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

namespace {

// Replaces the whole text of a spin box by typing.
void typeInto(QAbstractSpinBox *box, const QString &keys)
{
    // Selecting everything first lets the first key replace the old text and the later keys add to
    // it. Each key is an edit of its own for the validator to judge, so a refused key leaves the
    // text typed before it.
    box->selectAll();
    QTest::keyClicks(box, keys);
}

// Makes the protected stepEnabled callable, so that stepQuery can ask for the allowed directions
// without sending keys.
class ExposedFlowTimeEdit : public FlowTimeEdit
{
public:
    using FlowTimeEdit::stepEnabled;
};

} // namespace

class TestSpinBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Without a validator the box is read-only to the keyboard but still shows what setValue gives
    // it.
    void withoutValidatorNothingIsTyped();
    void int16ValidatorLimitsTyping_data();
    void int16ValidatorLimitsTyping();
    void intermediateTextStaysEditable();
    void destroyedValidatorRefusesTyping();
    void doubleSpinBoxFollowsItsValidator();

    void flowSteps_data();
    void flowSteps();
    void flowKeys_data();
    void flowKeys();
    void stepQuery();
};

void TestSpinBoxes::withoutValidatorNothingIsTyped()
{
    SpinBoxWithValidator box;
    box.setRange(0, 1000);
    box.setValue(42);
    QCOMPARE(box.text(), QStringLiteral("42"));   // values set by the program show
    // Every typed text is refused: the value stays, and finishing the edit
    // shows it again.
    typeInto(&box, "17");
    QCOMPARE(box.value(), 42);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 42);
    QCOMPARE(box.text(), QStringLiteral("42"));
}

void TestSpinBoxes::int16ValidatorLimitsTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("top") << "65535" << 65535;
    QTest::newRow("60000 range") << "60500" << 60500;
    // The first four digits pass and give 6553; the last 6 would make 65536, so that key alone is
    // refused and 6553 stays.
    QTest::newRow("one past the top") << "65536" << 6553;
    QTest::newRow("far past the top") << "65999" << 6599;
    // The x is dropped on its own: 1 is taken, x refused, 2 taken, which leaves 12.
    QTest::newRow("letters refused") << "1x2" << 12;
}

void TestSpinBoxes::int16ValidatorLimitsTyping()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    // Declared before the box, so it is destroyed after it and the box never holds a dead
    // validator here.
    QRegularExpressionValidator validator(regExpInt16bytes);
    SpinBoxWithValidator box;
    box.setRange(0, 65535);
    box.setValidator(&validator);
    typeInto(&box, typed);
    // Read without Return: the value follows each accepted text while typing.
    QCOMPARE(box.value(), value);
}

void TestSpinBoxes::intermediateTextStaysEditable()
{
    // Two digits are needed, so "7" is only the start of a match and "73" is a full one.
    QRegularExpressionValidator validator(QRegularExpression("^[1-9][0-9]$"));
    SpinBoxWithValidator box;
    box.setRange(10, 99);
    box.setValue(50);
    box.setValidator(&validator);
    typeInto(&box, "7");
    QCOMPARE(box.text(), QStringLiteral("7"));   // intermediate: kept for more typing
    // Unfinished text must not reach the value, so the 50 set by the program holds until the
    // second digit.
    QCOMPARE(box.value(), 50);
    // Sent as a bare key, since typeInto would select the 7 and replace it instead of making 73.
    QTest::keyClick(&box, Qt::Key_3);
    QCOMPARE(box.value(), 73);
}

void TestSpinBoxes::destroyedValidatorRefusesTyping()
{
    SpinBoxWithValidator box;
    box.setRange(0, 1000);
    auto *validator = new QRegularExpressionValidator(regExpInt16bytes);
    box.setValidator(validator);
    typeInto(&box, "12");
    QCOMPARE(box.value(), 12);
    // The box is not told of this. It has to notice that its validator is gone and go back to
    // refusing keys, so 34 is not taken and 12 stays.
    delete validator;
    typeInto(&box, "34");
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 12);
}

void TestSpinBoxes::doubleSpinBoxFollowsItsValidator()
{
    DoubleSpinBoxWithValidator box;
    box.setRange(0, 100);
    box.setDecimals(1);
    box.setValue(2.5);
    typeInto(&box, "7");
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 2.5);

    // While 12.5 is typed the text passes through "12.", which is only part of a match and has to
    // stay for the last digit to complete it.
    QRegularExpressionValidator validator(QRegularExpression("^[0-9]{1,2}(\\.[0-9])?$"));
    box.setValidator(&validator);
    typeInto(&box, "12.5");
    QCOMPARE(box.value(), 12.5);
    // Taking the validator away brings back the state of a new box: the 3 is refused and 12.5
    // stays.
    box.setValidator(nullptr);
    typeInto(&box, "3");
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 12.5);
}

void TestSpinBoxes::flowSteps_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QTime>("expected");
    // Held as int because the column is an int; flowSteps turns it back into a section.
    const int hour = QDateTimeEdit::HourSection, minute = QDateTimeEdit::MinuteSection;

    // A whole hour less would land on 0:00. The hour step takes one minute here instead, as it
    // does below one hour; from 2:00 it is a full hour again.
    QTest::newRow("hour down from 1:00") << QTime(1, 0) << hour << -1 << QTime(0, 59);
    QTest::newRow("hour down below one hour") << QTime(0, 30) << hour << -1 << QTime(0, 29);
    QTest::newRow("hour down from 2:00") << QTime(2, 0) << hour << -1 << QTime(1, 0);
    QTest::newRow("hour down from 1:30") << QTime(1, 30) << hour << -1 << QTime(0, 30);
    QTest::newRow("hour up") << QTime(2, 30) << hour << 1 << QTime(3, 30);
    QTest::newRow("hour down at 0:00") << QTime(0, 0) << hour << -1 << QTime(0, 0);
    QTest::newRow("minute up carries") << QTime(3, 59) << minute << 1 << QTime(4, 0);
    // Ten steps that cross the hour stop at its edge: 3:59 goes to 4:00, not to 4:09. Downwards
    // 3:00 goes to 2:59, not to 2:50.
    QTest::newRow("page up carries to the hour") << QTime(3, 59) << minute << 10 << QTime(4, 0);
    QTest::newRow("minute up") << QTime(3, 30) << minute << 1 << QTime(3, 31);
    QTest::newRow("minute down borrows") << QTime(3, 0) << minute << -1 << QTime(2, 59);
    QTest::newRow("page down borrows") << QTime(3, 0) << minute << -10 << QTime(2, 59);
    QTest::newRow("minute down at 0:00") << QTime(0, 0) << minute << -1 << QTime(0, 0);
    QTest::newRow("no hour after 23:59") << QTime(23, 59) << minute << 1 << QTime(23, 59);
}

void TestSpinBoxes::flowSteps()
{
    QFETCH(QTime, start);
    QFETCH(int, section);
    QFETCH(int, steps);
    QFETCH(QTime, expected);
    FlowTimeEdit edit;
    edit.setDisplayFormat("HH:mm");
    edit.setTime(start);
    // The section must come after the display format, which decides the sections the edit has.
    edit.setCurrentSection(QDateTimeEdit::Section(section));
    edit.stepBy(steps);
    QCOMPARE(edit.time(), expected);
}

void TestSpinBoxes::flowKeys_data()
{
    QTest::addColumn<QTime>("minimum");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("up from 0:00") << QTime(0, 0) << QTime(0, 0) << int(Qt::Key_Up) << QTime(0, 1);
    QTest::newRow("down at 0:00") << QTime(0, 0) << QTime(0, 0) << int(Qt::Key_Down)
                                  << QTime(0, 0);
    QTest::newRow("page up across the hour")
        << QTime(0, 0) << QTime(7, 59) << int(Qt::Key_PageUp) << QTime(8, 0);
    // The minimum of 0:05 lies below the result, so the minute step borrows from the hour as usual
    // and gives 0:59.
    QTest::newRow("down to the minimum") << QTime(0, 5) << QTime(1, 0) << int(Qt::Key_Down)
                                         << QTime(0, 59);
    QTest::newRow("not below the minimum")
        << QTime(0, 5) << QTime(0, 5) << int(Qt::Key_Down) << QTime(0, 5);
}

void TestSpinBoxes::flowKeys()
{
    QFETCH(QTime, minimum);
    QFETCH(QTime, start);
    QFETCH(int, key);
    QFETCH(QTime, expected);
    FlowTimeEdit edit;
    edit.setDisplayFormat("HH:mm");
    edit.setMinimumTime(minimum);
    edit.setTime(start);
    edit.setCurrentSection(QDateTimeEdit::MinuteSection);
    // Goes through the key handling of the edit, where flowSteps calls stepBy directly.
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.time(), expected);
}

void TestSpinBoxes::stepQuery()
{
    ExposedFlowTimeEdit edit;
    edit.setDisplayFormat("HH:mm");
    edit.setTime(QTime(0, 0));
    QCOMPARE(edit.stepEnabled(), QAbstractSpinBox::StepEnabled(QAbstractSpinBox::StepUpEnabled));
    edit.setTime(QTime(0, 1));
    QCOMPARE(edit.stepEnabled(),
             QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
    // Up stays enabled at the last minute of the day, although a minute step up from there changes
    // nothing.
    edit.setTime(QTime(23, 59));
    QCOMPARE(edit.stepEnabled(),
             QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);

    // A read-only duration is not stepped by keys.
    edit.setReadOnly(true);
    // Read-only stops the keys, not the program. Were the key taken, the hour step down from 1:00
    // would show as 0:59.
    edit.setTime(QTime(1, 0));
    QCOMPARE(edit.stepEnabled(), QAbstractSpinBox::StepEnabled(QAbstractSpinBox::StepNone));
    edit.setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(edit.time(), QTime(1, 0));
}

MORVANE_TEST_MAIN(TestSpinBoxes)
#include "tst_spinboxes.moc"
