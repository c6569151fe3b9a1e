// The editors of the property browser: what reaches a manager as an edit when
// the user commits, cancels or leaves an editor unchanged, and that nothing
// the program does (values, ranges, texts, refreshes) counts as an edit.

#include "browserfixture.h"
#include "testmain.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Replaces the editor's text as the user does: select all, type.
void typeInto(QWidget *editor, const QString &text)
{
    // Both selectAll calls make the typed text replace the old one. A spin box leaves its suffix
    // out of the selection, so typing 42 over "5 V" gives "42 V". Another kind of widget just
    // receives the keys.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        spin->selectAll();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    QTest::keyClicks(editor, text);
}

} // namespace

// The tests on edits share one pattern: build the rows, start an EditLog, act as the user or as
// the program, then compare the reported edits with the value the manager holds and the text the
// cell shows. An editor pointer is good only until the editor closes, so it is fetched anew after
// each opening.
class TestPropertyEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void commitGivesOneEdit_data();
    void commitGivesOneEdit();
    void closedWithoutEditGivesNothing_data();
    void closedWithoutEditGivesNothing();
    void leavingTheCellCommits();
    void editorsKnowTheirAttributes();
    void patternGuardsTextEdits();

    void boolClickCommitsAtOnce();
    void boolCaptions_data();
    void boolCaptions();

    void programChangesNeverEcho();
    void narrowedRangeKeepsValueAndEmitsNothing();
    void narrowedRangeUnderOpenEditorCommitsNothing_data();
    void narrowedRangeUnderOpenEditorCommitsNothing();
    void refreshKeepsOpenEditorAndTypedValue();
    void untouchedEditorFollowsTheRow();
    void partlyTypedNumberSurvivesRefresh();
    void lockEndsWithTheEditor_data();
    void lockEndsWithTheEditor();

    void constrainedEnumOffers_data();
    void constrainedEnumOffers();
    void constrainedEnumChoice_data();
    void constrainedEnumChoice();
    void constrainedEnumCancelGivesNothing();
    void enumIgnoresPositionsOutsideItsTexts_data();
    void enumIgnoresPositionsOutsideItsTexts();
    void readOnlyEnumHasNoEditor();
};

void TestPropertyEditors::initTestCase()
{
    // Numbers are typed and shown with a decimal point here, so the C locale is set before the
    // first test creates a widget. A locale with a decimal comma would not take "33.6" as meant.
    QLocale::setDefault(QLocale::c());
}

// --- spin boxes and line edits ----------------------------------------------

void TestPropertyEditors::commitGivesOneEdit_data()
{
    // The typed column carries no suffix, while shown is the cell's whole text after the commit.
    // Return and keypad Enter both have to commit.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("edited");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key");

    QTest::newRow("int, Return") << int(QMetaType::Int) << QVariant(5) << "42" << QVariant(42)
                                 << "42 V" << int(Qt::Key_Return);
    QTest::newRow("int, keypad Enter") << int(QMetaType::Int) << QVariant(5) << "-7"
                                       << QVariant(-7) << "-7 V" << int(Qt::Key_Enter);
    QTest::newRow("double") << int(QMetaType::Double) << QVariant(1.5) << "33.6"
                            << QVariant(33.6) << "33.6 V" << int(Qt::Key_Return);
    QTest::newRow("text") << int(QMetaType::QString) << QVariant("abc") << "Hall 2"
                          << QVariant("Hall 2") << "Hall 2" << int(Qt::Key_Return);
}

// Follows a value from the keystrokes to the row: the key closes the editor, the manager reports
// one edit and holds the new value, and the cell shows it.
void TestPropertyEditors::commitGivesOneEdit()
{
    QFETCH(int, type);
    QFETCH(QVariant, initial);
    QFETCH(QString, typed);
    QFETCH(QVariant, edited);
    QFETCH(QString, shown);
    QFETCH(int, key);

    BrowserFixture f;
    BrowserProperty *row = f.variant(type, "Row", initial);
    // The four attributes are set whatever the type. The text row still has to show "Hall 2" with
    // no suffix; the numbers need the range, as -7 lies below zero, and one decimal for 33.6.
    f.variants.setAttribute(row, "suffix", " V");
    f.variants.setAttribute(row, "decimals", 1);
    f.variants.setAttribute(row, "minimum", -100);
    f.variants.setAttribute(row, "maximum", 100);
    BrowserProperty *other = f.variant(QMetaType::Int, "Other", 1);
    f.browser.addProperty(row);
    f.browser.addProperty(other);
    BrowserFixture::EditLog log(f);

    f.click(row);
    QWidget *editor = f.browser.editor(row);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    typeInto(editor, typed);
    BrowserFixture::keyIn(editor, Qt::Key(key));

    QCOMPARE(log.total(), 1);
    QCOMPARE(log.variants.count(), 1);
    // Argument 0 is the row and argument 1 the new value.
    QCOMPARE(log.variants.at(0).at(0).value<BrowserProperty *>(), row);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), edited);
    QCOMPARE(f.variants.value(row), edited);
    QCOMPARE(f.browser.indexOf(row, 1).data().toString(), shown);
    QVERIFY(!f.browser.editor(row));
    // The neighbour shows that the edit touched just its own row.
    QCOMPARE(f.variants.value(other), QVariant(1));
}

