/*
 * Lets the user pick which parts of a panel configuration are written to a file or loaded from
 * one, as a tree of check boxes. setConfigContent() keeps the content, shows the file data in
 * labels and adds one entry per shown element under the skeleton the constructor built. The user
 * changes check states, and onApply() turns the selected entries back into JSON, which replaces
 * the kept content before the dialog is accepted; getConfigContent() then returns the reduced
 * configuration. Entries hold no JSON: an element is found again by its position, its name or its
 * device id, so the building and the applying methods have to skip and order elements alike.
 */
#include "kestrinconfigwidget.h"

#include "ui_kestrinconfigwidget.h"

#include "coordinatorcore.h"
#include "devicetypenames.h"
#include "localout.h"
#include "logger.h"
#include "messageboxu.h"
#include "partitionmodel.h"
#include "pictures.h"

#include <QDateTime>
#include <QDebug>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cmath>

namespace {

// Versions are compared as text with the "Version" member, so the file must hold a JSON string
// there. A plain number reads as an empty text and is reported as an unknown format.
const QString kVersion102 = QStringLiteral("1.02");
const QString kVersion200 = QStringLiteral("2.0");
// Suffix of the section keys of 1.02 files ("GSMSettings").
const QString kSettingsSuffix = QStringLiteral("Settings");

// The id the local outputs entry of a 1.02 executive-devices partition
// carries in place of a device id.
constexpr int kLocalOutsId = 255;
// Marks that entry (a device of the file may carry the id 255 as well).
constexpr int kLocalOutsRole = Qt::UserRole + 1;

// Seconds beyond this are not shown as a date (they would overflow the
// millisecond arithmetic of QDateTime).
constexpr double kLargestShownTimestamp = 1e13;

// An element is shown (and paired with an entry) when it is an object that is
// not marked unused ("used": 0).
bool isShownElement(const QJsonValue &element)
{
    // Building and applying both use this test for the sections paired by position. If one of them
    // filtered differently, every later entry would stand for the wrong element.
    if (!element.isObject())
        return false;
    // Only the number 0 hides an element. A missing "used", false or the text "0" leaves it shown.
    const QJsonValue used = element.toObject().value(QLatin1String("used"));
    return !(used.isDouble() && used.toDouble() == 0);
}

// The integer value of a JSON number (fractions cut); `fallback` for
// anything that is not a number within the 64-bit range.
qint64 jsonInteger(const QJsonValue &value, qint64 fallback = 0)
{
    if (!value.isDouble())
        return fallback;
    const double d = value.toDouble();
    // Casting a double outside the target range is undefined behaviour. The bound lies just under
    // 2^63 (about 9.22e18), so what passes fits into qint64.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        return fallback;
    // The cast cuts towards zero: 3.9 becomes 3 and -3.9 becomes -3.
    return static_cast<qint64>(d);
}

// Sections whose element entries pair with their elements by position (the
// partition registry's arrays; the loop has no element entries) and those
// that pair by name.
bool isDeviceSection(const QString &key)
{
    return key == QLatin1String("Partition") || key == QLatin1String("Sensors")
           || key == QLatin1String("Output");
}

// The elements of these sections are found again through getFieldName(), whereas the device
// sections depend on the order of the entries.
bool isNamedSection(const QString &key)
{
    return key == QLatin1String("Directions") || key == QLatin1String("Users")
           || key == QLatin1String("iButton");
}

// The elements of a name-paired section: 1.02 files nest the users and the
// directions one level deeper.
QJsonValue namedSection(const QJsonObject &content, const QString &key, bool v102)
{
    // The path is UserSettings, then Users. A missing level gives an undefined value, which
    // buildElements() takes as "no elements" without a warning.
    if (v102 && key == QLatin1String("Users"))
        return content.value(QLatin1String("UserSettings")).toObject().value(key);
    if (v102 && key == QLatin1String("Directions"))
        return content.value(QLatin1String("DirectionSettings")).toObject().value(key);
    return content.value(key);
}

// The member an element entry shows.
QString nameMember(const QString &key, bool v102)
{
    // For the name-paired sections this must be a member that getFiledNameFromObj() reads too,
    // because processArray() compares the caption with the name found there. The plain "name" at
    // the end is not among those members; it serves sections paired by position.
    if (key == QLatin1String("Directions"))
        return v102 ? QStringLiteral("title") : QStringLiteral("directionName");
    if (key == QLatin1String("Users"))
        return v102 ? QStringLiteral("Name") : QStringLiteral("userName");
    if (key == QLatin1String("iButton"))
        return QStringLiteral("id_hex");
    return QStringLiteral("name");
}

Qt::CheckState stateOf(const QTreeWidgetItem *item)
{
    return item->checkState(KestrinConfigWidget::ENABLE);
}

// A partially checked entry counts as selected, since something below it is to be kept. Whether a
// single element is taken is decided by the stricter test for Qt::Checked.
bool isSelected(const QTreeWidgetItem *item)
{
    return stateOf(item) != Qt::Unchecked;
}

} // namespace

