#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "buildinfo.h"
#include "coordinatorcore.h"
#include "logger.h"
#include "pictures.h"
#include "resourceimages.h"

#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QSettings>

const char *const AboutDialog::onCodeKey = "developer/accessOnCode";
const char *const AboutDialog::offCodeKey = "developer/accessOffCode";
const char *const AboutDialog::defaultOnCode = "17396051";
const char *const AboutDialog::defaultOffCode = "91470385";

namespace {

constexpr int codeLength = 8;
// The typed sequence is cut to its last keptTyped characters once it grows
// beyond maxTyped.
constexpr int maxTyped = 100;
constexpr int keptTyped = 30;

// What was typed in any About dialog of this run: never cleared, only cut.
QString &typedSequence()
{
    static QString typed;
    return typed;
}

bool isAccessCode(const QString &code)
{
    if (code.size() != codeLength)
        return false;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::AboutDialog>())
{
    initPictures();
    ui->setupUi(this);
    // Drawn for the screen's pixel ratio, so that it stays sharp when scaled.
    ui->label_3->setPixmap(resourcePixmap(QStringLiteral(":/images/logo.svg")));
    setModal(true);

    ui->lblVersion->setText(QStringLiteral(MORVANE_VERSION_TEXT));
    ui->lblBuild->setText(buildLabel(QStringLiteral(MORVANE_BUILD_NUMBER), QStringLiteral(MORVANE_REVISION)));
    ui->lblDate->setText(buildDateText(QStringLiteral(__DATE__)));
    connect(ui->pushButton, &QPushButton::clicked, this, &AboutDialog::close);

    // The dialog itself takes the keys, so that every one of them reaches
    // the code check (a focused button would swallow a blank).
    ui->pushButton->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    const QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    m_onCode = settings.value(QLatin1String(onCodeKey), QLatin1String(defaultOnCode)).toString();
    m_offCode = settings.value(QLatin1String(offCodeKey), QLatin1String(defaultOffCode)).toString();
    // A malformed code switches nothing; the value itself is never logged.
    if (!isAccessCode(m_onCode)) {
        m_onCode.clear();
        if (logg)
            logg->warning(this, QStringLiteral("The developer switch-on code setting is not eight digits; ignored"));
    }
    if (!isAccessCode(m_offCode)) {
        m_offCode.clear();
        if (logg)
            logg->warning(this, QStringLiteral("The developer switch-off code setting is not eight digits; ignored"));
    }
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::buildLabel(const QString &build, const QString &revision)
{
    QString label = QStringLiteral("%1 (%2)").arg(build, revision);
    if (label.endsWith(QLatin1String("()")))
        label.chop(2);
    return label;
}

QString AboutDialog::buildDateText(const QString &compilerDate)
{
    QString text = compilerDate;
    text.replace(QLatin1String("  "), QLatin1String(" "));
    const QDate date = QLocale(QLocale::English).toDate(text, QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date.toString(Qt::TextDate) : QString();
}

int AboutDialog::typedSequenceLength()
{
    return typedSequence().size();
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    QString &typed = typedSequence();
    if (typed.size() > maxTyped)
        typed = typed.right(keptTyped);
    typed.append(QChar(ushort(event->key() & 0xFFFF)));

    const QString last = typed.right(codeLength);
    if (!m_onCode.isEmpty() && last == m_onCode) {
        if (pCoordinator)
            pCoordinator->setDevelopFeaturesAvailable(true);
        emit showDebugTab();
    } else if (!m_offCode.isEmpty() && last.toLower() == m_offCode) {
        if (pCoordinator)
            pCoordinator->setDevelopFeaturesAvailable(false);
        emit hideDebugTab();
    }
    // Not passed on: Escape and Enter do not close the dialog.
    event->accept();
}
