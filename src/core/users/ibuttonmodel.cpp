/*
 * Keeps the panel's iButton keys as a table with one row per key and passes changes between views,
 * panel and JSON. Records from the protocol add or update rows; edits are checked, stored in the
 * key and then saved to the panel or the viewed file. Deleting is in two steps: removeRows() sends
 * the request and the row goes when the panel acknowledges it. A row number is not a slot number:
 * once slots are skipped the two differ, so rowFromId() and idFromRow() translate between them.
 */
#include "ibuttonmodel.h"

#include "jsonread.h"
#include "logger.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "usermodel.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

// Owner of a key that belongs to nobody, and the slot/row "choose for me".
constexpr uint8_t kNone = 255;

QString permissionName(unsigned law)
{
    return law < unsigned(permissionNames.size()) ? permissionNames.at(int(law)) : QString();
}

// Keeps the last character, so "000" becomes "0" and "00A1" becomes "A1".
QString withoutLeadingZeros(QString text)
{
    while (text.size() > 1 && text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text;
}

} // namespace

// The position in the list is the access law. The list is empty until a model is made, and each
// constructor fills it again with translated names.
QStringList permissionNames;

IButtonModel::IButtonModel(PanelSession *session, QObject *parent)
    : QAbstractTableModel(parent), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
    permissionNames = QStringList{QString(),         QObject::tr("Not set"),  QObject::tr("Take on&off"),
                                  QObject::tr("Take on"), QObject::tr("Take off"), QObject::tr("COP")};
    if (Protocol *protocol = m_protocol) {
        // Slot numbers are checked before they are cut to 8 bits.
        connect(protocol, &Protocol::iButtonData, this,
                [this](unsigned short id, const s_ExtMemDataIButton &record) {
                    // Cut to 8 bits first, slot 256 would become 0 and its record would overwrite
                    // the key there.
                    if (slotInRange(id))
                        onIButtonDataReceived(uint8_t(id), record);
                });
        connect(protocol, &Protocol::iButtonDelete, this, [this](unsigned short id) {
            if (slotInRange(id))
                onIButtonDeleteAcknowledge(uint8_t(id));
        });
    }
}

IButtonModel::~IButtonModel()
{
    // The keys are also children of the model; deleting a child takes it off its parent, so none
    // is deleted twice. Keys already waiting for deleteLater() are no longer in the list.
    qDeleteAll(ibuttonsList);
    ibuttonsList.clear();
}

unsigned IButtonModel::maxKeys() const
{
    return m_session->compatProxy().maxKeys();
}

bool IButtonModel::slotInRange(unsigned id) const
{
    // While the edition is not known, the 8 bits of a slot number are the
    // limit.
    const unsigned limit = maxKeys() > 0 ? maxKeys() : 256;
    if (id < limit)
        return true;
    if (logg)
        logg->warning(this, QStringLiteral("Key record %1 dropped: keys are numbered 0 to %2")
                                .arg(id)
                                .arg(limit - 1));
    return false;
}

int IButtonModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ibuttonsList.size();
}

int IButtonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant IButtonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= ibuttonsList.size())
        return {};
    IButtonSettings *key = ibuttonsList.at(index.row());
    const int column = index.column();
    if (role == Qt::AccessibleTextRole)
        return key->accessibleName(column);
    // The user column gives the owner's number, every other column the key's slot.
    if (role == Qt::UserRole)
        return column == UserColumn ? int(key->userID()) : int(key->id());
    if (role == Qt::EditRole) {
        switch (column) {
        case IdColumn:
            return key->hexId();
        case PartitionsColumn:
            return key->controlPartitions();
        case PermissionsColumn:
            return int(key->accessLaw());
        case UserColumn:
            return int(key->userID());
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case IdColumn:
        return key->hexId();
    case PartitionsColumn: {
        QStringList names;
        const PartitionModel *partitions = m_session->partitionModel();
        const unsigned count = m_session->compatProxy().maxPartitions();
        // Bit n of the mask stands for partition n and bit 0 for none, so binary 1010 lists
        // partitions 1 and 3. The limit of 32 keeps the shift within the mask's width.
        for (unsigned n = 1; n < count && n < 32; ++n) {
            if (!(key->controlPartitions() & (1u << n)))
                continue;
            // Without a partition model, or for a partition it does not hold, the default name is
            // shown, so a set bit is still visible.
            const Partition::SPtr p = partitions ? partitions->partition(uint8_t(n)) : Partition::SPtr();
            names.append(p ? p->name() : Partition::defaultName(n));
        }
        return names.isEmpty() ? tr("No partitions") : names.join(QStringLiteral(", "));
    }
    case PermissionsColumn:
        // A law above KeyLawCOP has no name. It is replaced in the key itself when the cell is
        // read, so accessLaw() returns KeyLawNotSet from then on; nothing is saved at this point.
        if (key->accessLaw() > KeyLawCOP)
            key->setPermissions(KeyLawNotSet);
        return permissionName(key->accessLaw());
    case UserColumn: {
        const UserModel *users = m_session->userModel();
        const UserSettings *owner = users ? users->user(key->userID()) : nullptr;
        return owner ? owner->name() : tr("Not set");
    }
    default:
        return {};
    }
}

