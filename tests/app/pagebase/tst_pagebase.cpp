// The settings page base (hints, first focus, the unsaved-edit contract) and
// the small event filters.

#include "basesettingswidget.h"
#include "eventfilters.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A page as the settings pages build theirs: inputs with hint labels beside
// them, one hint label inside a group box.
class Page : public BaseSettingsWidget
{
public:
    // The controls are arranged for the pointer tests. periodHint and groupHint carry both a name
    // ending in "Hint" and the property, bareHint has only the name and caption only the property,
    // so each condition can be checked on its own. The using-declaration below the constructor
    // makes setFocusWidget() callable from the tests.
    Page()
    {
        auto *column = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        third = new QLineEdit(this);
        periodHint = new QLabel(QStringLiteral("?"), this);
        periodHint->setObjectName(QStringLiteral("periodHint"));
        periodHint->setProperty("Hint", QStringLiteral("<strong>Period</strong><p>From 5 to 65535 s."));
        bareHint = new QLabel(QStringLiteral("?"), this);
        bareHint->setObjectName(QStringLiteral("bareHint"));   // no "Hint" property
        caption = new QLabel(QStringLiteral("Caption"), this);
        caption->setObjectName(QStringLiteral("caption"));
        caption->setProperty("Hint", QStringLiteral("not a hint label"));
        group = new QGroupBox(QStringLiteral("Group"), this);
        group->setObjectName(QStringLiteral("group"));
        auto *groupColumn = new QVBoxLayout(group);
        groupHint = new QLabel(QStringLiteral("?"), group);
        groupHint->setObjectName(QStringLiteral("groupHint"));
        groupHint->setProperty("Hint", QStringLiteral("Inside the group"));
        groupColumn->addWidget(groupHint);
        groupColumn->addSpacing(40);
        // The casts give the braced list one element type; with pointers to different widget
        // classes the loop could not deduce it.
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(periodHint),
                           static_cast<QWidget *>(second), static_cast<QWidget *>(bareHint),
                           static_cast<QWidget *>(third), static_cast<QWidget *>(caption),
                           static_cast<QWidget *>(group)})
            column->addWidget(w);
        column->addSpacing(60);   // an area where no child lies
        resize(300, 400);
    }
    using BaseSettingsWidget::setFocusWidget;

    // The page owns these widgets through their Qt parent and the pointers only give access. A
    // test that deletes one must not use its pointer afterwards.
    QLineEdit *first;
    QLineEdit *second;
    QLineEdit *third;
    QLabel *periodHint;
    QLabel *bareHint;
    QLabel *caption;
    QGroupBox *group;
    QLabel *groupHint;
};

// Records the reasons of the focus-in events a widget receives.
class FocusReasons : public QObject
{
public:
    // The recorder has no parent, so whoever creates it owns it. Qt drops a destroyed filter
    // object from the watched widget by itself.
    explicit FocusReasons(QWidget *w) { w->installEventFilter(this); }
    QList<Qt::FocusReason> reasons;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type is checked before the cast, because the cast is valid only for a QFocusEvent.
        if (event->type() == QEvent::FocusIn)
            reasons.append(static_cast<QFocusEvent *>(event)->reason());
        return false;
    }
};

// Counts the events of one type that get past the filters installed after it.
class Probe : public QObject
{
public:
    // Because the constructor installs the probe, the filter under test has to be installed after
    // the probe is built. In the opposite order the probe would run first and also count events
    // that the filter consumes.
    Probe(QObject *watched, QEvent::Type type) : m_type(type) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a matching type and 0 for another one.
        count += event->type() == m_type;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Focus checks need an active window, hence the wait. When it times out, QVERIFY returns from this
// helper only: the failure is recorded, but the calling test runs on.
void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills the table for the slot of the same name without the ending, which then
// runs once per row.
class TestPageBase : public QObject
{
    Q_OBJECT
private slots:
    void baseAnswersNoChanges();

