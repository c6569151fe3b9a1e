// How pages fit small windows: two columns that stand one under the other
// where the width is short, a page stack as large as the page it shows, a
// tab page's content taken as the tab is first shown, and a minimum size that
// never cuts what a widget holds.

#include "pagesizing.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Page content that counts the times it was measured.
class MeasuredContent : public QWidget
{
public:
    MeasuredContent(QWidget *parent, const QSize &minimum) : QWidget(parent), m_minimum(minimum) {}

    QSize sizeHint() const override
    {
        ++measured;
        return m_minimum;
    }
    QSize minimumSizeHint() const override
    {
        ++measured;
        return m_minimum;
    }

    mutable int measured = 0;

private:
    const QSize m_minimum;
};

class TestPageSizing : public QObject
{
    Q_OBJECT

    // A block that asks for exactly this size.
    static QWidget *block(QWidget *parent, const QSize &size)
    {
        auto *widget = new QWidget(parent);
        widget->setFixedSize(size);
        return widget;
    }

private slots:
    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // Two blocks 200 x 100 with 10 between them need 410.
        QTest::newRow("room to spare") << 500 << true;
        QTest::newRow("just enough") << 410 << true;
        QTest::newRow("one pixel short") << 409 << false;
        QTest::newRow("narrow") << 250 << false;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        QWidget host;
        auto *layout = new ColumnsLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        QWidget *first = block(&host, QSize(200, 100));
        QWidget *second = block(&host, QSize(200, 100));
        layout->addWidget(first);
        layout->addWidget(second);

        // A page may be made as narrow as one column.
        QCOMPARE(host.minimumSizeHint().width(), 200);
        QCOMPARE(host.sizeHint(), QSize(410, 100));
        QVERIFY(host.layout()->hasHeightForWidth());
        QCOMPARE(host.heightForWidth(width), sideBySide ? 100 : 210);
        host.resize(width, host.heightForWidth(width));
        host.layout()->activate();
        QCOMPARE(first->pos(), QPoint(0, 0));
        QCOMPARE(second->pos(), sideBySide ? QPoint(210, 0) : QPoint(0, 110));
        // Nothing stands outside the page.
        QVERIFY(host.rect().contains(second->geometry()));
    }

    void columnsOfAHiddenBlock()
    {
        QWidget host;
        auto *layout = new ColumnsLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        QWidget *shown = block(&host, QSize(200, 100));
        QWidget *hidden = block(&host, QSize(300, 100));
        layout->addWidget(hidden);
        layout->addWidget(shown);
        hidden->hide();
        QCOMPARE(host.sizeHint(), QSize(200, 100));
        QCOMPARE(host.heightForWidth(200), 100);
        host.resize(200, 100);
        host.layout()->activate();
        QCOMPARE(shown->pos(), QPoint(0, 0));
    }

    // A scroll area around the stack scrolls as far as the page shown needs:
    // not at all for a small page, though a larger one stands behind it.
    void pageStackFollowsThePageShown()
    {
        QScrollArea area;
        area.setWidgetResizable(true);
        auto *stack = new PageStack;
        QWidget *small = new QWidget;
        small->setMinimumSize(100, 50);
        QWidget *large = new QWidget;
        large->setMinimumSize(900, 700);
        stack->addWidget(small);
        stack->addWidget(large);
        area.setWidget(stack);
        area.resize(400, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        QCOMPARE(stack->currentWidget(), small);
        QCOMPARE(stack->minimumSizeHint(), QSize(100, 50));
        QTRY_COMPARE(area.verticalScrollBar()->maximum(), 0);
        QCOMPARE(area.horizontalScrollBar()->maximum(), 0);

        stack->setCurrentWidget(large);
        QCOMPARE(stack->minimumSizeHint(), QSize(900, 700));
        QTRY_VERIFY(area.verticalScrollBar()->maximum() > 0);
        QVERIFY(area.horizontalScrollBar()->maximum() > 0);

        stack->setCurrentWidget(small);
        QTRY_COMPARE(area.verticalScrollBar()->maximum(), 0);
    }

    // A tab page's content is measured and laid out as its tab is first
    // shown, not before: showing the window leaves the pages of the other
    // tabs alone. Shown, the content fills its area where it needs less
    // and scrolls where it needs more.
    void pageContentTakenWhenFirstShown()
    {
        QTabWidget window;
        QScrollArea *areas[2];
        MeasuredContent *contents[2];
        const QSize needs[2] = {QSize(100, 80), QSize(900, 700)};
        for (int i = 0; i < 2; ++i) {
            auto *page = new QWidget(&window);
            areas[i] = scrollPage(page, "area");
            contents[i] = new MeasuredContent(areas[i]->viewport(), needs[i]);
            setPageContent(areas[i], contents[i]);
            window.addTab(page, QStringLiteral("page %1").arg(i));
        }
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        QCOMPARE(contents[1]->measured, 0);
        QVERIFY(!contents[1]->isVisible());
        QVERIFY(contents[0]->isVisible());
        QCOMPARE(areas[0]->widget(), contents[0]);
        QCOMPARE(contents[0]->size(), areas[0]->viewport()->size());
        QCOMPARE(areas[0]->verticalScrollBar()->maximum(), 0);

        window.setCurrentIndex(1);
        QCoreApplication::processEvents();
        QVERIFY(contents[1]->measured > 0);
        QVERIFY(contents[1]->isVisible());
        QCOMPARE(areas[1]->widget(), contents[1]);
        QCOMPARE(contents[1]->size(), needs[1]);
        QTRY_VERIFY(areas[1]->verticalScrollBar()->maximum() > 0);
        QVERIFY(areas[1]->horizontalScrollBar()->maximum() > 0);

        // Given to an area already shown, the content is taken at once.
        auto *later = new MeasuredContent(areas[1]->viewport(), needs[0]);
        setPageContent(areas[1], later);
        QCOMPARE(areas[1]->widget(), later);
        QVERIFY(later->isVisible());
    }

    // The bound holds where the content needs less, the content where it
    // needs more, also after it grew.
    void minimumAtLeast()
    {
        QGroupBox box(QStringLiteral("SIM 1"));
        auto *layout = new QVBoxLayout(&box);
        QWidget *row = block(&box, QSize(120, 50));
        layout->addWidget(row);
        setMinimumAtLeast(&box, QSize(0, 200));
        QCOMPARE(box.minimumHeight(), 200);
        QCOMPARE(box.minimumWidth(), 0);

        // Grown while hidden: taken as it is shown.
        row->setFixedSize(120, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY2(box.minimumHeight() >= 300, qPrintable(QString::number(box.minimumHeight())));
        QCOMPARE(box.minimumHeight(), layout->totalMinimumSize().height());

        // Shrunk while shown.
        row->setFixedSize(120, 50);
        QTRY_COMPARE(box.minimumHeight(), 200);
    }

    void minimumAtLeastOfACaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("captionWider");
        QTest::newRow("short caption: the bound") << QStringLiteral("Go") << false;
        QTest::newRow("long caption: the caption")
            << QStringLiteral("Choose the best channel of the whole radio band now") << true;
    }
    void minimumAtLeastOfACaption()
    {
        QFETCH(QString, caption);
        QFETCH(bool, captionWider);
        QPushButton button(caption);
        setMinimumAtLeast(&button, QSize(200, 0));
        QCOMPARE(button.minimumWidth(), captionWider ? button.sizeHint().width() : 200);
        QVERIFY(button.minimumWidth() >= button.minimumSizeHint().width());
    }
};

MORVANE_TEST_MAIN(TestPageSizing)

#include "tst_pagesizing.moc"
