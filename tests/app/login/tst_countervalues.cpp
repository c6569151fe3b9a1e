/*
 * Checks how the two counter dialogs turn readings into pulse counts. The Temvo dialog is given
 * pulses and a factor in litres per pulse, the Brova dialog litres and a price per pulse; both
 * show thousandths of the total in spin boxes and hand back whole pulses through updateValues on
 * OK. Most tests build a dialog, optionally set box 1, press OK and read the signal from a
 * QSignalSpy created beforehand. Two rules run through the tables: a counter left alone comes back
 * exactly, even where its box cannot show it, and an entered reading is cut down to whole pulses.
 */
#include "brovacountersvalues.h"
#include "loginfixture.h"
#include "temvocountersvalues.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include <limits>

using Counts = QList<quint32>;

// Boxes are numbered from 1, so i = 1 finds sbValue1. The temporary QByteArray lives until the end
// of the full expression, which keeps constData() valid during the lookup.
static QDoubleSpinBox *box(QWidget &dialog, int i)
{
    return namedChild<QDoubleSpinBox>(&dialog, QByteArray("sbValue" + QByteArray::number(i)).constData());
}

// Presses OK and gives the counts updateValues handed back (empty when it
// was not emitted exactly once).
static Counts confirm(QDialog &dialog)
{
    // The signal is named by string because QDialog itself does not declare updateValues. The spy
    // has to exist before the click, since it records only what is emitted after it connects. The
    // signature is the one with three numbers, which the Temvo dialog emits.
    QSignalSpy spy(&dialog, SIGNAL(updateValues(uint32_t, uint32_t, uint32_t)));
    namedChild<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // An empty list can never equal the three expected counts, so a missing or repeated signal, or
    // a dialog that was not accepted, fails in the caller's comparison.
    if (spy.count() != 1 || dialog.result() != QDialog::Accepted)
        return Counts();
    Counts counts;
    for (const QVariant &v : spy.first())
        counts << v.value<uint32_t>();
    return counts;
}

static s_SetTemvoCounterValue temvoValues(quint32 c1, quint32 c2, quint32 c3)
{
    // The braces zero the whole record, so members not set below are 0.
    s_SetTemvoCounterValue v{};
    v.counter1Value = c1;
    v.counter2Value = c2;
    v.counter3Value = c3;
    return v;
}

static s_SetBrovaCounterValue brovaValues(quint32 litres1, quint32 litres2)
{
    s_SetBrovaCounterValue v{};
    v.counter1Value = litres1;
    v.counter2Value = litres2;
    return v;
}

// A slot with a partner ending in _data runs once per row of that table. Each run builds its own
// dialog, so no row sees values left by another.
class TestCounterValues : public QObject
{
    Q_OBJECT

private slots:
    // The signals declare their arguments under the name uint32_t; registering that name lets
    // QSignalSpy store them as QVariants, which the tests read back with value<uint32_t>().
    void initTestCase() { qRegisterMetaType<uint32_t>("uint32_t"); }