void TestPropertyEditors::closedWithoutEditGivesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    // Escape has to drop a changed value. Return has to notice that nothing changed, whether no
    // key was typed or the old value was typed again.
    const int escape = Qt::Key_Escape;
    const int enter = Qt::Key_Return;
    QTest::newRow("int, cancelled") << int(QMetaType::Int) << QVariant(5) << "42" << escape;
    QTest::newRow("double, cancelled") << int(QMetaType::Double) << QVariant(1.5) << "7.5" << escape;
    QTest::newRow("text, cancelled") << int(QMetaType::QString) << QVariant("abc") << "xyz" << escape;
    QTest::newRow("int, untouched") << int(QMetaType::Int) << QVariant(5) << "" << enter;
    QTest::newRow("int, typed back") << int(QMetaType::Int) << QVariant(5) << "5" << enter;
    // 2.50 may differ as text from what the editor showed, but it is the same number, so values
    // and not keystrokes decide whether this is an edit.
    QTest::newRow("double, typed back") << int(QMetaType::Double) << QVariant(2.5) << "2.50" << enter;
    QTest::newRow("text, untouched") << int(QMetaType::QString) << QVariant("abc") << "" << enter;
    QTest::newRow("text, typed back") << int(QMetaType::QString) << QVariant("abc") << "abc" << enter;
}

void TestPropertyEditors::closedWithoutEditGivesNothing()
{
    QFETCH(int, type);
    QFETCH(QVariant, initial);
    QFETCH(QString, typed);
    QFETCH(int, key);

    BrowserFixture f;
    BrowserProperty *row = f.variant(type, "Row", initial);
    f.browser.addProperty(row);
    BrowserFixture::EditLog log(f);

    f.click(row);
    QWidget *editor = f.browser.editor(row);
    QVERIFY(editor);
    // An empty column means that the editor is left alone, not emptied.
    if (!typed.isEmpty())
        typeInto(editor, typed);
    BrowserFixture::keyIn(editor, key);

    QVERIFY(!f.browser.editor(row));
    QCOMPARE(log.total(), 0);
    QCOMPARE(f.variants.value(row), initial);
}

void TestPropertyEditors::leavingTheCellCommits()
{
    BrowserFixture f;
    // No key confirms this edit: the commit depends on the user leaving the editor, and keyboard
    // focus moves between widgets only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&f.browser));
    BrowserProperty *first = f.variant(QMetaType::Int, "First", 1);
    BrowserProperty *second = f.variant(QMetaType::Int, "Second", 2);
    f.browser.addProperty(first);
    f.browser.addProperty(second);
    BrowserFixture::EditLog log(f);

    f.click(first);
    auto *spin = f.editorOf<QSpinBox>(first);
    QVERIFY(spin);
    spin->setFocus();
    typeInto(spin, "11");
    // A click on the other row's value: the first editor commits and closes,
    // the second opens.
    f.click(second);

    QCOMPARE(log.variants.count(), 1);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant(11));
    QVERIFY(!f.browser.editor(first));
    QVERIFY(f.editorOf<QSpinBox>(second));
}