    void firstFocusOnEveryShow();
    void withoutFirstFocusTheFocusStays();
    void deletedFirstFocusWidgetIsForgotten();

    void hintLabelsTrackThePointer();
    void hintFollowsThePointer_data();
    void hintFollowsThePointer();

    void filters_data();
    void filters();
    void clickCatcherSwallowsButtonClicks();
    void pasteCheck_data();
    void pasteCheck();
};

// The base class is used directly here, without Page, to pin its defaults: nothing blocks, nothing
// has changed, and saving or cancelling leaves that answer as it was.
void TestPageBase::baseAnswersNoChanges()
{
    BaseSettingsWidget page;
    QVERIFY(!page.blockChanges());
    QVERIFY(!page.checkChanges());
    page.saveChangedSettings();
    page.cancelChangedSettings();
    QVERIFY(!page.checkChanges());
}

void TestPageBase::firstFocusOnEveryShow()
{
    // Pages take turns in a stacked widget of an active window.
    QStackedWidget stack;
    auto *other = new QLineEdit(&stack);
    // The page is created without a parent; stack.addWidget() below takes ownership of it.
    auto *page = new Page;
    page->setFocusWidget(page->second);
    // The recorder is attached before the page is first shown, so it sees the very first focus-in.
    // It is declared after the stack and therefore destroyed before it.
    FocusReasons seen(page->second);
    stack.addWidget(other);
    stack.addWidget(page);
    showActive(&stack);
    other->setFocus();
    QCOMPARE(QApplication::focusWidget(), other);

    // The page was hidden until now, because a stacked widget keeps its first added widget
    // current. The focus is compared right after the switch, without a wait, so it has to move
    // while the page is being shown.
    stack.setCurrentWidget(page);
    QCOMPARE(QApplication::focusWidget(), page->second);
    // The whole list is compared, so a second focus-in or a different reason fails the test as
    // well.
    QCOMPARE(seen.reasons, QList<Qt::FocusReason>{Qt::OtherFocusReason});

    // The focus is left on another field before the page is hidden. On the return it must go to
    // second again and not to the field used last.
    page->third->setFocus();
    stack.setCurrentWidget(other);
    other->setFocus();
    stack.setCurrentWidget(page);
    QCOMPARE(QApplication::focusWidget(), page->second);

    // A page shown as a window of its own gets the focus widget as well.
    Page window;
    window.setFocusWidget(window.third);
    showActive(&window);
    QCOMPARE(QApplication::focusWidget(), window.third);
}

// The third field is used because it is not the one a default choice would pick: if showing the
// page moved the focus to its first field, the comparison would fail.
void TestPageBase::withoutFirstFocusTheFocusStays()
{
    Page page;
    showActive(&page);
    page.third->setFocus();
    page.hide();
    showActive(&page);
    QCOMPARE(QApplication::focusWidget(), page.third);
}

void TestPageBase::deletedFirstFocusWidgetIsForgotten()
{
    Page page;
    page.setFocusWidget(page.second);
    // Deleting the child also takes it out of its parent and layout, so the page does not delete
    // it twice. From here on the page must treat its focus widget as unset, which the rest checks
    // in the same way as withoutFirstFocusTheFocusStays().
    delete page.second;
    page.second = nullptr;
    showActive(&page);
    page.third->setFocus();
    page.hide();
    showActive(&page);
    QCOMPARE(QApplication::focusWidget(), page.third);
}

// Without mouse tracking a widget gets move events only while a button is held. The page sits two
// levels deep here, so the test can check that tracking is switched on for the widgets above it
// too, up to the window.
void TestPageBase::hintLabelsTrackThePointer()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *holder = new QWidget(&window);
    column->addWidget(holder);
    auto *page = new Page;
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->addWidget(page);

    // Tracking is still off after construction, which shows that it is the show that turns it on.
    QVERIFY(!page->periodHint->hasMouseTracking());
    window.show();

