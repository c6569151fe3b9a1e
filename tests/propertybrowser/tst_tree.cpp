// The tree of the property browser: rows, colours, the help column,
// remembered expansion, and rows that change or go away while they are shown
// (with and without an open editor).

#include "browserfixture.h"
#include "testmain.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

// Both colours are opaque, so a pixel grabbed from the view can be compared with them exactly.
const QColor red(249, 183, 189);
const QColor yellow(255, 234, 173);

// A device-like tree: two groups of rows, each group and row with a key.
struct Device
{
    // Builds the rows through the fixture and keeps plain pointers to them. There is no
    // destructor, so rows outlive a Device that goes out of scope, and the pointers dangle once
    // the managers delete the rows.
    explicit Device(BrowserFixture &f)
    {
        name = f.variant(QMetaType::QString, "Name", "Hall");
        name->setKey("general/name");
        general = f.group("General", {name});
        general->setKey("general");
        enabled = f.variant(QMetaType::Bool, "Enabled", true);
        events = f.group("Temperature events", {f.variant(QMetaType::Int, "Max", 30)});
        events->setKey("events");
        // Starts collapsed, unlike the other groups, so that a remembered expansion can be told
        // from the default.
        events->setExpandedByDefault(false);
        // Deliberately left without a key, for the case where nothing ties a rebuilt row to the
        // old one.
        unkeyed = f.group("Main", {enabled, events});
    }
    BrowserProperty *general;
    BrowserProperty *name;
    BrowserProperty *unkeyed;
    BrowserProperty *enabled;
    BrowserProperty *events;
};