QVariant IButtonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        switch (section) {
        case IdColumn:
            return tr("ID");
        case PartitionsColumn:
            return tr("Partitions");
        case PermissionsColumn:
            return tr("Permissions");
        case UserColumn:
            return tr("User");
        default:
            break;
        }
    }
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags IButtonModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= ibuttonsList.size())
        return Qt::NoItemFlags;
    // These flags only keep views from editing. setData() does not ask them, so code that calls it
    // directly can still change an id or a viewed file.
    if (m_session->isViewingMode() || index.column() == IdColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

bool IButtonModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= ibuttonsList.size())
        return false;
    IButtonSettings *key = ibuttonsList.at(index.row());
    // Only a label for screen readers: it is stored without a change signal and without saving.
    if (role == Qt::AccessibleTextRole) {
        key->appendAccessibleName(value.toString());
        return true;
    }
    // An unchanged value ends here with false, so closing an editor without a change sends nothing
    // to the panel.
    if (value == data(index, role))
        return false;
    // An edit runs the checks of a new key: nothing the panel would refuse
    // is stored or sent.
    switch (index.column()) {
    case IdColumn: {
        const QString hex = value.toString().toUpper();
        // The key's own slot is left out of the search; otherwise an edit that only adds or drops
        // leading zeros would collide with the key itself.
        if (!IButtonSettings::isValidHexId(hex) || isHexIdTaken(hex, key->id()))
            return false;
        key->setHexId(hex);
        break;
    }
    case PartitionsColumn:
        if (!value.canConvert<uint>()
            || !IButtonSettings::isValidPartitionMask(value.toUInt(), m_session->compatProxy().maxPartitions()))
            return false;
        key->setPartitions(value.toUInt());
        break;
    case PermissionsColumn:
        // Checked before the cut to 16 bits, which would turn 65537 into 1.
        if (!IButtonSettings::isValidAccessLaw(unsigned(value.toInt())))
            return false;
        key->setPermissions(e_KeyAccessLaw(uint16_t(value.toInt())));
        break;
    case UserColumn:
        if (role == Qt::EditRole)
            key->setUserId(uint8_t(value.toUInt()));
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, {role});
    // A viewed file is written as the model's whole section, while the panel gets only the record
    // of this key.
    if (m_session->isViewingMode())
        writeConfigToFile();
    else
        key->saveSettings();
    return true;
}

// Returns the first row whose key does not have the row's number as its slot. With slots 0, 1 and
// 3, row 2 holds slot 3, so the result is 2: both the place and the free slot for a new key. With
// slots 0, 1 and 2 it is 3, the end of the list.
uint8_t IButtonModel::getAvailableRow() const
{
    for (int row = 0; row < ibuttonsList.size(); ++row) {
        if (ibuttonsList.at(row)->id() != row)
            return uint8_t(row);
    }
    return uint8_t(ibuttonsList.size());
}

// Gives -1 when no key has the slot, which onIButtonDeleteAcknowledge() relies on.
int IButtonModel::rowFromId(uint8_t id) const
{
    for (int row = 0; row < ibuttonsList.size(); ++row) {
        if (ibuttonsList.at(row)->id() == id)
            return row;
    }
    return -1;
}

uint8_t IButtonModel::idFromRow(int row) const
{
    return row >= 0 && row < ibuttonsList.size() ? ibuttonsList.at(row)->id() : uint8_t(maxKeys());
}

bool IButtonModel::isCurrentValueExist(const QString &hexId) const
{
    // No slot has the number -1, so all keys are compared.
    return isHexIdTaken(hexId, -1);
}

