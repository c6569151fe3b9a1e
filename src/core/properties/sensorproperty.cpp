/*
 * Builds, copies, searches and renders the rows of a device's property tree. The factories fill a
 * record by value, the chainable setters refine it, and append or Group puts it into a node of its
 * own under its parent. The search functions then hand out pointers into those nodes for changes
 * in place. Values are not stored in a row: the display methods call its callbacks each time, so
 * the result follows the device. Copying a row clones everything below it, while moving it keeps
 * the same nodes.
 */
#include "sensorproperty.h"

#include <QLocale>

namespace {

// Copying each record runs the copy constructor, which calls this again for that record's
// children, so the whole subtree is cloned. Every node must be non-null, as it is dereferenced
// unchecked.
QVector<SensorProperty::Node> cloneNodes(const QVector<SensorProperty::Node> &nodes)
{
    QVector<SensorProperty::Node> copies;
    copies.reserve(nodes.size());
    for (const SensorProperty::Node &node : nodes)
        copies.append(std::make_shared<SensorProperty>(*node));
    return copies;
}

// Sets what all factories have in common; the other fields keep the defaults of the class, such as
// one decimal and state on.
SensorProperty filled(const QString &tag, const QString &name, SensorProperty::PropertyType type,
                      SensorProperty::PropertyAccessMode access)
{
    SensorProperty p;
    p.tag = tag;
    p.name = name;
    p.type = type;
    p.accessMode = access;
    return p;
}

} // namespace

// Written out because a default copy would share the child nodes, and a change in the copy would
// then show in the original. A field added to the class must be added here too, or copies silently
// get its default. The copied callbacks still refer to the same device.
SensorProperty::SensorProperty(const SensorProperty &other)
    : tag(other.tag)
    , name(other.name)
    , suffix(other.suffix)
    , accessMode(other.accessMode)
    , type(other.type)
    , read(other.read)
    , write(other.write)
    , color(other.color)
    , enumNames(other.enumNames)
    , enumValues(other.enumValues)
    , children(cloneNodes(other.children))
    , groupState(other.groupState)
    , range(other.range)
    , boolCaptions(other.boolCaptions)
    , propState(other.propState)
    , partitionState(other.partitionState)
    , colorValue(other.colorValue)
    , regExp(other.regExp)
    , decimals(other.decimals)
    , hint(other.hint)
    , singleStep(other.singleStep)
    , caption(other.caption)
    , confirmation(other.confirmation)
{
}