// Checks that attributes reach both the cell text and the editor. The suffixes start with their
// own space, as nothing adds one: 3 with " ℃" shows as "3 ℃".
void TestPropertyEditors::editorsKnowTheirAttributes()
{
    BrowserFixture f;
    BrowserProperty *whole = f.variant(QMetaType::Int, "Whole", 3);
    f.variants.setAttribute(whole, "minimum", -30);
    f.variants.setAttribute(whole, "maximum", 55);
    f.variants.setAttribute(whole, "singleStep", 5);
    f.variants.setAttribute(whole, "suffix", " ℃");
    BrowserProperty *real = f.variant(QMetaType::Double, "Real", 12.345);
    f.variants.setAttribute(real, "decimals", 3);
    f.variants.setAttribute(real, "singleStep", 0.001);
    f.variants.setAttribute(real, "minimum", 0);
    f.variants.setAttribute(real, "maximum", 99.5);
    f.variants.setAttribute(real, "suffix", " m³");
    f.browser.addProperty(whole);
    f.browser.addProperty(real);

    QCOMPARE(f.browser.indexOf(whole, 1).data().toString(), QString("3 ℃"));
    QCOMPARE(f.browser.indexOf(real, 1).data().toString(), QString("12.345 m³"));

    QVERIFY(f.browser.editProperty(whole));
    auto *spin = f.editorOf<QSpinBox>(whole);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), -30);
    QCOMPARE(spin->maximum(), 55);
    QCOMPARE(spin->singleStep(), 5);
    QCOMPARE(spin->suffix(), QString(" ℃"));
    QCOMPARE(spin->value(), 3);
    // The first editor is closed before the next row's opens, so each is checked alone.
    BrowserFixture::keyIn(spin, Qt::Key_Escape);

    QVERIFY(f.browser.editProperty(real));
    auto *dspin = f.editorOf<QDoubleSpinBox>(real);
    QVERIFY(dspin);
    QCOMPARE(dspin->decimals(), 3);
    QCOMPARE(dspin->singleStep(), 0.001);
    QCOMPARE(dspin->maximum(), 99.5);
    // A QDoubleSpinBox rounds to its decimals, two by default, so 12.345 comes through whole only
    // if the editor takes its three decimals before its value.
    QCOMPARE(dspin->value(), 12.345);
    QCOMPARE(dspin->suffix(), QString(" m³"));
}

void TestPropertyEditors::patternGuardsTextEdits()
{
    BrowserFixture f;
    BrowserProperty *name = f.variant(QMetaType::QString, "Name", "abc");
    f.variants.setAttribute(name, "regExp", QRegularExpression("[a-z]{3,5}"));
    f.browser.addProperty(name);
    BrowserFixture::EditLog log(f);

    // Too short: Return neither commits nor closes; Escape closes.
    QVERIFY(f.browser.editProperty(name));
    auto *line = f.editorOf<QLineEdit>(name);
    QVERIFY(line);
    // "ab" can still grow into a match, so the line edit accepts the keys but counts the text as
    // unfinished, and the editor stays open on Return.
    typeInto(line, "ab");
    BrowserFixture::keyIn(line, Qt::Key_Return);
    QCOMPARE(log.total(), 0);
    BrowserFixture::keyIn(line, Qt::Key_Escape);
    QVERIFY(!f.browser.editor(name));

    // Characters outside the pattern are refused as they are typed.
    QVERIFY(f.browser.editProperty(name));
    line = f.editorOf<QLineEdit>(name);
    // No text starting with "de9" can match, so the 9 is dropped and the f follows: "def" has the
    // three letters the pattern needs.
    typeInto(line, "de9f");
    QCOMPARE(line->text(), QString("def"));
    BrowserFixture::keyIn(line, Qt::Key_Return);
    QCOMPARE(log.variants.count(), 1);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant("def"));
}

// --- yes/no rows ------------------------------------------------------------

void TestPropertyEditors::boolClickCommitsAtOnce()
{
    BrowserFixture f;
    BrowserProperty *row = f.variant(QMetaType::Bool, "Enabled", false);
    // The first caption stands for false, the second for true.
    f.variants.setAttribute(row, "captions", QStringList{"No", "Yes"});
    f.browser.addProperty(row);
    BrowserFixture::EditLog log(f);

    // Opened and closed with Escape: nothing.
    f.click(row);
    auto *box = f.editorOf<QCheckBox>(row);
    QVERIFY(box);
    QCOMPARE(box->text(), QString("No"));
    QVERIFY(!box->isChecked());
    BrowserFixture::keyIn(box, Qt::Key_Escape);
    QCOMPARE(log.total(), 0);

    // Opened and closed with Return, untouched: nothing.
    f.click(row);
    box = f.editorOf<QCheckBox>(row);
    QVERIFY(box);
    // Return on the untouched box closes it without toggling; the toggle key is Space.
    BrowserFixture::keyIn(box, Qt::Key_Return);
    QCOMPARE(log.total(), 0);
    QCOMPARE(f.variants.value(row), QVariant(false));

    // One click on the box: one edit, and the editor is gone.
    f.click(row);
    box = f.editorOf<QCheckBox>(row);
    QVERIFY(box);
    // No Return follows: toggling is the whole edit, so the box commits and closes by itself.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QCOMPARE(log.total(), 1);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant(true));
    QVERIFY(!f.browser.editor(row));
    QCOMPARE(f.browser.indexOf(row, 1).data().toString(), QString("Yes"));

    // Space on the open box toggles it back: a second edit.
    f.click(row);
    box = f.editorOf<QCheckBox>(row);
    QVERIFY(box);
    QCOMPARE(box->text(), QString("Yes"));
    // The row holds true by now, so this toggle gives false, and the log has two edits with the
    // latest at index 1.
    BrowserFixture::keyIn(box, Qt::Key_Space);
    QCOMPARE(log.variants.count(), 2);
    QCOMPARE(log.variants.at(1).at(1).value<QVariant>(), QVariant(false));
}

