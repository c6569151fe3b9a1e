/*
 * Funnels warnings, errors, information and questions through one routine that builds a box,
 * registers it and blocks in a nested event loop until it ends. The parent window and both
 * registrars sit in one process-wide record, read afresh for each box, so a change of host affects
 * the next box. Dialogs and windows made elsewhere are passed to the same registrars without being
 * run here.
 */
#include "messageboxu.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

struct Host
{
    QPointer<QWidget> mainWindow;
    MessageBoxU::Registrar registerBox;
    MessageBoxU::WindowRegistrar registerWindow;
};

Host &host()
{
    // Made on first use, so setting the host does not depend on the order in which static objects
    // are initialised.
    static Host h;
    return h;
}

} // namespace

void MessageBoxU::setHost(QWidget *mainWindow, Registrar registerBox)
{
    host().mainWindow = mainWindow;
    host().registerBox = std::move(registerBox);
}

void MessageBoxU::setWindowRegistrar(WindowRegistrar registerWindow)
{
    host().registerWindow = std::move(registerWindow);
}

void MessageBoxU::registerWindow(QWidget *window)
{
    // An empty std::function would throw when called, so it is tested first; a null window is
    // ignored.
    if (window && host().registerWindow)
        host().registerWindow(window);
}

void MessageBoxU::makeWarning(const QString &in_text, const QString &in_title)
{
    // With no button given, QMessageBox adds an OK button itself when it is shown.
    run(QMessageBox::Warning, in_text, in_title, QMessageBox::NoButton);
}

void MessageBoxU::makeCritical(const QString &in_text, const QString &in_title)
{
    run(QMessageBox::Critical, in_text, in_title, QMessageBox::NoButton);
}

void MessageBoxU::makeInfo(const QString &in_text, const QString &in_title)
{
    run(QMessageBox::Information, in_text, in_title, QMessageBox::Ok);
}

QMessageBox::StandardButton MessageBoxU::makeQuestion(const QString &in_text,
                                                      const QString &in_title,
                                                      QMessageBox::StandardButtons in_l,
                                                      const QString &in_informativeText)
{
    return run(QMessageBox::Question, in_text, in_title, in_l, in_informativeText);
}

void MessageBoxU::registerDialog(QDialog *dialog)
{
    if (dialog && host().registerBox)
        host().registerBox(dialog);
}

QMessageBox::StandardButton MessageBoxU::run(QMessageBox::Icon icon, const QString &text,
                                             const QString &title,
                                             QMessageBox::StandardButtons buttons,
                                             const QString &informativeText)
{
    // Held through a guard rather than on the stack: the nested event loop may
    // destroy the main window, and with it the box, before exec() returns.
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, host().mainWindow,
                                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The default, Qt::AutoText, would render a text that looks like HTML as rich text.
    box->setTextFormat(Qt::PlainText);
    if (!informativeText.isEmpty()) {
        // The label is created by this call, so it can only be looked up afterwards.
        box->setInformativeText(informativeText);
        // Plain text too: it may hold values that came from the panel.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    // Must come before exec(), which blocks: registered later, the box could not be closed from
    // outside while it is open.
    if (host().registerBox)
        host().registerBox(box);
    const int result = box->exec();
    // The box was destroyed inside the loop, so there is no answer to read and nothing to delete.
    // A question's caller then gets NoButton, which is none of the buttons it offered.
    if (!box)
        return QMessageBox::NoButton;
    delete box;
    return static_cast<QMessageBox::StandardButton>(result);
}