SensorProperty &SensorProperty::operator=(const SensorProperty &other)
{
    // Without this test, assigning a record to itself would replace its children with clones, and
    // weak pointers to the old nodes would expire.
    if (this != &other) {
        // The full copy is finished before anything here is overwritten, so a record may be
        // assigned from one of its own descendants, and a copy that throws leaves this record
        // unchanged.
        SensorProperty copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Factories

SensorProperty SensorProperty::Group(const QString &tag, const QString &name, const QVector<SensorProperty> &children)
{
    SensorProperty p = filled(tag, name, PropertyType::Group, PropertyAccessMode::ReadOnly);
    p.children.reserve(children.size());
    // The given records are copied, each into a new node, so later changes to the caller's list do
    // not reach the group.
    for (const SensorProperty &child : children)
        p.children.append(std::make_shared<SensorProperty>(child));
    return p;
}

SensorProperty SensorProperty::StringRO(const QString &tag, const QString &name, ReadCb read)
{
    SensorProperty p = filled(tag, name, PropertyType::String, PropertyAccessMode::ReadOnly);
    p.read = std::move(read);
    return p;
}

SensorProperty SensorProperty::StringRW(const QString &tag, const QString &name, ReadCb read, WriteCb write)
{
    SensorProperty p = filled(tag, name, PropertyType::String, PropertyAccessMode::ReadWrite);
    p.read = std::move(read);
    p.write = std::move(write);
    return p;
}

SensorProperty SensorProperty::IntRO(const QString &tag, const QString &name, const QString &suffix, ReadCb read)
{
    SensorProperty p = filled(tag, name, PropertyType::Int, PropertyAccessMode::ReadOnly);
    p.suffix = suffix;
    p.read = std::move(read);
    return p;
}

SensorProperty SensorProperty::IntRW(const QString &tag, const QString &name, const QString &suffix, ReadCb read,
                                     WriteCb write, Range range)
{
    SensorProperty p = filled(tag, name, PropertyType::Int, PropertyAccessMode::ReadWrite);
    p.suffix = suffix;
    p.read = std::move(read);
    p.write = std::move(write);
    p.range = range;
    return p;
}

// The captions are indexed by the value: element 0 for false, element 1 for true. A missing
// element shows as an empty text.
SensorProperty SensorProperty::BoolRW(const QString &tag, const QString &name, ReadCb read, WriteCb write,
                                      const QStringList &captions)
{
    SensorProperty p = filled(tag, name, PropertyType::Bool, PropertyAccessMode::ReadWrite);
    p.read = std::move(read);
    p.write = std::move(write);
    p.boolCaptions = captions;
    return p;
}

SensorProperty SensorProperty::FloatRO(const QString &tag, const QString &name, const QString &suffix, ReadCb read)
{
    SensorProperty p = filled(tag, name, PropertyType::Float, PropertyAccessMode::ReadOnly);
    p.suffix = suffix;
    p.read = std::move(read);
    return p;
}

SensorProperty SensorProperty::FloatRW(const QString &tag, const QString &name, const QString &suffix, ReadCb read,
                                       WriteCb write, Range range)
{
    SensorProperty p = filled(tag, name, PropertyType::Float, PropertyAccessMode::ReadWrite);
    p.suffix = suffix;
    p.read = std::move(read);
    p.write = std::move(write);
    p.range = range;
    return p;
}

// No value list is set, so offeredValues is empty for such a row; the read callback's position and
// the texts are enough to show it.
SensorProperty SensorProperty::EnumRO(const QString &tag, const QString &name, ReadCb read, EnumNamesCb enumNames)
{
    SensorProperty p = filled(tag, name, PropertyType::Enum, PropertyAccessMode::ReadOnly);
    p.read = std::move(read);
    p.enumNames = std::move(enumNames);
    return p;
}

SensorProperty SensorProperty::EnumRW(const QString &tag, const QString &name, ReadCb read, WriteCb write,
                                      EnumNamesCb enumNames, EnumValuesCb enumValues)
{
    SensorProperty p = filled(tag, name, PropertyType::Enum, PropertyAccessMode::ReadWrite);
    p.read = std::move(read);
    p.write = std::move(write);
    p.enumNames = std::move(enumNames);
    p.enumValues = std::move(enumValues);
    return p;
}

// There is no read callback, so valueText stays empty and the button text comes from buttonText.
SensorProperty SensorProperty::CommandNamed(const QString &tag, const QString &name, const QString &buttonText,
                                            WriteCb write)
{
    SensorProperty p = filled(tag, name, PropertyType::Command, PropertyAccessMode::ReadWrite);
    p.boolCaptions = QStringList{buttonText};
    p.write = std::move(write);
    p.groupState = PropertyGroupState::Collapsed;
    return p;
}

// ---------------------------------------------------------------------------
// Setters

SensorProperty &SensorProperty::setState(bool on)
{
    propState = on ? PropertyState::On : PropertyState::Off;
    return *this;
}

// Only records the state; isEnabled does not look at it and takes the lock as its argument
// instead.
SensorProperty &SensorProperty::setPartitionState(bool takeOn)
{
    partitionState = takeOn ? PartitionState::TakeOn : PartitionState::NotTaken;
    return *this;
}

SensorProperty &SensorProperty::setCollapsed(bool collapsed)
{
    groupState = collapsed ? PropertyGroupState::Collapsed : PropertyGroupState::Expanded;
    return *this;
}

// An empty callback removes the highlight, since currentColor then falls back to transparent.
SensorProperty &SensorProperty::setColorCb(ColorCb cb)
{
    color = std::move(cb);
    return *this;
}

SensorProperty &SensorProperty::setRegExp(const QString &pattern)
{
    regExp = pattern;
    return *this;
}

SensorProperty &SensorProperty::setDecimals(unsigned value)
{
    decimals = value;
    return *this;
}

SensorProperty &SensorProperty::setHint(const QString &text)
{
    hint = text;
    return *this;
}

SensorProperty &SensorProperty::setSingleStep(double step)
{
    singleStep = step;
    return *this;
}

// Once set, the callback takes precedence over the fixed button text, even when it returns an
// empty string.
SensorProperty &SensorProperty::setCaption(CaptionCb cb)
{
    caption = std::move(cb);
    return *this;
}

SensorProperty &SensorProperty::setConfirmation(const QString &question)
{
    confirmation = question;
    return *this;
}

// ---------------------------------------------------------------------------
// Children and lookup

SensorProperty &SensorProperty::append(SensorProperty child)
{
    // The record is moved into a heap node, so the returned reference stays valid when later
    // appends make the vector reallocate. Setters chained on the result change the row inside the
    // tree.
    children.append(std::make_shared<SensorProperty>(std::move(child)));
    return *children.last();
}

// The pointer is not an owner: it is valid only while the node lives. An index outside the list
// gives null.
SensorProperty *SensorProperty::child(int index) const
{
    return index >= 0 && index < children.size() ? children.at(index).get() : nullptr;
}

SensorProperty *SensorProperty::findProperty(SensorProperty *start, const QString &tag)
{
    if (!start)
        return nullptr;
    if (start->tag == tag)
        return start;
    // The const view keeps the loop from detaching the implicitly shared vector. Each subtree is
    // searched to its end before the next sibling, so with duplicate tags the first in display
    // order wins.
    for (const Node &child : qAsConst(start->children)) {
        if (SensorProperty *found = findProperty(child.get(), tag))
            return found;
    }
    return nullptr;
}

// Going through the group tells apart rows whose tags repeat, such as mode1, which occurs in more
// than one output group. The row may lie at any depth below the group. Only the first record with
// the group's tag is searched, even if the row is missing there.
SensorProperty *SensorProperty::findInGroup(SensorProperty &root, const QString &propTag, const QString &groupTag)
{
    SensorProperty *group = findProperty(&root, groupTag);
    return group ? findProperty(group, propTag) : nullptr;
}

void SensorProperty::setStateToProperty(SensorProperty &root, const QString &propTag, const QString &groupTag,
                                        bool on)
{
    if (SensorProperty *p = findInGroup(root, propTag, groupTag))
        p->setState(on);
}

void SensorProperty::updateProperty(SensorProperty &root, const QString &propTag, const QString &groupTag,
                                    const std::function<void(SensorProperty *)> &change)
{
    if (SensorProperty *p = findInGroup(root, propTag, groupTag))
        change(p);
}

// ---------------------------------------------------------------------------
// What a browser shows

bool SensorProperty::isEnabled(bool partitionLocked) const
{
    if (propState != PropertyState::On || partitionLocked)
        return false;
    if (type == PropertyType::Command || type == PropertyType::Group)
        return true;
    // A read-only row needs no write callback to count as enabled; a read-write one without it is
    // disabled. Commands and groups have returned already, so a command counts as enabled even
    // without a callback.
    return !(isEditable() && !write);
}

QColor SensorProperty::currentColor() const
{
    // The state is checked first, so the callback of a switched-off row is not run.
    if (!color || propState == PropertyState::Off)
        return QColor(Qt::transparent);
    return color();
}

QVector<int> SensorProperty::offeredValues() const
{
    if (!enumValues)
        return {};
    QVector<int> values = enumValues();
    const int texts = enumNames ? enumNames().size() : 0;
    // Cuts surplus values so that each one left has a text: three values with two texts leave the
    // first two, and no text callback leaves none. Fewer values than texts are returned unchanged.
    if (values.size() > texts)
        values.resize(texts);
    return values;
}

QString SensorProperty::buttonText() const
{
    return caption ? caption() : boolCaptions.value(0);
}

QString SensorProperty::valueText() const
{
    if (!read)
        return QString();
    const QVariant value = read();
    QLocale locale;
    // Drops the thousands separator, so 12345 does not become "12,345". The decimal sign still
    // follows the default locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (type) {
    case PropertyType::String:
        return value.toString();
    case PropertyType::Int:
        // The suffix is joined without a space, so a unit that needs one must bring it along.
        return locale.toString(value.toInt()) + suffix;
    case PropertyType::Float:
        // With the default of one decimal, 21.57 shows as 21.6, or as 21,6 in a locale with a
        // decimal comma.
        return locale.toString(value.toDouble(), 'f', int(decimals)) + suffix;
    case PropertyType::Bool:
        return boolCaptions.value(value.toBool() ? 1 : 0);
    case PropertyType::Enum:
        // The value is a position among the texts, not an element of enumValues. A position
        // outside the list, such as -1, gives an empty text.
        return enumNames ? enumNames().value(value.toInt()) : QString();
    case PropertyType::Group:
    case PropertyType::Command:
        break;
    }
    return QString();
}