// The skeleton is complete before any content arrives; setConfigContent() then removes or fills
// its entries. No check state below the first entry is set here.
KestrinConfigWidget::KestrinConfigWidget(QWidget *parent)
    : QDialog(parent), ui(new Ui_KestrinConfigWidget)
{
    initPictures();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The key table comes before the tree: keyOfCaption() later looks the entries' texts up in it
    // to get back to the JSON keys.
    fillSettingsNames();
    buildSkeleton();

    connect(ui->pbApply, &QPushButton::clicked, this, &KestrinConfigWidget::onApply);
    connect(ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->pbSelectAll, &QPushButton::clicked, this, [this] { setCheckState(Qt::Checked); });
    connect(ui->pbDeselectAll, &QPushButton::clicked, this,
            [this] { setCheckState(Qt::Unchecked); });
    connect(ui->twContent, &QTreeWidget::itemClicked, this, &KestrinConfigWidget::onItemClicked);

    // setConfigContent() checks the children of this entry but does not recompute their parent.
    // Without the mark here onApply() would see an unchecked parent and pass over the whole group
    // of settings sections.
    if (QTreeWidgetItem *settings = ui->twContent->topLevelItem(0))
        settings->setCheckState(ENABLE, Qt::Checked);
}

KestrinConfigWidget::~KestrinConfigWidget()
{
    delete ui;
}

void KestrinConfigWidget::fillSettingsNames()
{
    // Keys are the section names in the JSON, values the translated captions. keyOfCaption()
    // searches the table backwards and stops at the first hit, so two keys must not share a
    // caption in any translation, or one section would be applied as the other.
    settingsNames = {
        {QStringLiteral("Settings"), tr("Settings")},
        {QStringLiteral("iButton"), tr("Buttons")},
        {QStringLiteral("iButtonConfig"), tr("iButtonConfig")},
        {QStringLiteral("Device"), tr("Device")},
        {QStringLiteral("Beeper"), tr("Beeperes")},
        {QStringLiteral("GSM"), tr("GSM")},
        {QStringLiteral("Leds"), tr("Leds")},
        {QStringLiteral("Partition"), tr("Partition")},
        {QStringLiteral("Sensors"), tr("Sensors")},
        {QStringLiteral("Output"), tr("Output")},
        {QStringLiteral("Loop"), tr("Loop")},
        {QStringLiteral("Users"), tr("Users")},
        {QStringLiteral("Wireless"), tr("Wireless")},
        {QStringLiteral("Directions"), tr("Directions")},
        {QStringLiteral("Object"), tr("Object")},
        {QStringLiteral("Ethernet"), tr("Ethernet")},
        {QStringLiteral("DateTime"), tr("DateTime")},
        {QStringLiteral("Timestamp"), tr("Timestamp")},
        {QStringLiteral("Version"), tr("Version")},
        {QStringLiteral("Execution"), tr("Execution")},
        {QStringLiteral("Modification"), tr("Modification")},
        {QStringLiteral("SerialNumber"), tr("SerialNumber")},
        {QStringLiteral("OutputGroups"), tr("OutputGroups")},
    };
}

void KestrinConfigWidget::buildSkeleton()
{
    // The sections in this list are copied whole by onApply(); those in the second list are
    // top-level entries that can be reduced to chosen elements.
    static const QStringList settingsChildren{
        QStringLiteral("Object"),   QStringLiteral("DateTime"), QStringLiteral("iButtonConfig"),
        QStringLiteral("Device"),   QStringLiteral("Leds"),     QStringLiteral("Beeper"),
        QStringLiteral("Ethernet"), QStringLiteral("Wireless"), QStringLiteral("GSM"),
        QStringLiteral("OutputGroups")};
    static const QStringList sections{
        QStringLiteral("Partition"),  QStringLiteral("Sensors"), QStringLiteral("Output"),
        QStringLiteral("Loop"),       QStringLiteral("Directions"), QStringLiteral("Users"),
        QStringLiteral("iButton")};

    // The settings entry has to be created first, because the constructor addresses it as
    // top-level item 0. Passing the parent to the item's constructor appends the item and makes
    // the tree its owner.
    auto *settings = new QTreeWidgetItem(ui->twContent);
    settings->setText(SETTINGS, captionOf(QStringLiteral("Settings")));
    for (const QString &key : settingsChildren)
        (new QTreeWidgetItem(settings))->setText(SETTINGS, captionOf(key));
    for (const QString &key : sections)
        (new QTreeWidgetItem(ui->twContent))->setText(SETTINGS, captionOf(key));
    settings->setExpanded(true);
}

QString KestrinConfigWidget::adminMark()
{
    // The mark is more than decoration: onApply() recognises a user with full rights by this
    // ending, and plainName() cuts it off before names are compared. It must therefore stay the
    // last part of the caption.
    return QStringLiteral(" (%1)*").arg(tr("Admin"));
}

QString KestrinConfigWidget::reconnectCaption()
{
    return tr("Partitions (Sensors need to be reconnected)");
}

QString KestrinConfigWidget::executiveCaption()
{
    // buildPartitions102() and processPartition() compare a partition's "Name" with this text to
    // find the executive-devices partition, so both must keep using the same caption.
    return tr("Executive devices");
}

QString KestrinConfigWidget::keyOfCaption(const QString &caption) const
{
    if (caption.isEmpty())
        return QString();
    // The partitions entry of a file from another panel carries a caption of
    // its own.
    if (caption == reconnectCaption())
        return QStringLiteral("Partition");
    // The search runs over the values and is linear, which is enough for a table of this size. An
    // unknown caption gives an empty key, which pruneTree() takes as a reason to remove the entry.
    for (auto it = settingsNames.cbegin(); it != settingsNames.cend(); ++it) {
        if (it.value() == caption)
            return it.key();
    }
    return QString();
}

