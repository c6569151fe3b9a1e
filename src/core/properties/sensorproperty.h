#pragma once

#include "sensor.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// One row of a radio device's property tree: how a setting or live value is
// named, shown and limited, how its value is read from the device, and what a
// change by the user does. Groups hold other rows.
//
// A record is a value: copies are complete (a group's copy has copies of the
// children), and the factories below return filled records by value. Inside
// a device's tree (SensorPropertyTree) every child is held through its own
// node (a shared pointer), so a record stays where it is, whatever happens to
// the vectors around it or to copies of its group: the property browser
// keeps (weak) nodes, never pointers into a container.
class SensorProperty
{
public:
    enum class PropertyType
    {
        Group = 0,
        String = 1,
        Enum = 2,
        Int = 3,
        Bool = 4,
        Float = 5,
        Command = 6,
    };
    enum class PropertyAccessMode
    {
        ReadOnly = 0,
        ReadWrite = 1,
    };
    enum class PropertyGroupState
    {
        Collapsed = 0,
        Expanded = 1,
    };
    enum class PropertyState
    {
        Off = 0,
        On = 1,
    };
    using PartitionState = Sensor::PartitionState;

    // Every callback is called on the GUI thread and captures the device.
    using ReadCb = std::function<QVariant()>;
    using WriteCb = std::function<void(const QVariant &)>;
    using ColorCb = std::function<QColor()>;
    using EnumNamesCb = std::function<QStringList()>;
    using EnumValuesCb = std::function<QVector<int>()>;
    using CaptionCb = std::function<QString()>;
    using Node = std::shared_ptr<SensorProperty>;

    struct Range
    {
        double minimum = 0;
        double maximum = 0;
    };

    // Identifier inside the device's tree (findProperty, the browser's maps).
    QString tag;
    // Caption (a translated text).
    QString name;
    // Unit shown after the value of Int and Float rows.
    QString suffix;
    PropertyAccessMode accessMode = PropertyAccessMode::ReadOnly;
    PropertyType type = PropertyType::Group;
    // String: the text; Int: an integer; Bool: a boolean; Float: a double;
    // Enum: the position of the current value among the texts.
    ReadCb read;
    // String, Int, Bool, Float: the edited value; Enum: the element of
    // enumValues at the chosen position; Command: true when pressed. A
    // read-write row without one is shown disabled.
    WriteCb write;
    // Background of the row: a highlight of Sensor::s_ColorSettings, or
    // Qt::transparent for the normal state.
    ColorCb color;
    EnumNamesCb enumNames;
    // What an editable enumeration hands to write, one per offered text: the
    // first n texts are offered for n values (never more than the texts).
    EnumValuesCb enumValues;
    // The rows of a group, in display order.
    QVector<Node> children;
    // Whether a group is shown expanded; the browser stores the user's
    // choice back here.
    PropertyGroupState groupState = PropertyGroupState::Expanded;
    // Limits of an editable Int or Float.
    Range range;
    // Bool: the texts for false and true; Command: element 0 is the button
    // text.
    QStringList boolCaptions;
    // Off: the row is always disabled and never highlighted.
    PropertyState propState = PropertyState::On;
    // TakeOn while the device's partition is armed.
    PartitionState partitionState = PartitionState::NotTaken;
    // The last highlight the browser showed, kept across rebuilds of the
    // browser; gray means none is remembered.
    QColor colorValue = Sensor::s_ColorSettings::gray;
    // Pattern an edited String must match whole (empty: no check).
    QString regExp;
    // Decimals shown and edited for Float.
    unsigned decimals = 1;
    // Text behind the row's help icon; the browser uses name when empty.
    QString hint;
    // Step of the Float editor.
    double singleStep = 1.0;
    // The current button text of a Command (else boolCaptions element 0).
    CaptionCb caption;
    // A command that asks this Yes/No question before it acts (empty: none).
    QString confirmation;

