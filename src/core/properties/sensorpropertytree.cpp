/*
 * Keeps one tree of property records per device and picks the tree's groups by the device's class
 * and type number. The static accessor creates the tree on first use and builds it at once. After
 * that, three signals of the device drive it: one updates a family's rows in place, one switches a
 * single row, and one copies a changed partition state into the records. The last partition state
 * is remembered, so that a group swapped in later gets it too. Changes of structure (a full
 * rebuild or a replaced group) end with the device's reloadProperties.
 */
#include "sensorpropertytree.h"

#include "familyproperties.h"
#include "localout.h"
#include "logger.h"
#include "loop.h"

#include <functional>

namespace {

using sensorprops::Range;
using Builder = std::function<SensorProperty(SensorPropertyTree &)>;

// The power group of a device type; type 57 has none.
Builder powerBuilderOf(int type)
{
    using namespace sensorprops;
    switch (type) {
    case RFDEV_GESKO:
        return buildTrevikPowerProperties;
    case RFDEV_TISKA:
        return buildTiskaPowerProperties;
    case RFDEV_TISKA_ISP01:
        return buildTiska220PowerProperties;
    case RFDEV_JUVRO:
        return buildJuvroPowerProperties;
    case RFDEV_WEMBA220:
    case RFDEV_WEMBA24:
        return buildWemba_24_220PowerProperties;
    case RFDEV_BROVA:
        return buildBrovaPowerSettings;
    case RFDEV_PLINTA:
        // The null becomes an empty std::function, which buildPropertyList tests before it calls;
        // calling an empty one would throw std::bad_function_call.
        return nullptr;
    default:
        return buildPowerProperties;
    }
}

// The groups of a device type, in order.
QVector<Builder> typeBuildersOf(int type)
{
    using namespace sensorprops;
    switch (type) {
    case RFDEV_HEKTO:
        return {buildHektoSensorProperties};
    case RFDEV_MANUVO:
    case RFDEV_MANUVO_4:
        return {buildManuvoSensorProperties};
    case RFDEV_KALVO:
        return {buildKalvoSensorProperties};
    case RFDEV_SMERKA:
        return {buildSmerkaSensorProperties};
    case RFDEV_VAROK:
    case RFDEV_PRANTO:
    case RFDEV_VAROK_ISP02:
        return {buildVarokSensorProperties};
    case RFDEV_HOOLAN:
        return {buildSirenSettings};
    case RFDEV_RUVAN:
        return {buildRuvanTemperatureProperties, buildRuvanHumidityProperties, buildRuvanTemperatureSettings,
                buildRuvanHumiditySettings};
    case RFDEV_GESKO:
        return {buildKeychainPartitionSettings, buildKeychainSettings};
    case RFDEV_TEMVO2:
        return {buildTemvoSettings, buildTemvoGroup1Settings, buildTemvoGroup2Settings, buildTemvoGroup3Settings};
    case RFDEV_TISKA:
        // buildTiskaOut takes a second argument and so does not fit Builder by itself; the lambda
        // fixes that argument to false.
        return {[](SensorPropertyTree &tree) { return buildTiskaOut(tree, false); }, buildTiska_kc};
    case RFDEV_TISKA_ISP01:
        return {buildTiska220Out};
    case RFDEV_ROLVEK:
        return {buildShiftAccelerometerSettings, buildShiftGerconSettings};
    case RFDEV_PELKA1:
        return {buildTemvo1Settings};
    case RFDEV_WEMBA:
    case RFDEV_WEMBA_2:
        return {buildWembaSettings};
    case RFDEV_FLAREX_609_EXD:
        return {buildFlarexSettings};
    case RFDEV_ORRIN:
        return {buildOrrinOut};
    case RFDEV_ROLVEK_ISP01:
        return {buildShiftIsp1AccelerometerSettings};
    case RFDEV_ROLVEK_ISP02:
        return {buildShiftGerconSettings};
    case RFDEV_LUMOX:
    case RFDEV_LUMOX_SH:
        return {buildLumoxSensorProperties};
    case RFDEV_FOLTO:
    case RFDEV_FOLTO_SER01:
    case RFDEV_FOLTO_ISP01:
        return {buildFoltoSettings};
    case RFDEV_RUVAN_ISP01:
        return {buildRuvanTemperatureProperties, buildRuvanHumidityProperties, buildRuvanCOProperties,
                buildRuvanTemperatureSettings, buildRuvanHumiditySettings, buildRuvanCOSettings};
    case RFDEV_NUSKA:
        return {buildNuskaSettings};
    case RFDEV_FESKEL_ISP01:
        return {buildFeskel_isp1_Settings};
    case RFDEV_WEMBA220:
    case RFDEV_WEMBA24:
        // These two types get the common display board group first and the group with brightness
        // and lift-off after it; the plain boards above get the common group alone.
        return {buildWembaSettings, buildWemba_24_220Settings};
    case RFDEV_TEMVO1_ISP01:
        return {buildTemvo1Isp1Settings};
    case RFDEV_PLINTA:
        return {buildPlintaSettings};
    case RFDEV_BROVA:
        return {buildBrovaCountersSettings, buildBrovaSensorsSettings, buildBrovaTapsSettings};
    case RFDEV_ZELK:
        return {buildKeyboardPartitionSettings, buildKeyboardSettings};
    default:
        // A type without a case still has its general and main groups and whatever powerBuilderOf
        // gives it: RFDEV_JUVRO, for example, ends up with general, main and its own power group.
        return {};
    }
}

// Walks the record and all its descendants, so it can be given the root or a group not yet in the
// tree. qAsConst keeps the loop over the Qt container from detaching it.
void setPartitionStateOf(SensorProperty &record, Sensor::PartitionState state)
{
    record.partitionState = state;
    for (const SensorProperty::Node &child : qAsConst(record.children))
        setPartitionStateOf(*child, state);
}

} // namespace

