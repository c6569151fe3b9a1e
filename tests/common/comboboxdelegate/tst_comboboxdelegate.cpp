// Which cells the combo-box delegate edits, and what it writes back.

#include "comboboxdelegate.h"
#include "testmain.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// A one-column table whose only cell offers `choices` and holds `chosen`.
struct Table
{
    // The choices go into Qt::UserRole as a string list and the chosen text into Qt::EditRole, the
    // two roles that the tests read back. The view is shown so that its cells have real positions.
    Table(const QStringList &choices, const QString &chosen)
    {
        model.setRowCount(1);
        model.setColumnCount(1);
        model.setData(cell(), choices, Qt::UserRole);
        model.setData(cell(), chosen, Qt::EditRole);
        view.setModel(&model);
        view.setItemDelegateForColumn(0, &delegate);
        view.resize(400, 200);
        view.show();
    }
    QModelIndex cell() const { return model.index(0, 0); }
    QComboBox *openEditor()
    {
        view.edit(cell());
        // Null when no editor opened, and also when the editor is not a combo box.
        return qobject_cast<QComboBox *>(view.indexWidget(cell()));
    }

    // The view does not own its model or delegate. Members are destroyed in reverse order, so the
    // view, declared last, goes before both.
    QStandardItemModel model;
    ComboBoxDelegate delegate;
    QTableView view;
};

} // namespace

class TestComboBoxDelegate : public QObject
{
    Q_OBJECT
private slots:
    void editorChoice_data();
    void editorChoice();
    void preselectsTheChosenText_data();
    void preselectsTheChosenText();
    void writesChoiceAndChoices();
    void repeatedEditorDataDoesNotDuplicate();
    void emptyEditorWritesNothing();
};

void TestComboBoxDelegate::editorChoice_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("editable");
    QTest::newRow("no choices") << QStringList() << false;
    // A single choice leaves nothing to pick, so the limit lies between one and two choices.
    QTest::newRow("one choice") << QStringList{"1.0"} << false;
    QTest::newRow("two choices") << QStringList{"1.0", "1.1"} << true;
    QTest::newRow("three choices") << QStringList{"1.0", "1.1", "2.0"} << true;
}

void TestComboBoxDelegate::editorChoice()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, editable);
    // value(0) returns an empty string for an empty list, where at(0) would assert.
    Table table(choices, choices.value(0));
    QComboBox *combo = table.openEditor();
    QCOMPARE(combo != nullptr, editable);
    if (!combo) {
        // A null combo could still mean another kind of editor, so the cell must hold no widget at
        // all, and no combo box may be left in the view.
        QVERIFY(!table.view.indexWidget(table.cell()));
        QVERIFY(!table.view.findChild<QComboBox *>());
        return;
    }
    QVERIFY(!combo->hasFrame());
    QCOMPARE(combo->geometry(), table.view.visualRect(table.cell()));
    QCOMPARE(combo->count(), choices.size());
    for (int i = 0; i < choices.size(); ++i)
        QCOMPARE(combo->itemText(i), choices.at(i));
}

void TestComboBoxDelegate::preselectsTheChosenText_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("current");
    QTest::newRow("first") << "1.0.3" << 0;
    QTest::newRow("last") << "2.0.0" << 2;
    // A text that is not in the list falls back to the first entry.
    QTest::newRow("not offered: first") << "0.9.0" << 0;
    // Read as an index, "1" would select "1.1.0"; as a text it matches no entry in full, so the
    // first one is chosen.
    QTest::newRow("number is a text, not an index") << "1" << 0;
}

void TestComboBoxDelegate::preselectsTheChosenText()
{
    QFETCH(QString, chosen);
    QFETCH(int, current);
    Table table({"1.0.3", "1.1.0", "2.0.0"}, chosen);
    QComboBox *combo = table.openEditor();
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), current);
}

void TestComboBoxDelegate::writesChoiceAndChoices()
{
    const QStringList choices{"1.0.3", "1.1.0", "2.0.0"};
    Table table(choices, "1.0.3");
    QComboBox *combo = table.openEditor();
    QVERIFY(combo);
    combo->setCurrentIndex(1);
    // Called directly, so the test does not depend on when the view commits its editor.
    table.delegate.setModelData(combo, &table.model, table.cell());
    QCOMPARE(table.model.data(table.cell(), Qt::EditRole).toString(), QStringLiteral("1.1.0"));
    // The choices must survive the write, or the cell could not offer them the next time.
    QCOMPARE(table.model.data(table.cell(), Qt::UserRole).toStringList(), choices);
}

void TestComboBoxDelegate::repeatedEditorDataDoesNotDuplicate()
{
    const QStringList choices{"1.0.3", "1.1.0", "2.0.0"};
    Table table(choices, "1.1.0");
    QComboBox *combo = table.openEditor();
    QVERIFY(combo);
    // The view refreshes an open editor when its cell changes.
    table.model.setData(table.cell(), "2.0.0", Qt::EditRole);
    // The refresh fills the same combo again; appending instead of replacing would give six
    // entries.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 2);
    table.delegate.setModelData(combo, &table.model, table.cell());
    QCOMPARE(table.model.data(table.cell(), Qt::UserRole).toStringList(), choices);
}

void TestComboBoxDelegate::emptyEditorWritesNothing()
{
    Table table({"a", "b"}, "b");
    QComboBox empty;
    // A combo without entries has an empty current text; writing it would blank the cell and lose
    // its choices.
    table.delegate.setModelData(&empty, &table.model, table.cell());
    QCOMPARE(table.model.data(table.cell(), Qt::EditRole).toString(), QStringLiteral("b"));
    QCOMPARE(table.model.data(table.cell(), Qt::UserRole).toStringList(),
             (QStringList{"a", "b"}));
}

MORVANE_TEST_MAIN(TestComboBoxDelegate)
#include "tst_comboboxdelegate.moc"
