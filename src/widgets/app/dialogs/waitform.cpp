#include "waitform.h"

#include "dialogsresources.h"
#include "ui_waitform.h"

#include <QMovie>

WaitForm::WaitForm(QWidget *parent) : QWidget(parent), ui(new Ui::WaitForm)
{
    initDialogsResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    m_movie = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);
    ui->lblGIF->setMovie(m_movie);
    m_movie->start();
}

WaitForm::~WaitForm()
{
    delete ui;
}
