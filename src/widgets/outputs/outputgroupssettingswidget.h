/*
 * Declares a page that holds a name in up to three places: the settings object, the table cell
 * and, during an edit, an editor over the cell. Slots move the text between them, and currItem,
 * currEdit and currIndex record which cell is being worked on.
 */
#pragma once

#include "basesettingswidget.h"
#include "outputgroupssettings.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

class OutputGroupsSettings;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The output groups page: the sixteen groups with their state and names,
// which the user edits in the table and saves as a whole.
class OutputGroupsSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    static constexpr int groupCount = OutputGroupsSettings::groupCount;
    // Used directly as table column numbers, so the order has to match the header labels.
    enum OutputGroupsColumn { Title = 0, Status = 1, Name = 2 };

    explicit OutputGroupsSettingsWidget(QWidget *parent = nullptr);

    void setSettings(OutputGroupsSettings *settings);
    OutputGroupsSettings *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

    QTableWidget *table() const { return twNames; }
    QLabel *statusLine() const { return lblStatus; }
    QLineEdit *cellEditor() const { return currEdit; }

public slots:
    void saveSettings();
    void disconnected();
    void onCellDoubleClicked(int row, int col);
    void onItemSelectionChanged();
    void onTextChanged(const QString &text);
    void onSettingsUpdated();
    // Compatibility with the main window's refresh.
    void settingsUpdated() { onSettingsUpdated(); }
    void onResetSettings();

private slots:
    void onReady();
    void onGroupReceived(int group, const s_ExtMemDataOutGroup &record);
    void onGroupStatus(int group, const s_OutGroups &status);
    void showError(const QString &text);

private:
    void initTable();
    void showNames();
    void updateButtons();

    QPointer<OutputGroupsSettings> pSettings;
    // Owned by the table; null until a row has been selected.
    QTableWidgetItem *currItem = nullptr;
    // Null while no cell is being edited, which is also what lets refreshes write the names.
    QPointer<QLineEdit> currEdit;
    // The cell currEdit was opened on, kept apart from the selection.
    QPersistentModelIndex currIndex;

    QTableWidget *twNames;
    QLabel *lblStatus;
    QPushButton *pbSave;
    QPushButton *pbReset;
    QLabel *lblCurrTitle;
    QLineEdit *leName;
    QPushButton *pbConfirm;
};
