#pragma once

#include "directionrecords.h"

#include <QPointer>
#include <QWidget>

class DirectionSettings;
class QTableWidget;

// The page of event delivery directions on the Channels tab: one table row
// per direction with its name, kept current from the direction model. The
// main window asks it, through onCellPressed with row -1, whether the user
// may leave the page.
class DirectionsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DirectionsWidget(QWidget *parent = nullptr);

    // Binds the page to a direction model; a different model empties the
    // table first.
    void setSettings(DirectionSettings *settings);
    DirectionSettings *settings() const;

    // Whether the delivery channel types that panels with software below 1.4
    // do not know are hidden from the channel choice.
    void hideNewTypes(bool hide);
    bool newTypesHidden() const { return m_hideNewTypes; }

    // The user pressed a cell. Runs the leave check for the direction being
    // edited and returns whether the page may move on (false: the user
    // cancelled or the direction cannot be saved). With a row of the table
    // that direction becomes the current one; with -1 only the check runs.
    bool onCellPressed(int row, int column);

    int currentDirection() const { return currentRow; }

public slots:
    // A direction record changed.
    void settingsUpdated(unsigned char id, const s_ExtMemDataGSMDirection &record);

private:
    void setLoading(bool loading);

    QPointer<DirectionSettings> m_directionSett;
    QTableWidget *twDirections;
    // True while the panel link is down or a configuration section is read.
    bool loadingInProgress = false;
    int currentRow = -1;
    bool m_hideNewTypes = false;
};
