#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

// A line edit that checks its text while the user types, with a check that
// its page supplies. A failed check shows a red frame and the "incorrect" icon
// at the right end of the field, a passed one the "correct" icon. The edit
// remembers the first text it was given (hasChange) and carries a warning text
// for the page's warning line (property "warning").
class ContentAwareLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum ContentState { CS_EMPTY = 0, CS_GOOD = 1, CS_ERROR = 2 };
    Q_ENUM(ContentState)
    using CheckFunction = std::function<bool(QString)>;

    explicit ContentAwareLineEdit(QWidget *parent = nullptr);

    // Replaces the check; an empty function is not installed.
    void setCheckFunction(const CheckFunction &check);
    // True when the text differs from the first text the edit was given.
    bool hasChange() const;
    void setWarning(const QString &warning);
    QString getWarning() const;
    ContentState state() const { return m_state; }

public slots:
    bool check(const QString &text);
    bool check();
    // Empties the field: no style sheet, state CS_GOOD.
    void clear();

signals:
    void focusIn();
    void focusOut();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private slots:
    void onTextEdited(const QString &text);
    void onTextChanged(const QString &text);

private:
    bool m_is_set_value = false;
    QString m_last_value;
    CheckFunction m_check;
    ContentState m_state = CS_EMPTY;
};
