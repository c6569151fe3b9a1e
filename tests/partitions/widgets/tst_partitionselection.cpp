// The partition mask selector: rows and mask, the shown text, the ignore
// list, the focus handling and its signals.

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "partitionselectionwidget.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A coordinator of edition isp0 (17 partitions) with its partition model.
struct SelectionFixture
{
    SelectionFixture()
    {
        // The edition is set before a test builds its selector, so the selector has its 16 rows
        // from the start. Without it the list stays empty, as listFollowsTheEdition() shows.
        coordinator.session()->compatProxy().setType(isp0, 0, 0, 0);
        model = new PartitionModel(coordinator.session(), nullptr);
        coordinator.setPartitionModel(model);
    }
    CoordinatorCore coordinator;
    // Also handed to the coordinator. The tests reach partitions through it to name them before
    // the selector is made.
    PartitionModel *model;
};

QComboBox *combo(PartitionSelectionWidget &widget)
{
    // The lookup goes by object name and gives null when no child has it, so renaming the combo
    // box breaks these tests.
    return widget.findChild<QComboBox *>(QStringLiteral("cbPartitions"));
}

QAbstractItemModel *rows(PartitionSelectionWidget &widget)
{
    // Fetched from the combo box at each use, so no test holds on to a model across a rebuild.
    return combo(widget)->model();
}

// Bit r + 1 for every row r whose check box is set.
uint32_t checkedRows(PartitionSelectionWidget &widget)
{
    // Row 0 is partition 1, so rows 0 and 1 checked give 0x2 | 0x4 = 0x6. Bit 0 stays clear. A row
    // without a check state reads as 0, which is unchecked.
    uint32_t mask = 0;
    QAbstractItemModel *model = rows(widget);
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            mask |= uint32_t(1) << (row + 1);
    return mask;
}

bool choosable(PartitionSelectionWidget &widget, unsigned id)
{
    // Partition ids start at 1 and rows at 0, so id has to be at least 1.
    const Qt::ItemFlags flags = rows(widget)->index(int(id) - 1, 0).flags();
    // A choosable row can be checked but not selected. A blocked row is the reverse: selectable,
    // but neither enabled nor checkable.
    return (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled) && !(flags & Qt::ItemIsSelectable);
}

} // namespace

class TestPartitionSelection : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void mask_data();
    void mask();
    void listFollowsTheEdition();
    void ignoreList();
    void ignoreListOutOfRange_data();
    void ignoreListOutOfRange();
    void ignoreListEmptiedOnDisconnect();
    void blockedFromTheStart_data();
    void blockedFromTheStart();
    void allEnabledRestoresTheLastMask();
    void editedOnlyAfterShow();
    void spaceOpensListAndKeepsFocusOut();
    void withoutEditionOnlyRemembers();
};

