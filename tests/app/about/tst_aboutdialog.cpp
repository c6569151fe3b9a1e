/*
 * Tests the dialog by sending it simulated key presses and comparing its label texts. The typed
 * key sequence is shared by all dialogs of the process, so what one test typed is still there in
 * the next; where that matters, a test first types blanks. Before each test, and each data row,
 * the settings are emptied and a new coordinator is built. Destroying it afterwards also clears
 * the global pointer.
 */
#include "aboutdialog.h"
#include "buildinfo.h"
#include "coordinatorcore.h"
#include "manualtimersource.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QSettings appSettings()
{
    // QSettings cannot be copied; returning the temporary works because C++17 constructs it
    // directly in the caller.
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

// The key whose code's low 16 bits are c: digits and capital letters are their
// own key codes.
Qt::Key keyOf(QChar c)
{
    return Qt::Key(c.toUpper().unicode());
}

void type(QWidget *w, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (QChar c : text)
        QTest::keyClick(w, keyOf(c), modifiers);
}

// Eight blanks: whatever came before can no longer complete a code.
void flush(QWidget *w)
{
    type(w, QString(8, QLatin1Char(' ')));
}

void typeUntilLength(QWidget *w, int length)
{
    // The length grows to 101 and then falls to 31, so a target in that range is reached from
    // either side. From 60 to 50 takes 41 blanks to 101, one that cuts to 31 and 19 more, 61 in
    // all. The limit of 200 ends the loop if the length is never reached.
    for (int i = 0; i < 200 && AboutDialog::typedSequenceLength() != length; ++i)
        QTest::keyClick(w, Qt::Key_Space);
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void codes_data();
    void codes();
    void codeAcrossDialogs();
    void codeRepeatedEmitsAgain();
    void sequenceCut();
    void withoutCoordinator();
    void escapeAndEnterKeepDialogOpen();
    void buildLabel_data();
    void buildLabel();
    void buildDateText_data();
    void buildDateText();
    void labelsOfThisBuild();

private:
    QTemporaryDir m_settingsDir;
    ManualTimerSource m_timers;
    std::unique_ptr<CoordinatorCore> m_coordinator;
};

void TestAboutDialog::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    // setPath() affects only QSettings objects made later, so it must run before the first
    // appSettings().
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, m_settingsDir.path());
}

void TestAboutDialog::init()
{
    appSettings().clear();
    m_coordinator = std::make_unique<CoordinatorCore>(nullptr, &m_timers);
}

void TestAboutDialog::cleanup()
{
    m_coordinator.reset();
}

void TestAboutDialog::codes_data()
{
    QTest::addColumn<QString>("onSetting");  // empty: not set
    QTest::addColumn<QString>("offSetting"); // empty: not set
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("hides");
    QTest::addColumn<bool>("endOn");

    const int none = Qt::NoModifier;
    QTest::newRow("on code") << "" << "" << false << "17396051" << none << 1 << 0 << true;
    QTest::newRow("on code after other keys") << "" << "" << false << "99A 17396051" << none << 1 << 0 << true;
    QTest::newRow("on code from keypad") << "" << "" << false << "17396051" << int(Qt::KeypadModifier) << 1 << 0 << true;
    QTest::newRow("blank inside on code") << "" << "" << false << "1739 6051" << none << 0 << 0 << false;
    QTest::newRow("seven digits") << "" << "" << false << "7396051" << none << 0 << 0 << false;
    QTest::newRow("off code") << "" << "" << true << "91470385" << none << 0 << 1 << false;
    // QTest presses Shift before every key: its code adds a blank each time.
    QTest::newRow("shift pressed between the digits")
        << "" << "" << true << "91470385" << int(Qt::ShiftModifier) << 0 << 0 << true;
    QTest::newRow("off code after letters") << "" << "" << true << "XYZ91470385" << none << 0 << 1 << false;
    // The signal is emitted for the code itself, even if the features are already off.
    QTest::newRow("off code while off") << "" << "" << false << "91470385" << none << 0 << 1 << false;
    QTest::newRow("on code from settings") << "24682468" << "" << false << "24682468" << none << 1 << 0 << true;
    QTest::newRow("default on code replaced") << "24682468" << "" << false << "17396051" << none << 0 << 0 << false;
    QTest::newRow("off code from settings") << "" << "13571357" << true << "13571357" << none << 0 << 1 << false;
    QTest::newRow("default off code replaced") << "" << "13571357" << true << "91470385" << none << 0 << 0 << true;
    // In this row and the next, a stored code that is not eight digits matches nothing, and the
    // default does not step in for it.
    QTest::newRow("malformed on code switches nothing")
        << "1739605" << "" << false << "1739605" << none << 0 << 0 << false;
    QTest::newRow("malformed code, default not used either")
        << "abcdefgh" << "" << false << "17396051" << none << 0 << 0 << false;
}