QString KestrinConfigWidget::plainName(QString caption)
{
    const QString mark = adminMark();
    // A loop, because buildElements() can add the mark twice to one user: once for "IsAdmin" and
    // once for the settings bit.
    while (caption.endsWith(mark))
        caption.chop(mark.size());
    return caption;
}

// ---------------------------------------------------------------------------
// Building the dialog

void KestrinConfigWidget::setConfigContent(const ConfigFile &content, Mode mode)
{
    // The mode is kept because it also decides in onApply() where the device arrays are read from:
    // inside the "Partition" object when saving, at the top level when loading.
    m_mode = mode;
    setWindowTitle(tr("%1 configuration").arg(mode == LOAD_CONTENT ? tr("Loading") : tr("Saving")));

    // The untouched content is kept for onApply(), which copies the chosen elements out of it. The
    // local object may gain null members below without changing it.
    configContent = content;
    QJsonObject json = content.getAllConfig();
    ui->lblName->setText(content.getFileName());

    // Reading a file information key makes it part of the key list even when
    // the content lacks it (it is skipped below like the others).
    auto member = [&json](const QString &key) {
        if (!json.contains(key))
            json.insert(key, QJsonValue());
        return json.value(key);
    };

    // Creation time.
    const QJsonValue versionValue = json.value(QLatin1String("Version"));
    // 1.02 content carries its creation time as ready text, the other format as seconds. Content
    // without a version takes the text branch too, and is turned away further down.
    if (!json.contains(QLatin1String("Version")) || versionValue.toString() == kVersion102) {
        const QString text = member(QStringLiteral("Datetime")).toString();
        ui->lblDate->setText(text);
        ui->lblDate->setProperty("Timestamp", text);
    } else {
        const double t = member(QStringLiteral("Timestamp")).toDouble();
        // The property carries the value to onApply(), which reads it back as a number. Fixed
        // notation without decimals keeps the digits: 1234567890 would become 1.23457e+09 in the
        // default notation.
        ui->lblDate->setProperty("Timestamp", QString::number(t, 'f', 0));
        QString shown;
        if (std::fabs(t) < kLargestShownTimestamp) {
            shown = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t), Qt::UTC)
                        .toLocalTime()
                        .toString(QStringLiteral("hh:mm:ss ddd dd.MM.yyyy"));
        }
        ui->lblDate->setText(shown);
    }

    // Generation.
    const QString version = member(QStringLiteral("Version")).toString();
    // The warning ends the method after the date and file name were set; the tree stays the bare
    // skeleton, with no section entry checked by this call.
    if (version != kVersion102 && version != kVersion200) {
        logg->warning(this, QStringLiteral("Unknown configuration format: %1").arg(version));
        MessageBoxU::makeWarning(tr("Unknown format: %1.").arg(version), tr("Configuration"));
        return;
    }
    const bool v102 = version == kVersion102;

    // File information.
    ui->lblVersion->setText(version);
    ui->lblExecutior->setText(QString::number(jsonInteger(member(QStringLiteral("Execution")))));
    ui->lblModification->setText(
        QString::number(jsonInteger(member(QStringLiteral("Modification")))));
    const QJsonValue serialValue = member(QStringLiteral("SerialNumber"));
    // The serial number may be text or a number. A missing one was inserted as null and becomes
    // "0", which the test below accepts as belonging to this panel.
    const QString serial =
        serialValue.isString() ? serialValue.toString() : QString::number(jsonInteger(serialValue));
    ui->lblSerialNumber->setText(serial);
    const int mac = pCoordinator ? pCoordinator->getThreeBytesMacAddress() : 0;
    // Decides whether the reconnect warning and the special partitions caption are used. Without a
    // coordinator the comparison is made with the serial number for address 0.
    m_fromThisPanel = serial == QLatin1String("0") || serial == CoordinatorCore::getSerialNumber(mac);

    QStringList keys = json.keys();

    if (mode == SAVE_CONTENT) {
        // The partition registry's object holds the device arrays.
        const QJsonValue registry = json.value(QLatin1String("Partition"));
        // The outer key is replaced by those inner keys that exist, so that each array gets its
        // own entry checked. With only "Partition" and "Sensors" inside, "Output" and "Loop" are
        // not added and their entries stay unmarked.
        if (registry.isObject()) {
            keys.removeAll(QStringLiteral("Partition"));
            const QJsonObject inner = registry.toObject();
            for (const QString &key : {QStringLiteral("Loop"), QStringLiteral("Output"),
                                       QStringLiteral("Partition"), QStringLiteral("Sensors")}) {
                if (inner.contains(key))
                    keys.append(key);
            }
        }
    } else {
        if (v102) {
            // Once these keys are gone from the table, keyOfCaption() finds no key for their
            // entries and pruneTree() removes them, even if the file has a section of that name.
            for (const QString &key : {QStringLiteral("iButtonConfig"), QStringLiteral("Sensors"),
                                       QStringLiteral("Output"), QStringLiteral("Loop")})
                settingsNames.remove(key);
            // The keys are brought to the names of the caption table before pruneTree() compares
            // them. The special cases come before the general one: "GSMSettings" may simply lose
            // its ending, but "UserSettings" would become "User", which has no caption.
            for (QString &key : keys) {
                if (key == QLatin1String("Partitions"))
                    key = QStringLiteral("Partition");
                else if (key == QLatin1String("DirectionSettings"))
                    key = QStringLiteral("Directions");
                else if (key == QLatin1String("UserSettings"))
                    key = QStringLiteral("Users");
                else if (key.endsWith(kSettingsSuffix))
                    key.chop(kSettingsSuffix.size());
            }
        }
        // Entries go only when loading; when saving, the skeleton stays complete and sections
        // absent from the content are merely left without a mark.
        pruneTree(keys);

        QTreeWidgetItem *partitions = nullptr;
        for (int i = 0; i < ui->twContent->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = ui->twContent->topLevelItem(i);
            if (item->text(SETTINGS).contains(captionOf(QStringLiteral("Partition"))))
                partitions = item;
        }
        if (partitions && !m_fromThisPanel) {
            // Delayed until control is back in the event loop, because exec() blocks: called
            // directly it would hold up the filling of the tree. With this dialog as context
            // object the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, this, [this] {
                QMessageBox box(QMessageBox::Warning, windowTitle(),
                                tr("Note!!! After loading sensors that were connected to another "
                                   "device, the sensor settings will be loaded, but in order for "
                                   "them to communicate, they will need to be reconnected to the "
                                   "device again."),
                                QMessageBox::Ok, this);
                // Goes with the dialog when the panel disconnects.
                connect(this, &QDialog::finished, &box, &QMessageBox::close);
                box.exec();
            });
        }
    }

    // Entries and their elements.
    const QJsonObject registry = json.value(QLatin1String("Partition")).toObject();
    // The same choice is made in onApply(). Both have to read the same array, or the positions of
    // the entries would not fit the elements.
    auto deviceArray = [&](const QString &key) {
        return mode == SAVE_CONTENT ? registry.value(key) : json.value(key);
    };
    QStringList missing;
    for (const QString &key : qAsConst(keys)) {
        if (ConfigFile::isFileInformation(key))
            continue;
        QTreeWidgetItem *entry = findItem(key, version);
        if (!entry) {
            missing.append(key);
            continue;
        }
        // Setting a state is also what makes the check box appear. An entry that gets none has no
        // box and reads as unchecked, until for instance "select all" sets one.
        entry->setCheckState(ENABLE, Qt::Checked);
        if (key == QLatin1String("Partition") && v102) {
            // In 1.02 content the devices belong to partitions, so this builds two levels. The
            // remaining sections without a branch here, such as the loop, get their mark and no
            // element entries.
            buildPartitions102(entry, json);
        } else if (isDeviceSection(key) && !v102) {
            buildElements(entry, deviceArray(key), key, QStringLiteral("name"), elementCounter(key));
        } else if (isNamedSection(key)) {
            buildElements(entry, namedSection(json, key, v102), key, nameMember(key, v102),
                          elementCounter(key));
        }
    }
    if (!missing.isEmpty())
        qDebug().noquote() << QStringLiteral("In configuration not found keyes:\n%1")
                                  .arg(missing.join(QLatin1Char('\n')));

    // Final captions.
    for (int i = ui->twContent->topLevelItemCount() - 1; i >= 0; --i) {
        // Captions are changed last because findItem() compares them exactly. keyOfCaption() knows
        // the reconnect caption, and partitions are paired by position, so the new texts do not
        // disturb applying.
        QTreeWidgetItem *item = ui->twContent->topLevelItem(i);
        if (item->text(SETTINGS) != captionOf(QStringLiteral("Partition")))
            continue;
        if (!m_fromThisPanel)
            item->setText(SETTINGS, reconnectCaption());
        for (int c = 0; c < item->childCount(); ++c) {
            // Only partitions of 1.02 content have children at this point. The count includes the
            // entry of the panel's own outputs: three devices and that entry give ", 4 devices".
            QTreeWidgetItem *child = item->child(c);
            if (child->childCount() > 0)
                child->setText(SETTINGS,
                               child->text(SETTINGS) + tr(", %1 devices").arg(child->childCount()));
        }
    }
}