void TestPropertyEditors::boolCaptions_data()
{
    QTest::addColumn<QVariant>("captions");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("shown");
    // An invalid captions value means that the attribute is not set at all. With only one caption
    // there is no text for true, so that row falls back to "True" and not to the lone "Off".
    QTest::newRow("default, false") << QVariant() << false << "False";
    QTest::newRow("default, true") << QVariant() << true << "True";
    QTest::newRow("Off/On, true") << QVariant(QStringList{"Off", "On"}) << true << "On";
    QTest::newRow("Off/On, false") << QVariant(QStringList{"Off", "On"}) << false << "Off";
    QTest::newRow("one caption, true") << QVariant(QStringList{"Off"}) << true << "True";
}

void TestPropertyEditors::boolCaptions()
{
    QFETCH(QVariant, captions);
    QFETCH(bool, value);
    QFETCH(QString, shown);
    BrowserFixture f;
    BrowserProperty *row = f.variant(QMetaType::Bool, "Row", value);
    if (captions.isValid())
        f.variants.setAttribute(row, "captions", captions);
    f.browser.addProperty(row);
    QCOMPARE(f.browser.indexOf(row, 1).data().toString(), shown);
    // The icon has to be there with default and custom captions alike. Turning textVisible off
    // afterwards empties the cell's text.
    QVERIFY(!f.browser.indexOf(row, 1).data(Qt::DecorationRole).value<QIcon>().isNull());
    f.variants.setAttribute(row, "textVisible", false);
    QCOMPARE(f.browser.indexOf(row, 1).data().toString(), QString());
}

// --- what the program does is no edit ---------------------------------------

void TestPropertyEditors::programChangesNeverEcho()
{
    // One log watches the whole run and is compared just once, at the end, so a single echo from
    // one of the steps below fails the test.
    BrowserFixture f;
    BrowserProperty *whole = f.variant(QMetaType::Int, "Whole", 10);
    f.variants.setAttribute(whole, "minimum", 0);
    f.variants.setAttribute(whole, "maximum", 100);
    BrowserProperty *real = f.variant(QMetaType::Double, "Real", 1.5);
    BrowserProperty *flag = f.variant(QMetaType::Bool, "Flag", false);
    BrowserProperty *text = f.variant(QMetaType::QString, "Text", "a");
    BrowserProperty *mode = f.choice("Mode", {"A", "B", "C"}, {1, 10, 100}, 0);
    BrowserProperty *state = f.readOnlyEnums.addProperty("State");
    f.readOnlyEnums.setEnumNames(state, {"Off", "On"});
    BrowserProperty *group = f.group("Group", {whole, real, flag, text, mode, state});
    f.browser.addProperty(group);
    BrowserFixture::EditLog log(f);

    // With an editor open on one row (untouched) and closed on the others.
    QVERIFY(f.browser.editProperty(whole));
    f.variants.setValue(whole, 20);
    // 200 goes past the maximum of 100 and is kept. Narrowing the range to 30 to 50 afterwards
    // leaves it at 200 too, which is what the cell must show.
    f.variants.setValue(whole, 200); // outside the range: shown as it is
    f.variants.setAttribute(whole, "maximum", 50);
    f.variants.setAttribute(whole, "minimum", 30);
    f.variants.setValue(real, 2.25);
    f.variants.setValue(flag, true);
    f.variants.setValue(text, "b");
    f.enums.setValue(mode, 2);
    f.enums.setEnumNames(mode, {"X", "Y"}); // position 2 falls away: first text
    // One value for two texts: fewer entries are on offer, but the cell goes on showing "X".
    f.enums.setValues(mode, {5});
    f.readOnlyEnums.setValue(state, 1);
    group->setPropertyName("Renamed");
    text->setEnabled(false);
    QCOMPARE(f.browser.indexOf(whole, 1).data().toString(), QString("200"));
    QCOMPARE(f.browser.indexOf(mode, 1).data().toString(), QString("X"));
    // The open spin box can hold at most 50 while the row holds 200. Return must not take that
    // difference for an edit, since the user typed nothing.
    BrowserFixture::keyIn(f.browser.editor(whole), Qt::Key_Return);

    // The whole tree rebuilt from the same rows.
    f.browser.clear();
    // Clearing the browser takes the rows off the view but does not delete them, so the same group
    // can be added again.
    f.browser.addProperty(group);
    QCOMPARE(log.total(), 0);
}

