#pragma once

#include "ibuttonsettings.h"
#include "storable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The panel's iButton keys as a table of four columns (identifier, partitions,
// access law, owner). It takes the key records the panel sends, asks the panel
// to delete keys and removes them when the panel confirms, and is the settings
// object behind the configuration file section "iButton".
// Names of the access laws by value: [0] empty, [1] "Not set" to [5] "COP".
extern QStringList permissionNames;

class IButtonModel : public QAbstractTableModel, public Storable
{
    Q_OBJECT
public:
    enum Column
    {
        IdColumn = 0,
        PartitionsColumn,
        PermissionsColumn,
        UserColumn,
        ColumnCount
    };

    // With the panel session it belongs to (without one: a session of its
    // own, edition isp0).
    explicit IButtonModel(PanelSession *session, QObject *parent = nullptr);
    ~IButtonModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores an edited cell and saves the key (to the panel, or in viewing
    // mode into the open configuration file).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Asks the panel to delete the key of that row; the row stays until the
    // panel confirms.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    int getButtonsCount() const { return ibuttonsList.size(); }
    uint8_t getAvailableRow() const;
    int rowFromId(uint8_t id) const;
    // The slot number of the key in that row; maxKeys beyond the list.
    uint8_t idFromRow(int row) const;
    // Whether a key has this identifier, leading zeros ignored (000A = A).
    bool isCurrentValueExist(const QString &hexId) const;
    // Whether the identifier is in use by a key other than the one in slot
    // `except`.
    bool isHexIdTaken(const QString &hexId, int exceptSlot) const;
    // Whether a key may hold these values (see IButtonSettings).
    bool isValidKey(const QString &hexId, unsigned accessLaw, uint32_t partitions) const;
    IButtonSettings *ibutton(uint8_t row) const;
    // Adds a key; slot and row 255 choose the first available row. Null when
    // the table is full.
    IButtonSettings *addIButton(const QString &hexId, unsigned accessLaw, unsigned partitions,
                                uint8_t id = 255, uint8_t row = 255);
    // Every key of that user loses its owner (in memory only).
    void clearUserId(int userId);
    // Empties the list; keys owned by user 0 or by nobody are deleted in the
    // panel as well.
    void clear();

    // "iButton".
    QString name() const override;
    // Keys are written one by one: does nothing.
    void sendToDevice() override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    // More keys than this panel holds: the reader would drop the rest.
    QString panelFault(const QJsonValue &value, ConfigVersion version) const override;

public slots:
    void onIButtonDataReceived(uint8_t id, const s_ExtMemDataIButton &record);
    void onIButtonDeleteAcknowledge(uint8_t id);

signals:
    void maxCount();
    void newIButton(int count);

private:
    void takeFromJSON(const QJsonObject &key, ConfigVersion version);
    unsigned maxKeys() const;
    // Whether a slot number the panel sent is one of its key slots; a warning
    // when not.
    bool slotInRange(unsigned id) const;

    PanelSession *m_session;
    QList<IButtonSettings *> ibuttonsList;
};