// Returns the colour painted in one cell, near its right edge at half height: a cell of 100 by 20
// pixels is sampled at (97, 10).
QColor pixelIn(BrowserFixture &f, const BrowserProperty *row, int column)
{
    const QRect cell = f.cellRect(row, column);
    // grab() renders the widget at once, so a colour set just before is seen without waiting for a
    // paint event.
    const QImage image = f.viewport()->grab(cell).toImage();
    // The right end of the cell holds no text.
    return image.pixelColor(image.width() - 3, image.height() / 2);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner named with
// _data runs once for each row that partner makes. Q_OBJECT in a .cpp file is why the .moc is
// included at the end.
class TestPropertyTree : public QObject
{
    Q_OBJECT
private slots:
    void rowsInOrder();
    void rowShownOnce();
    void noCycles();
    void subRowsFollowTheirParent();

    void colours_data();
    void colours();
    void colourSurvivesValueChanges();

    void helpColumn();

    void expansionRemembered_data();
    void expansionRemembered();
    void expansionScopes();
    void expansionSignal();

    void deletedRowsLeaveTheTree();
    void deletingTheEditedRowCommitsNothing_data();
    void deletingTheEditedRowCommitsNothing();
    void editThatRebuildsTheTree();
    void managerDeletedWhileShown();
    void factoryDeletedWithOpenEditor();
};

void TestPropertyTree::rowsInOrder()
{
    BrowserFixture f;
    Device d(f);
    f.browser.addProperty(d.unkeyed);
    // A null predecessor means "put it first", so General lands before the row added earlier.
    f.browser.insertProperty(d.general, nullptr);
    QCOMPARE(f.browser.properties(), (QList<BrowserProperty *>{d.general, d.unkeyed}));
    const QModelIndex main = f.browser.indexOf(d.unkeyed);
    QCOMPARE(f.browser.view()->model()->rowCount(main), 2);
    QCOMPARE(f.browser.propertyAt(f.browser.view()->model()->index(0, 0, main)), d.enabled);
    // Column 2 on purpose: an index in the help column leads to the same property as one in column
    // 0.
    QCOMPARE(f.browser.propertyAt(f.browser.view()->model()->index(1, 2, main)), d.events);
    QCOMPARE(f.browser.indexOf(d.general, 0).data().toString(), QString("General"));
    QCOMPARE(f.browser.indexOf(d.name, 1).data().toString(), QString("Hall"));
    QVERIFY(f.browser.isHeaderVisible());
    f.browser.setHeaderVisible(false);
    QVERIFY(!f.browser.isHeaderVisible());
    f.browser.setRootIsDecorated(false);
    QVERIFY(!f.browser.rootIsDecorated());

    f.browser.removeProperty(d.general);
    f.browser.removeProperty(d.enabled); // not a top-level row: stays
    QCOMPARE(f.browser.properties(), (QList<BrowserProperty *>{d.unkeyed}));
    // Still shown as a sub-row of "Main", while the name row left together with its group.
    QVERIFY(f.browser.isShown(d.enabled));
    QVERIFY(!f.browser.isShown(d.name));
}

void TestPropertyTree::rowShownOnce()
{
    BrowserFixture f;
    BrowserProperty *row = f.variant(QMetaType::Int, "Row", 1);
    BrowserProperty *group = f.group("Group", {row});
    f.browser.addProperty(group);
    // The row is already shown inside the group, so it gets no second place at the top level.
    // Adding the group again changes nothing either.
    f.browser.addProperty(row);
    f.browser.addProperty(group);
    QCOMPARE(f.browser.properties(), QList<BrowserProperty *>{group});
    QCOMPARE(f.browser.indexOf(row).parent(), f.browser.indexOf(group));
}

void TestPropertyTree::noCycles()
{
    BrowserFixture f;
    BrowserProperty *inner = f.group("Inner", {});
    BrowserProperty *outer = f.group("Outer", {inner});
    // outer already holds inner, so this would close a loop. It is refused, as are a row inside
    // itself and a sub-row added twice; inner ends up empty and outer holds inner once.
    inner->addSubProperty(outer);
    inner->addSubProperty(inner);
    outer->addSubProperty(inner);
    QVERIFY(inner->subProperties().isEmpty());
    QCOMPARE(outer->subProperties(), QList<BrowserProperty *>{inner});
    f.browser.addProperty(outer);
    QVERIFY(f.browser.isShown(inner));
}

void TestPropertyTree::subRowsFollowTheirParent()
{
    BrowserFixture f;
    BrowserProperty *a = f.variant(QMetaType::Int, "A", 1);
    BrowserProperty *c = f.variant(QMetaType::Int, "C", 3);
    BrowserProperty *group = f.group("Group", {a, c});
    f.browser.addProperty(group);
    QAbstractItemModel *model = f.browser.view()->model();
    // A plain QModelIndex does not follow its row when that moves. It stays usable here because
    // rows are only inserted and removed below the group, never beside it.
    const QModelIndex parent = f.browser.indexOf(group);

    BrowserProperty *b = f.variant(QMetaType::Int, "B", 2);
    // The second argument is the row to insert after: A, C becomes A, B, C. The null one below
    // puts its row in front, giving First, A, B, C.
    group->insertSubProperty(b, a);
    BrowserProperty *first = f.variant(QMetaType::Int, "First", 0);
    group->insertSubProperty(first, nullptr);
    QStringList names;
    for (int i = 0; i < model->rowCount(parent); ++i)
        names << model->index(i, 0, parent).data().toString();
    QCOMPARE(names, (QStringList{"First", "A", "B", "C"}));

    group->removeSubProperty(a);
    QVERIFY(!f.browser.isShown(a));
    QCOMPARE(model->rowCount(parent), 3);
    // The row itself lives on with its manager.
    QVERIFY(f.variants.contains(a));
    QCOMPARE(f.variants.value(a), QVariant(1));
}

void TestPropertyTree::colours_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("kept"); // invalid: no colour
    QTest::newRow("red") << red << red;
    QTest::newRow("yellow") << yellow << yellow;
    // A fully transparent colour counts as none and reads back as invalid, just like an invalid
    // one.
    QTest::newRow("transparent") << QColor(Qt::transparent) << QColor();
    QTest::newRow("invalid") << QColor() << QColor();
}

