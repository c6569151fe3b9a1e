// The panel error table.

#include "errortexts.h"
#include "testmain.h"

#include <QSet>
#include <QTest>

class TestErrorTexts : public QObject
{
    Q_OBJECT
private slots:
    void tableShape();
    void lookup_data();
    void lookup();
};

// 151 rows, every code once, every text present, ascending except that 98
// stands after 116.
void TestErrorTexts::tableShape()
{
    const auto &rows = e_m_err_comment.rows;
    QCOMPARE(int(rows.size()), 151);
    QSet<int> codes;
    QList<int> order;
    for (const auto &row : rows) {
        QVERIFY2(!row.name.isEmpty(), qPrintable(QString::number(row.id)));
        codes.insert(row.id);
        order << row.id;
    }
    QCOMPARE(codes.size(), 151);
    const int at98 = order.indexOf(98);
    QCOMPARE(order.at(at98 - 1), 116);
    order.removeAt(at98);
    QVERIFY(std::is_sorted(order.begin(), order.end()));
    for (int missing : {84, 1000, 2006, 2007, 2008, 2009, 65535})
        QVERIFY(!codes.contains(missing));
}

void TestErrorTexts::lookup_data()
{
    QTest::addColumn<qlonglong>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("OK") << qlonglong(OK) << QStringLiteral("Ошибок нет.");
    QTest::newRow("USERS_OK is 0 too") << qlonglong(USERS_OK) << QStringLiteral("Ошибок нет.");
    QTest::newRow("ERR1") << qlonglong(ERR1) << QStringLiteral("ERR1");
    QTest::newRow("48") << qlonglong(48)
                        << QStringLiteral("Автоматическая запись новой версии ПО во внешнюю память при её повреждении или отсутствии.");
    QTest::newRow("49 same as 48")
        << qlonglong(49)
        << QStringLiteral("Автоматическая запись новой версии ПО во внешнюю память при её повреждении или отсутствии.");
    QTest::newRow("98") << qlonglong(98) << QStringLiteral("Нет ответа на звонок");
    QTest::newRow("3012") << qlonglong(3012) << QStringLiteral("Попытка изменения главного администратора");
    QTest::newRow("4000") << qlonglong(4000) << QStringLiteral("CONTROL_COMMAND_PARSE_ERROR");
    QTest::newRow("4015") << qlonglong(4015) << QStringLiteral("CHANNEL_GSM_CALL_NO_ANSWER");
    QTest::newRow("84 none") << qlonglong(84) << QString();
    QTest::newRow("2006 none") << qlonglong(2006) << QString();
    QTest::newRow("65535 none") << qlonglong(65535) << QString();
    QTest::newRow("negative") << qlonglong(-1) << QString();
    QTest::newRow("beyond 16 bits") << qlonglong(65536 + 98) << QString();
}

void TestErrorTexts::lookup()
{
    QFETCH(qlonglong, code);
    QFETCH(QString, text);
    QCOMPARE(errorCodeText(code), text);
    QCOMPARE(errorCodeText(code).isNull(), text.isNull());
}

MORVANE_TEST_GUILESS_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