// Gives buildElements() the place to store how many entries it made, for positionCount() to use
// later. Sections without a counter yield a null pointer, which buildElements() accepts.
int *KestrinConfigWidget::elementCounter(const QString &key)
{
    if (key == QLatin1String("Partition"))
        return &arrPartitionsSize;
    if (key == QLatin1String("Sensors"))
        return &arrSensorsSize;
    if (key == QLatin1String("Directions"))
        return &arrDirectionsSize;
    if (key == QLatin1String("Users"))
        return &arrUsersSize;
    if (key == QLatin1String("iButton"))
        return &arrIButtonsSize;
    return nullptr;
}

// The limit matters only for a section without element entries. If all three sensors are marked
// unused, no entry is built, the stored count is 0 and none is written; the loop, which has no
// entries by design, gives its first object.
int KestrinConfigWidget::positionCount(const QString &key, const QJsonValue &elements) const
{
    if (key == QLatin1String("Partition"))
        return arrPartitionsSize;
    if (key == QLatin1String("Sensors"))
        return arrSensorsSize;
    if (key == QLatin1String("Loop"))
        return 1;
    return elements.toArray().size(); // the outputs: all of them
}

void KestrinConfigWidget::pruneTree(const QStringList &keys)
{
    QTreeWidget *tree = ui->twContent;
    // Runs backwards because taking an item shifts the ones after it. The take functions hand
    // ownership to the caller, hence the delete.
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->childCount() == 0) {
            const QString key = keyOfCaption(item->text(SETTINGS));
            if (key.isEmpty() || !keys.contains(key))
                delete tree->takeTopLevelItem(i);
            continue;
        }
        for (int c = item->childCount() - 1; c >= 0; --c) {
            const QString key = keyOfCaption(item->child(c)->text(SETTINGS));
            if (key.isEmpty() || !keys.contains(key))
                delete item->takeChild(c);
        }
        // An entry that had children is judged by them alone, not by a key of its own, and goes
        // when the last one was removed.
        if (item->childCount() == 0)
            delete tree->takeTopLevelItem(i);
    }
}