void TestPropertyEditors::narrowedRangeKeepsValueAndEmitsNothing()
{
    // Thresholds 50 and 45 with hysteresis 10: the lower one may not exceed
    // 40, although it stands at 45.
    BrowserFixture f;
    BrowserProperty *lower = f.variant(QMetaType::Double, "Min humidity threshold", 45.0);
    f.variants.setAttribute(lower, "decimals", 1);
    f.variants.setAttribute(lower, "minimum", 10);
    f.variants.setAttribute(lower, "maximum", 90);
    f.browser.addProperty(lower);
    BrowserFixture::EditLog log(f);
    // This spy is on valueChanged and not on valueEdited, so it would also catch the manager
    // clamping the row without calling it an edit.
    QSignalSpy shown(&f.variants, &VariantPropertyManager::valueChanged);

    f.variants.setAttribute(lower, "maximum", 40);
    QCOMPARE(f.variants.value(lower), QVariant(45.0));
    QCOMPARE(f.browser.indexOf(lower, 1).data().toString(), QString("45.0"));
    QCOMPARE(shown.count(), 0);
    QCOMPARE(log.total(), 0);

    // The editor opens clamped to the new bound; closing it writes nothing.
    QVERIFY(f.browser.editProperty(lower));
    auto *spin = f.editorOf<QDoubleSpinBox>(lower);
    QVERIFY(spin);
    QCOMPARE(spin->maximum(), 40.0);
    // This is 45 clamped to the maximum of 40. Return has to be measured against this 40 and not
    // against the row's 45, or closing the editor would write a value nobody entered.
    QCOMPARE(spin->value(), 40.0);
    BrowserFixture::keyIn(spin, Qt::Key_Return);
    QCOMPARE(log.total(), 0);
    QCOMPARE(f.variants.value(lower), QVariant(45.0));

    // A value the user enters inside the new range is an edit.
    QVERIFY(f.browser.editProperty(lower));
    spin = f.editorOf<QDoubleSpinBox>(lower);
    // 38 differs from the 40 the editor opened with and lies within 10 to 40.
    typeInto(spin, "38");
    BrowserFixture::keyIn(spin, Qt::Key_Return);
    QCOMPARE(log.variants.count(), 1);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant(38.0));

    // A minimum above the maximum raises the maximum.
    f.variants.setAttribute(lower, "minimum", 60);
    // The range was 10 to 40; a minimum of 60 makes it 60 to 60, so it is not left inverted.
    QCOMPARE(f.variants.attributeValue(lower, "maximum"), QVariant(60.0));
}

void TestPropertyEditors::narrowedRangeUnderOpenEditorCommitsNothing_data()
{
    QTest::addColumn<QString>("typed"); // before the range narrows
    QTest::addColumn<int>("committed"); // -1: nothing
    QTest::newRow("untouched, clamped") << "" << -1;
    // 50 fits the old maximum of 55 but not the new 40. The clamped 40 was not entered by the
    // user, so nothing is committed; the 25 of the next row fits both ranges and counts.
    QTest::newRow("typed, clamped") << "50" << -1;
    QTest::newRow("typed, inside the new range") << "25" << 25;
}

void TestPropertyEditors::narrowedRangeUnderOpenEditorCommitsNothing()
{
    QFETCH(QString, typed);
    QFETCH(int, committed);
    BrowserFixture f;
    BrowserProperty *upper = f.variant(QMetaType::Int, "Max temp threshold", 45);
    f.variants.setAttribute(upper, "minimum", -30);
    f.variants.setAttribute(upper, "maximum", 55);
    f.browser.addProperty(upper);
    BrowserFixture::EditLog log(f);

    QVERIFY(f.browser.editProperty(upper));
    auto *spin = f.editorOf<QSpinBox>(upper);
    QVERIFY(spin);
    if (!typed.isEmpty())
        typeInto(spin, typed);
    f.variants.setAttribute(upper, "maximum", 40);
    // Same widget as before: a range change adjusts the open editor and does not replace it.
    QCOMPARE(f.browser.editor(upper), spin);
    QCOMPARE(spin->maximum(), 40);
    BrowserFixture::keyIn(spin, Qt::Key_Return);

    // A dropped edit leaves the row at 45, above its maximum of 40.
    if (committed < 0) {
        QCOMPARE(log.total(), 0);
        QCOMPARE(f.variants.value(upper), QVariant(45));
    } else {
        QCOMPARE(log.variants.count(), 1);
        QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant(committed));
    }
}

