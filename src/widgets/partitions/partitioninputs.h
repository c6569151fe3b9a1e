#pragma once

#include <QLineEdit>
#include <QSpinBox>
#include <QString>

// The name and number inputs of a partition page. Both show an edited value
// in blue and set their dynamic property "changed" while it differs from the
// stored one, unless the page has set their property "lock" (a value the
// panel sends back after a reset is no edit). Both announce the pointer
// entering and leaving them, so that the page can frame them on hover.

class CustomLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CustomLineEdit(QWidget *parent = nullptr);

    QString baseText() const { return mBaseText; }
    void setBaseText(const QString &text) { mBaseText = text; }

    // The largest number of characters of a text that fits `bytes` bytes of
    // UTF-8 with the text shown now: its characters plus the bytes left.
    static int maxLengthFor(const QString &text, int bytes);

public slots:
    // The text becomes the stored value and is shown.
    void setText(const QString &text);

signals:
    void isEnter();
    void isLeave();

protected:
    bool event(QEvent *event) override;

private:
    void onTextChanged(const QString &text);

    QString mBaseText;
};

// Numbers 1 .. 99 without leading zeros; 17 belongs to the executive
// devices and is refused. The value shown when the pointer last entered the
// box is the baseline of the marking; an emptied box gets it back when it
// loses the focus.
class CustomSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit CustomSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void isEnter();
    void isLeave();

protected:
    bool event(QEvent *event) override;

private:
    void onTextChanged();

    int mLastValue = 0;
};