SensorPropertyTree *SensorPropertyTree::of(Sensor *sensor)
{
    if (!sensor)
        return nullptr;
    // The empty name matches a child of any name, so the class alone decides. Searching direct
    // children is enough, because the constructor makes the device the tree's parent.
    if (auto *tree = sensor->findChild<SensorPropertyTree *>(QString(), Qt::FindDirectChildrenOnly))
        return tree;
    auto *tree = new SensorPropertyTree(sensor);
    // Building comes after construction: by now the tree is a child of the device, so a nested
    // call of this function for the same device would find this tree and not create a second one.
    tree->buildPropertyList();
    return tree;
}

SensorPropertyTree::SensorPropertyTree(Sensor *sensor)
    : QObject(sensor)
    , m_sensor(sensor)
    , m_root(std::make_shared<SensorProperty>())
{
    // Before the device announces the record, so that whoever follows the
    // announcement finds the tree refreshed.
    connect(sensor, &Sensor::propertyRefresh, this, &SensorPropertyTree::refresh);
    // With this tree as the receiver, Qt drops the three connections when the tree is destroyed.
    connect(sensor, &Sensor::updateState, this, &SensorPropertyTree::updateState);
    connect(sensor, &Sensor::statusUpdated, this, &SensorPropertyTree::followPartitionState);
}

PanelSession &SensorPropertyTree::session() const
{
    // The pointer is dereferenced unchecked, so the device must have a session when this is
    // called.
    return *m_sensor->session();
}

SensorProperty *SensorPropertyTree::findProperty(const QString &tag) const
{
    return SensorProperty::findProperty(m_root.get(), tag);
}

void SensorPropertyTree::buildPropertyList()
{
    // Deleting the old scope first cuts the connections made with it as context, before any
    // builder connects again; otherwise callbacks of the old groups would go on running beside the
    // new ones. On the first build the pointer is null and the delete does nothing.
    delete m_scope;
    m_scope = new QObject(this);

    // A new root: whoever still holds nodes of the old tree keeps them, and
    // the browser, told by reloadProperties, lets them go.
    m_root = std::make_shared<SensorProperty>();
    m_root->name = QStringLiteral("root");
    m_root->type = SensorProperty::PropertyType::Group;
    m_root->accessMode = SensorProperty::PropertyAccessMode::ReadOnly;

    // Loops and local outputs are told apart by class, before the type number is looked at. Their
    // builders are handed the tree itself, and no general, main or power group is appended here
    // for them.
    if (qobject_cast<Loop *>(m_sensor)) {
        sensorprops::buildLoopProperties(*this);
    } else if (qobject_cast<LocalOut *>(m_sensor)) {
        sensorprops::buildLocalOutProperties(*this);
    } else {
        const int type = m_sensor->type();
        m_root->append(sensorprops::buildGeneralGroup(*this));
        m_root->append(sensorprops::buildMainGroup(*this));
        if (const Builder power = powerBuilderOf(type))
            m_root->append(power(*this));
        for (const Builder &build : typeBuildersOf(type))
            m_root->append(build(*this));
    }
    // The state is applied once the groups are in place, so that the builders need not set it.
    // Remembering it here also gives followPartitionState its starting point for comparison.
    m_partitionState = m_sensor->partitionState();
    setPartitionStateOf(*m_root, m_partitionState);
}

