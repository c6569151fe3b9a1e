#pragma once

#include "directionrecords.h"

#include <functional>

#include <QPointer>
#include <QWidget>

class DirectionSettings;
class DirectionSettingsWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

// The page of event delivery directions on the Channels tab: a table of the
// directions with the live state of their three channels and the event each
// has reached, the editor of the selected direction beside it, the event
// being delivered now, and the button that makes the panel drop every
// pending transmission. Moving to another direction (or leaving the page:
// the main window asks onCellPressed with row -1) asks what to do with
// unsaved edits. The editor is made when it is first needed: as the page is
// first shown, as a direction is loaded into it, or once a panel is found
// (while the installer logs in). Until then the page keeps what the editor
// was told (the edition, the panel being ready, the hidden channel types,
// the lock and its message, that no direction is shown) and tells it as it
// is made, so that it shows what it would have shown had it been made with
// the page.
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

    // Asked before a direction changes: while the panel runs its bootloader
    // nothing of the directions is read or written.
    void setBootloaderModeQuery(std::function<bool()> query) { m_bootloaderMode = std::move(query); }

    int currentDirection() const { return currentRow; }
    // The editor of the selected direction, made now if it was not yet.
    DirectionSettingsWidget *editor();
    // Whether the editor has been made.
    bool editorMade() const { return settingsWidget != nullptr; }

    void setVisible(bool visible) override;

public slots:
    // A direction record changed.
    void settingsUpdated(unsigned char id, const s_ExtMemDataGSMDirection &record);
    // The panel's live delivery status.
    void statusUpdated(const EventSenderStatus &status);
    void onResetTranslations();
    void onLockSettingsChanged();

private:
    void setLoading(bool loading);
    void selectCurrentRowAgain();
    void loadDirection(int row);
    // Shows settings in the editor; while nothing is selected and the editor
    // is not made, only keeps that nothing is shown.
    void showInEditor(DirectionSettings *settings);

    QPointer<DirectionSettings> m_directionSett;
    QLabel *label;
    QLineEdit *leHandeledEvent;
    QPushButton *pbResetTranslations;
    QSplitter *splitter;
    QTableWidget *twDirections;
    DirectionSettingsWidget *settingsWidget = nullptr;
    // What the editor was told before it was made.
    bool m_editionAnnounced = false;
    bool m_readyAfterEdition = false;
    bool m_newTypesTold = false;
    bool m_lockTold = false;
    bool m_editorAllowed = true;
    QString m_editorMessage;
    bool m_unloadTold = false;
    // True while the panel link is down or a configuration section is read.
    bool loadingInProgress = false;
    int currentRow = -1;
    std::function<bool()> m_bootloaderMode;
    bool m_hideNewTypes = false;
};