    for (QWidget *w : {static_cast<QWidget *>(page->periodHint), static_cast<QWidget *>(page->bareHint),
                       static_cast<QWidget *>(page->groupHint), static_cast<QWidget *>(page->group),
                       static_cast<QWidget *>(page), holder, &window})
        QVERIFY2(w->hasMouseTracking(), qPrintable(w->objectName() + w->metaObject()->className()));
    // A label whose name does not end in "Hint" keeps its setting.
    QVERIFY(!page->caption->hasMouseTracking());

    // A hint label added later is taken up on the next show.
    auto *lateHint = new QLabel(page);
    // The name is what marks the label as a hint label, so it has to be set before the page is
    // shown again.
    lateHint->setObjectName(QStringLiteral("lateHint"));
    QVERIFY(!lateHint->hasMouseTracking());
    page->hide();
    page->show();
    QVERIFY(lateHint->hasMouseTracking());
}

// An empty target stands for a point where the page has no child. An empty hint means that the
// signal must still arrive, but with an empty text.
void TestPageBase::hintFollowsThePointer_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("hint");
    QTest::newRow("hint label") << QStringLiteral("periodHint")
                                << QStringLiteral("<strong>Period</strong><p>From 5 to 65535 s.");
    QTest::newRow("hint label inside a group") << QStringLiteral("groupHint")
                                               << QStringLiteral("Inside the group");
    QTest::newRow("hint label without the property") << QStringLiteral("bareHint") << QString();
    QTest::newRow("group box around a hint label") << QStringLiteral("group") << QString();
    QTest::newRow("no child") << QString() << QString();
}

void TestPageBase::hintFollowsThePointer()
{
    QFETCH(QString, target);
    QFETCH(QString, hint);

    Page page;
    showActive(&page);
    QSignalSpy hints(&page, &BaseSettingsWidget::settingHint);

    // Start over a hint label, so that an empty hint is a change. (The pointer
    // moves first to a corner: a move to where it already is sends nothing.)
    QTest::mouseMove(&page, QPoint(1, 1));
    QTest::mouseMove(page.periodHint, page.periodHint->rect().center());
    // The macro keeps processing events until the signal arrives or its timeout ends, so the test
    // does not depend on the move being delivered at once.
    QTRY_VERIFY(!hints.isEmpty());
    QCOMPARE(hints.last().at(0).toString(), page.periodHint->property("Hint").toString());
    // Without clearing, the second wait would be satisfied at once by the signal from the starting
    // move.
    hints.clear();

    QPoint pos;
    if (target.isEmpty()) {
        // At the page's height of 400 this is y = 390, inside the 60 pixels of spacing at the
        // bottom.
        pos = QPoint(page.width() / 2, page.height() - 10);
        QCOMPARE(page.childAt(pos), nullptr);
    } else {
        QWidget *w = page.findChild<QWidget *>(target);
        QVERIFY(w);
        // A point of w that no child of w covers.
        pos = w->mapTo(&page, QPoint(w->width() - 3, w->height() - 3));
        // This confirms the aim before the move. For the group box it proves that the point lies
        // on the box itself and not on the label inside it.
        QCOMPARE(page.childAt(pos), w);
    }
    QTest::mouseMove(&page, pos);
    QTRY_VERIFY(!hints.isEmpty());
    // Only the last signal counts, since the pointer may cause others on its way.
    QCOMPARE(hints.last().at(0).toString(), hint);
}

