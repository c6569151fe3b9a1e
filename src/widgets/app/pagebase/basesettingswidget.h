#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Base of the settings pages and output editors.
//
// Input hints: a page puts the description of a setting into the dynamic
// property "Hint" of a widget, as a rule the small label beside the input
// whose object name ends in "Hint". Pointer moves over the page report the
// hint of the widget under the pointer through settingHint (the empty text
// where there is none); once the page is shown, such labels and their parent
// chain track the pointer without a button held.
//
// The four virtual operations are what the main window asks before the user
// leaves a page: blockChanges first (invalid edits keep the user on the page),
// then checkChanges, then saveChangedSettings or cancelChangedSettings by the
// user's answer. With its question the main window shows changedValues: what
// the panel holds and what saving would write, field by field.
class BaseSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseSettingsWidget(QWidget *parent = nullptr);

    // Whether the page holds edits that are not saved yet.
    virtual bool checkChanges();
    // Saves the pending edits.
    virtual void saveChangedSettings();
    // Drops the pending edits and shows the stored values again.
    virtual void cancelChangedSettings();
    // Whether the pending edits are invalid and must be corrected first.
    virtual bool blockChanges();
    // One line per field that checkChanges finds changed, saying which value
    // the panel holds and which value saving writes (changeLine). None in
    // the base class.
    virtual QStringList changedValues();

    // "<field>: the panel holds <held>, saving writes <saved>".
    static QString changeLine(const QString &field, const QString &held, const QString &saved);

signals:
    void settingHint(const QString &hint);

protected:
    // The widget that gets the keyboard focus whenever the page is shown.
    void setFocusWidget(QWidget *widget);

    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> m_pFirstFocusWidget;
};