void TestPropertyEditors::refreshKeepsOpenEditorAndTypedValue()
{
    BrowserFixture f;
    BrowserProperty *edited = f.variant(QMetaType::Int, "Edited", 1);
    BrowserProperty *status = f.variant(QMetaType::QString, "Status", "Normal");
    BrowserProperty *mode = f.choice("Mode", {"A", "B"}, {0, 1}, 0);
    f.browser.addProperty(f.group("Group", {edited, status, mode}));
    BrowserFixture::EditLog log(f);
    // A persistent index follows its row through inserts and moves but turns invalid on a model
    // reset, so the comparison after the loop catches a refresh that resets the model.
    const QPersistentModelIndex cell = f.browser.indexOf(edited, 1);

    QVERIFY(f.browser.editProperty(edited));
    // A QPointer turns null when the widget is deleted, so the check after the loop finds a closed
    // editor where a plain pointer would dangle.
    QPointer<QSpinBox> spin = f.editorOf<QSpinBox>(edited);
    QVERIFY(spin);
    typeInto(spin, "12");
    // A status refresh of every row, the edited one included.
    for (int i = 0; i < 3; ++i) {
        // The row runs through 90, 91 and 92 under the editor, which must keep the typed 12 all
        // the while.
        f.variants.setValue(edited, 90 + i);
        f.variants.setValue(status, QString("Alarm %1").arg(i));
        f.enums.setValue(mode, i % 2);
        f.browser.setBackgroundColor(status, QColor(249, 183, 189));
    }
    QVERIFY(spin);
    QCOMPARE(f.browser.editor(edited), spin.data());
    QVERIFY(spin->isVisible());
    QCOMPARE(spin->value(), 12);
    QCOMPARE(QModelIndex(cell), f.browser.indexOf(edited, 1));
    QCOMPARE(f.browser.indexOf(status, 1).data().toString(), QString("Alarm 2"));

    // The row stands at 92 by now; Return overwrites it with the typed 12.
    BrowserFixture::keyIn(spin, Qt::Key_Return);
    QCOMPARE(log.total(), 1);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant(12));
}

void TestPropertyEditors::untouchedEditorFollowsTheRow()
{
    BrowserFixture f;
    BrowserProperty *text = f.variant(QMetaType::QString, "Text", "old");
    BrowserProperty *flag = f.variant(QMetaType::Bool, "Flag", false);
    f.browser.addProperty(text);
    f.browser.addProperty(flag);
    BrowserFixture::EditLog log(f);

    QVERIFY(f.browser.editProperty(text));
    auto *line = f.editorOf<QLineEdit>(text);
    // With nothing typed the editor takes the program's value, and its starting point moves along:
    // measured against "old", the Return below would look like an edit.
    f.variants.setValue(text, "new");
    QCOMPARE(line->text(), QString("new"));
    BrowserFixture::keyIn(line, Qt::Key_Return);

    QVERIFY(f.browser.editProperty(flag));
    auto *box = f.editorOf<QCheckBox>(flag);
    f.variants.setValue(flag, true);
    QVERIFY(box->isChecked());
    QCOMPARE(box->text(), QString("True"));
    BrowserFixture::keyIn(box, Qt::Key_Escape);
    QCOMPARE(log.total(), 0);
}

void TestPropertyEditors::partlyTypedNumberSurvivesRefresh()
{
    BrowserFixture f;
    BrowserProperty *row = f.variant(QMetaType::Int, "Row", 4);
    // A spin box refuses a minus sign unless its minimum is below zero, so the test needs a
    // negative range.
    f.variants.setAttribute(row, "minimum", -50);
    f.browser.addProperty(row);
    BrowserFixture::EditLog log(f);

    QVERIFY(f.browser.editProperty(row));
    auto *spin = f.editorOf<QSpinBox>(row);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClick(spin, Qt::Key_Minus);
    QCOMPARE(spin->text(), QString("-"));
    // "-" is no number yet, so the editor has no new value to compare; the unfinished text itself
    // has to count as typing. If 9 were written into the editor here, the 7 that follows could not
    // complete -7.
    f.variants.setValue(row, 9);
    QCOMPARE(spin->text(), QString("-"));
    QTest::keyClicks(spin, "7");
    BrowserFixture::keyIn(spin, Qt::Key_Return);
    QCOMPARE(log.variants.count(), 1);
    QCOMPARE(log.variants.at(0).at(1).value<QVariant>(), QVariant(-7));
}

