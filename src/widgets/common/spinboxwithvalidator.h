#pragma once

#include <QDoubleSpinBox>
#include <QPointer>
#include <QSpinBox>
#include <QValidator>

// Spin boxes whose typed text is judged by a validator the page supplies
// (a regular-expression validator, typically), instead of the spin box's own
// rules. Without a validator every typed text is refused; values set by the
// program still show. The validator is not owned: the page keeps it alive.
// Should the page destroy it anyway, the spin box refuses typing again
// rather than call a dead object.

class SpinBoxWithValidator : public QSpinBox
{
    Q_OBJECT
public:
    explicit SpinBoxWithValidator(QWidget *parent = nullptr);

    // Replaces the validator; null removes it.
    void setValidator(const QValidator *validator);

protected:
    QValidator::State validate(QString &text, int &pos) const override;

private:
    QPointer<const QValidator> m_validator;
};

class DoubleSpinBoxWithValidator : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DoubleSpinBoxWithValidator(QWidget *parent = nullptr);

    // Replaces the validator; null removes it.
    void setValidator(const QValidator *validator);

protected:
    QValidator::State validate(QString &text, int &pos) const override;

private:
    QPointer<const QValidator> m_validator;
};