namespace {

enum class Filter { Click, FocusOut, Space, TabOutEmitter, TabOutCatcher };

// The five classes have differently named signals, so the name is handed back as SIGNAL() text and
// one QSignalSpy line in filters() can serve them all. The parent owns the new filter.
QObject *makeFilter(Filter kind, QObject *parent, const char **signal)
{
    switch (kind) {
    case Filter::Click:
        *signal = SIGNAL(clicked());
        return new ClickCatcher(parent);
    case Filter::FocusOut:
        *signal = SIGNAL(focusOuted());
        return new FocusOutCatcher(parent);
    case Filter::Space:
        *signal = SIGNAL(spaceCatched());
        return new SpaceCatcher(parent);
    case Filter::TabOutEmitter:
        *signal = SIGNAL(setFocusInMain());
        return new TabOutEmitter(parent);
    case Filter::TabOutCatcher:
        *signal = SIGNAL(catchedKeyTab());
        return new TabOutCatcher(parent);
    }
    // Reached only with a value outside the enumeration, which a cast from int could produce.
    return nullptr;
}

enum class Send { KeyPress, KeyRelease, MousePress, MouseRelease, FocusIn, FocusOut };

// The key is used for key events only, the modifiers for key and mouse events; focus events ignore
// both. The caller owns the result.
std::unique_ptr<QEvent> makeEvent(Send send, int key, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(5, 5);
    switch (send) {
    case Send::KeyPress:
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, modifiers);
    case Send::KeyRelease:
        return std::make_unique<QKeyEvent>(QEvent::KeyRelease, key, modifiers);
    case Send::MousePress:
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton,
                                             Qt::LeftButton, modifiers);
    case Send::MouseRelease:
        // The released button is already up, so the set of buttons still held is empty; the press
        // above lists the left button there.
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton,
                                             Qt::NoButton, modifiers);
    case Send::FocusIn:
        return std::make_unique<QFocusEvent>(QEvent::FocusIn, Qt::OtherFocusReason);
    case Send::FocusOut:
        return std::make_unique<QFocusEvent>(QEvent::FocusOut, Qt::OtherFocusReason);
    }
    return nullptr;
}

} // namespace

void TestPageBase::filters_data()
{
    // The enumerations travel as int, so that they need no metatype registration; filters() casts
    // them back.
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("send");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<bool>("consumed");

    const int none = Qt::NoModifier;
    // The values must be streamed in the order and with the types of the columns above, because Qt
    // Test checks each one against its column.
    const auto row = [](const char *name, Filter f, Send s, int key, int mods, bool emitted,
                        bool consumed) {
        QTest::newRow(name) << int(f) << int(s) << key << mods << emitted << consumed;
    };
    row("click: release", Filter::Click, Send::MouseRelease, 0, none, true, true);
    row("click: press passes", Filter::Click, Send::MousePress, 0, none, false, false);
    // This is the one row where the filter emits but does not consume: the line edit still has to
    // learn that it lost the focus.
    row("focus out", Filter::FocusOut, Send::FocusOut, 0, none, true, false);
    row("focus out: focus in passes", Filter::FocusOut, Send::FocusIn, 0, none, false, false);
    row("space", Filter::Space, Send::KeyPress, Qt::Key_Space, none, true, true);
    row("space with control", Filter::Space, Send::KeyPress, Qt::Key_Space, int(Qt::ControlModifier),
        true, true);
    row("space: release passes", Filter::Space, Send::KeyRelease, Qt::Key_Space, none, false, false);
    row("space: letter passes", Filter::Space, Send::KeyPress, Qt::Key_A, none, false, false);
    row("escape", Filter::TabOutEmitter, Send::KeyPress, Qt::Key_Escape, none, true, true);
    row("escape: tab passes", Filter::TabOutEmitter, Send::KeyPress, Qt::Key_Tab, none, false, false);
    row("escape: release passes", Filter::TabOutEmitter, Send::KeyRelease, Qt::Key_Escape, none,
        false, false);
    row("tab", Filter::TabOutCatcher, Send::KeyPress, Qt::Key_Tab, none, true, true);
    // Shift and Tab together arrive as a key code of their own, Key_Backtab, and that one is not
    // caught.
    row("tab: backtab passes", Filter::TabOutCatcher, Send::KeyPress, Qt::Key_Backtab,
        int(Qt::ShiftModifier), false, false);
    row("tab: escape passes", Filter::TabOutCatcher, Send::KeyPress, Qt::Key_Escape, none, false,
        false);
}

