/*
 * Checks the dialog in which one of several connected panels is picked by its serial number.
 * Product and serial pairs go in through init() or updateList() and come out as radio buttons, and
 * the checked button decides what getDeviceSerial() returns. Choosing and rebuilding are tested
 * with lists built by hand, while followsTheInterface() runs a HIDInterface over simulated panels,
 * so that scans and unplugging reach the dialog as signals. The centring tests need only a bare
 * widget with a geometry and one signal as main window.
 */
#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "logger.h"
#include "outputcapture.h"
#include "selectkestrin.h"
#include "simulatedpanel.h"
#include "testmain.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// Stands in for the main window: only its geometry and sizeChange count.
class FakeMainWindow : public QWidget
{
    Q_OBJECT
signals:
    void sizeChange();
};

using InfoList = QList<connect_info>;


class TestSelectKestrin : public QObject
{
    Q_OBJECT

    static QList<QRadioButton *> buttons(const SelectKestrin &dialog)
    {
        // Only direct children of the list widget count, and they come in the order they were
        // added. The tests rely on that order when they use a position in the list as the number
        // of a device.
        return dialog.findChild<QWidget *>(QStringLiteral("wDevices"))
            ->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    }
    static QStringList texts(const SelectKestrin &dialog)
    {
        QStringList list;
        for (const QRadioButton *b : buttons(dialog))
            list << b->text();
        return list;
    }
    // Returns every checked position and not just the first, so a comparison with a one-element
    // list also fails when no button or more than one is checked.
    static QList<int> checked(const SelectKestrin &dialog)
    {
        QList<int> list;
        const auto all = buttons(dialog);
        for (int i = 0; i < all.size(); ++i)
            if (all[i]->isChecked())
                list << i;
        return list;
    }
    // The serials set the length of the list. A product that has no counterpart becomes an empty
    // string, since value() tolerates an index past the end.
    static InfoList infos(const QStringList &products, const QStringList &serials)
    {
        InfoList list;
        for (int i = 0; i < serials.size(); ++i)
            list << connect_info{products.value(i), serials[i]};
        return list;
    }
    static LinkTiming quickTiming()
    {
        // Periods of a few milliseconds keep the waits for a lost panel short in
        // followsTheInterface().
        LinkTiming timing;
        timing.lockPauseMs = 1;
        timing.pingPeriodMs = 3;
        timing.scanPeriodMs = 0; // scans only when the test calls scan()
        timing.readTimeoutMs = 2;
        timing.pausePollMs = 1;
        return timing;
    }

private slots:
    void initTestCase()
    {
        if (!logg)
            new Logger; // the link logs; lives as long as the program
    }
    // QTest calls this before each test function and each data row, so panels plugged in by one
    // test are not carried into the next.
    void init() { HidDouble::reset(); }

    void form()
    {
        SelectKestrin dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Multiple devices detected"));
        QCOMPARE(dialog.size(), QSize(400, 240));
        const Qt::WindowFlags flags = dialog.windowFlags();
        // CustomizeWindowHint switches off the default title bar buttons, so only the hints set
        // explicitly remain. Here that must be the close button alone.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Select device:"));
        QLayout *list = dialog.findChild<QWidget *>(QStringLiteral("wDevices"))->layout();
        QCOMPARE(list->objectName(), QStringLiteral("verticalLayout_3"));
        QCOMPARE(list->spacing(), 0);
        QCOMPARE(list->contentsMargins(), QMargins());
        auto *connectButton = dialog.findChild<QPushButton *>(QStringLiteral("pbConnect"));
        auto *cancelButton = dialog.findChild<QPushButton *>(QStringLiteral("pbCancel"));
        QCOMPARE(connectButton->text(), QStringLiteral("Connect"));
        QCOMPARE(cancelButton->text(), QStringLiteral("Cancel"));
        QCOMPARE(connectButton->minimumSize(), QSize(150, 30));
        QCOMPARE(cancelButton->minimumSize(), QSize(150, 30));
        QVERIFY(!connectButton->icon().isNull());
        // An icon may be non-null although its file was never read. Decoding the picture shows
        // that the resource is built in and that an SVG image plugin is available.
        QCOMPARE(QImage(QStringLiteral(":/images/confirm.svg")).isNull(), false);
    }

