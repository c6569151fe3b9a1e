/*
 * Lets a validator set from outside decide what may be typed into integer and decimal spin boxes,
 * both through one helper.
 */
#include "spinboxwithvalidator.h"

namespace {

QValidator::State validateWith(const QValidator *validator, QString &text, int &pos)
{
    // Without a validator every text is refused.
    return validator ? validator->validate(text, pos) : QValidator::Invalid;
}

} // namespace

SpinBoxWithValidator::SpinBoxWithValidator(QWidget *parent)
    : QSpinBox(parent)
{
}

void SpinBoxWithValidator::setValidator(const QValidator *validator)
{
    m_validator = validator;
}

QValidator::State SpinBoxWithValidator::validate(QString &text, int &pos) const
{
    // The base class is not asked, so its range check does not apply to typed text here.
    return validateWith(m_validator.data(), text, pos);
}

DoubleSpinBoxWithValidator::DoubleSpinBoxWithValidator(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

void DoubleSpinBoxWithValidator::setValidator(const QValidator *validator)
{
    m_validator = validator;
}

QValidator::State DoubleSpinBoxWithValidator::validate(QString &text, int &pos) const
{
    return validateWith(m_validator.data(), text, pos);
}