// Creates the entries in array order, one for each element that isShownElement() accepts.
// processArray() counts on exactly this, so skipping or sorting here needs the same change there.
void KestrinConfigWidget::buildElements(QTreeWidgetItem *section, const QJsonValue &elements,
                                        const QString &key, const QString &nameMember, int *built)
{
    int count = 0;
    if (elements.isArray()) {
        const QJsonArray array = elements.toArray();
        for (int i = 0; i < array.size(); ++i) {
            const QJsonValue element = array.at(i);
            if (!element.isObject()) {
                logg->warning(this, QStringLiteral("%1: element %2 is not an object; skipped")
                                        .arg(key)
                                        .arg(i));
                continue;
            }
            if (!isShownElement(element))
                continue;
            const QJsonObject object = element.toObject();
            QString caption = object.value(nameMember).toString();
            // Only outputs and sensors get a substitute caption. In other cases the entry is
            // created even with an empty text, since leaving it out would shift the positions of
            // those behind it.
            if (caption.isEmpty()) {
                if (key == QLatin1String("Output")) {
                    caption = QStringLiteral("%1. %2")
                                  .arg(jsonInteger(object.value(QLatin1String("id")))
                                       + LocalOut::firstListNumber)
                                  .arg(tr("Local out"));
                } else if (key == QLatin1String("Sensors")) {
                    caption = DeviceTypeNames[jsonInteger(object.value(QLatin1String("bType")), -1)];
                }
            }
            if (key == QLatin1String("Users")) {
                if (object.value(QLatin1String("IsAdmin")).toBool())
                    caption += adminMark();
                // Bit 0 of "settings" stands for full rights here: 5 adds the mark, 4 does not.
                // Both conditions may hold for one user, who then carries two marks.
                if (jsonInteger(object.value(QLatin1String("settings"))) & 1)
                    caption += adminMark();
            }
            auto *item = new QTreeWidgetItem(section);
            item->setCheckState(ENABLE, Qt::Checked);
            item->setText(SETTINGS, caption);
            ++count;
        }
    } else if (!elements.isUndefined() && !elements.isNull()) {
        logg->warning(this, QStringLiteral("%1: the elements are not an array; none shown").arg(key));
    }
    if (built)
        *built = count;
}

void KestrinConfigWidget::buildPartitions102(QTreeWidgetItem *section, const QJsonObject &content)
{
    const QJsonObject registry = content.value(QLatin1String("Partitions")).toObject();
    const QJsonValue partitionsValue = registry.value(QLatin1String("Partitions"));
    if (!partitionsValue.isArray()) {
        logg->warning(this, QStringLiteral("Partitions: no partition array; none shown"));
        return;
    }
    const QJsonArray partitions = partitionsValue.toArray();

    // A first pass finds the number of the executive-devices partition, because it may stand
    // anywhere in the array. If none has that name the value stays 0, and partitions numbered 0 or
    // without a number take the role.
    qint64 executive = 0;
    for (const QJsonValue &value : partitions) {
        const QJsonObject partition = value.toObject();
        if (partition.value(QLatin1String("Name")).toString() == executiveCaption()) {
            executive = jsonInteger(partition.value(QLatin1String("Number")));
            break;
        }
    }

    QTreeWidgetItem *executiveItem = nullptr;
    int built = 0;
    for (int i = 0; i < partitions.size(); ++i) {
        if (!partitions.at(i).isObject()) {
            logg->warning(this, QStringLiteral("Partitions: element %1 is not an object; skipped").arg(i));
            continue;
        }
        const QJsonObject partition = partitions.at(i).toObject();
        const bool isExecutive = jsonInteger(partition.value(QLatin1String("Number"))) == executive;
        const qint64 id = jsonInteger(partition.value(QLatin1String("id")));

        // The entry is created before the devices are looked at, so a partition without devices
        // keeps its place. processPartition() walks the array in step with these entries.
        auto *item = new QTreeWidgetItem(section);
        item->setCheckState(ENABLE, Qt::Checked);
        item->setText(SETTINGS, partition.value(QLatin1String("Name")).toString());
        ++built;
        if (isExecutive && !executiveItem)
            executiveItem = item;

        // A partition's own list, even an empty one, takes precedence over the list shared by the
        // registry.
        const QJsonValue devices = partition.contains(QLatin1String("Sensors"))
                                       ? partition.value(QLatin1String("Sensors"))
                                       : registry.value(QLatin1String("Sensors"));
        if (!devices.isArray())
            continue;
        for (const QJsonValue &deviceValue : devices.toArray()) {
            if (!deviceValue.isObject())
                continue;
            const QJsonObject device = deviceValue.toObject();
            const qint64 owner = jsonInteger(device.value(QLatin1String("Partition")));
            // A device is shown under the partition whose id it names; those with owner 0 also go
            // to the executive one. With id 3, a device of owner 3 is kept and one of owner 5
            // skipped.
            if (owner != id && !(isExecutive && owner == 0))
                continue;
            QString caption = device.value(QLatin1String("Name")).toString();
            if (caption.isEmpty())
                caption = device.value(QLatin1String("Label")).toString();
            auto *deviceItem = new QTreeWidgetItem(item);
            deviceItem->setCheckState(ENABLE, Qt::Checked);
            deviceItem->setText(SETTINGS, caption);
            // The id is the link back to the device: processPartition() searches by it, so the
            // caption need not be unique.
            deviceItem->setData(SETTINGS, ID_ROLE, jsonInteger(device.value(QLatin1String("Id"))));
        }
    }
    arrPartitionsSize = built;

    // The panel's own outputs.
    if (executiveItem && pCoordinator && pCoordinator->partitionModel()) {
        // The entry needs a running coordinator with its model and existing outputs; otherwise it
        // is left out. It is added after the partition's devices and is told from them by its own
        // role, not by its id.
        if (const QSharedPointer<LocalOut> out = pCoordinator->partitionModel()->getLocalOuts(0)) {
            auto *outItem = new QTreeWidgetItem(executiveItem);
            outItem->setText(SETTINGS, out->readableName());
            outItem->setData(SETTINGS, ID_ROLE, kLocalOutsId);
            outItem->setData(SETTINGS, kLocalOutsRole, true);
            outItem->setCheckState(ENABLE, Qt::Checked);
        }
    }
}

