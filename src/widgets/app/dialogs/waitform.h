#pragma once

#include <QWidget>

class QMovie;

namespace Ui {
class WaitForm;
}

// The window that asks the user to wait while a configuration file is
// written into the panel: application-modal, with an animation that runs
// from construction for as long as the window lives. The coordinator creates
// it once and only shows and hides it.
class WaitForm : public QWidget
{
    Q_OBJECT
public:
    explicit WaitForm(QWidget *parent = nullptr);
    ~WaitForm() override;

    QMovie *movie() const { return m_movie; }

private:
    Ui::WaitForm *ui;
    QMovie *m_movie;
};