    SensorProperty() = default;
    SensorProperty(const SensorProperty &other);
    SensorProperty(SensorProperty &&other) noexcept = default;
    SensorProperty &operator=(const SensorProperty &other);
    SensorProperty &operator=(SensorProperty &&other) noexcept = default;
    ~SensorProperty() = default;

    // --- Factories (every field not named keeps its default) ---
    static SensorProperty Group(const QString &tag, const QString &name,
                                const QVector<SensorProperty> &children = {});
    static SensorProperty StringRO(const QString &tag, const QString &name, ReadCb read);
    static SensorProperty StringRW(const QString &tag, const QString &name, ReadCb read, WriteCb write);
    static SensorProperty IntRO(const QString &tag, const QString &name, const QString &suffix, ReadCb read);
    static SensorProperty IntRW(const QString &tag, const QString &name, const QString &suffix, ReadCb read,
                                WriteCb write, Range range);
    static SensorProperty BoolRW(const QString &tag, const QString &name, ReadCb read, WriteCb write,
                                 const QStringList &captions);
    static SensorProperty FloatRO(const QString &tag, const QString &name, const QString &suffix, ReadCb read);
    static SensorProperty FloatRW(const QString &tag, const QString &name, const QString &suffix, ReadCb read,
                                  WriteCb write, Range range);
    static SensorProperty EnumRO(const QString &tag, const QString &name, ReadCb read, EnumNamesCb enumNames);
    static SensorProperty EnumRW(const QString &tag, const QString &name, ReadCb read, WriteCb write,
                                 EnumNamesCb enumNames, EnumValuesCb enumValues);
    // A push button; collapsed, with the button text as boolCaptions[0].
    static SensorProperty CommandNamed(const QString &tag, const QString &name, const QString &buttonText,
                                       WriteCb write);

    // --- Chainable setters ---
    SensorProperty &setState(bool on);
    SensorProperty &setPartitionState(bool takeOn);
    SensorProperty &setCollapsed(bool collapsed);
    SensorProperty &setColorCb(ColorCb cb);
    SensorProperty &setRegExp(const QString &pattern);
    SensorProperty &setDecimals(unsigned decimals);
    SensorProperty &setHint(const QString &hint);
    SensorProperty &setSingleStep(double step);
    SensorProperty &setCaption(CaptionCb cb);
    SensorProperty &setConfirmation(const QString &question);

    // --- Children ---
    // Appends a child (a node of its own); returns it.
    SensorProperty &append(SensorProperty child);
    int childCount() const { return children.size(); }
    SensorProperty *child(int index) const;

    // --- Lookup and in-place changes ---
    // The first record, depth first in pre-order from `start` itself, whose
    // tag is `tag` (exact); null when none is.
    static SensorProperty *findProperty(SensorProperty *start, const QString &tag);
    // The record `propTag` inside the group `groupTag` of `root`; null when
    // either is missing.
    static SensorProperty *findInGroup(SensorProperty &root, const QString &propTag, const QString &groupTag);
    // Sets propState of `propTag` inside `groupTag`; nothing when missing.
    static void setStateToProperty(SensorProperty &root, const QString &propTag, const QString &groupTag,
                                   bool on);
    // Calls `change` with `propTag` inside `groupTag`; not when missing.
    static void updateProperty(SensorProperty &root, const QString &propTag, const QString &groupTag,
                               const std::function<void(SensorProperty *)> &change);

    // --- What a browser shows ---
    bool isGroup() const { return type == PropertyType::Group; }
    bool isEditable() const { return accessMode == PropertyAccessMode::ReadWrite; }
    // Enabled: propState On, the partition not locked and, for a read-write
    // row other than a command, a write callback present.
    bool isEnabled(bool partitionLocked) const;
    // The colour callback's result (transparent without one, or while
    // propState is Off).
    QColor currentColor() const;
    // The values an editable enumeration offers (at most one per text).
    QVector<int> offeredValues() const;
    // The button text of a command: caption, else boolCaptions[0].
    QString buttonText() const;
    // The text a browser shows for the value (empty for groups and commands).
    QString valueText() const;
};