void TestPropertyTree::colours()
{
    QFETCH(QColor, color);
    QFETCH(QColor, kept);
    BrowserFixture f;
    BrowserProperty *status = f.variant(QMetaType::QString, "Status", "Leak");
    BrowserProperty *other = f.variant(QMetaType::QString, "Other", "x");
    f.browser.addProperty(status);
    f.browser.addProperty(other);
    // Alternate shading and the highlight of the current row would both tint the pixels, so
    // shading is turned off and the other row made current before any sampling.
    f.browser.view()->setAlternatingRowColors(false);
    f.browser.setCurrentProperty(other);
    // Taken before any colour is set: what an uncoloured cell of this row looks like, and what the
    // row has to return to in the "transparent" and "invalid" cases.
    const QColor base = pixelIn(f, status, 0);

    // Yellow goes first so that the cases without a colour must clear one that is there, instead
    // of passing because none was ever set.
    f.browser.setBackgroundColor(status, yellow);
    f.browser.setBackgroundColor(status, color);
    QCOMPARE(f.browser.backgroundColor(status), kept);
    // Model and painting are checked separately for all three columns: the brush shows what the
    // model hands out, the pixel that the delegate really paints it.
    for (int column = 0; column < 3; ++column) {
        const QVariant brush = f.browser.indexOf(status, column).data(Qt::BackgroundRole);
        QCOMPARE(brush.isValid(), kept.isValid());
        if (kept.isValid()) {
            QCOMPARE(brush.value<QBrush>().color(), kept);
            QCOMPARE(pixelIn(f, status, column), kept);
        } else {
            QCOMPARE(pixelIn(f, status, column), base);
        }
    }
    QCOMPARE(f.browser.backgroundColor(other), QColor());

    // Gone with the row: shown again, it starts without colour.
    f.browser.removeProperty(status);
    QCOMPARE(f.browser.backgroundColor(status), QColor());
    f.browser.addProperty(status);
    QCOMPARE(f.browser.backgroundColor(status), QColor());
    // A row not shown takes no colour.
    f.browser.removeProperty(other);
    f.browser.setBackgroundColor(other, red);
    QCOMPARE(f.browser.backgroundColor(other), QColor());
}

void TestPropertyTree::colourSurvivesValueChanges()
{
    BrowserFixture f;
    BrowserProperty *status = f.variant(QMetaType::QString, "Status", "Alarm");
    f.browser.addProperty(status);
    f.browser.setBackgroundColor(status, red);
    // Value, name and enabled state are each changed in turn; none of them may reset the colour,
    // which is a property of the shown row in the browser.
    f.variants.setValue(status, "Alarm again");
    status->setPropertyName("State");
    status->setEnabled(false);
    status->setEnabled(true);
    QCOMPARE(f.browser.backgroundColor(status), red);
    QCOMPARE(f.browser.indexOf(status, 1).data(Qt::BackgroundRole).value<QBrush>().color(), red);
}

void TestPropertyTree::helpColumn()
{
    BrowserFixture f;
    BrowserProperty *hinted = f.variant(QMetaType::Int, "Hinted", 1);
    hinted->setHint("Whole degrees");
    BrowserProperty *plain = f.variant(QMetaType::Int, "Plain", 2);
    BrowserProperty *command = f.button("Command", "Go");
    command->setHint("Sends the command");
    f.browser.addProperty(hinted);
    f.browser.addProperty(plain);
    f.browser.addProperty(command);

    const auto icon = [&](const BrowserProperty *row) {
        return f.browser.indexOf(row, 2).data(Qt::DecorationRole).value<QIcon>();
    };
    QVERIFY(!icon(hinted).isNull());
    // Copies of a QIcon share their cache key, so equal keys mean that the cell shows the
    // browser's own help icon and not merely some icon.
    QCOMPARE(icon(hinted).cacheKey(), f.browser.helpIcon().cacheKey());
    QCOMPARE(f.browser.indexOf(hinted, 2).data(Qt::ToolTipRole).toString(),
             QString("Whole degrees"));
    QCOMPARE(f.browser.indexOf(command, 2).data(Qt::ToolTipRole).toString(),
             QString("Sends the command"));
    QVERIFY(icon(plain).isNull());

    // A hint given later shows; an empty one keeps it.
    plain->setHint("Later");
    QVERIFY(!icon(plain).isNull());
    plain->setHint(QString());
    QCOMPARE(f.browser.indexOf(plain, 2).data(Qt::ToolTipRole).toString(), QString("Later"));

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    const QIcon own(pixmap);
    f.browser.setHelpIcon(own);
    // A new icon reaches rows that are already shown, including the one whose hint came later.
    QCOMPARE(icon(hinted).cacheKey(), own.cacheKey());
    QCOMPARE(icon(plain).cacheKey(), own.cacheKey());
}

