/*
 * Keeps validators in a static table keyed by pattern text and options.
 */
#include "sharedvalidator.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

const QValidator *sharedValidator(const QRegularExpression &expression)
{
    static QHash<QPair<QString, int>, QPointer<QRegularExpressionValidator>> validators;
    // A reference to the table's slot, null for a new key, so the assignment below also stores the
    // validator.
    QPointer<QRegularExpressionValidator> &validator =
        validators[qMakePair(expression.pattern(), int(expression.patternOptions()))];
    if (!validator)
        validator = new QRegularExpressionValidator(expression, QCoreApplication::instance());
    return validator;
}
