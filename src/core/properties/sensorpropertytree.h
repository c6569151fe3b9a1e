#pragma once

#include "sensorproperty.h"

#include <QObject>

class PanelSession;

// The property tree of one device: built from the device's type when it is
// first asked for (of), refreshed in place by every new live status and
// settings record of the device (Sensor::propertyRefresh, before the device
// announces the record), and rebuilt only where a family says so, which the
// device then announces with reloadProperties.
//
// The tree is a child of its device and lives as long as it. Its records are
// held by nodes of their own (SensorProperty::Node): a record keeps its
// address until the tree drops it, and a holder of its node keeps it alive.
class SensorPropertyTree : public QObject
{
    Q_OBJECT
public:
    // The tree of `sensor`, built on the first call.
    static SensorPropertyTree *of(Sensor *sensor);

    Sensor &sensor() const { return *m_sensor; }
    PanelSession &session() const;
    // The root record: name "root", a read-only group with an empty tag.
    SensorProperty &root() const { return *m_root; }
    SensorProperty::Node rootNode() const { return m_root; }
    // The first record tagged `tag`, depth first from the root.
    SensorProperty *findProperty(const QString &tag) const;

    // Builds the whole tree again and emits the device's reloadProperties.
    void rebuild();
    // Puts `group` in place of the root's child tagged like it (appended
    // when there is none) and emits reloadProperties.
    void replaceGroup(SensorProperty group);
    // An object that lives until the next build: the context of the
    // connections a builder makes, so that a rebuilt group drops them.
    QObject *buildScope() const { return m_scope; }

private:
    explicit SensorPropertyTree(Sensor *sensor);
    void buildPropertyList();
    void refresh(Sensor::PropertyRefresh refresh);
    // A command row asks to enable or disable a row of the valve group.
    void updateState(bool state, const QString &tag);
    void followPartitionState();

    Sensor *m_sensor;
    SensorProperty::Node m_root;
    QObject *m_scope = nullptr;
    Sensor::PartitionState m_partitionState = Sensor::NotTaken;
};
