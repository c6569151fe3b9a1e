#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class LineCopyWidget;
}

// Shows one read-only line with a caption, a button that copies the line to
// the clipboard and an OK button that closes the widget. Closing destroys it.
// The opener makes it a window (flag, modality, title) and shows it.
class LineCopyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LineCopyWidget(QWidget *parent = nullptr);
    ~LineCopyWidget() override;

    void setLableTitle(const QString &title);
    void setText(const QString &text);

private slots:
    void copyLineToClipboard();

private:
    std::unique_ptr<Ui::LineCopyWidget> ui;
};