void TestAboutDialog::codes()
{
    QFETCH(QString, onSetting);
    QFETCH(QString, offSetting);
    QFETCH(bool, startOn);
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(int, shows);
    QFETCH(int, hides);
    QFETCH(bool, endOn);

    {
        QSettings s = appSettings();
        // An empty column leaves the key unset, so that the dialog falls back to its default code.
        if (!onSetting.isEmpty())
            s.setValue(QLatin1String(AboutDialog::onCodeKey), onSetting);
        if (!offSetting.isEmpty())
            s.setValue(QLatin1String(AboutDialog::offCodeKey), offSetting);
    }
    m_coordinator->setDevelopFeaturesAvailable(startOn);
    AboutDialog dialog;
    // Blanks go in before the spies exist, so only the signals caused by the typed text are
    // counted.
    flush(&dialog);
    QSignalSpy show(&dialog, &AboutDialog::showDebugTab);
    QSignalSpy hide(&dialog, &AboutDialog::hideDebugTab);
    type(&dialog, typed, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(show.size(), shows);
    QCOMPARE(hide.size(), hides);
    QCOMPARE(m_coordinator->isDevelopFeaturesAvailable(), endOn);
}

void TestAboutDialog::codeAcrossDialogs()
{
    {
        // The inner block destroys the first dialog with half a code typed. The second one is not
        // flushed, because the test is that this half survives.
        AboutDialog first;
        flush(&first);
        type(&first, QStringLiteral("1739"));
    }
    AboutDialog second;
    QSignalSpy show(&second, &AboutDialog::showDebugTab);
    // Function keys F1 to F10 count as the digits 0 to 9.
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_F1, Qt::Key_F6, Qt::Key_F2})
        QTest::keyClick(&second, key);
    QCOMPARE(show.size(), 1);
    QVERIFY(m_coordinator->isDevelopFeaturesAvailable());
}

void TestAboutDialog::codeRepeatedEmitsAgain()
{
    AboutDialog dialog;
    flush(&dialog);
    QSignalSpy show(&dialog, &AboutDialog::showDebugTab);
    type(&dialog, QStringLiteral("17396051"));
    type(&dialog, QStringLiteral("17396051"));
    QCOMPARE(show.size(), 2);
    QVERIFY(m_coordinator->isDevelopFeaturesAvailable());
}

void TestAboutDialog::sequenceCut()
{
    AboutDialog dialog;
    QSignalSpy show(&dialog, &AboutDialog::showDebugTab);
    // The sequence may hold 101 keys. One more key first cuts it to the last 30 and is then added,
    // which gives 31.
    typeUntilLength(&dialog, 101);
    QCOMPARE(AboutDialog::typedSequenceLength(), 101);
    QTest::keyClick(&dialog, Qt::Key_Space);
    QCOMPARE(AboutDialog::typedSequenceLength(), 31);

    // A code typed across the cut: its first half is among the 30 kept.
    typeUntilLength(&dialog, 97);
    type(&dialog, QStringLiteral("1739"));
    QCOMPARE(AboutDialog::typedSequenceLength(), 101);
    type(&dialog, QStringLiteral("6051"));
    // From 97, four digits made 101. The fifth cuts to 30 keys, the last four of them digits, and
    // makes 31; three more make 34.
    QCOMPARE(AboutDialog::typedSequenceLength(), 34);
    QCOMPARE(show.size(), 1);
}

