#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QKeyEvent;

namespace Ui {
class AboutDialog;
}

// The About dialog: title, version, build number and date, the maker's
// contact lines. Typing the switch-on access code while it has the keyboard
// focus turns the developer features on, the switch-off code turns them off
// (the coordinator's flag and showDebugTab()/hideDebugTab(), which the main
// window connects). The codes are application settings; they are never shown
// or logged.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // Application settings of the access codes (exactly eight ASCII digits).
    static const char *const onCodeKey;  // "developer/accessOnCode"
    static const char *const offCodeKey; // "developer/accessOffCode"
    static const char *const defaultOnCode;
    static const char *const defaultOffCode;

    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // "%1 (%2)" of build number and revision; a trailing "()" (an empty
    // revision) is removed.
    static QString buildLabel(const QString &build, const QString &revision);
    // The compiler's build date text ("MMM d yyyy", English, a doubled blank
    // allowed) in Qt's text date format; empty when it cannot be read.
    static QString buildDateText(const QString &compilerDate);

    // Length of the typed sequence shared by every About dialog of the run.
    static int typedSequenceLength();

signals:
    void showDebugTab();
    void hideDebugTab();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::AboutDialog> ui;
    QString m_onCode;
    QString m_offCode;
};
