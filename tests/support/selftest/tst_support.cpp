/*
 * Tests the manual clock and the modal answerer themselves. The timer tests move the clock by hand
 * and compare what fired and when, so they take no real waiting time; the modal test opens real
 * message boxes that the answerer has to close.
 */
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "testmain.h"

#include <QTest>

class TestSupport : public QObject
{
    Q_OBJECT
private slots:
    void timersFireInDeadlineOrder()
    {
        ManualTimerSource clock;
        QObject owner;
        QStringList fired;
        SourceTimer *every10 = clock.createTimer(&owner);
        QObject::connect(every10, &SourceTimer::timeout, [&] { fired << QStringLiteral("10@%1").arg(clock.nowMs()); });
        every10->start(10000);
        clock.singleShot(15000, &owner, [&] { fired << QStringLiteral("once@%1").arg(clock.nowMs()); });

        clock.advance(9999);
        QVERIFY(fired.isEmpty());
        // The clock goes from 9999 to 35000. The repeating timer fires at 10000, 20000 and 30000
        // and is then due at 40000, beyond the target; the single shot falls between at 15000.
        clock.advance(25001);
        QCOMPARE(fired, (QStringList{"10@10000", "once@15000", "10@20000", "10@30000"}));
        QCOMPARE(clock.nowMs(), qint64(35000));
        QCOMPARE(clock.activeCount(), 1);   // the single shot has gone
    }

    void stoppedOrDestroyedTimersStayQuiet()
    {
        ManualTimerSource clock;
        int fired = 0;
        {
            QObject owner;
            // The owner dies at the end of this block, before the clock moves, so the shot due at
            // 100 must not run.
            clock.singleShot(100, &owner, [&] { ++fired; });
        }
        auto *owner = new QObject;
        SourceTimer *t = clock.createTimer(owner);
        QObject::connect(t, &SourceTimer::timeout, [&] { ++fired; });
        t->start(50);
        t->stop();
        clock.advance(1000);
        QCOMPARE(fired, 0);
        delete owner;
        clock.advance(1000);
        QCOMPARE(fired, 0);
    }

    void answersModalBoxesInTurn()
    {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::No);
        QMessageBox box(QMessageBox::Question, "t", "Save changes?", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.exec(), int(QMessageBox::No));
        // No answer is queued for this box, so it is rejected and counted.
        QMessageBox unexpected(QMessageBox::Warning, "t", "Surprise", QMessageBox::Ok);
        unexpected.exec();
        QCOMPARE(answerer.seenTexts(), (QStringList{"Save changes?", "Surprise"}));
        QCOMPARE(answerer.unexpectedCount(), 1);
    }
};

MORVANE_TEST_MAIN(TestSupport)
#include "tst_support.moc"