    void temvoForm()
    {
        TemvoCountersValues dialog(13, temvoValues(0, 0, 0), 1, 1, 1, TemvoWaterCtr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("TEMVO counters impulses"));
        QCOMPARE(dialog.size(), QSize(230, 180));
        // With the maximum equal to the size, the user cannot enlarge the window.
        QCOMPARE(dialog.maximumSize(), QSize(230, 180));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(namedChild<QLabel>(&dialog, "label")->text(), QStringLiteral("Set TEMVO counters impulses"));
        QCOMPARE(namedChild<QLabel>(&dialog, "lblC1")->text(), QString::fromUtf8("Counter 1 m³:"));
        QCOMPARE(namedChild<QLabel>(&dialog, "lblC2")->text(), QString::fromUtf8("Counter 2 m³:"));
        QCOMPARE(namedChild<QLabel>(&dialog, "lblC3")->text(), QStringLiteral("Counter 3:"));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(box(dialog, i)->decimals(), 3);
            QCOMPARE(box(dialog, i)->minimum(), 0.0);
            QCOMPARE(box(dialog, i)->maximum(), 999999.99);
        }
    }

    void temvoRows_data()
    {
        // Type 13 shows boxes 1 and 2 for the water settings and box 3 alone for electricity. Type
        // 56 shows box 1 alone, whatever the setting says.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("configCode"); // e_TemvoSensConfig
        QTest::addColumn<QList<bool>>("shown");
        QTest::addRow("type 13, water") << 13 << int(TemvoWaterCtr) << QList<bool>{true, true, false};
        QTest::addRow("type 13, water and leak") << 13 << int(TemvoWaterCtrAndLeakage) << QList<bool>{true, true, false};
        QTest::addRow("type 13, electricity") << 13 << int(TemvoElectroCtr) << QList<bool>{false, false, true};
        QTest::addRow("type 56, water") << 56 << int(TemvoWaterCtr) << QList<bool>{true, false, false};
        QTest::addRow("type 56, electricity setting") << 56 << int(TemvoElectroCtr) << QList<bool>{true, false, false};
    }
    void temvoRows()
    {
        QFETCH(int, type);
        QFETCH(int, configCode);
        // The setting travels through the table as an int, so the enum needs no metatype of its
        // own, and is turned back here.
        const auto config = e_TemvoSensConfig(configCode);
        QFETCH(QList<bool>, shown);
        TemvoCountersValues dialog(type, temvoValues(1, 2, 3), 1, 1, 1, config);
        // isVisible() is true only when the parents are visible too, so without show() every
        // expected true would fail.
        dialog.show();
        const char *labels[] = {"lblC1", "lblC2", "lblC3"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(box(dialog, i + 1)->isVisible(), shown[i]);
            QCOMPARE(namedChild<QLabel>(&dialog, labels[i])->isVisible(), shown[i]);
        }
    }

    // What each box shows and what OK hands back without a change.
    void temvoUnchanged_data()
    {
        QTest::addColumn<Counts>("counts");
        QTest::addColumn<Counts>("factors");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("configCode"); // e_TemvoSensConfig
        QTest::addColumn<QList<double>>("shown");
        QTest::addColumn<Counts>("back");
        // The shown value is count · factor / 1000: 1234 pulses of 10 l are 12340 l, which is
        // 12.34 m³.
        QTest::addRow("10 l per pulse, 1234 pulses") << Counts{1234, 0, 0} << Counts{10, 10, 1} << 13 << int(TemvoWaterCtr)
                                                     << QList<double>{12.34, 0, 0} << Counts{1234, 0, 0};
        // 1.009 · 1000 / 1 = 1008.99.. and 2.01 · 1000 / 10 = 200.99..: truncation
        // would give 1008 and 200.
        QTest::addRow("readings that truncation shortens")
            << Counts{1009, 201, 0} << Counts{1, 10, 1} << 13 << int(TemvoWaterCtr) << QList<double>{1.009, 2.01, 0}
            << Counts{1009, 201, 0};
        // Box 3 uses the same formula: 4321 · 25 / 1000 = 108.025. Boxes 1 and 2 are hidden here
        // but still hold their values and return their counts.
        QTest::addRow("electricity") << Counts{5, 6, 4321} << Counts{10, 10, 25} << 13 << int(TemvoElectroCtr)
                                     << QList<double>{0.05, 0.06, 108.025} << Counts{5, 6, 4321};
        // 4294967295 · 7 does not fit into 32 bits, so the product needs a wider type. The first
        // two readings exceed the box's maximum and are compared with 999999.99 instead, yet all
        // three counts have to come back unaltered.
        QTest::addRow("hidden counters come back as they were")
            << Counts{4294967295u, 123456789, 77} << Counts{7, 3, 9} << 56 << int(TemvoWaterCtr)
            << QList<double>{30064771.065, 370370.367, 0.693} << Counts{4294967295u, 123456789, 77};
        // The box stops at 999999.99, and working back from that would give 999999 pulses. The
        // expected 4000000000 can only come from the count passed in.
        QTest::addRow("a reading above the box's maximum")
            << Counts{4000000000u, 1, 1} << Counts{1000, 1, 1} << 13 << int(TemvoWaterCtr)
            << QList<double>{999999.99, 0.001, 0.001} << Counts{4000000000u, 1, 1};
        // With a factor of 0 no count can be worked back from a reading, so 1234 and 66 become 0,
        // while counter 2 with its factor of 10 keeps its 55.
        QTest::addRow("a factor of 0 gives 0") << Counts{1234, 55, 66} << Counts{0, 10, 0} << 13 << int(TemvoWaterCtr)
                                               << QList<double>{0, 0.55, 0} << Counts{0, 55, 0};
    }
    void temvoUnchanged()
    {
        QFETCH(Counts, counts);
        QFETCH(Counts, factors);
        QFETCH(int, type);
        QFETCH(int, configCode);
        const auto config = e_TemvoSensConfig(configCode);
        QFETCH(QList<double>, shown);
        QFETCH(Counts, back);
        // Counts and factors are passed in counter order, and the expected list has the same order
        // as the arguments of updateValues.
        TemvoCountersValues dialog(type, temvoValues(counts[0], counts[1], counts[2]), factors[0], factors[1],
                                   factors[2], config);
        for (int i = 0; i < 3; ++i) // the box's maximum where the reading is larger
            QCOMPARE(box(dialog, i + 1)->value(), qMin(shown[i], 999999.99));
        QCOMPARE(confirm(dialog), back);
    }

    // Entering the reading of a count gives that count, at several factors.
    void temvoReadingsOfManyCounts()
    {
        for (quint32 factor : {1u, 3u, 7u, 10u, 33u, 100u}) {
            // 4000000000 pulses put box 1 at its maximum for each of these factors, so every value
            // set below is a change. The largest reading tried, 100 · 2997 / 1000 = 299.7, stays
            // well below that maximum.
            TemvoCountersValues dialog(13, temvoValues(4000000000u, 0, 0), factor, 1, 1, TemvoWaterCtr);
            for (quint32 count = 1; count < 3000; count += 7) {
                box(dialog, 1)->setValue(factor * count / 1000.0);
                // The same dialog is confirmed again and again; confirm() makes a new spy each
                // time, so its count of one covers just this press.
                const Counts back = confirm(dialog);
                QVERIFY2(!back.isEmpty() && back.first() == count,
                         qPrintable(QStringLiteral("factor %1, count %2").arg(factor).arg(count)));
            }
        }
    }

    void temvoEntered_data()
    {
        QTest::addColumn<quint32>("factor");
        QTest::addColumn<double>("entered");
        QTest::addColumn<quint32>("count");
        // The expected count is entered · 1000 / factor without its fraction: 12.35 · 1000 / 10 =
        // 1235, while 12.349 gives 1234.9 and so 1234. With a factor of 3, 0.005 gives 1.67 and so
        // 1.
        QTest::addRow("exact") << 10u << 12.35 << 1235u;
        // Whole pulses only: a part of a pulse is cut off.
        QTest::addRow("half a pulse is cut off") << 10u << 12.345 << 1234u;
        QTest::addRow("below half") << 10u << 12.344 << 1234u;
        QTest::addRow("above half") << 10u << 12.346 << 1234u;
        QTest::addRow("nine tenths") << 10u << 12.349 << 1234u;
        QTest::addRow("a third") << 3u << 0.004 << 1u;
        QTest::addRow("two thirds") << 3u << 0.005 << 1u;
        // 1.009 and 2.01 have no exact binary form, so the quotient can land just under the whole
        // number. The cut must allow for that and still give 1009 and 201.
        QTest::addRow("1 l per pulse, 1.009") << 1u << 1.009 << 1009u;
        QTest::addRow("10 l per pulse, 2.01") << 10u << 2.01 << 201u;
        QTest::addRow("zero") << 10u << 0.0 << 0u;
        QTest::addRow("the maximum") << 1u << 999999.99 << 999999990u;
        QTest::addRow("a factor of 0") << 0u << 5.0 << 0u;
    }
    void temvoEntered()
    {
        QFETCH(quint32, factor);
        QFETCH(double, entered);
        QFETCH(quint32, count);
        // No row expects the starting count of 999, so a dialog that ignored the entered value
        // would fail.
        TemvoCountersValues dialog(13, temvoValues(999, 0, 0), factor, 10, 1, TemvoWaterCtr);
        box(dialog, 1)->setValue(entered);
        QCOMPARE(confirm(dialog), (Counts{count, 0, 0}));
    }

    void typedTextCounts()
    {
        TemvoCountersValues dialog(13, temvoValues(1234, 0, 0), 10, 10, 1, TemvoWaterCtr);
        dialog.show();
        QDoubleSpinBox *b = box(dialog, 1);
        b->selectAll();
        // Keystrokes go through the box's text parsing, which setValue() skips. The decimal sign
        // is taken from the locale, because the box reads its text by locale too. 12.345 m³ at 10
        // l per pulse are 1234.5 pulses, cut to 1234.
        QTest::keyClicks(b, QLocale().toString(12.345, 'f', 3));
        QCOMPARE(confirm(dialog), (Counts{1234, 0, 0}));
    }

    void rejecting_data()
    {
        QTest::addColumn<bool>("brova");
        QTest::addColumn<bool>("viaCancel"); // else the close button
        QTest::addRow("meter adapter, Cancel") << false << true;
        QTest::addRow("meter adapter, close button") << false << false;
        QTest::addRow("valve controller, Cancel") << true << true;
        QTest::addRow("valve controller, close button") << true << false;
    }
    void rejecting()
    {
        QFETCH(bool, brova);
        QFETCH(bool, viaCancel);
        std::unique_ptr<QDialog> dialog;
        if (brova)
            dialog = std::make_unique<BrovaCountersValues>(brovaValues(1, 2), 10, QString(), QString());
        else
            dialog = std::make_unique<TemvoCountersValues>(13, temvoValues(1, 2, 3), 1, 1, 1, TemvoWaterCtr);
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        // The two dialogs emit updateValues with different arguments, two numbers and two strings
        // or three numbers, so the signature has to follow the dialog built above.
        QSignalSpy values(dialog.get(), brova ? SIGNAL(updateValues(uint32_t, uint32_t, QString, QString))
                                              : SIGNAL(updateValues(uint32_t, uint32_t, uint32_t)));
        // Closing a QDialog rejects it only while it is visible, so the close button rows depend
        // on this call.
        dialog->show();
        // Leaves a changed value pending, so that the test shows an edit being dropped and not
        // just an untouched dialog.
        box(*dialog, 1)->setValue(5);
        if (viaCancel)
            namedChild<QDialogButtonBox>(dialog.get(), "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        else
            dialog->close();
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(values.count(), 0);
        // A new QDialog already has the result Rejected, so the signal counts above are what show
        // that the rejection took place.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void brovaForm()
    {
        // This dialog takes litres, not pulses: 12340 l show as 12.34 whatever the price. The
        // serial number is text, which keeps its leading zeros.
        BrovaCountersValues dialog(brovaValues(12340, 0), 10, QStringLiteral("0000000012345"), QString());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("BROVA counters impulses"));
        QCOMPARE(dialog.size(), QSize(360, 300));
        QVERIFY(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(namedChild<QLabel>(&dialog, "label")->text(), QStringLiteral("Set BROVA counters impulses"));
        QCOMPARE(namedChild<QLabel>(&dialog, "label_2")->text(), QString::fromUtf8("Counter 1 m³"));
        QCOMPARE(namedChild<QLabel>(&dialog, "label_3")->text(), QString::fromUtf8("Counter 2 m³"));
        QCOMPARE(namedChild<QLabel>(&dialog, "label_4")->text(), QStringLiteral("Set BROVA counters serial numbers"));
        QCOMPARE(namedChild<QLabel>(&dialog, "label_5")->text(), QStringLiteral("Counter 1"));
        QCOMPARE(namedChild<QLabel>(&dialog, "label_6")->text(), QStringLiteral("Counter 2"));
        for (const char *name : {"label_2", "label_3", "label_5", "label_6"})
            QVERIFY2(namedChild<QLabel>(&dialog, name)->minimumWidth() == 100, name);
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(box(dialog, i)->decimals(), 3);
            QCOMPARE(box(dialog, i)->minimum(), 0.0);
            QCOMPARE(box(dialog, i)->maximum(), 4294967.28);
            QCOMPARE(box(dialog, i)->singleStep(), 0.01);
        }
        QCOMPARE(box(dialog, 1)->text(), QLocale().toString(12.34, 'f', 3));
        QCOMPARE(namedChild<QLineEdit>(&dialog, "leSerial1")->text(), QStringLiteral("0000000012345"));
        QVERIFY(namedChild<QLineEdit>(&dialog, "leSerial2")->text().isEmpty());
    }

    void brovaCounts_data()
    {
        QTest::addColumn<quint32>("litres");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("entered"); // negative: left unchanged
        QTest::addColumn<quint32>("pulses");
        // Pulses are litres / price: 12340 / 10 = 1234, and further down 12345 / 2.5 = 4938.
        QTest::addRow("unchanged, price 10") << 12340u << 10.0 << -1.0 << 1234u;
        QTest::addRow("unchanged, 1 l per pulse, 1009 l") << 1009u << 1.0 << -1.0 << 1009u;
        QTest::addRow("unchanged, price 2.5") << 12345u << 2.5 << -1.0 << 4938u;
        // 4294967295 l are 4294967.295 m³, more than the box's maximum of 4294967.28. The count
        // must therefore come from the litres passed in, as the box would give 4294967280.
        QTest::addRow("unchanged, above the box's maximum") << 4294967295u << 1.0 << -1.0 << 4294967295u;
        QTest::addRow("entered, price 10") << 0u << 10.0 << 12.34 << 1234u;
        QTest::addRow("entered, price 10, 2.01") << 0u << 10.0 << 2.01 << 201u;
        QTest::addRow("entered, half a pulse is cut off") << 0u << 10.0 << 12.345 << 1234u;
        QTest::addRow("entered, below half") << 0u << 10.0 << 12.344 << 1234u;
        QTest::addRow("entered, above half") << 0u << 10.0 << 12.349 << 1234u;
        // 0.057 m³ are 57 l, and 57 / 2.5 = 22.8 is cut to 22.
        QTest::addRow("entered, price 2.5, part of a pulse") << 0u << 2.5 << 0.057 << 22u;
        QTest::addRow("entered, price 0.1") << 0u << 0.1 << 1.0 << 10000u;
        // 4294967280 l / 0.5 are 8589934560 pulses, beyond 32 bits; the result has to stop at the
        // largest value instead of wrapping round.
        QTest::addRow("entered, too many pulses for 32 bits")
            << 0u << 0.5 << 4294967.28 << std::numeric_limits<quint32>::max();
        // A price of 0 or less yields 0 pulses, both for a counter left alone and for an entered
        // one, so neither a division by zero nor a negative count gets out.
        QTest::addRow("price 0 gives 0") << 12340u << 0.0 << -1.0 << 0u;
        QTest::addRow("price 0, entered") << 0u << 0.0 << 3.0 << 0u;
        QTest::addRow("negative price gives 0") << 12340u << -10.0 << -1.0 << 0u;
    }
    void brovaCounts()
    {
        QFETCH(quint32, litres);
        QFETCH(double, price);
        QFETCH(double, entered);
        QFETCH(quint32, pulses);
        BrovaCountersValues dialog(brovaValues(litres, 5000), price, QStringLiteral("1"), QStringLiteral("2"));
        // The box's minimum is 0, so a negative number can stand for "do not touch" without hiding
        // a real reading.
        if (entered >= 0)
            box(dialog, 1)->setValue(entered);
        QSignalSpy spy(&dialog, &BrovaCountersValues::updateValues);
        namedChild<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).value<uint32_t>(), pulses);
        // Counter 2 is left at 5000 l in every row. At each positive price in the table that is a
        // whole number of pulses, such as 5000 / 2.5 = 2000, so rounding removes only
        // floating-point residue.
        const quint32 second = price > 0 ? quint32(std::llround(5000 / price)) : 0u;
        QCOMPARE(spy.first().at(1).value<uint32_t>(), second);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Entering the reading of a pulse count gives that count, at several
    // prices (readings of whole litres: the box shows three decimals).
    void brovaReadingsOfManyCounts()
    {
        for (double price : {1.0, 2.5, 10.0, 100.0}) {
            BrovaCountersValues dialog(brovaValues(4294967295u, 0), price, QString(), QString());
            for (quint32 pulses = 1; pulses < 3000; pulses += 11) {
                // Three decimals of a m³ cannot hold a part of a litre. At a price of 2.5, 1 pulse
                // is 2.5 l and is skipped, while 12 pulses are 30 l and are tested.
                if (std::fmod(pulses * price, 1.0) != 0)
                    continue;
                box(dialog, 1)->setValue(pulses * price / 1000.0);
                // Created anew in every round, so that the count of one refers to this accept()
                // alone.
                QSignalSpy spy(&dialog, &BrovaCountersValues::updateValues);
                dialog.accept();
                QVERIFY2(spy.count() == 1 && spy.first().at(0).value<uint32_t>() == pulses,
                         qPrintable(QStringLiteral("price %1, pulses %2").arg(price).arg(pulses)));
            }
        }
    }

    void brovaSerials_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("13 digits") << "1234567890123" << "1234567890123";
        QTest::addRow("a 14th digit is refused") << "12345678901234" << "1234567890123";
        // Refused characters are dropped one by one and the digits around them stay: a, the minus
        // sign and the blank vanish from 12a-3 4, leaving 1234.
        QTest::addRow("letters and signs are refused") << "12a-3 4" << "1234";
        QTest::addRow("empty") << "" << "";
    }
    void brovaSerials()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        BrovaCountersValues dialog(brovaValues(0, 0), 10, QStringLiteral("99"), QStringLiteral("0000000000001"));
        dialog.show();
        QLineEdit *edit = namedChild<QLineEdit>(&dialog, "leSerial1");
        QCOMPARE(edit->maxLength(), 13);
        // Removes the initial 99, so the text afterwards comes from the keystrokes alone. Typing
        // is used because a refused key is dropped on entry, which is what the table describes.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        QSignalSpy spy(&dialog, &BrovaCountersValues::updateValues);
        namedChild<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(spy.count(), 1);
        // Arguments 0 and 1 are the pulses, 2 and 3 the serial numbers. An empty serial is handed
        // on as empty, and the untouched second one keeps its leading zeros.
        QCOMPARE(spy.first().at(2).toString(), kept);
        QCOMPARE(spy.first().at(3).toString(), QStringLiteral("0000000000001"));
    }
};

// The test class is declared in a source file, so the moc output for its Q_OBJECT has to be
// included here, after the class.
MORVANE_TEST_MAIN(TestCounterValues)
#include "tst_countervalues.moc"