// Ids that differ only in leading zeros count as the same key: "00A1" is taken when "A1" is
// listed. Letter case does matter, and setData() turns its text into upper case before it asks.
bool IButtonModel::isHexIdTaken(const QString &hexId, int exceptSlot) const
{
    const QString wanted = withoutLeadingZeros(hexId);
    for (const IButtonSettings *key : ibuttonsList) {
        if (int(key->id()) != exceptSlot && withoutLeadingZeros(key->hexId()) == wanted)
            return true;
    }
    return false;
}

// Checks the form of the three values only; whether the id is already in use is answered by
// isCurrentValueExist().
bool IButtonModel::isValidKey(const QString &hexId, unsigned accessLaw, uint32_t partitions) const
{
    return IButtonSettings::isValidHexId(hexId) && IButtonSettings::isValidAccessLaw(accessLaw)
           && IButtonSettings::isValidPartitionMask(partitions, m_session->compatProxy().maxPartitions());
}

// The model keeps ownership, and the pointer may go stale once the key is deleted. A row past the
// end gives null.
IButtonSettings *IButtonModel::ibutton(uint8_t row) const
{
    return row < ibuttonsList.size() ? ibuttonsList.at(row) : nullptr;
}

// Adds a key without checking its values or looking for duplicates, so callers check first. With
// kNone as the row the first free one is chosen, and with kNone as the id the row number becomes
// the slot. Returns null when the row is not below the key limit. The new key is not saved here.
IButtonSettings *IButtonModel::addIButton(const QString &hexId, unsigned accessLaw, unsigned partitions, uint8_t id,
                                          uint8_t row)
{
    if (row == kNone)
        row = getAvailableRow();
    if (row >= maxKeys()) {
        if (logg)
            logg->error(this, QStringLiteral("Can not add key. Table is full"));
        return nullptr;
    }
    // The list has no gaps: a row beyond its end is its end.
    const int at = std::min<int>(row, ibuttonsList.size());
    beginInsertRows(QModelIndex(), at, at);
    auto *key = new IButtonSettings(m_session, id == kNone ? row : id, this);
    ibuttonsList.insert(at, key);
    if (m_protocol) {
        Protocol *protocol = m_protocol;
        // The protocol is the context of the connection, so the captured pointer is not used after
        // the protocol is gone.
        connect(key, &IButtonSettings::writeSettings, protocol,
                [protocol](uint8_t slot, s_ExtMemDataIButton record) { protocol->writeIButtonData(slot, record); });
    }
    // Filled before endInsertRows(), so a view that reads the new row on that signal finds the
    // real values.
    key->setHexId(hexId);
    key->setPartitions(partitions);
    key->setPermissions(e_KeyAccessLaw(uint16_t(accessLaw)));
    endInsertRows();
    return key;
}

void IButtonModel::onIButtonDataReceived(uint8_t id, const s_ExtMemDataIButton &record)
{
    // A record with a wrong checksum, or with no first id character, describes no key and changes
    // nothing.
    if (!slotInRange(id) || !records::trailingCrcOk(record) || record.id_hex_ascii[0] == 0)
        return;
    IButtonSettings *key = nullptr;
    for (IButtonSettings *candidate : qAsConst(ibuttonsList)) {
        if (candidate->id() == id)
            key = candidate;
    }
    if (!key) {
        // A temporary key decodes the record, so the row is already right when it appears. The
        // full record is stored in the listed key further down.
        IButtonSettings checked(m_session, id);
        checked.setSettings(record);
        key = addIButton(checked.hexId(), checked.accessLaw(), checked.controlPartitions(), id, kNone);
        if (!key)
            return;
        // Sent after the insertion, so the number includes the new key.
        emit newIButton(ibuttonsList.size());
    }
    key->setSettings(record);
    const QModelIndex changed = index(ibuttonsList.indexOf(key), 0);
    emit dataChanged(changed, changed);
    // The record of the last slot triggers this, not the number of keys: with a limit of 100 it is
    // slot 99, even if earlier slots are empty.
    if (maxKeys() > 0 && id == maxKeys() - 1)
        emit maxCount();
}

// Only asks the panel to delete the key at row; the list stays unchanged, so row numbers remain
// valid after the call. True means the request was accepted here, not that the key is gone.
bool IButtonModel::removeRows(int row, int count, const QModelIndex &)
{
    if (count == 0)
        return true;
    if (row < 0 || row >= ibuttonsList.size())
        return false;
    if (m_protocol) {
        const uint8_t id = ibuttonsList.at(row)->id();
        qDebug() << "Will be deleted ibutton id =" << id;
        m_protocol->deleteIButton(id);
    }
    return true;
}

