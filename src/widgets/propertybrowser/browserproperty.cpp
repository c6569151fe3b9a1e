/*
 * Keeps the rows of a property browser linked as a graph in which a row can sit under several
 * parents, and reports changes through the row's manager. Setters store the new state and then
 * emit propertyUpdated; linking and unlinking edit both the parent's and the child's list before
 * emitting. Values are not held here: the value getters ask the manager, passing the row itself.
 */
#include "browserproperty.h"

#include "propertymanager.h"

BrowserProperty::BrowserProperty(AbstractPropertyManager *manager)
    : m_manager(manager)
{
}

BrowserProperty::~BrowserProperty()
{
    // The manager has told everyone; now take the row out of the tree of rows.
    for (BrowserProperty *parent : qAsConst(m_parents))
        parent->m_subProperties.removeAll(this);
    // Surviving sub-rows must drop this pointer, or a later walk up their parents would read a
    // deleted row.
    for (BrowserProperty *child : qAsConst(m_subProperties))
        child->m_parents.removeAll(this);
}

void BrowserProperty::changed()
{
    emit m_manager->propertyUpdated(this);
}

void BrowserProperty::setPropertyName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    changed();
}

void BrowserProperty::setHint(const QString &hint)
{
    if (hint.isEmpty() || hint == m_hint)
        return;
    m_hint = hint;
    changed();
}

void BrowserProperty::setButtonLabel(const QString &label)
{
    if (label == m_buttonLabel)
        return;
    m_buttonLabel = label;
    changed();
}

void BrowserProperty::setIcon(const QIcon &icon)
{
    // QIcon has no equality operator, so every call announces a change, even with the same icon.
    m_icon = icon;
    changed();
}

void BrowserProperty::setKey(const QString &key)
{
    // Emits nothing, unlike the other setters here.
    m_key = key;
}

void BrowserProperty::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void BrowserProperty::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    changed();
}

bool BrowserProperty::isSelfOrDescendantOf(const BrowserProperty *other) const
{
    if (other == this)
        return true;
    // Climbs through every parent; the walk ends because insertSubProperty refuses links that
    // would close a cycle.
    for (const BrowserProperty *parent : m_parents) {
        if (parent->isSelfOrDescendantOf(other))
            return true;
    }
    return false;
}

void BrowserProperty::addSubProperty(BrowserProperty *property)
{
    insertSubProperty(property, m_subProperties.isEmpty() ? nullptr : m_subProperties.last());
}

void BrowserProperty::insertSubProperty(BrowserProperty *property, BrowserProperty *after)
{
    // No row twice under one parent, and no cycles: a row under itself would
    // make every walk of the tree endless.
    if (!property || m_subProperties.contains(property) || isSelfOrDescendantOf(property))
        return;
    if (after && !m_subProperties.contains(after))
        after = m_subProperties.isEmpty() ? nullptr : m_subProperties.last();
    // With rows A, B, C and after = B, the position is 1 + 1 = 2, just before C.
    const int position = after ? m_subProperties.indexOf(after) + 1 : 0;
    m_subProperties.insert(position, property);
    property->m_parents.append(this);
    emit m_manager->propertyInserted(property, this, after);
}

void BrowserProperty::removeSubProperty(BrowserProperty *property)
{
    if (!property || !m_subProperties.removeOne(property))
        return;
    property->m_parents.removeAll(this);
    // Sent once the link is gone from both sides.
    emit m_manager->propertyRemoved(property, this);
}

bool BrowserProperty::hasValue() const
{
    return m_manager->hasValue(this);
}

QString BrowserProperty::valueText() const
{
    return m_manager->valueText(this);
}

QIcon BrowserProperty::valueIcon() const
{
    return m_manager->valueIcon(this);
}
