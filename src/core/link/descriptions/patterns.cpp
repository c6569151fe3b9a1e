#include "patterns.h"

// The definitions below depend on one another in the order written; they all
// live in this one file so that their start-up order is that order.

const QString accepted = QStringLiteral(
    "^[0-9a-zA-Zа-яА-ЯёЁ№_ ~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\/\\-]{0,%1}$");

const QString passwordRegExp = QStringLiteral(
    "^[0-9a-zA-Z№_~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\-]{0,%1}$");

const QRegularExpression regExpName63bytes(accepted.arg(63));
const QRegularExpression regExpName96bytes(accepted.arg(95));

// Every alternative of the five-digit range is spelled out so that no typed
// text can exceed 65535 and overflow the 16-bit field it is stored in.
const QRegularExpression regExpInt16bytes(QStringLiteral(
    "^([0-9]{0,4}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])$"));

const QRegularExpression phoneRegularExpression(QStringLiteral("^[+]?[0-9]{3,%1}$").arg(15));

const QRegularExpression regExpLogin63bytes_without_upper_case(
    QStringLiteral("^[0-9a-z]{0,%1}$").arg(63));

const QRegularExpression regExpPassword63bytes(passwordRegExp.arg(63));
