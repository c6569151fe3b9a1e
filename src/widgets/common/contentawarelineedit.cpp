/*
 * Runs the page's check on text the user types and turns the verdict into a style sheet and a
 * state, from which painting picks the icon. Typing arrives through textEdited; text set by code
 * raises only textChanged, so a page that fills the field must call check() itself to get a
 * verdict. The first textChanged, from either source, fixes the value that hasChange compares
 * with. Until a check or clear() runs, the state is CS_EMPTY and no icon is drawn.
 */
#include "contentawarelineedit.h"

#include "pictures.h"
#include "resourceimages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QVariant>

namespace {
const char kWarningProperty[] = "warning";
const QString kGoodStyle = QStringLiteral("QLineEdit { padding-right: 20px }");
const QString kErrorStyle = QStringLiteral(
    "QLineEdit {padding: 0px;padding-right: 20px;border-style: solid;border-color: red;"
    "border-width: 1px;border-radius: 3px;}");
constexpr int kIconSize = 14;
} // namespace

ContentAwareLineEdit::ContentAwareLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_check([](QString) { return true; })
{
    initPictures();
    setStyleSheet(kGoodStyle);
    connect(this, &QLineEdit::textEdited, this, &ContentAwareLineEdit::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &ContentAwareLineEdit::onTextChanged);
}

void ContentAwareLineEdit::setCheckFunction(const CheckFunction &check)
{
    // Calling an empty std::function throws, so the previous check stays in place.
    if (check)
        m_check = check;
}

bool ContentAwareLineEdit::check(const QString &text)
{
    const bool ok = m_check(text);
    if (ok) {
        setStyleSheet(kGoodStyle);
        QToolTip::hideText();
        m_state = CS_GOOD;
    } else {
        setStyleSheet(kErrorStyle);
        m_state = CS_ERROR;
    }
    update();
    return ok;
}

bool ContentAwareLineEdit::check()
{
    return check(text());
}

void ContentAwareLineEdit::clear()
{
    setStyleSheet(QString());
    m_state = CS_GOOD;
    // This raises textChanged but not textEdited, so the check does not run and cannot overwrite
    // the state set above.
    QLineEdit::clear();
    update();
}

bool ContentAwareLineEdit::hasChange() const
{
    return text() != m_last_value;
}

void ContentAwareLineEdit::setWarning(const QString &warning)
{
    setProperty(kWarningProperty, warning);
}

QString ContentAwareLineEdit::getWarning() const
{
    return property(kWarningProperty).toString();
}

void ContentAwareLineEdit::onTextEdited(const QString &text)
{
    check(text);
}

void ContentAwareLineEdit::onTextChanged(const QString &text)
{
    // Only the first change is recorded: after setText("a") and then setText("b"), m_last_value is
    // still "a" and hasChange() is true.
    if (m_is_set_value)
        return;
    m_last_value = text;
    m_is_set_value = true;
}

void ContentAwareLineEdit::paintEvent(QPaintEvent *e)
{
    QLineEdit::paintEvent(e);
    QString icon;
    if (m_state == CS_ERROR)
        icon = QStringLiteral("://images/incorrect.svg");
    else if (m_state == CS_GOOD)
        icon = QStringLiteral("://images/correct.svg");
    if (icon.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The icon starts 18 pixels from the right edge and is 14 wide, so it lies within the 20
    // pixels of padding that both styles reserve. At a height of 24 its top is at 12 - 7 = 5.
    painter.drawPixmap(QRect(width() - 18, height() / 2 - kIconSize / 2, kIconSize, kIconSize),
                       resourcePixmap(icon, QSize(kIconSize, kIconSize)));
}

void ContentAwareLineEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    selectAll();
    e->accept();
}

void ContentAwareLineEdit::focusInEvent(QFocusEvent *e)
{
    emit focusIn();
    QLineEdit::focusInEvent(e);
}

void ContentAwareLineEdit::focusOutEvent(QFocusEvent *e)
{
    emit focusOut();
    QLineEdit::focusOutEvent(e);
}
