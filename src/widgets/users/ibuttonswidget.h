#pragma once

#include <QPointer>
#include <QWidget>

class IButtonModel;
class QAbstractTableModel;
class QTableView;

// The key page on the IButtons tab: the panel's iButton keys in a table.
class IButtonsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IButtonsWidget(QWidget *parent = nullptr);
    ~IButtonsWidget() override;

    // Binds the table to the key model of the current login; a model that is
    // not an IButtonModel unbinds it.
    void setModel(QAbstractTableModel *model);
    IButtonModel *model() const;

private:
    QPointer<IButtonModel> m_model;
    QTableView *tvIButtons;
};
