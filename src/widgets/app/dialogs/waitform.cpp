/*
 * Builds the form once its pictures are registered and plays the movie in a label; the window owns
 * the movie, the destructor frees the form.
 */
#include "waitform.h"

#include "pictures.h"
#include "ui_waitform.h"

#include <QMovie>

WaitForm::WaitForm(QWidget *parent) : QWidget(parent), ui(new Ui::WaitForm)
{
    initPictures();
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
