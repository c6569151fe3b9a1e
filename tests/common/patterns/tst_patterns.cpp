// The input patterns the common widgets and their pages rely on: the 16-bit
// number, the IPv4 typing and checking patterns, the host and IPv6 patterns.

#include "hostedit.h"
#include "ipv4edit.h"
#include "ipv6edit.h"
#include "patterns.h"
#include "testmain.h"

#include <QRegularExpressionValidator>
#include <QTest>

namespace {

// Turns a data row's name back into the pattern it stands for. The name must be a key of the
// table: value() gives a null pointer for any other, and the result is dereferenced at once.
const QRegularExpression &pattern(const QString &name)
{
    // Holds pointers, so the rows exercise the very objects the widgets' headers declare and not
    // copies. A new pattern needs an entry here before a row can name it.
    static const QMap<QString, const QRegularExpression *> patterns = {
        {"regExpInt16bytes", &regExpInt16bytes},
        {"rexpIpAddressEdit", &rexpIpAddressEdit},
        {"rexpIpAddressCheck", &rexpIpAddressCheck},
        {"regExpIpAddressEdit", &regExpIpAddressEdit},
        {"regExpIpAddressCheck", &regExpIpAddressCheck},
        {"hostEditRegExp", &hostEditRegExp},
        {"ipV6EditRegExp", &ipV6EditRegExp},
    };
    return *patterns.value(name);
}

// Judges text as a line edit would: Acceptable when the pattern matches all of it, Intermediate
// when more typing could still complete a match, Invalid otherwise. The text is taken by value
// because validate() wants a modifiable string.
QValidator::State validatorState(const QRegularExpression &re, QString text)
{
    QRegularExpressionValidator validator(re);
    int pos = 0;
    return validator.validate(text, pos);
}

} // namespace

// Tries the patterns in their two uses, as a validator during typing and as a plain match on
// finished text. Qt Test pairs each test with its rows by the _data suffix, so the two must be
// renamed together.
class TestPatterns : public QObject
{
    Q_OBJECT
private slots:
    void asValidator_data();
    void asValidator();
    void wholeMatch_data();
    void wholeMatch();
    void int16AcceptsExactlyTheRange();
};

void TestPatterns::asValidator_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // Kept as int to fit the "state" column; the type given to addColumn() must be the one QFETCH
    // names.
    const int ok = QValidator::Acceptable, partial = QValidator::Intermediate,
              bad = QValidator::Invalid;

    const QString int16 = "regExpInt16bytes";
    // The validator calls empty text Intermediate unless the pattern itself matches it, so this
    // row shows that the number may be left out.
    QTest::newRow("int16 empty") << int16 << "" << ok;
    QTest::newRow("int16 0") << int16 << "0" << ok;
    QTest::newRow("int16 four digits, leading zeros") << int16 << "0007" << ok;
    QTest::newRow("int16 6000") << int16 << "6000" << ok;
    QTest::newRow("int16 59999") << int16 << "59999" << ok;
    QTest::newRow("int16 60000") << int16 << "60000" << ok;
    QTest::newRow("int16 60999") << int16 << "60999" << ok;
    QTest::newRow("int16 65535") << int16 << "65535" << ok;
    // Invalid and not Intermediate, since no further digit could bring the text back into range.
    QTest::newRow("int16 65536") << int16 << "65536" << bad;
    QTest::newRow("int16 65999") << int16 << "65999" << bad;
    QTest::newRow("int16 66000") << int16 << "66000" << bad;
    // The form counts, not only the value: 0007 passes with four digits, while 00001 is refused
    // although it is just 1.
    QTest::newRow("int16 five digits from 0") << int16 << "00001" << bad;
    QTest::newRow("int16 six digits") << int16 << "100000" << bad;
    QTest::newRow("int16 sign") << int16 << "-1" << bad;
    QTest::newRow("int16 letter") << int16 << "12a" << bad;

    const QString v4 = "rexpIpAddressEdit";
    QTest::newRow("v4edit address") << v4 << "192.168.1.1" << ok;
    // Acceptable while typing does not mean complete: the same three dots fail rexpIpAddressCheck
    // in wholeMatch_data().
    QTest::newRow("v4edit empty octets") << v4 << "..." << ok;
    QTest::newRow("v4edit top") << v4 << "255.255.255.255" << ok;
    QTest::newRow("v4edit first octet 0") << v4 << "0.1.2.3" << bad;
    QTest::newRow("v4edit other octet 0") << v4 << "1.0.0.0" << ok;
    QTest::newRow("v4edit leading zero") << v4 << "1.02.3.4" << bad;
    QTest::newRow("v4edit 256") << v4 << "256.1.1.1" << bad;
    // A third dot may still follow, so the text is unfinished; a fourth dot, as in the next row,
    // can no longer be mended.
    QTest::newRow("v4edit two dots") << v4 << "1.2.3" << partial;
    QTest::newRow("v4edit four dots") << v4 << "1.2.3.4.5" << bad;

    const QString hostV4 = "regExpIpAddressEdit";
    // Looser than rexpIpAddressEdit, which refuses both a leading zero and a first octet of 0.
    QTest::newRow("host v4 leading zero") << hostV4 << "01.2.3.4" << ok;
    QTest::newRow("host v4 zero first") << hostV4 << "0.0.0.0" << ok;
    QTest::newRow("host v4 empty octets") << hostV4 << "..." << ok;
    QTest::newRow("host v4 257") << hostV4 << "257.0.0.0" << bad;
    QTest::newRow("host v4 letters") << hostV4 << "a.0.0.0" << bad;

    const QString url = "hostEditRegExp";
    QTest::newRow("url host") << url << "abc.def" << ok;
    QTest::newRow("url scheme") << url << "http://update.example.com" << ok;
    QTest::newRow("url one character") << url << "a" << partial;
    QTest::newRow("url leading hyphen") << url << "-abc" << bad;
    QTest::newRow("url joined by any character") << url << "a b" << ok;
    QTest::newRow("url address") << url << "0.0.0.0" << ok;

    const QString v6 = "ipV6EditRegExp";
    QTest::newRow("v6 unspecified") << v6 << "::" << ok;
    QTest::newRow("v6 full") << v6 << "2001:db8:0:0:0:0:0:1" << ok;
    QTest::newRow("v6 compressed") << v6 << "2001:db8::1" << ok;
    QTest::newRow("v6 zone") << v6 << "fe80::1%eth0" << ok;
    QTest::newRow("v6 mapped v4") << v6 << "::ffff:192.168.1.1" << ok;
    // Differs from the compressed row above only in case: hex digits are taken in lower case
    // alone.
    QTest::newRow("v6 upper case") << v6 << "2001:DB8::1" << bad;
    QTest::newRow("v6 nine groups") << v6 << "1:2:3:4:5:6:7:8:9" << bad;
    QTest::newRow("v6 five hex digits") << v6 << "12345::" << bad;
    // Two groups are no address yet, but typing on can give 2001:db8::1, which is accepted above.
    QTest::newRow("v6 growing") << v6 << "2001:db8" << partial;
}