void TestPropertyTree::expansionRemembered_data()
{
    QTest::addColumn<QString>("action"); // what the user did before the rebuild
    QTest::addColumn<bool>("general");   // expanded after the rebuild
    QTest::addColumn<bool>("main");
    QTest::addColumn<bool>("events");
    // The defaults without any action: both top groups open, the events group closed.
    QTest::newRow("nothing") << "" << true << true << false;
    QTest::newRow("collapsed General") << "collapse general" << false << true << false;
    // events is remembered by its own key, although the group around it has none.
    QTest::newRow("expanded events") << "expand events" << true << true << true;
    // "Main" has no key: rebuilt, it is expanded as it was made.
    QTest::newRow("collapsed Main") << "collapse main" << true << true << false;
}

void TestPropertyTree::expansionRemembered()
{
    QFETCH(QString, action);
    QFETCH(bool, general);
    QFETCH(bool, main);
    QFETCH(bool, events);
    BrowserFixture f;
    {
        // This block ends before the managers are cleared, so no pointer to an old row can be used
        // by mistake further down.
        Device d(f);
        f.browser.addProperty(d.general);
        f.browser.addProperty(d.unkeyed);
        QTreeView *view = f.browser.view();
        if (action == "collapse general")
            view->collapse(f.browser.indexOf(d.general));
        else if (action == "expand events")
            view->expand(f.browser.indexOf(d.events));
        else if (action == "collapse main")
            view->collapse(f.browser.indexOf(d.unkeyed));
    }
    // The device's tree is made anew: new rows, the same keys.
    f.browser.clear();
    // The old rows are really deleted, not just hidden. What the user did must therefore be kept
    // apart from the rows, and only equal keys can lead the new rows to it.
    f.variants.clear();
    f.groups.clear();
    Device d(f);
    f.browser.addProperty(d.general);
    f.browser.addProperty(d.unkeyed);
    QCOMPARE(f.browser.isExpanded(d.general), general);
    QCOMPARE(f.browser.isExpanded(d.unkeyed), main);
    QCOMPARE(f.browser.isExpanded(d.events), events);
}

void TestPropertyTree::expansionScopes()
{
    BrowserFixture f;
    f.browser.setExpansionScope("device 1");
    {
        Device d(f);
        f.browser.addProperty(d.general);
        f.browser.setExpanded(d.general, false);
    }
    f.browser.clear();
    f.browser.setExpansionScope("device 2");
    // A second set of rows with the same keys; the first set still lives in the managers. Under
    // "device 2" nothing is stored for "general", so the group opens by default.
    Device d(f);
    f.browser.addProperty(d.general);
    QVERIFY(f.browser.isExpanded(d.general));

    f.browser.clear();
    f.browser.setExpansionScope("device 1");
    // The collapse was made on the first set's row, yet this one is found collapsed: scope and key
    // decide, not the row object.
    f.browser.addProperty(d.general);
    QVERIFY(!f.browser.isExpanded(d.general));

    f.browser.clear();
    // Forgetting works within the current scope too, so the group added next is open again.
    f.browser.forgetExpansions();
    f.browser.addProperty(d.general);
    QVERIFY(f.browser.isExpanded(d.general));
}

void TestPropertyTree::expansionSignal()
{
    BrowserFixture f;
    Device d(f);
    QSignalSpy changed(&f.browser, &TreePropertyBrowser::expandedChanged);
    f.browser.addProperty(d.general);
    f.browser.addProperty(d.unkeyed);
    // Opening rows by default while they are added is not reported; the signal is kept for later
    // changes.
    QCOMPARE(changed.count(), 0);
    // The user clicks the branch sign of "General".
    QTreeView *view = f.browser.view();
    const QRect row = view->visualRect(f.browser.indexOf(d.general));
    // The branch sign sits in the indentation left of the item, so the click goes half an
    // indentation before the item's left edge. With an indentation of 20 and an item starting at
    // 20, that is x = 10.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() - view->indentation() / 2, row.center().y()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<BrowserProperty *>(), d.general);
    QCOMPARE(changed.at(0).at(1).toBool(), false);
    QVERIFY(!f.browser.isExpanded(d.general));
}

