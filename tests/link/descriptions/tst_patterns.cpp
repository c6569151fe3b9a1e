// The shared input patterns as the pages use them: whole-text validators
// (acceptable, intermediate, invalid) and, for phone numbers, a plain match.

#include "patterns.h"
#include "testmain.h"

#include <QRegularExpressionValidator>
#include <QTest>

namespace {

// Returns the shared object itself through a table of pointers built on the first call. Each name
// used in a test row has to be a key here: value() gives null for an unknown one, and Q_ASSERT
// stops on it in debug builds.
const QRegularExpression &pattern(const QString &name)
{
    static const QMap<QString, const QRegularExpression *> patterns = {
        {"name63", &regExpName63bytes},
        {"name96", &regExpName96bytes},
        {"int16", &regExpInt16bytes},
        {"phone", &phoneRegularExpression},
        {"login", &regExpLogin63bytes_without_upper_case},
        {"password", &regExpPassword63bytes},
    };
    const QRegularExpression *re = patterns.value(name);
    Q_ASSERT(re);
    return *re;
}

// The default letter is one that the name, login and password patterns accept, so a row built from
// it can fail on length alone.
QString repeated(int n, QChar c = QLatin1Char('a'))
{
    return QString(n, c);
}

} // namespace

class TestPatterns : public QObject
{
    Q_OBJECT
private slots:
    void allValid();
    void asValidator_data();
    void asValidator();
    void phoneMatch_data();
    void phoneMatch();
    void placeholderTexts();
};

void TestPatterns::allValid()
{
    for (const char *name : {"name63", "name96", "int16", "phone", "login", "password"}) {
        const QRegularExpression &re = pattern(QLatin1String(name));
        QVERIFY2(re.isValid(), qPrintable(QStringLiteral("%1: %2").arg(name, re.errorString())));
        // An option would change the results below: with CaseInsensitiveOption, for example, a
        // login pattern of lower-case letters would take "Admin".
        QCOMPARE(re.patternOptions(), QRegularExpression::NoPatternOption);
    }
}