    void choosing_data()
    {
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QString>("expected");
        const QStringList kestrins{QStringLiteral("Kestrin GSM"), QStringLiteral("Kestrin LTE")};
        // A choice of -1 clicks no button, so the row tests that Connect takes the device that was
        // checked from the start.
        QTest::addRow("first, as checked") << kestrins << QStringList{"1A2B", "3C4D"} << -1 << "1A2B";
        QTest::addRow("second chosen") << kestrins << QStringList{"1A2B", "3C4D"} << 1 << "3C4D";
        // The button text itself contains " = " before the serial. The second button reads "a = b
        // = c, serial = 3C4D", and taking the piece after the first " = " would give "b" and not
        // the serial.
        QTest::addRow("product string with ' = '")
            << QStringList{QStringLiteral("Kestrin = GSM"), QStringLiteral("a = b = c")}
            << QStringList{"1A2B", "3C4D"} << 1 << "3C4D";
        QTest::addRow("empty product string") << QStringList{QString(), QString()} << QStringList{"1A2B", "3C4D"}
                                              << 1 << "3C4D";
    }
    void choosing()
    {
        QFETCH(QStringList, products);
        QFETCH(QStringList, serials);
        QFETCH(int, choose);
        QFETCH(QString, expected);
        SelectKestrin dialog;
        dialog.init(infos(products, serials));
        QCOMPARE(texts(dialog), (QStringList{products[0] + QStringLiteral(", serial = ") + serials[0],
                                             products[1] + QStringLiteral(", serial = ") + serials[1]}));
        QCOMPARE(checked(dialog), QList<int>{0});
        dialog.show();
        if (choose >= 0)
            buttons(dialog)[choose]->click();
        QCOMPARE(checked(dialog), QList<int>{choose < 0 ? 0 : choose}); // exclusive
        dialog.findChild<QPushButton *>(QStringLiteral("pbConnect"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // The serial is read after the dialog has closed, so the buttons and their checked state
        // must outlive accept().
        QCOMPARE(dialog.getDeviceSerial(), expected);
    }

    void cancelRejects()
    {
        SelectKestrin dialog;
        dialog.init(infos({QStringLiteral("K"), QStringLiteral("K")}, {QStringLiteral("1"), QStringLiteral("2")}));
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("pbCancel"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // Every rebuild replaces the buttons and checks the first one again.
    void rebuilding()
    {
        SelectKestrin dialog;
        dialog.updateList(infos({"A", "B"}, {"1A2B", "3C4D"}));
        // The QPointer turns null when its button is destroyed. No event loop runs between the
        // rebuild and the check, so the old button has to be gone when updateList() returns, not
        // at some later deleteLater().
        QPointer<QRadioButton> old = buttons(dialog)[1];
        old->setChecked(true);
        dialog.updateList(infos({"A", "B", "C"}, {"1A2B", "3C4D", "5E6F"}));
        QVERIFY(old.isNull());
        QCOMPARE(texts(dialog), (QStringList{"A, serial = 1A2B", "B, serial = 3C4D", "C, serial = 5E6F"}));
        QCOMPARE(checked(dialog), QList<int>{0});
        QCOMPARE(dialog.getDeviceSerial(), QStringLiteral("1A2B"));

        dialog.updateList({});
        QVERIFY(buttons(dialog).isEmpty());
        // With no button left there is nothing checked, and the answer is an empty serial.
        QCOMPARE(dialog.getDeviceSerial(), QString());
        QVERIFY(dialog.getDeviceList().isEmpty()); // no interface: no panels
    }

    // The list follows panels that come and go, on the interface's signals.
    void followsTheInterface()
    {
        auto a = SimulatedPanel::plugIn(QStringLiteral("1A2B"));
        auto b = SimulatedPanel::plugIn(QStringLiteral("3C4D"));
        auto hid = std::make_unique<HIDInterface>(nullptr, quickTiming());
        // Periodic scanning is off in quickTiming(), so panels are found only by this explicit
        // call, and the list cannot change between two steps of the test.
        hid->finder()->scan();
        SelectKestrin dialog;
        dialog.setHidInterface(hid.get());
        dialog.init(hid->getDevicesSerial());
        dialog.init(hid->getDevicesSerial()); // reused: still one connection each
        dialog.show();
        QCOMPARE(texts(dialog), (QStringList{"Simulated panel, serial = 1A2B", "Simulated panel, serial = 3C4D"}));
        // Moves the choice away from the first button, so the check after the next scan can tell a
        // rebuilt list from an untouched one.
        buttons(dialog)[1]->setChecked(true);

        auto c = SimulatedPanel::plugIn(QStringLiteral("5E6F"));
        hid->finder()->scan(); // findAnyDevices
        QCOMPARE(texts(dialog), (QStringList{"Simulated panel, serial = 1A2B", "Simulated panel, serial = 3C4D",
                                             "Simulated panel, serial = 5E6F"}));
        QCOMPARE(checked(dialog), QList<int>{0});

        // Capturing has to start before the panel is unplugged, or the line about its loss could
        // be printed unseen.
        OutputCapture output;
        c->unplug();
        QTRY_COMPARE(hid->getDevicesSerial().size(), 2);
        // The interface may drop the serial before events still queued for the dialog have run, so
        // they are handled here before its output and state are examined.
        QCoreApplication::processEvents();
        // init() ran twice above. The count of exactly 1 is what shows that this did not double
        // the connection.
        QCOMPARE(output.debugLines().filter(QStringLiteral("Disconnected 5E6F")).size(), 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(buttons(dialog).size(), 3); // stays until the next rebuild

        b->unplug();
        QTRY_COMPARE(hid->getDevicesSerial().size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible()); // closing it now is the coordinator's part

        a->unplug(); // the last one
        // Losing the last panel leaves nothing to choose, so the dialog closes by itself with the
        // same result as Cancel.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Centred on the main window's geometry, halves rounded down.
    void centring_data()
    {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QPoint>("expected");
        // Across: 100 + 800/2 - 400/2 = 300. Down: 50 + 600/2 - 240/2 = 230.
        QTest::addRow("even sizes") << QRect(100, 50, 800, 600) << QSize(400, 240) << QPoint(300, 230);
        // 801/2 gives 400 and 401/2 gives 200, so the position is the same as with the even sizes:
        // 100 + 400 - 200 = 300.
        QTest::addRow("odd sizes") << QRect(100, 50, 801, 601) << QSize(401, 241) << QPoint(300, 230);
        // A larger dialog sticks out on both sides and is not pushed back: 10 + 150 - 200 = -40
        // and 20 + 100 - 120 = 0. Halving the difference of -101 and rounding it down would give
        // -41 instead.
        QTest::addRow("dialog larger than window") << QRect(10, 20, 300, 200) << QSize(401, 241)
                                                   << QPoint(-40, 0);
        // Negative coordinates occur with a screen to the left of the main one: -1000 + 960 - 200
        // = -240 and -20 + 540 - 120 = 400.
        QTest::addRow("window left of the origin") << QRect(-1000, -20, 1920, 1080) << QSize(400, 240)
                                                   << QPoint(-240, 400);
    }
    void centring()
    {
        QFETCH(QRect, mainWindow);
        QFETCH(QSize, dialog);
        QFETCH(QPoint, expected);
        FakeMainWindow window;
        window.setGeometry(QRect(0, 0, 640, 480));
        SelectKestrin select;
        select.resize(dialog);
        select.setMainWindow(&window);
        select.init({});
        // init() alone must already place the dialog. The window starts at the origin with 640 x
        // 480, so its centre is (320, 240).
        QCOMPARE(select.geometry().topLeft(), QPoint(320 - dialog.width() / 2, 240 - dialog.height() / 2));

        // The window moves or is resized: the dialog follows.
        window.setGeometry(mainWindow);
        // The fake window never emits this by itself. It is sent after the new geometry is set,
        // because the dialog is expected to take the geometry as it is at that moment.
        emit window.sizeChange();
        QCOMPARE(select.geometry().topLeft(), expected);
    }

    void notPlacedWithoutMainWindow()
    {
        SelectKestrin select;
        select.move(12, 34);
        select.init({});
        QCOMPARE(select.pos(), QPoint(12, 34));
    }
};

MORVANE_TEST_MAIN(TestSelectKestrin)
#include "tst_selectkestrin.moc"