void IButtonModel::onIButtonDeleteAcknowledge(uint8_t id)
{
    if (!slotInRange(id))
        return;
    const int row = rowFromId(id);
    // An acknowledgement for a slot that is not listed, such as a repeated one, is ignored.
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    IButtonSettings *key = ibuttonsList.takeAt(row);
    endRemoveRows();
    // Deleted later, because code further up the call chain or a slot of the removal signals may
    // still hold the pointer.
    key->deleteLater();
    // Also sent after a deletion, so a receiver must not take the signal as proof that the table
    // is full.
    emit maxCount();
}

// Releases the keys of a user by setting their owner to kNone. This method neither saves the keys
// nor emits dataChanged.
void IButtonModel::clearUserId(int userId)
{
    for (IButtonSettings *key : qAsConst(ibuttonsList)) {
        if (int(key->userID()) == userId)
            key->setUserId(kNone);
    }
}

// Empties the list at once, without waiting for the panel. A delete request goes out only for keys
// whose owner is 0 or kNone; keys of other users just leave the list. Acknowledgements that arrive
// while the list is empty find no row and are ignored.
void IButtonModel::clear()
{
    for (int row = ibuttonsList.size() - 1; row >= 0; --row) {
        IButtonSettings *key = ibuttonsList.at(row);
        if (key->userID() == 0 || key->userID() == kNone)
            removeRows(row, 1);
        key->deleteLater();
    }
    if (!ibuttonsList.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, ibuttonsList.size() - 1);
        ibuttonsList.clear();
        endRemoveRows();
    }
    // Pending events run here, so other slots may be called before clear() returns.
    QCoreApplication::processEvents();
}

QString IButtonModel::name() const
{
    return QStringLiteral("iButton");
}

// The model has no record of its own to send; each key is written through its own saveSettings().
void IButtonModel::sendToDevice() {}

QJsonValue IButtonModel::toJSON() const
{
    QJsonArray array;
    for (const IButtonSettings *key : ibuttonsList)
        array.append(key->toJSON());
    return array;
}

void IButtonModel::takeFromJSON(const QJsonObject &object, ConfigVersion version)
{
    const bool v102 = version == ConfigVersion::V102;
    // V102 files use other member names for the same three values. The slot is chosen by
    // addIButton(), not taken from the object passed to it.
    IButtonSettings *key =
        addIButton(jsonRead::text(object, v102 ? "Id" : "id_hex"),
                   unsigned(jsonRead::integer(object, v102 ? "Permissions" : "AccessLaw")),
                   jsonRead::mask32(object, v102 ? "Partitions" : "control_p_mask"), kNone, kNone);
    // A key that finds no place is left out, and the caller goes on with the next one.
    if (!key)
        return;
    key->fromJSON(object, version);
    if (!m_session->isViewingMode())
        key->saveSettings();
}

// An empty text means no objection. Only the array form is counted: with a limit of 2, an array of
// 3 keys gives "iButton: 3 keys, the device holds 2." in the untranslated wording, while 2 keys
// pass.
QString IButtonModel::panelFault(const QJsonValue &value, ConfigVersion version) const
{
    if (version == ConfigVersion::V102 || !value.isArray())
        return QString();
    const int keys = value.toArray().size();
    if (unsigned(keys) > maxKeys())
        return tr("%1: %2 keys, the device holds %3.").arg(name()).arg(keys).arg(maxKeys());
    return QString();
}

bool IButtonModel::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    // A V102 value is an object with either a list of keys or a single key, and its keys join
    // those already listed. Any other version holds an array that replaces the list, hence the
    // clear() there.
    if (version == ConfigVersion::V102) {
        const QJsonObject object = value.toObject();
        if (object.contains(QStringLiteral("IButtons"))) {
            for (const QJsonValue &element : object.value(QStringLiteral("IButtons")).toArray())
                takeFromJSON(element.toObject(), version);
        } else if (object.contains(QStringLiteral("Id"))) {
            takeFromJSON(object, version);
        }
    } else {
        clear();
        for (const QJsonValue &element : value.toArray())
            takeFromJSON(element.toObject(), ConfigVersion::V200);
    }
    qDebug().noquote() << tr("%1 keys added from JSON").arg(ibuttonsList.size());
    // True even when keys were left out, so the result does not tell whether all were added.
    return true;
}