void TestPageBase::filters()
{
    QFETCH(int, filter);
    QFETCH(int, send);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, emitted);
    QFETCH(bool, consumed);

    QLineEdit watched;
    const std::unique_ptr<QEvent> event = makeEvent(Send(send), key, Qt::KeyboardModifiers(modifiers));
    // Filters installed later run first: the probe sees what the filter passes on.
    Probe probe(&watched, event->type());
    const char *signal = nullptr;
    // The watched line edit is the parent, so the filter lives as long as the widget it watches.
    QObject *catcher = makeFilter(Filter(filter), &watched, &signal);
    watched.installEventFilter(catcher);
    QSignalSpy spy(catcher, signal);

    // sendEvent() delivers before it returns and does not take ownership, so the counts can be
    // read at once and the unique_ptr still frees the event.
    QApplication::sendEvent(&watched, event.get());
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    QCOMPARE(probe.count, consumed ? 0 : 1);
}

// A button emits clicked() on release. The catcher lets the press through and consumes the
// release, so its own signal fires and the button's does not. The second click shows that this
// also holds after a press whose release the button never saw.
void TestPageBase::clickCatcherSwallowsButtonClicks()
{
    QPushButton button(QStringLiteral("Rights"));
    showActive(&button);
    ClickCatcher catcher;
    button.installEventFilter(&catcher);
    QSignalSpy caught(&catcher, &ClickCatcher::clicked);
    QSignalSpy clicked(&button, &QPushButton::clicked);

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(caught.count(), 2);
    QCOMPARE(clicked.count(), 0);
}

void TestPageBase::pasteCheck_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("blocked");

    const int ctrl = Qt::ControlModifier;
    // This text is refused on a paste. Rows that use it with another key or modifier therefore
    // show that the key combination alone decides.
    const QString bad = QStringLiteral("say \"hi\"");
    QTest::newRow("empty clipboard") << QString() << int(Qt::Key_V) << ctrl << false;
    QTest::newRow("cyrillic, blank and number sign")
        << QStringLiteral("Иванов Пётр №5") << int(Qt::Key_V) << ctrl << false;
    // This row and the next mark the length limit: 95 characters pass and 96 are refused.
    QTest::newRow("95 characters") << QString(95, QLatin1Char('a')) << int(Qt::Key_V) << ctrl << false;
    QTest::newRow("96 characters") << QString(96, QLatin1Char('a')) << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("double quote") << bad << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("line feed") << QStringLiteral("a\nb") << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("latin other script") << QStringLiteral("Ärger") << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("control and shift") << bad << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                       << true;
    QTest::newRow("control and alt") << bad << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier)
                                     << true;
    QTest::newRow("v alone") << bad << int(Qt::Key_V) << int(Qt::NoModifier) << false;
    QTest::newRow("shift and v") << bad << int(Qt::Key_V) << int(Qt::ShiftModifier) << false;
    QTest::newRow("control and c") << bad << int(Qt::Key_C) << ctrl << false;
}

void TestPageBase::pasteCheck()
{
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, blocked);

    // The text has to be on the clipboard before the key press, since the check happens while that
    // event is delivered.
    QGuiApplication::clipboard()->setText(clipboard);
    QLineEdit watched;
    Probe probe(&watched, QEvent::KeyPress);
    PasteCatcher catcher;
    watched.installEventFilter(&catcher);
    QSignalSpy spy(&catcher, &PasteCatcher::blocked);

    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&watched, &press);
    QCOMPARE(spy.count(), blocked ? 1 : 0);
    QCOMPARE(probe.count, 1);   // passed on in every case
}

MORVANE_TEST_MAIN(TestPageBase)
#include "tst_pagebase.moc"