QTreeWidgetItem *KestrinConfigWidget::findItem(const QString &key, const QString &version) const
{
    QString k = key;
    // When loading, the keys were already converted and pass unchanged. When saving they arrive as
    // they stand in the content: "UserSettings" loses its ending and then gets the "s" back,
    // giving "Users".
    if (version == kVersion102) {
        if (k.endsWith(kSettingsSuffix))
            k.chop(kSettingsSuffix.size());
        if (k == QLatin1String("User") || k == QLatin1String("Direction"))
            k.append(QLatin1Char('s'));
        if (k == QLatin1String("Partitions"))
            k = QStringLiteral("Partition");
    }
    const QString caption = captionOf(k);
    if (caption.isEmpty())
        return nullptr;
    const QTreeWidget *tree = ui->twContent;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->text(SETTINGS) == caption)
            return item;
        for (int c = 0; c < item->childCount(); ++c) {
            if (item->child(c)->text(SETTINGS) == caption)
                return item->child(c);
        }
    }
    return nullptr;
}

ConfigFile KestrinConfigWidget::getConfigContent() const
{
    return configContent;
}

// ---------------------------------------------------------------------------
// Check states

void KestrinConfigWidget::setCheckState(Qt::CheckState state)
{
    // Starting at the top level and passing each state down reaches the whole tree, so no parent
    // needs to be recomputed.
    for (int i = 0; i < ui->twContent->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->twContent->topLevelItem(i);
        item->setCheckState(ENABLE, state);
        updateChildItems(item);
    }
}

void KestrinConfigWidget::onItemClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    // The new state goes down to everything below the entry, and then its ancestors are worked out
    // anew from their children.
    updateChildItems(item);
    setParentState(item);
}

void KestrinConfigWidget::updateChildItems(QTreeWidgetItem *item)
{
    const Qt::CheckState state = stateOf(item);
    for (int c = 0; c < item->childCount(); ++c) {
        QTreeWidgetItem *child = item->child(c);
        child->setCheckState(ENABLE, state);
        updateChildItems(child);
    }
}

// Climbs to the root, since a change can alter each level above. With one of three children
// selected the parent becomes partially checked, with none unchecked, with three checked. A
// partially checked child counts as selected in this sum.
void KestrinConfigWidget::setParentState(QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent()) {
        int selected = 0;
        for (int c = 0; c < parent->childCount(); ++c) {
            if (isSelected(parent->child(c)))
                ++selected;
        }
        Qt::CheckState state = Qt::PartiallyChecked;
        if (selected == 0)
            state = Qt::Unchecked;
        else if (selected == parent->childCount())
            state = Qt::Checked;
        parent->setCheckState(ENABLE, state);
    }
}

// ---------------------------------------------------------------------------
// Element names

QString KestrinConfigWidget::getFieldName(const QJsonValue &value)
{
    if (value.isObject())
        return getFiledNameFromObj(value.toObject());
    if (value.isArray()) {
        // An array is named after its first element, which may itself be an array; an empty one
        // has no name.
        const QJsonArray array = value.toArray();
        return array.isEmpty() ? QString() : getFieldName(array.first());
    }
    return QString();
}

QString KestrinConfigWidget::getFiledNameFromObj(const QJsonObject &object)
{
    // The order decides: the first member with a non-empty text wins. Numbers read as empty text
    // here, so {"Id": 7, "userName": "Ann"} gives "Ann".
    static const char *const textMembers[] = {"Label", "Name",          "userName",
                                              "userLogin", "Id",        "id",
                                              "directionName", "titleChannel", "title"};
    for (const char *member : textMembers) {
        const QString text = object.value(QLatin1String(member)).toString();
        if (!text.isEmpty())
            return text;
    }
    const QJsonValue serial = object.value(QLatin1String("Serial"));
    if (serial.isString() && !serial.toString().isEmpty())
        return serial.toString();
    // Unlike the members above, the serial number is accepted as a number too. "id_hex" comes
    // last, for elements that have nothing else to be named by.
    if (serial.isDouble())
        return QString::number(jsonInteger(serial));
    return object.value(QLatin1String("id_hex")).toString();
}

// ---------------------------------------------------------------------------
// Applying the selection