void TestPartitionSelection::form()
{
    SelectionFixture panel;
    PartitionSelectionWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("PartitionSelectionWidget"));
    QCOMPARE(widget.minimumSize(), QSize(250, 40));
    // The widget itself takes no focus; its combo box does, by Tab and by click.
    QCOMPARE(widget.focusPolicy(), Qt::NoFocus);
    auto *label = widget.findChild<QLabel *>(QStringLiteral("lblPartitions"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Control partitions:"));
    widget.setName(QStringLiteral("Partitions:"));
    QCOMPARE(label->text(), QStringLiteral("Partitions:"));
    QComboBox *box = combo(widget);
    QVERIFY(box);
    QVERIFY(box->isEditable());
    QVERIFY(box->lineEdit()->isReadOnly());
    QCOMPARE(box->maxVisibleItems(), 20);
    QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    // One row per configurable partition: 1 .. 16, every one unchecked.
    QCOMPARE(rows(widget)->rowCount(), 16);
    // This is the row text before the widget is shown. Showing it changes the form for unnamed
    // partitions to "Partition # 03", see editedOnlyAfterShow().
    QCOMPARE(rows(widget)->index(4, 0).data().toString(), QStringLiteral("Partition 5"));
    QCOMPARE(checkedRows(widget), 0u);
    QVERIFY(choosable(widget, 1));
    // Only the combo box follows setEnabled.
    widget.setEnabled(false);
    QVERIFY(!box->isEnabled());
    QVERIFY(label->isEnabled());
}

void TestPartitionSelection::mask_data()
{
    QTest::addColumn<uint32_t>("mask");
    QTest::addColumn<QString>("hallName");
    QTest::addColumn<uint32_t>("result");
    QTest::addColumn<QString>("text");
    // 0x6 has bits 1 and 2 set, which are partitions 1 and 2. The text shows two-digit numbers
    // until a name replaces one.
    QTest::newRow("two unnamed") << uint32_t(0x6) << QString() << uint32_t(0x6) << "01, 02";
    QTest::newRow("one named") << uint32_t(0x6) << "Hall" << uint32_t(0x6) << "Hall, 02";
    QTest::newRow("bit 0 has no row") << uint32_t(0x1) << QString() << uint32_t(0) << "Not selected";
    QTest::newRow("nothing") << uint32_t(0) << "Hall" << uint32_t(0) << "Not selected";
    QTest::newRow("last partition") << (uint32_t(1) << 16) << QString() << (uint32_t(1) << 16) << "16";
    // Bit 5 is partition 5. Bits 17 and 31 have no row among the 16, so they drop out of the mask
    // that is read back.
    QTest::newRow("bits past the list") << (uint32_t(0x20) | uint32_t(1) << 17 | uint32_t(1) << 31) << QString()
                                        << uint32_t(0x20) << "05";
    // Bits 1 to 16 remain, which is 0x1FFFE; bit 0 and bits 17 to 31 are lost.
    QTest::newRow("every bit") << uint32_t(0xFFFFFFFF) << "Hall" << uint32_t(0x1FFFE)
                               << "Hall, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11, 12, 13, 14, 15, 16";
}

void TestPartitionSelection::mask()
{
    QFETCH(uint32_t, mask);
    QFETCH(QString, hallName);
    QFETCH(uint32_t, result);
    QFETCH(QString, text);
    SelectionFixture panel;
    // An empty hallName leaves partition 1 unnamed. The name is given before the selector exists,
    // so its text can use it.
    if (!hallName.isEmpty())
        QVERIFY(panel.model->partition(1)->setName(hallName));
    PartitionSelectionWidget widget;
    QSignalSpy changed(&widget, &PartitionSelectionWidget::changed);
    widget.setPartitions(mask);
    QCOMPARE(checkedRows(widget), result);
    QCOMPARE(widget.partitions(), result);
    QCOMPARE(combo(widget)->currentText(), text);
    // One signal for the whole mask, not one per checked row. It also comes when the mask is 0 and
    // no row changes.
    QCOMPARE(changed.count(), 1);
}

void TestPartitionSelection::listFollowsTheEdition()
{
    // SelectionFixture is not used because it sets the edition at once, and this test needs the
    // time before that.
    CoordinatorCore coordinator;
    auto *model = new PartitionModel(coordinator.session(), nullptr);
    coordinator.setPartitionModel(model);
    // The edition is not known yet: no list.
    PartitionSelectionWidget widget;
    QCOMPARE(rows(widget)->rowCount(), 0);
    coordinator.session()->compatProxy().setType(isp0, 0, 0, 0);
    // The test emits the signal itself: the selector rebuilds its rows on it, even when the
    // edition is the same as before.
    emit coordinator.setKestrinType();
    QCOMPARE(rows(widget)->rowCount(), 16);
    widget.setPartitions(0x6);
    // A rebuild loses the check states.
    emit coordinator.setKestrinType();
    QCOMPARE(widget.partitions(), 0u);
}

void TestPartitionSelection::ignoreList()
{
    SelectionFixture panel;
    PartitionSelectionWidget widget;
    // 0x28 is bits 3 and 5, the two partitions that get blocked below.
    widget.setPartitions(0x28);
    widget.appendIgnoreIndexList(3);
    QCOMPARE(widget.partitions(), 0u);
    widget.setPartitions(0x28);
    widget.appendIgnoreIndexList(5);
    // Every rebuild unchecks every row.
    QCOMPARE(widget.partitions(), 0u);
    QVERIFY(!choosable(widget, 3));
    QVERIFY(!choosable(widget, 5));
    QVERIFY(choosable(widget, 4));
    // Row 2 is partition 3. The comparison is exact, so no other flag may be left on a blocked
    // row.
    QCOMPARE(rows(widget)->index(2, 0).flags(), Qt::ItemFlags(Qt::ItemIsSelectable));

    // The first one stays blocked.
    widget.setPartitions(0x2);
    // Partition 3 was added first, so this call does nothing. The mask 0x2 survives, which shows
    // that there was no rebuild either.
    widget.removeIgnoreIndexList(3);
    QVERIFY(!choosable(widget, 3));
    QCOMPARE(widget.partitions(), 0x2u);

    // Partition 5 was added second, so it does leave the list, and the rebuild that follows clears
    // the mask.
    widget.removeIgnoreIndexList(5);
    QVERIFY(choosable(widget, 5));
    QCOMPARE(widget.partitions(), 0u);
    // Not on the list: nothing happens.
    widget.setPartitions(0x2);
    widget.removeIgnoreIndexList(7);
    QCOMPARE(widget.partitions(), 0x2u);
}

void TestPartitionSelection::ignoreListOutOfRange_data()
{
    QTest::addColumn<unsigned>("index");
    // Valid indexes are 1 to 16. Index 0 and the first one past the end, 17, test both borders.
    QTest::newRow("executive devices") << 0u;
    QTest::newRow("past the partitions") << 17u;
    QTest::newRow("far past") << 200u;
}

void TestPartitionSelection::ignoreListOutOfRange()
{
    QFETCH(unsigned, index);
    SelectionFixture panel;
    PartitionSelectionWidget widget;
    widget.setPartitions(0x6);
    widget.appendIgnoreIndexList(index);
    // No rebuild: the rows keep their check boxes and every row is choosable.
    QCOMPARE(widget.partitions(), 0x6u);
    for (unsigned id = 1; id < 17; ++id)
        QVERIFY(choosable(widget, id));
    // The out-of-range index did not become the blocked one.
    widget.appendIgnoreIndexList(4);
    widget.appendIgnoreIndexList(6);
    // Partition 6 is the second entry, so it can be removed, while 4 as the first cannot. Had the
    // out-of-range index taken the first place, removing 4 would work and the last check would
    // fail.
    widget.removeIgnoreIndexList(6);
    QVERIFY(choosable(widget, 6));
    widget.removeIgnoreIndexList(4);
    QVERIFY(!choosable(widget, 4));
}

void TestPartitionSelection::ignoreListEmptiedOnDisconnect()
{
    SelectionFixture panel;
    PartitionSelectionWidget widget;
    widget.appendIgnoreIndexList(2);
    widget.appendIgnoreIndexList(4);
    // Disconnecting empties the ignore list, including its first entry, which
    // removeIgnoreIndexList() would keep. The rows keep their old flags until the next rebuild.
    emit panel.coordinator.disconnected();
    // Not rebuilt at once; the next rebuild shows every row choosable.
    QVERIFY(!choosable(widget, 4));
    emit panel.coordinator.setKestrinType();
    QVERIFY(choosable(widget, 2));
    QVERIFY(choosable(widget, 4));
}

void TestPartitionSelection::blockedFromTheStart_data()
{
    // Indexes 0 and 17 must block nothing by either route. In the last row there is no list yet,
    // so the block has to be remembered until the list is built.
    QTest::addColumn<bool>("editionKnown");
    QTest::addColumn<unsigned>("blocked");
    QTest::newRow("first partition") << true << 1u;
    QTest::newRow("a later partition") << true << 5u;
    QTest::newRow("last partition") << true << 16u;
    QTest::newRow("executive devices: none") << true << 0u;
    QTest::newRow("past the partitions: none") << true << 17u;
    QTest::newRow("edition not known yet") << false << 5u;
}

// A selector made with its blocked partition is the selector made first and
// given the partition to ignore right after, as a partition page does.
void TestPartitionSelection::blockedFromTheStart()
{
    QFETCH(bool, editionKnown);
    QFETCH(unsigned, blocked);
    CoordinatorCore coordinator;
    if (editionKnown)
        coordinator.session()->compatProxy().setType(isp0, 0, 0, 0);
    auto *model = new PartitionModel(coordinator.session(), nullptr);
    coordinator.setPartitionModel(model);
    PartitionSelectionWidget late;
    late.appendIgnoreIndexList(blocked);
    // The second argument is the partition to block; the first is the parent widget.
    PartitionSelectionWidget early(nullptr, blocked);

    // A failing QCOMPARE returns from the lambda alone, not from the test function. That is why
    // currentTestFailed() is checked after a call when more steps follow.
    const auto same = [&late, &early] {
        QAbstractItemModel *lateRows = rows(late);
        QAbstractItemModel *earlyRows = rows(early);
        // The row counts are compared first, so the loop below uses rows that exist in both lists.
        QCOMPARE(earlyRows->rowCount(), lateRows->rowCount());
        for (int row = 0; row < lateRows->rowCount(); ++row) {
            QCOMPARE(earlyRows->index(row, 0).flags(), lateRows->index(row, 0).flags());
            QCOMPARE(earlyRows->index(row, 0).data(), lateRows->index(row, 0).data());
            QCOMPARE(earlyRows->index(row, 0).data(Qt::CheckStateRole),
                     lateRows->index(row, 0).data(Qt::CheckStateRole));
        }
        QCOMPARE(combo(early)->currentIndex(), combo(late)->currentIndex());
        QCOMPARE(combo(early)->currentText(), combo(late)->currentText());
        QCOMPARE(early.partitions(), late.partitions());
    };
    same();
    if (QTest::currentTestFailed())
        return;
    // The first same() compared two empty lists. Now the edition arrives, both selectors build
    // their rows, and the blocked partition must show up alike in both.
    if (!editionKnown) {
        coordinator.session()->compatProxy().setType(isp0, 0, 0, 0);
        emit coordinator.setKestrinType();
        same();
        if (QTest::currentTestFailed())
            return;
    }
    // Indexes 0 and 17 have no row to look at, so they are left out.
    if (editionKnown && blocked > 0 && blocked < 17)
        QVERIFY(!choosable(early, blocked));
    // The blocked partition stays blocked; a later one comes and goes.
    for (PartitionSelectionWidget *widget : {&late, &early}) {
        // With partition 5 blocked, this removal does nothing, as 5 is the first entry, and 7
        // becomes the second. With index 0 or 17 nothing is blocked yet, so 7 itself becomes the
        // first entry and the removal further down leaves it.
        widget->removeIgnoreIndexList(blocked);
        widget->appendIgnoreIndexList(7);
        // 0x22 is partitions 1 and 5, both of which are blocked in one of the data rows, so the
        // mask also meets a blocked row.
        widget->setPartitions(0x22);
    }
    same();
    if (QTest::currentTestFailed())
        return;
    for (PartitionSelectionWidget *widget : {&late, &early})
        widget->removeIgnoreIndexList(7);
    same();
}

void TestPartitionSelection::allEnabledRestoresTheLastMask()
{
    SelectionFixture panel;
    PartitionSelectionWidget widget;
    widget.setPartitions(0x102);
    // The spy starts after setPartitions(), so the signal of that call is not counted.
    QSignalSpy changed(&widget, &PartitionSelectionWidget::changed);
    // Disabling clears the rows without a signal and leaves the text empty, not "Not selected".
    // The mask 0x102, bits 1 and 8, is remembered for the next enable.
    widget.setAllEnabled(false);
    QCOMPARE(widget.partitions(), 0u);
    QCOMPARE(combo(widget)->currentText(), QString());
    QCOMPARE(combo(widget)->currentIndex(), -1);
    QCOMPARE(changed.count(), 0);
    widget.setAllEnabled(true);
    QCOMPARE(widget.partitions(), 0x102u);
    QCOMPARE(combo(widget)->currentText(), QStringLiteral("01, 08"));
    QCOMPARE(changed.count(), 1);
}

void TestPartitionSelection::editedOnlyAfterShow()
{
    SelectionFixture panel;
    QVERIFY(panel.model->partition(2)->setName(QStringLiteral("Garage")));
    PartitionSelectionWidget widget;
    QSignalSpy changed(&widget, &PartitionSelectionWidget::changed);
    QSignalSpy edited(&widget, &PartitionSelectionWidget::edited);
    widget.setPartitions(0x4);
    widget.setPartitions(0x6);
    // Before the first show, changed() comes with each mask but edited() does not.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(edited.count(), 0);
    QVERIFY(widget.hasChanged());

    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The show names the rows and remembers the text.
    QCOMPARE(rows(widget)->index(1, 0).data().toString(), QStringLiteral("Garage"));
    // Row 2 is partition 3, which has no name, so it shows its number.
    QCOMPARE(rows(widget)->index(2, 0).data().toString(), QStringLiteral("Partition # 03"));
    QCOMPARE(combo(widget)->currentText(), QStringLiteral("01, Garage"));
    QVERIFY(!widget.hasChanged());
    QCOMPARE(edited.count(), 0);

    // The text goes from "01, Garage" to "01". It now differs from the text remembered at the
    // show, so hasChanged() is true again.
    widget.setPartitions(0x2);
    QCOMPARE(edited.count(), 1);
    QVERIFY(widget.hasChanged());
}

void TestPartitionSelection::spaceOpensListAndKeepsFocusOut()
{
    SelectionFixture panel;
    QWidget window;
    auto *widget = new PartitionSelectionWidget(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 60);
    window.show();
    // Keyboard focus moves between widgets only in an active window, so the test waits for that
    // before it counts focus changes.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy focusOut(widget, &PartitionSelectionWidget::focusOuted);
    QComboBox *box = combo(*widget);

    box->setFocus();
    other->setFocus();
    QCOMPARE(focusOut.count(), 1);

    box->setFocus();
    // Space opens the list and also stops focusOuted(). The two focus losses after the list is
    // closed leave the count at 1.
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->view()->isVisible());
    box->hidePopup();
    other->setFocus();
    box->setFocus();
    other->setFocus();
    QCOMPARE(focusOut.count(), 1);

    // Clearing the skip by hand brings the signal back, and the next focus loss counts as the
    // second.
    widget->setSkipFocusOut(false);
    box->setFocus();
    other->setFocus();
    QCOMPARE(focusOut.count(), 2);
}

void TestPartitionSelection::withoutEditionOnlyRemembers()
{
    CoordinatorCore coordinator;
    PartitionSelectionWidget widget;
    QSignalSpy changed(&widget, &PartitionSelectionWidget::changed);
    // Without rows the mask is just stored: partitions() reads 0 and changed() is not emitted.
    widget.setPartitions(0x6);
    QCOMPARE(widget.partitions(), 0u);
    QCOMPARE(changed.count(), 0);
    // The remembered mask comes back once the list exists.
    coordinator.session()->compatProxy().setType(isp0, 0, 0, 0);
    emit coordinator.setKestrinType();
    // The rebuild alone leaves the rows unchecked; enabling puts the stored 0x6 back on them.
    widget.setAllEnabled(true);
    QCOMPARE(widget.partitions(), 0x6u);
    // Once the model is removed there are no checked rows to read, so the mask is 0.
    widget.removeModel();
    QCOMPARE(widget.partitions(), 0u);
}

QTEST_MAIN(TestPartitionSelection)
#include "tst_partitionselection.moc"
