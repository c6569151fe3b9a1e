/*
 * Checks which part of a log line a LogHighlighter colours, and with what colour. The data
 * function pairs each line with the expected start and colour; the test then puts the line into a
 * QTextDocument, highlights it and reads the format ranges back from the block's layout, so no
 * view is needed. A second test puts three lines into one document to show that a colour does not
 * run on into the next line.
 */
#include "loghighlighter.h"
#include "testmain.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

class TestLogHighlighter : public QObject
{
    Q_OBJECT
private slots:
    void coloursByFirstPrefixInOrder_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("start");   // -1: the line stays plain
        QTest::addColumn<QColor>("colour");
        const QString head = QStringLiteral("14:03:07.125 Protocol: ");
        // head is 23 characters long and "[T]: " is five, so in the simple rows the coloured text
        // starts at 28.
        const int after = head.size() + 5;   // past "[X]: "
        QTest::newRow("trace") << head + "[T]: Packet type: 4" << after << QColor(Qt::darkGray);
        QTest::newRow("info") << head + "[I]: Panel found" << after << QColor(Qt::darkBlue);
        QTest::newRow("warning") << head + "[W]: Broken record" << after << QColor(Qt::darkYellow);
        QTest::newRow("error") << head + "[E]: Board received broken packet" << after << QColor(Qt::red);
        QTest::newRow("debug stays plain") << head + "Packet type: 4" << -1 << QColor();
        QTest::newRow("lower case is no prefix") << head + "[e]: quiet" << -1 << QColor();
        QTest::newRow("prefix without its blank") << head + "[E]:x" << -1 << QColor();
        QTest::newRow("debug line holding an error prefix")
            << head + "reply was [E]: 12" << head.size() + 15 << QColor(Qt::red);
        // Colour and start are decided apart: [T] ranks above [E] and gives the colour, while the
        // start lies behind the first "]: " of the line, here the one of [E].
        QTest::newRow("trace decides though an error stands first")
            << head + "[E]: then [T]: later" << after << QColor(Qt::darkGray);
        QTest::newRow("warning decides over error")
            << head + "[E]: x [W]: y" << after << QColor(Qt::darkYellow);
        QTest::newRow("colour starts after the first ]: of the line")
            << head + "map[1]: 5 [I]: set" << head.size() + 8 << QColor(Qt::darkBlue);
    }
    void coloursByFirstPrefixInOrder()
    {
        QFETCH(QString, line);
        QFETCH(int, start);
        QFETCH(QColor, colour);
        QTextDocument document;
        document.setPlainText(line);
        LogHighlighter highlighter(&document);
        // Attaching a highlighter to a document only schedules its first pass for the event loop,
        // which does not run here; this call does the pass at once.
        highlighter.rehighlight();

        const QVector<QTextLayout::FormatRange> formats = document.firstBlock().layout()->formats();
        if (start < 0) {
            QVERIFY(formats.isEmpty());
            return;
        }
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats.at(0).start, start);
        // The colour reaches to the end of the line: the trace row has 42 characters, so from 28
        // on the range is 14 long.
        QCOMPARE(formats.at(0).length, line.size() - start);
        QCOMPARE(formats.at(0).format.foreground().color(), colour);
        QCOMPARE(formats.at(0).format.foreground().style(), Qt::SolidPattern);
    }

    void eachLineIsColouredOnItsOwn()
    {
        QTextDocument document;
        LogHighlighter highlighter(&document);
        document.setPlainText(QStringLiteral("10:00:00.000 A: [E]: one\n"
                                             "10:00:00.001 B: two\n"
                                             "10:00:00.002 C: [I]: three"));
        highlighter.rehighlight();
        QCOMPARE(document.blockCount(), 3);
        const QTextBlock first = document.firstBlock();
        const QTextBlock second = first.next();
        const QTextBlock third = second.next();
        QCOMPARE(first.layout()->formats().size(), 1);
        QCOMPARE(first.layout()->formats().at(0).format.foreground().color(), QColor(Qt::red));
        QVERIFY(second.layout()->formats().isEmpty());
        QCOMPARE(third.layout()->formats().size(), 1);
        QCOMPARE(third.layout()->formats().at(0).format.foreground().color(), QColor(Qt::darkBlue));
    }
};

MORVANE_TEST_MAIN(TestLogHighlighter)
#include "tst_loghighlighter.moc"
