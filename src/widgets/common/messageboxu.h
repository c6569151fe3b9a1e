#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The program's warning, error, information and question boxes. Each
// operation shows a modal QMessageBox over the main window, hands it to the
// host's registrar (the coordinator closes every registered box when the
// panel link drops) and returns when the box is closed. A box closed that way
// ends like one closed by its window control: a question returns its escape
// button (No or Cancel).
//
// Texts are shown as plain text: they may come from the panel or from
// another program and are never interpreted as markup.
class MessageBoxU : public QObject
{
    Q_OBJECT
public:
    // Called with every box before it runs. The box is destroyed when its
    // operation returns, so a registrar that keeps it must hold it weakly
    // (QPointer).
    using Registrar = std::function<void(QDialog *)>;

    // Sets the window the boxes are shown over and the registrar. Without a
    // main window (or once it is destroyed) a box has no parent and is
    // centred on the screen; without a registrar it is not registered.
    static void setHost(QWidget *mainWindow, Registrar registerBox);
    static void clearHost()
    {
        setHost(nullptr, Registrar());
        setWindowRegistrar(WindowRegistrar());
    }

    // The registrar of a page's own windows that are no dialogs (a device's
    // settings window, for instance): they close with the panel link as the
    // boxes do. Held weakly by the registrar, as the boxes are.
    using WindowRegistrar = std::function<void(QWidget *)>;
    static void setWindowRegistrar(WindowRegistrar registerWindow);
    // Hands such a window to the registrar; nothing without one.
    static void registerWindow(QWidget *window);

    // Warning icon, single OK button.
    static void makeWarning(const QString &in_text, const QString &in_title);
    // Critical icon, single OK button.
    static void makeCritical(const QString &in_text, const QString &in_title);
    // Information icon, OK button.
    static void makeInfo(const QString &in_text, const QString &in_title);
    // Question icon with the buttons in_l and, when given, an informative
    // text below the question; returns the button that ended the box (the
    // escape button when it was closed otherwise).
    static QMessageBox::StandardButton makeQuestion(const QString &in_text, const QString &in_title,
                                                    QMessageBox::StandardButtons in_l,
                                                    const QString &in_informativeText = QString());

    // Hands a page's own modal dialog to the host's registrar, as every box
    // is, so that it closes with the panel link. Nothing without a registrar.
    static void registerDialog(QDialog *dialog);

private:
    MessageBoxU() = default;
    ~MessageBoxU() override = default;

    static QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString &text,
                                           const QString &title,
                                           QMessageBox::StandardButtons buttons,
                                           const QString &informativeText = QString());
};