void KestrinConfigWidget::onApply()
{
    QTreeWidget *tree = ui->twContent;
    // Both checks run before anything is built. When one fails, the dialog stays open with the
    // content and the selection unchanged.
    int selected = 0;
    QTreeWidgetItem *users = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (!isSelected(item))
            continue;
        ++selected;
        if (item->text(SETTINGS) == captionOf(QStringLiteral("Users")))
            users = item;
    }
    if (selected == 0) {
        MessageBoxU::makeWarning(tr("You must select at least one parameter to apply the settings."),
                                 tr("Warning"));
        return;
    }
    // Applies only if the users are part of the selection; a configuration without them passes.
    // One selected user with the mark is enough.
    if (users) {
        int admins = 0;
        for (int c = 0; c < users->childCount(); ++c) {
            const QTreeWidgetItem *user = users->child(c);
            if (isSelected(user) && user->text(SETTINGS).endsWith(adminMark()))
                ++admins;
        }
        if (admins == 0) {
            MessageBoxU::makeWarning(
                tr("You must select at least one user with full rights to apply the settings."),
                tr("Warning"));
            return;
        }
    }

    // The result starts empty and receives the file data from the labels and the selected
    // sections, so whatever was not selected drops out.
    QJsonObject result;
    result.insert(QStringLiteral("Timestamp"),
                  ui->lblDate->property("Timestamp").toString().toDouble());
    const QString version = ui->lblVersion->text();
    result.insert(QStringLiteral("Version"), version);
    result.insert(QStringLiteral("Execution"), ui->lblExecutior->text().toLongLong());
    result.insert(QStringLiteral("Modification"), ui->lblModification->text().toLongLong());
    result.insert(QStringLiteral("SerialNumber"), ui->lblSerialNumber->text().toLongLong());

    const bool contentIs102 = configContent[QStringLiteral("Version")].toString() == kVersion102;
    const bool v200 = version == kVersion200;
    const QJsonObject registry = configContent[QStringLiteral("Partition")].toObject();
    auto deviceArray = [&](const QString &key) {
        return m_mode == SAVE_CONTENT ? registry.value(key) : configContent[key];
    };

    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (!isSelected(item))
            continue;
        const QString key = keyOfCaption(item->text(SETTINGS));
        if (key == QLatin1String("Settings")) {
            for (int c = 0; c < item->childCount(); ++c) {
                QTreeWidgetItem *child = item->child(c);
                if (!isSelected(child))
                    continue;
                const QString section = keyOfCaption(child->text(SETTINGS));
                // 1.02 content may store the section under a longer key. "GSM" is then read from
                // "GSMSettings" if that exists, else from "GSM", and is written under the short
                // key in either case.
                QString source = section;
                if (contentIs102 && configContent.contains(section + kSettingsSuffix))
                    source = section + kSettingsSuffix;
                const QJsonValue value = configContent[source];
                // A section the content lacks is left out rather than written
                // empty: an empty section would reset the panel's settings
                // when the file is loaded.
                if (!configContent.contains(source) || !(value.isObject() || value.isArray())) {
                    logg->warning(this, QStringLiteral("Section %1 is missing or malformed; left out")
                                            .arg(source));
                    continue;
                }
                result.insert(section, value);
            }
        } else if (key == QLatin1String("Partition") && version == kVersion102) {
            result.insert(key, processPartition(item));
        } else if ((isDeviceSection(key) || key == QLatin1String("Loop")) && v200) {
            // The array is passed together with its limit: entries decide if there are some, the
            // limit decides if there are none, as for the loop.
            const QJsonValue elements = deviceArray(key);
            result.insert(key, processArray(elements, positionCount(key, elements), item));
        } else if (isNamedSection(key)) {
            result.insert(key, processArray(key, item));
        }
    }

    // Must come last, because the process methods above read their elements from the content that
    // is replaced here.
    configContent.setFullConfig(result);
    accept();
}

QJsonArray KestrinConfigWidget::processArray(const QJsonValue &elements, int count,
                                             QTreeWidgetItem *section) const
{
    QJsonArray out;
    const QJsonArray array = elements.toArray();
    if (array.isEmpty() || !section)
        return out;
    // Elements and entries advance together; an unused element has no entry and does not move the
    // index. With A, an unused B and C, the entries 0 and 1 stand for A and C.
    if (section->childCount() > 0) {
        int shown = 0;
        for (const QJsonValue &element : array) {
            if (!isShownElement(element))
                continue;
            // The index moves on for unchecked entries too. A position beyond the last entry gives
            // a null pointer, and the element is left out.
            const QTreeWidgetItem *child = section->child(shown++);
            if (child && stateOf(child) == Qt::Checked)
                out.append(element);
        }
        return out;
    }
    // Without entries there is nothing to choose from, so the first objects are taken up to the
    // limit; other values do not count towards it.
    for (const QJsonValue &element : array) {
        if (out.size() >= count)
            break;
        if (element.isObject())
            out.append(element);
    }
    return out;
}