void TestPatterns::asValidator()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, state);
    QCOMPARE(int(validatorState(pattern(name), text)), state);
}

void TestPatterns::wholeMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    const QString check = "rexpIpAddressCheck";
    QTest::newRow("check address") << check << "192.168.1.1" << true;
    QTest::newRow("check zero address") << check << "0.0.0.0" << true;
    QTest::newRow("check top") << check << "255.255.255.255" << true;
    QTest::newRow("check empty octet") << check << "1..2.3" << false;
    QTest::newRow("check empty last octet") << check << "1.2.3." << false;
    QTest::newRow("check dots only") << check << "..." << false;
    QTest::newRow("check 256") << check << "256.1.1.1" << false;
    QTest::newRow("check leading zero") << check << "01.1.1.1" << false;
    QTest::newRow("check trailing blank") << check << "1.2.3.4 " << false;

    const QString host = "regExpIpAddressCheck";
    QTest::newRow("host check address") << host << "10.0.0.1" << true;
    // Leading zeros pass here as they do in regExpIpAddressEdit, whereas rexpIpAddressCheck
    // refuses 01.1.1.1.
    QTest::newRow("host check leading zero") << host << "00.1.2.3" << true;
    QTest::newRow("host check empty octet") << host << "1..2.3" << false;
    QTest::newRow("host check name") << host << "abc.def" << false;

    // Used as a plain match too, the 16-bit pattern must hold the whole text.
    const QString int16 = "regExpInt16bytes";
    QTest::newRow("int16 match 65535") << int16 << "65535" << true;
    // Without anchors this would match, if only through its first four digits, 6553.
    QTest::newRow("int16 match 65536") << int16 << "65536" << false;
    QTest::newRow("int16 match 123456") << int16 << "123456" << false;
}

void TestPatterns::wholeMatch()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(pattern(name).match(text).hasMatch(), matches);
}

void TestPatterns::int16AcceptsExactlyTheRange()
{
    // Every number that fits a 16-bit field, and no five-digit one beyond.
    QRegularExpressionValidator validator(regExpInt16bytes);
    // Runs through each number of one to five digits in one test, without a data row for each.
    // Longer texts and leading zeros are left to the rows of asValidator_data().
    for (int n = 0; n <= 99999; ++n) {
        QString text = QString::number(n);
        int pos = 0;
        const QValidator::State state = validator.validate(text, pos);
        // 65535 must be Acceptable and 65536 Invalid; Intermediate fails on either side of the
        // bound. QFAIL leaves the function, so only the first wrong number is reported.
        if (state != (n <= 65535 ? QValidator::Acceptable : QValidator::Invalid))
            QFAIL(qPrintable(QStringLiteral("%1 judged %2").arg(n).arg(int(state))));
    }
}

MORVANE_TEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
