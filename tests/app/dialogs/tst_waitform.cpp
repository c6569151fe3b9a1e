/*
 * Checks the window shown while a configuration is loaded into the device: its fixed form and
 * texts, its endless animation and its hold on the program's input. Each test builds its own
 * WaitForm and reads it through object names, movie() and the application's active modal widget.
 * The last test shows, hides and shows the same form again, since one object must serve several
 * waits.
 */
#include "testmain.h"
#include "waitform.h"

#include <QLabel>
#include <QMovie>
#include <QTest>

class TestWaitForm : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        WaitForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Please wait"));
        // Equal minimum and maximum sizes make the window impossible to resize.
        QCOMPARE(form.minimumSize(), QSize(800, 180));
        QCOMPARE(form.maximumSize(), QSize(800, 180));
        QCOMPARE(form.windowType(), Qt::Window);
        QCOMPARE(form.windowModality(), Qt::ApplicationModal);

        const struct
        {
            const char *name;
            const char *text;
            int points;
        } labels[] = {{"lblUp", "The configuration is loaded into the device.", 16},
                      {"lblDown", "Please wait and do not turn off the device.", 14}};
        for (const auto &expected : labels) {
            auto *label = form.findChild<QLabel *>(QLatin1String(expected.name));
            // findChild() returns null for an unknown name, and a failed QVERIFY leaves the
            // function before the pointer is used.
            QVERIFY(label);
            QCOMPARE(label->text(), QLatin1String(expected.text));
            QCOMPARE(label->font().pointSize(), expected.points);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        }
        auto *gif = form.findChild<QLabel *>(QStringLiteral("lblGIF"));
        QVERIFY(gif);
        QCOMPARE(gif->minimumSize(), QSize(64, 64));
        QCOMPARE(gif->maximumSize(), QSize(64, 64));
    }

    // The animation runs from construction and loops for ever.
    void animation()
    {
        WaitForm form;
        QMovie *movie = form.movie();
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblGIF"))->movie(), movie);
        QCOMPARE(movie->fileName(), QStringLiteral(":/images/wait.gif"));
        QVERIFY(movie->isValid());
        QCOMPARE(movie->state(), QMovie::Running);
        QVERIFY(movie->frameCount() > 1);
        // QMovie reports -1 for an animation that repeats without end; 0 would mean that it plays
        // once.
        QCOMPARE(movie->loopCount(), -1);
        QCOMPARE(movie->currentImage().size(), QSize(64, 64));
        // Every frame decodes and differs from the one before.
        QImage previous = movie->currentImage();
        // The first frame is already current, so one step fewer than the frame count reaches the
        // last frame without wrapping round. No events are handled inside the loop, so the movie's
        // own timer cannot advance it in between.
        for (int i = 1; i < movie->frameCount(); ++i) {
            QVERIFY(movie->jumpToNextFrame());
            QVERIFY(!movie->currentImage().isNull());
            QVERIFY(movie->currentImage() != previous);
            previous = movie->currentImage();
        }
    }

    // While shown, the program's other windows take no input.
    void applicationModalWhileShown()
    {
        QWidget mainWindow;
        mainWindow.show();
        WaitForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QApplication::activeModalWidget(), &form);
        QCOMPARE(form.movie()->state(), QMovie::Running);
        form.hide();
        // Hiding has to end the modal state, or the main window would stay blocked after the wait.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        form.show();
        QCOMPARE(QApplication::activeModalWidget(), &form);
        QCOMPARE(form.movie()->state(), QMovie::Running);
    }
};

MORVANE_TEST_MAIN(TestWaitForm)
#include "tst_waitform.moc"
