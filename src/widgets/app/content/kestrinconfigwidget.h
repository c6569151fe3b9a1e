#pragma once

#include "configfile.h"

#include <QDialog>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;
class Ui_KestrinConfigWidget;

// The dialog in which the user picks what goes from a configuration content
// into its destination: in SAVE_CONTENT mode the panel's current
// configuration into a file, in LOAD_CONTENT mode an opened file into the
// panel. The content is shown as a tree with a check box per settings
// section and, for partitions, radio devices, outputs, directions, users and
// keys, one entry per element. Apply turns the selection into the result
// (getConfigContent).
//
// Usage: create it without a parent, setConfigContent() once, exec(); when
// accepted, getConfigContent() holds the filtered content with the path of
// the content handed in.
class KestrinConfigWidget : public QDialog
{
    Q_OBJECT
public:
    enum Mode : int
    {
        SAVE_CONTENT = 0, // current configuration -> file
        LOAD_CONTENT = 1, // opened file -> panel
    };

    // Columns of the tree.
    enum COLUMN : int
    {
        ENABLE = 0, // the check box
        SETTINGS = 1, // the caption
    };

    // Item data role (column SETTINGS) carrying the device id of a device
    // entry of a 1.02 partition; 255 for the panel's local outputs.
    static constexpr int ID_ROLE = Qt::UserRole;

    explicit KestrinConfigWidget(QWidget *parent = nullptr);
    ~KestrinConfigWidget() override;

    // Records the mode, copies the content and builds captions, labels and
    // the tree. Called once, before the dialog is run.
    void setConfigContent(const ConfigFile &content, Mode mode);
    // The working copy; after Apply the filtered result (same path).
    ConfigFile getConfigContent() const;

    Mode mode() const { return m_mode; }

    // Gives every top-level entry the state and copies it to all descendants.
    void setCheckState(Qt::CheckState state);
    // Copies the entry's state to all its descendants.
    void updateChildItems(QTreeWidgetItem *item);
    // Recomputes the state of every ancestor of the entry, nearest first.
    void setParentState(QTreeWidgetItem *item);
    // The section entry for a key (the 1.02 key names are mapped first);
    // null when there is none.
    QTreeWidgetItem *findItem(const QString &key, const QString &version) const;

    // Element names: the first non-empty text among the naming members of an
    // object; of an array, the name of its first element; else empty.
    static QString getFieldName(const QJsonValue &value);
    static QString getFiledNameFromObj(const QJsonObject &object);

    // The full-rights mark appended to the caption of an administrator
    // entry: " (<word>)*".
    static QString adminMark();
    // A caption without its full-rights marks.
    static QString plainName(QString caption);
    // Caption of the partitions entry for a file from another panel.
    static QString reconnectCaption();
    // Name of the executive-devices partition in 1.02 files.
    static QString executiveCaption();

public slots:
    // Apply: validates the selection, builds the result into the working
    // copy and accepts the dialog. An empty selection, or users selected
    // without one with full rights, is refused with a warning and the
    // dialog stays open.
    void onApply();

protected slots:
    void onItemClicked(QTreeWidgetItem *item, int column);

protected:
    // Position filter: the elements of `elements` (an array) whose paired
    // child entry of `section` is checked; for a section without children
    // the first `count` elements.
    QJsonArray processArray(const QJsonValue &elements, int count, QTreeWidgetItem *section) const;
    // Name filter: the elements of the content's section `key` named by a
    // checked child entry of `section` (its caption without the full-rights
    // marks). Elements that share a name are told apart by their order: the
    // n-th entry of a name stands for the n-th element of that name, so no
    // element is taken twice.
    QJsonArray processArray(const QString &key, QTreeWidgetItem *section) const;
    // The selected partitions and devices of a 1.02 content. Partition
    // entries pair with the partition objects by position; a partition
    // without its own device list takes its devices from the shared one (as
    // the tree shows them); the file's output device goes with the
    // executive-devices partition only when the local outputs entry is
    // checked.
    QJsonObject processPartition(QTreeWidgetItem *section) const;

    QHash<QString, QString> settingsNames;
    Ui_KestrinConfigWidget *ui;
    ConfigFile configContent;
    Mode m_mode = SAVE_CONTENT;
    int arrSensorsSize = 0;
    int arrUsersSize = 0;
    int arrIButtonsSize = 0;
    int arrPartitionsSize = 0;
    int arrDirectionsSize = 0;

private:
    void fillSettingsNames();
    void buildSkeleton();
    // The section key of an entry's caption; empty when it has none.
    QString keyOfCaption(const QString &caption) const;
    QString captionOf(const QString &key) const { return settingsNames.value(key); }
    void buildElements(QTreeWidgetItem *section, const QJsonValue &elements, const QString &key,
                       const QString &nameMember, int *built);
    // The size field counting the element entries of a section (null: none).
    int *elementCounter(const QString &key);
    // How many elements a section entry without element entries stands for.
    int positionCount(const QString &key, const QJsonValue &elements) const;
    void buildPartitions102(QTreeWidgetItem *section, const QJsonObject &content);
    void pruneTree(const QStringList &keys);

    // The content comes from the connected panel (or names no panel).
    bool m_fromThisPanel = true;
};