void TestPatterns::asValidator_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partial = QValidator::Intermediate,
              bad = QValidator::Invalid;
    const QString allNameSigns = QStringLiteral("~!@#$%^&*+='|;:()<>{}[],.?/-_ ");

    for (const QString name : {"name63", "name96"}) {
        // Puts the pattern name in the first column and in the row's tag, so the rows below give
        // only text and state, and the two passes don't produce equal tags.
        const auto row = [&name](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(what))) << name;
        };
        row("empty") << "" << ok;
        row("Cyrillic, blanks and №") << "Склад №5 ёЁ Объект" << ok;
        row("every sign") << allNameSigns << ok;
        row("double quote") << "a\"b" << bad;
        row("backslash") << "a\\b" << bad;
        row("backtick") << "a`b" << bad;
        row("tab") << "a\tb" << bad;
        row("other Cyrillic letter") << "ї" << bad;
        row("Latin with accent") << "é" << bad;
    }
    QTest::newRow("name63 63 characters") << "name63" << repeated(63) << ok;
    QTest::newRow("name63 64 characters") << "name63" << repeated(64) << bad;
    // The limit counts QChars, not encoded bytes: this letter takes two bytes in UTF-8, so the
    // text would be 126 bytes there and still passes.
    QTest::newRow("name63 63 Cyrillic") << "name63" << repeated(63, QChar(0x0436)) << ok;
    QTest::newRow("name96 95 characters") << "name96" << repeated(95) << ok;
    // name96 stops at 95 characters, whereas name63 takes a full 63.
    QTest::newRow("name96 96 characters") << "name96" << repeated(96) << bad;

    // The 16-bit number takes exactly 0 to 65535.
    QTest::newRow("int16 empty") << "int16" << "" << ok;
    QTest::newRow("int16 leading zeros") << "int16" << "0007" << ok;
    QTest::newRow("int16 6000") << "int16" << "6000" << ok;
    // These rows walk the digit boundaries towards the limit, where a pattern has to switch
    // alternatives: 59999 to 60000, then 65535 to 65536, with 65999 and 66000 beyond it.
    QTest::newRow("int16 59999") << "int16" << "59999" << ok;
    QTest::newRow("int16 60000") << "int16" << "60000" << ok;
    QTest::newRow("int16 60999") << "int16" << "60999" << ok;
    QTest::newRow("int16 65535") << "int16" << "65535" << ok;
    QTest::newRow("int16 65536") << "int16" << "65536" << bad;
    QTest::newRow("int16 65999") << "int16" << "65999" << bad;
    QTest::newRow("int16 66000") << "int16" << "66000" << bad;
    // Leading zeros pass in 0007 but not at five digits, although the value would be just 1.
    QTest::newRow("int16 00001") << "int16" << "00001" << bad;
    QTest::newRow("int16 sign") << "int16" << "-1" << bad;
    QTest::newRow("int16 six digits") << "int16" << "100000" << bad;

    QTest::newRow("phone plus and 3 digits") << "phone" << "+123" << ok;
    QTest::newRow("phone plus and 15 digits") << "phone" << "+" + repeated(15, '7') << ok;
    QTest::newRow("phone 15 digits") << "phone" << repeated(15, '7') << ok;
    QTest::newRow("phone 16 digits") << "phone" << repeated(16, '7') << bad;
    // Intermediate means that more typing can still complete the text: "+" may become "+123". Text
    // that no further typing can mend, such as "1+23", is Invalid.
    QTest::newRow("phone plus alone grows") << "phone" << "+" << partial;
    QTest::newRow("phone 2 digits grow") << "phone" << "12" << partial;
    // The validator never reports empty text as Invalid. It is Acceptable where the pattern
    // matches the empty string, as the other patterns do, and Intermediate here.
    QTest::newRow("phone empty grows") << "phone" << "" << partial;
    QTest::newRow("phone plus inside") << "phone" << "1+23" << bad;
    QTest::newRow("phone hyphen") << "phone" << "+7-123" << bad;

    QTest::newRow("login empty") << "login" << "" << ok;
    QTest::newRow("login letters and digits") << "login" << "installer01" << ok;
    QTest::newRow("login 63 characters") << "login" << repeated(63) << ok;
    QTest::newRow("login 64 characters") << "login" << repeated(64) << bad;
    QTest::newRow("login upper case") << "login" << "Admin" << bad;
    QTest::newRow("login underscore") << "login" << "a_b" << bad;
    QTest::newRow("login Cyrillic") << "login" << "вход" << bad;

    QTest::newRow("password empty") << "password" << "" << ok;
    QTest::newRow("password with №") << "password" << "Pa55№word" << ok;
    QTest::newRow("password every sign") << "password" << "~!@#$%^&*+='|;:()<>{}[],.?-_" << ok;
    QTest::newRow("password 63 characters") << "password" << repeated(63) << ok;
    QTest::newRow("password 64 characters") << "password" << repeated(64) << bad;
    // Space, slash and Cyrillic letters pass in names but are refused in passwords, though № is
    // taken in both.
    QTest::newRow("password space") << "password" << "pass word" << bad;
    QTest::newRow("password slash") << "password" << "a/b" << bad;
    QTest::newRow("password Cyrillic") << "password" << "пароль" << bad;
    QTest::newRow("password double quote") << "password" << "a\"b" << bad;
    QTest::newRow("password backslash") << "password" << "a\\b" << bad;
}

void TestPatterns::asValidator()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, state);
    QRegularExpressionValidator validator(pattern(name));
    int pos = 0;
    // The validator anchors the pattern to the whole text. validate() takes both arguments by
    // non-const reference, so they have to be variables; pos is not compared.
    QCOMPARE(int(validator.validate(text, pos)), state);
}

// match() adds no anchors, so the pattern must bring its own: 16 digits hold a run of 15 and "
// 123" holds "123", yet both have to fail.
void TestPatterns::phoneMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("plus and 3 digits") << "+123" << true;
    QTest::newRow("plus and 15 digits") << "+" + repeated(15, '9') << true;
    QTest::newRow("3 digits") << "123" << true;
    QTest::newRow("plus alone") << "+" << false;
    QTest::newRow("2 digits") << "12" << false;
    QTest::newRow("16 digits") << repeated(16, '9') << false;
    QTest::newRow("leading blank") << " 123" << false;
    QTest::newRow("digits around a letter") << "12a34" << false;
}

void TestPatterns::phoneMatch()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(phoneRegularExpression.match(text).hasMatch(), matches);
}

void TestPatterns::placeholderTexts()
{
    // The base texts keep their placeholder: other inputs fill in lengths of
    // their own (the device property trees take the 63-character text).
    QCOMPARE(accepted.count(QStringLiteral("%1")), 1);
    QCOMPARE(passwordRegExp.count(QStringLiteral("%1")), 1);
    // arg() fills the length into a new string and leaves the base text unchanged, so the finished
    // pattern must equal the base with 63 put in.
    QCOMPARE(regExpName63bytes.pattern(), accepted.arg(63));
    QCOMPARE(regExpPassword63bytes.pattern(), passwordRegExp.arg(63));
}

MORVANE_TEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