void TestAboutDialog::withoutCoordinator()
{
    // The codes must still be recognised with no coordinator to switch, so only the signals are
    // checked.
    m_coordinator.reset();
    QCOMPARE(pCoordinator, nullptr);
    AboutDialog dialog;
    flush(&dialog);
    QSignalSpy show(&dialog, &AboutDialog::showDebugTab);
    QSignalSpy hide(&dialog, &AboutDialog::hideDebugTab);
    type(&dialog, QStringLiteral("1739605191470385"));
    QCOMPARE(show.size(), 1);
    QCOMPARE(hide.size(), 1);
}

void TestAboutDialog::escapeAndEnterKeepDialogOpen()
{
    AboutDialog dialog;
    QVERIFY(dialog.isModal());
    QVERIFY(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A QDialog by default closes on Escape, and Enter can press a default button; here neither
    // may close it.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&dialog, key);
        QVERIFY(dialog.isVisible());
    }
    // No child keeps a key from the dialog: a blank reaches the code check.
    typeUntilLength(&dialog, 50);
    // The focus widget can be null when the window is not active, and the dialog then gets the key
    // itself. Otherwise the key must pass from the child up to the dialog and be counted once, 50
    // to 51.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Space);
    QVERIFY(dialog.isVisible());
    QCOMPARE(AboutDialog::typedSequenceLength(), 51);

    auto *close = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    close->click();
    QVERIFY(!dialog.isVisible());

    // The window's own close button.
    dialog.show();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
}

void TestAboutDialog::buildLabel_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("label");
    QTest::newRow("build and revision") << "34" << "0" << "34 (0)";
    // Without a revision the brackets go, but the blank after the build number stays.
    QTest::newRow("empty revision") << "34" << "" << "34 ";
    QTest::newRow("text revision") << "35" << "a1b2" << "35 (a1b2)";
}

void TestAboutDialog::buildLabel()
{
    QFETCH(QString, build);
    QFETCH(QString, revision);
    QFETCH(QString, label);
    QCOMPARE(AboutDialog::buildLabel(build, revision), label);
}

void TestAboutDialog::buildDateText_data()
{
    QTest::addColumn<QString>("compiler");
    QTest::addColumn<QDate>("date");
    // __DATE__ pads a one-digit day with a blank, so there are two before the 5.
    QTest::newRow("one-digit day") << "Mar  5 2024" << QDate(2024, 3, 5);
    QTest::newRow("two-digit day") << "Dec 25 2023" << QDate(2023, 12, 25);
    QTest::newRow("not a date") << "??? ?? ????" << QDate();
}

void TestAboutDialog::buildDateText()
{
    QFETCH(QString, compiler);
    QFETCH(QDate, date);
    QCOMPARE(AboutDialog::buildDateText(compiler), date.isValid() ? date.toString(Qt::TextDate) : QString());
}

void TestAboutDialog::labelsOfThisBuild()
{
    AboutDialog dialog;
    const auto label = [&dialog](const char *name) {
        auto *l = dialog.findChild<QLabel *>(QLatin1String(name));
        // A label that is not found gives a text that fails the comparison, where a null pointer
        // would crash the test.
        return l ? l->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(label("lblVersion"), QStringLiteral(MORVANE_VERSION_TEXT));
    QCOMPARE(label("lblBuild"),
             AboutDialog::buildLabel(QStringLiteral(MORVANE_BUILD_NUMBER), QStringLiteral(MORVANE_REVISION)));
    QCOMPARE(label("lblDate"), AboutDialog::buildDateText(QStringLiteral(__DATE__)));
    // A build date that cannot be parsed would be empty on both sides of the comparison above, so
    // that is ruled out here.
    QVERIFY(!label("lblDate").isEmpty());
    QCOMPARE(label("label_2"), QStringLiteral("Конфигуратор Kestrin GSM Р"));
    // The access codes appear nowhere in the dialog.
    for (QLabel *l : dialog.findChildren<QLabel *>()) {
        QVERIFY(!l->text().contains(QLatin1String(AboutDialog::defaultOnCode)));
        QVERIFY(!l->text().contains(QLatin1String(AboutDialog::defaultOffCode)));
    }
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it, or
// its meta-object would be undefined at link time.
MORVANE_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