void TestPropertyEditors::lockEndsWithTheEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::newRow("unchanged, Return") << int(Qt::Key_Return) << "";
    QTest::newRow("changed, Escape") << int(Qt::Key_Escape) << "9";
    QTest::newRow("changed, Return") << int(Qt::Key_Return) << "9";
}

// The lock belongs to one manager and lasts as long as an editor is open on its row: it comes with
// editProperty and goes however the editor closes, with or without an edit.
void TestPropertyEditors::lockEndsWithTheEditor()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    BrowserFixture f;
    BrowserProperty *row = f.variant(QMetaType::Int, "Row", 1);
    BrowserProperty *mode = f.choice("Mode", {"A", "B"}, {0, 1}, 0);
    f.browser.addProperty(row);
    f.browser.addProperty(mode);

    QVERIFY(!f.variants.locked());
    QVERIFY(f.browser.editProperty(row));
    QVERIFY(f.variants.locked());
    QWidget *editor = f.browser.editor(row);
    if (!typed.isEmpty())
        typeInto(editor, typed);
    BrowserFixture::keyIn(editor, Qt::Key(key));
    QVERIFY(!f.browser.editor(row));
    QVERIFY(!f.variants.locked());

    // The drop-down is closed by the same key with nothing typed or chosen, so in this half the
    // three data rows differ only in how the editor is closed.
    QVERIFY(!f.enums.locked());
    QVERIFY(f.browser.editProperty(mode));
    QVERIFY(f.enums.locked());
    BrowserFixture::keyIn(f.browser.editor(mode), Qt::Key(key));
    QVERIFY(!f.enums.locked());
}

// --- enumerations -----------------------------------------------------------

void TestPropertyEditors::constrainedEnumOffers_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("currentEntry");

    const QStringList four{"500 pulses/hour", "1000 pulses/hour", "3000 pulses/hour",
                           "5000 pulses/hour"};
    // A position is offered only if it has both a value and a text, so the shorter list decides:
    // three values with four texts give three entries, and so do four values with three texts.
    QTest::newRow("three values, four texts")
        << four << QVector<int>{0, 1, 2} << 1 << QStringList(four.mid(0, 3)) << 1;
    QTest::newRow("four values, three texts")
        << QStringList{"A", "B", "C"} << QVector<int>{0, 1, 2, 3} << 2
        << QStringList{"A", "B", "C"} << 2;
    // Two values offer positions 0 and 1. The row stands at 3, which has a text to show but no
    // entry, so the drop-down has no current entry.
    QTest::newRow("shown position not offered")
        << four << QVector<int>{0, 1} << 3 << QStringList(four.mid(0, 2)) << -1;
    QTest::newRow("no values") << four << QVector<int>{} << 0 << QStringList{} << -1;
}

void TestPropertyEditors::constrainedEnumOffers()
{
    QFETCH(QStringList, names);
    QFETCH(QVector<int>, values);
    QFETCH(int, position);
    QFETCH(QStringList, offered);
    QFETCH(int, currentEntry);

    BrowserFixture f;
    BrowserProperty *row = f.choice("Poll period", names, values, position);
    f.browser.addProperty(row);
    // The cell takes its text from the names alone, whether or not the position is offered.
    QCOMPARE(f.browser.indexOf(row, 1).data().toString(), names.at(position));

    f.click(row);
    auto *combo = f.editorOf<QComboBox>(row);
    QVERIFY(combo);
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
        // An entry's data is its position, not the value it stands for.
        QCOMPARE(combo->itemData(i).toInt(), i);
        QCOMPARE(combo->itemData(i, Qt::ToolTipRole).toString(), combo->itemText(i));
    }
    QCOMPARE(texts, offered);
    QCOMPARE(combo->currentIndex(), currentEntry);
}

void TestPropertyEditors::constrainedEnumChoice_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("value"); // the row's value afterwards
    // Position 1 of {1, 10, 100, 1000} is the value 10.
    QTest::newRow("the second entry") << 0 << 1 << true << 10;
    QTest::newRow("the last entry") << 1 << 3 << true << 1000;
    QTest::newRow("the entry shown") << 2 << 2 << false << 100;
}