void TestPropertyTree::deletedRowsLeaveTheTree()
{
    BrowserFixture f;
    Device d(f);
    f.browser.addProperty(d.general);
    f.browser.addProperty(d.unkeyed);
    // Gives the row state of its own in the browser, so that deleting it has to cope with more
    // than a bare row.
    f.browser.setBackgroundColor(d.name, red);

    f.variants.deleteProperty(d.name);
    QVERIFY(d.general->subProperties().isEmpty());
    QCOMPARE(f.browser.view()->model()->rowCount(f.browser.indexOf(d.general)), 0);

    // A group deleted: its rows leave the tree with it but live on.
    f.groups.deleteProperty(d.unkeyed);
    QCOMPARE(f.browser.properties(), QList<BrowserProperty *>{d.general});
    QVERIFY(!f.browser.isShown(d.enabled));
    QVERIFY(f.variants.contains(d.enabled));
    // The surviving row must not keep a pointer to the deleted group among its parents.
    QVERIFY(d.enabled->parentProperties().isEmpty());
    // Another manager's row is not deleted by this one.
    f.groups.deleteProperty(d.enabled);
    QVERIFY(f.variants.contains(d.enabled));
}

void TestPropertyTree::deletingTheEditedRowCommitsNothing_data()
{
    QTest::addColumn<QString>("how");
    // "row" and "clear" delete the edited row itself; "group" and "browser" only take it out of
    // the tree, so there the row and its manager could still receive a commit.
    QTest::newRow("the row") << "row";
    QTest::newRow("its group") << "group";
    QTest::newRow("every row of the manager") << "clear";
    QTest::newRow("the browser cleared") << "browser";
}

void TestPropertyTree::deletingTheEditedRowCommitsNothing()
{
    QFETCH(QString, how);
    BrowserFixture f;
    BrowserProperty *edited = f.variant(QMetaType::QString, "Name", "Hall");
    BrowserProperty *group = f.group("General", {edited});
    f.browser.addProperty(group);
    BrowserFixture::EditLog log(f);

    QVERIFY(f.browser.editProperty(edited));
    // A QPointer turns null when the editor is deleted, which makes the checks after the deletion
    // possible.
    QPointer<QLineEdit> line = f.editorOf<QLineEdit>(edited);
    QVERIFY(line);
    line->selectAll();
    // Typed but not committed: "Garage" exists only in the editor when the row goes away.
    QTest::keyClicks(line, "Garage");
    if (how == "row")
        f.variants.deleteProperty(edited);
    else if (how == "group")
        f.groups.deleteProperty(group);
    else if (how == "clear")
        f.variants.clear();
    else
        f.browser.clear();
    // The editor is on its way out and commits nothing, even when it is
    // handed Return before it goes.
    if (line)
        BrowserFixture::keyIn(line, Qt::Key_Return);
    // No event loop runs here, so deletions put off with deleteLater() have to be carried out by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!line);
    QCOMPARE(log.total(), 0);
    // A manager is locked while one of its rows is being edited; an editor that goes without
    // committing must release that lock as well.
    QVERIFY(!f.variants.locked());
}