void SensorPropertyTree::rebuild()
{
    buildPropertyList();
    emit m_sensor->reloadProperties();
}

void SensorPropertyTree::replaceGroup(SensorProperty group)
{
    // The new group missed the walk made by buildPropertyList, and followPartitionState would stay
    // silent until the next change, so the state is copied in before the group is attached.
    setPartitionStateOf(group, m_partitionState);
    auto node = std::make_shared<SensorProperty>(std::move(group));
    bool replaced = false;
    for (SensorProperty::Node &child : m_root->children) {
        // The node is swapped at its position, so the order of the groups stays as it was. Just
        // the root's direct children are compared, and the first match ends the search: a group
        // nested deeper is not replaced but leads to an append.
        if (child->tag == node->tag) {
            child = node;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_root->children.append(node);
    emit m_sensor->reloadProperties();
}

void SensorPropertyTree::refresh(Sensor::PropertyRefresh refresh)
{
    using namespace sensorprops;
    using R = Sensor::PropertyRefresh;
    const s_ExtMemDataSensor &record = m_sensor->data();
    // The signal names the family whose rows are out of date. Updaters that need the new settings
    // are handed the record; the others get the tree alone and can reach the device through it.
    switch (refresh) {
    case R::Bell:
        updateBellProperty(*this);
        break;
    case R::Hekto:
        updateHektoProperties(*this, record);
        break;
    case R::Kalvo:
        updateKalvo_properties(*this);
        break;
    case R::Smerka:
        update_Smerka_Properties(*this);
        break;
    case R::Varok:
        updateVarokProperties(*this);
        break;
    // Keychains have two overloads: this one takes the settings record, the status one below does
    // without it.
    case R::Keychain:
        updateKeychainProperties(*this, record);
        break;
    case R::KeychainStatus:
        updateKeychainProperties(*this);
        break;
    case R::Temvo:
        updateTemvoProperties(*this);
        break;
    case R::Tiska:
        updateTiska_properties(*this);
        break;
    case R::ShiftAccelerometer:
        updateShiftAccelerometerProperties(*this, record);
        break;
    case R::ShiftIsp1Accelerometer:
        updateShiftIsp1AccelerometerProperties(*this, record);
        break;
    case R::Lumox:
        updateLumoxProperties(*this, record);
        break;
    case R::RuvanCO:
        updateRuvanCOProperties(*this);
        break;
    case R::RuvanTemperature:
        updateRuvanTemperatureProperties(*this);
        break;
    case R::RuvanHumidity:
        updateRuvanHumidityProperties(*this);
        break;
    case R::Feskel:
        updateFeskel_isp1_properties(*this);
        break;
    case R::Brova:
        updateBrovaProperties(*this);
        break;
    }
}

void SensorPropertyTree::updateState(bool state, const QString &tag)
{
    // The search for the row starts at this group and not at the root, so an equal tag in another
    // group is not touched. A device without the group ignores the signal without logging.
    SensorProperty *group = findProperty(QStringLiteral("BrovaTaps_group"));
    if (!group)
        return;
    if (SensorProperty *row = SensorProperty::findProperty(group, tag)) {
        row->setState(state);
        return;
    }
    if (logg)
        logg->debug(m_sensor, QStringLiteral("sensor 50: Property not found"));
}

void SensorPropertyTree::followPartitionState()
{
    const Sensor::PartitionState state = m_sensor->partitionState();
    // The status signal can arrive without a change of partition state; leaving here saves a walk
    // over the whole tree.
    if (state == m_partitionState)
        return;
    m_partitionState = state;
    // The records are changed in place: their addresses stay valid and reloadProperties is not
    // emitted.
    setPartitionStateOf(*m_root, state);
}