void TestPropertyEditors::constrainedEnumChoice()
{
    QFETCH(int, shown);
    QFETCH(int, chosen);
    QFETCH(bool, edited);
    QFETCH(int, value);
    const QStringList names{"1 l/pulse", "10 l/pulse", "100 l/pulse", "1000 l/pulse"};
    BrowserFixture f;
    BrowserProperty *row = f.choice("Water sensor liter per impulse", names,
                                    {1, 10, 100, 1000}, shown);
    f.browser.addProperty(row);
    BrowserFixture::EditLog log(f);

    f.click(row);
    auto *combo = f.editorOf<QComboBox>(row);
    QVERIFY(combo);
    BrowserFixture::choose(combo, chosen);

    QCOMPARE(log.total(), edited ? 1 : 0);
    // The edit reports the chosen position, and currentValue turns it into the value: choosing the
    // last entry reports 3, while currentValue gives 1000.
    if (edited)
        QCOMPARE(log.enums.at(0).at(1).value<QVariant>(), QVariant(chosen));
    QCOMPARE(f.enums.value(row), chosen);
    QCOMPARE(f.enums.currentValue(row), QVariant(value));
    QCOMPARE(f.browser.indexOf(row, 1).data().toString(), names.at(chosen));
    // Picking the entry already shown reports nothing but still closes the editor.
    QVERIFY(!f.browser.editor(row));
}

void TestPropertyEditors::constrainedEnumCancelGivesNothing()
{
    // The values 7 to 9 do not overlap the positions 0 to 2, so a mix-up of the two would show in
    // the final check. The editor is opened twice, closed once with Escape and once with Return.
    BrowserFixture f;
    BrowserProperty *row = f.choice("Mode", {"A", "B", "C"}, {7, 8, 9}, 0);
    f.browser.addProperty(row);
    BrowserFixture::EditLog log(f);

    f.click(row);
    QVERIFY(f.editorOf<QComboBox>(row));
    BrowserFixture::keyIn(f.browser.editor(row), Qt::Key_Escape);
    QVERIFY(!f.browser.editor(row));
    f.click(row);
    BrowserFixture::keyIn(f.browser.editor(row), Qt::Key_Return);
    QVERIFY(!f.browser.editor(row));
    QCOMPARE(log.total(), 0);
    QCOMPARE(f.enums.value(row), 0);
}

void TestPropertyEditors::enumIgnoresPositionsOutsideItsTexts_data()
{
    QTest::addColumn<int>("before"); // -1: a newly made row
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("shown");
    QTest::newRow("new row, negative") << -1 << -1 << "No errors";
    QTest::newRow("new row, past the end") << -1 << 6 << "No errors";
    // Ignored does not mean clamped: from 2, clamping -65 to 0 would show "No errors" instead of
    // "High". On a new row, clamping 6 to the last text would show "High" instead of "No errors".
    QTest::newRow("shown 2, negative") << 2 << -65 << "High";
    QTest::newRow("shown 2, past the end") << 2 << 3 << "High";
    QTest::newRow("shown 2, to 0") << 2 << 0 << "No errors";
}

// The same positions go to a plain and to a constrained enumeration, which have to follow the same
// rule.
void TestPropertyEditors::enumIgnoresPositionsOutsideItsTexts()
{
    QFETCH(int, before);
    QFETCH(int, set);
    QFETCH(QString, shown);
    BrowserFixture f;
    BrowserProperty *ro = f.readOnlyEnums.addProperty("Error");
    f.readOnlyEnums.setEnumNames(ro, {"No errors", "Low", "High"});
    BrowserProperty *rw = f.choice("Error", {"No errors", "Low", "High"}, {0, 1, 2}, 0);
    if (before >= 0) {
        f.readOnlyEnums.setValue(ro, before);
        f.enums.setValue(rw, before);
    }
    f.browser.addProperty(ro);
    f.browser.addProperty(rw);
    f.readOnlyEnums.setValue(ro, set);
    f.enums.setValue(rw, set);
    QCOMPARE(f.browser.indexOf(ro, 1).data().toString(), shown);
    QCOMPARE(f.browser.indexOf(rw, 1).data().toString(), shown);
}

void TestPropertyEditors::readOnlyEnumHasNoEditor()
{
    // This manager has no factory in the fixture, so its rows can be shown but not opened, be it
    // by click or by call.
    BrowserFixture f;
    BrowserProperty *state = f.readOnlyEnums.addProperty("State");
    f.readOnlyEnums.setEnumNames(state, {"Normal", "Alarm"});
    f.browser.addProperty(state);
    QVERIFY(!f.browser.isEditable(state));
    f.click(state);
    QVERIFY(!f.browser.editor(state));
    QVERIFY(!f.browser.editProperty(state));
}

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file and not in a header.
MORVANE_TEST_MAIN(TestPropertyEditors)
#include "tst_editors.moc"