void TestPropertyTree::editThatRebuildsTheTree()
{
    // The receiver of an edit rebuilds the whole tree at once.
    BrowserFixture f;
    BrowserProperty *edited = f.variant(QMetaType::Int, "Row", 1);
    BrowserProperty *mode = f.choice("Mode", {"A", "B"}, {0, 1}, 0);
    f.browser.addProperty(f.group("Group", {edited, mode}));
    QList<QVariant> edits;
    // Runs directly inside valueEdited, so the edited row and its group are deleted while the
    // commit that led here is still on the call stack.
    const auto rebuild = [&](BrowserProperty *, const QVariant &value) {
        edits << value;
        f.browser.clear();
        f.variants.clear();
        f.enums.clear();
        f.groups.clear();
        BrowserProperty *row = f.variant(QMetaType::Int, "Row", value);
        // The new choice starts at 1 ("B"), so picking entry 0 later is a real change and gives an
        // edit.
        BrowserProperty *choice = f.choice("Mode", {"A", "B"}, {0, 1}, 1);
        f.browser.addProperty(f.group("Group", {row, choice}));
    };
    QObject::connect(&f.variants, &AbstractPropertyManager::valueEdited, &f.browser, rebuild);
    QObject::connect(&f.enums, &AbstractPropertyManager::valueEdited, &f.browser, rebuild);

    QVERIFY(f.browser.editProperty(edited));
    auto *spin = f.editorOf<QSpinBox>(edited);
    spin->selectAll();
    QTest::keyClicks(spin, "5");
    // The commit rebuilds the tree and takes the editor with it; spin must not be touched after
    // this line.
    BrowserFixture::keyIn(spin, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exactly one edit: closing the editor does not commit a second time, and giving the new rows
    // their values is not reported as an edit.
    QCOMPARE(edits, QList<QVariant>{5});
    QVERIFY(!f.variants.locked());

    // The old mode pointer dangles after the rebuild, so the new row is fetched from its manager,
    // which holds just that one.
    BrowserProperty *rebuiltMode = f.enums.properties().value(0);
    QVERIFY(f.browser.editProperty(rebuiltMode));
    BrowserFixture::choose(f.editorOf<QComboBox>(rebuiltMode), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(edits, (QList<QVariant>{5, 0}));
    QVERIFY(!f.enums.locked());
}

void TestPropertyTree::managerDeletedWhileShown()
{
    BrowserFixture f;
    // Made on the heap without a parent, so that the test can delete it in the middle of an edit.
    auto *extra = new VariantPropertyManager;
    BrowserProperty *row = extra->addProperty(QMetaType::Int, "Extra");
    auto *factory = new VariantEditorFactory;
    f.browser.setFactoryForManager(extra, factory);
    BrowserProperty *group = f.group("Group", {row});
    f.browser.addProperty(group);
    QVERIFY(f.browser.editProperty(row));
    QVERIFY(extra->locked());
    // Takes its row along while that row is shown and has an open editor. The group belongs to
    // another manager and stays, now empty.
    delete extra;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(group->subProperties().isEmpty());
    QCOMPARE(f.browser.view()->model()->rowCount(f.browser.indexOf(group)), 0);
    // Deleted after its manager, so the factory must not reach back to it.
    delete factory;
    // The browser goes on working.
    BrowserProperty *later = f.variant(QMetaType::Int, "Later", 1);
    group->addSubProperty(later);
    QVERIFY(f.browser.editProperty(later));
}

void TestPropertyTree::factoryDeletedWithOpenEditor()
{
    BrowserFixture f;
    BrowserProperty *row = f.variant(QMetaType::Int, "Row", 1);
    auto *factory = new VariantEditorFactory;
    // Declared after the fixture and so destroyed before it: at the end of the test the manager
    // goes while its row is still shown in the browser.
    VariantPropertyManager manager;
    BrowserProperty *own = manager.addProperty(QMetaType::Int, "Own");
    f.browser.setFactoryForManager(&manager, factory);
    f.browser.addProperty(row);
    f.browser.addProperty(own);
    QVERIFY(f.browser.editProperty(own));
    QPointer<QWidget> editor = f.browser.editor(own);
    QVERIFY(editor);
    delete factory;
    // Checked without sending deferred deletions: the editor has to be gone as soon as its factory
    // is.
    QVERIFY(!editor);
    // Without a factory the manager's rows stay in the tree but can no longer be edited. Rows of
    // the fixture's manager have a factory of their own and are not affected.
    QVERIFY(!f.browser.isEditable(own));
    QVERIFY(f.browser.editProperty(row));
}

MORVANE_TEST_MAIN(TestPropertyTree)
#include "tst_tree.moc"