QJsonArray KestrinConfigWidget::processArray(const QString &key, QTreeWidgetItem *section) const
{
    QJsonArray out;
    // A section without entries gives an empty array; there is no fallback to a count as in the
    // other overload.
    if (!section || section->childCount() == 0)
        return out;

    const bool v102 = configContent[QStringLiteral("Version")].toString() == kVersion102;
    const QJsonArray array = namedSection(configContent.getAllConfig(), key, v102).toArray();
    // Only objects are elements (as in the tree); anything else never matches.
    QVector<int> objects;
    // Runs parallel to the list of indexes: the name at position i belongs to the array element at
    // objects.at(i), which differs from i once a non-object was skipped.
    QStringList names;
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            continue;
        objects.append(i);
        names.append(getFieldName(array.at(i)));
    }

    // Elements that share a name are told apart by their order: the n-th
    // entry with a name stands for the n-th element with that name, so every
    // element is taken at most once.
    QHash<QString, int> occurrences;
    for (int c = 0; c < section->childCount(); ++c) {
        const QTreeWidgetItem *child = section->child(c);
        if (child->childCount() > 0)
            continue;
        const QString name = plainName(child->text(SETTINGS));
        // Counted before the check state is tested, so that an unchecked entry still uses up its
        // turn. If the first of two entries "Ann" is unchecked, the second has occurrence 1 and
        // takes the second "Ann", not the first.
        const int occurrence = occurrences[name]++;
        if (stateOf(child) != Qt::Checked)
            continue;
        for (int i = 0, seen = 0; i < names.size(); ++i) {
            if (names.at(i) != name)
                continue;
            if (seen++ == occurrence) {
                out.append(array.at(objects.at(i)));
                break;
            }
        }
    }
    return out;
}

// Rebuilds the partitions of 1.02 content with their device lists cut to the checked entries, and
// wraps them in an object under "Partition". Without entries, a partition array or a selected
// partition the object is empty.
QJsonObject KestrinConfigWidget::processPartition(QTreeWidgetItem *section) const
{
    if (!section || section->childCount() == 0)
        return QJsonObject();
    const QJsonObject registry = configContent[QStringLiteral("Partitions")].toObject();
    const QJsonValue partitionsValue = registry.value(QLatin1String("Partitions"));
    if (!partitionsValue.isArray())
        return QJsonObject();

    QJsonArray out;
    QList<QJsonObject> setAside;
    // The entries were built one per partition object, in array order.
    int entry = 0;
    for (const QJsonValue &value : partitionsValue.toArray()) {
        if (!value.isObject())
            continue;
        // The counter moves for each object, selected or not, and stands still for values that got
        // no entry; otherwise the following partitions would be judged by their neighbour's check
        // box.
        QTreeWidgetItem *child = section->child(entry++);
        if (!child || !isSelected(child))
            continue;
        const QJsonObject original = value.toObject();
        QJsonObject partition = original;
        const qint64 number = jsonInteger(partition.value(QLatin1String("Number")));
        // The comparison below is true for the partition with the executive caption and for one
        // whose number is 0. Another partition numbered 4 compares 0 with 4 and stays an ordinary
        // one.
        const qint64 executiveNumber =
            partition.value(QLatin1String("Name")).toString() == executiveCaption() ? number : 0;
        const bool isExecutive = executiveNumber == number;
        const qint64 id = jsonInteger(partition.value(QLatin1String("id")));

        // A partition that has no entries below it is written as it is, its device list included.
        if (child->childCount() > 0) {
            // The devices the entries were built from: the partition's own
            // list, else the shared one.
            const QJsonValue devices = partition.contains(QLatin1String("Sensors"))
                                           ? partition.value(QLatin1String("Sensors"))
                                           : registry.value(QLatin1String("Sensors"));
            if (!devices.isArray())
                continue;
            const QJsonArray deviceArray = devices.toArray();
            QJsonArray taken;
            bool localOuts = false;
            for (int d = 0; d < child->childCount(); ++d) {
                const QTreeWidgetItem *deviceItem = child->child(d);
                if (stateOf(deviceItem) != Qt::Checked)
                    continue;
                const QVariant idData = deviceItem->data(SETTINGS, ID_ROLE);
                if (deviceItem->data(SETTINGS, kLocalOutsRole).toBool()) {
                    localOuts = true;
                    continue;
                }
                for (const QJsonValue &deviceValue : deviceArray) {
                    const QJsonObject device = deviceValue.toObject();
                    // An id alone is not enough: the shared list can hold devices of other
                    // partitions, so type and owner are tested as well. If two devices of one
                    // partition share id 7, the first entry adds both, and contains() keeps the
                    // second entry from repeating them.
                    if (jsonInteger(device.value(QLatin1String("Type"))) <= 0
                        || jsonInteger(device.value(QLatin1String("Id")), -1) != idData.toLongLong())
                        continue;
                    const qint64 owner = jsonInteger(device.value(QLatin1String("Partition")));
                    if ((owner == id || (isExecutive && owner == 0)) && !taken.contains(device))
                        taken.append(device);
                }
            }
            // The panel's own outputs travel as the last device of the
            // executive-devices partition in the file.
            if (isExecutive && localOuts) {
                // Taken from the partition's own list; where the devices came from the shared one,
                // this list is empty and nothing is added.
                const QJsonArray own = original.value(QLatin1String("Sensors")).toArray();
                if (!own.isEmpty() && !taken.contains(own.last()))
                    taken.append(own.last());
            }
            // Replaces the partition's list, or gives it one of its own if the devices came from
            // the shared list.
            partition.insert(QStringLiteral("Sensors"), taken);
        }
        if (isExecutive)
            setAside.append(partition);
        else
            out.append(partition);
    }
    // Executive partitions go behind the ordinary ones, the last found first: ordinary 1 and 2
    // with executive A and B give 1, 2, B, A.
    for (int i = setAside.size() - 1; i >= 0; --i)
        out.append(setAside.at(i));
    if (out.isEmpty())
        return QJsonObject();
    return QJsonObject{{QStringLiteral("Partition"), out}};
}
