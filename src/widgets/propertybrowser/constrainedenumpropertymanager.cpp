/*
 * Keeps a list of values for a row, parallel to the start of its texts, and offers the matching
 * texts in a combo box. New values or new texts refill the open combo boxes, while a new position
 * just moves their current entry. A choice runs from the combo box's activated signal through
 * editingFinished to the view's commit, and reaches the manager's applyEdit() as a position, not
 * as the value behind it.
 */
#include "constrainedenumpropertymanager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

// --- ConstrainedEnumPropertyManager ------------------------------------------

ConstrainedEnumPropertyManager::ConstrainedEnumPropertyManager(QObject *parent)
    : EnumPropertyManager(parent)
{
}

ConstrainedEnumPropertyManager::~ConstrainedEnumPropertyManager()
{
    // Rows must go while this object is still complete: clear() reaches uninitializeProperty() by
    // a virtual call, which from a base destructor would stop at the base version and skip the two
    // tables here.
    clear();
}

void ConstrainedEnumPropertyManager::uninitializeProperty(BrowserProperty *property)
{
    // The tables are keyed by the row's address, which a later row may get again; an entry left
    // behind would pass to that row.
    m_indexes.remove(property);
    m_values.remove(property);
    EnumPropertyManager::uninitializeProperty(property);
}

// The values 10, 20, 40 give the positions 0, 1, 2. The list may be longer than the texts: fill()
// and currentValue() stop at the last text.
void ConstrainedEnumPropertyManager::setValues(BrowserProperty *property,
                                               const QVector<int> &values)
{
    if (!contains(property))
        return;
    QVector<int> indexes(values.size());
    for (int i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    // The second test tells a row without a list from one with an empty list, as value() returns
    // an empty list for both. Setting an empty list for the first time is thus still announced.
    const bool changed = m_values.value(property) != values || !m_values.contains(property);
    // Both tables are filled before the signal, because its receiver in the factory reads
    // indexes() at once.
    m_values.insert(property, values);
    m_indexes.insert(property, indexes);
    if (changed)
        emit valuesChanged(property);
}

QVector<int> ConstrainedEnumPropertyManager::values(const BrowserProperty *property) const
{
    return m_values.value(property);
}

QVector<int> ConstrainedEnumPropertyManager::indexes(const BrowserProperty *property) const
{
    return m_indexes.value(property);
}

// With the values 5, 7 and the texts A, B, C, position 1 gives 7. Position 2 shows C but has no
// value, so the result is invalid.
QVariant ConstrainedEnumPropertyManager::currentValue(const BrowserProperty *property) const
{
    const int position = value(property);
    const QVector<int> list = m_values.value(property);
    if (position < 0 || position >= list.size() || position >= enumNames(property).size())
        return QVariant();
    return list.at(position);
}

// --- ConstrainedEnumEditorFactory --------------------------------------------

ConstrainedEnumEditorFactory::ConstrainedEnumEditorFactory(QObject *parent)
    : AbstractEditorFactory<ConstrainedEnumPropertyManager>(parent)
{
}

void ConstrainedEnumEditorFactory::connectPropertyManager(ConstrainedEnumPropertyManager *manager)
{
    connect(manager, &ConstrainedEnumPropertyManager::valueChanged, this,
            &ConstrainedEnumEditorFactory::slotPropertyChanged);
    // Texts and values both decide what is offered, so a change of either refills the list.
    // setEnumNames() emits this signal before valueChanged, so the new entries are there when
    // slotPropertyChanged() looks for the position.
    connect(manager, &ConstrainedEnumPropertyManager::enumNamesChanged, this,
            [this](BrowserProperty *property) { slotEnumNamesChanged(property); });
    connect(manager, &ConstrainedEnumPropertyManager::valuesChanged, this,
            [this](BrowserProperty *property) { slotEnumNamesChanged(property); });
}

void ConstrainedEnumEditorFactory::disconnectPropertyManager(
    ConstrainedEnumPropertyManager *manager)
{
    disconnect(manager, nullptr, this, nullptr);
}

void ConstrainedEnumEditorFactory::fill(QWidget *editor, ConstrainedEnumPropertyManager *manager,
                                        const BrowserProperty *property)
{
    auto *combo = static_cast<QComboBox *>(editor);
    // Clearing and refilling would otherwise report index changes that no user made.
    const QSignalBlocker blocker(combo);
    combo->clear();
    const QStringList names = manager->enumNames(property);
    const int current = manager->value(property);
    int currentItem = -1;
    for (int position : manager->indexes(property)) {
        // Positions ascend, so the first one without a text ends the list.
        if (position >= names.size())
            break;
        // The position travels as the item's data; editorValue() and slotPropertyChanged() work
        // with that data rather than with the item's index.
        combo->addItem(names.at(position), position);
        combo->setItemData(combo->count() - 1, names.at(position), Qt::ToolTipRole);
        if (position == current)
            currentItem = combo->count() - 1;
    }
    // A shown text that is not offered leaves the list without a current entry.
    combo->setCurrentIndex(currentItem);
    // Marks the current entry as set by the program, so closing the editor without a choice
    // commits nothing.
    recordShown(combo);
}

QWidget *ConstrainedEnumEditorFactory::createEditor(ConstrainedEnumPropertyManager *manager,
                                                    BrowserProperty *property, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // Keeps a long text from widening the editor; the open list elides such texts, and the tool
    // tip set in fill() shows them whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(1);
    combo->view()->setTextElideMode(Qt::ElideRight);
    combo->setAutoFillBackground(true);
    // Has to precede fill(): recordShown() ignores an editor that is not registered.
    registerEditor(combo, property);
    fill(combo, manager, property);
    // `activated` comes only from the user: a choice is the whole edit.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this,
            [this, combo] { emit editingFinished(combo); });
    // Undone in editorReleased() when the editor closes.
    manager->lock();
    return combo;
}

QVariant ConstrainedEnumEditorFactory::editorValue(const QWidget *editor) const
{
    // The position of the chosen entry; none chosen: no value.
    return static_cast<const QComboBox *>(editor)->currentData();
}

void ConstrainedEnumEditorFactory::applyEdit(BrowserProperty *property, const QVariant &value)
{
    if (ConstrainedEnumPropertyManager *manager = propertyManager(property))
        manager->applyEdit(property, value.toInt());
}

void ConstrainedEnumEditorFactory::slotPropertyChanged(BrowserProperty *property, int position)
{
    for (QWidget *editor : editorsForProperty(property)) {
        auto *combo = static_cast<QComboBox *>(editor);
        const QSignalBlocker blocker(combo);
        // findData() gives -1 for a position that is not offered, which leaves the combo box
        // without a current entry, as in fill().
        combo->setCurrentIndex(combo->findData(position));
        recordShown(combo);
    }
}

void ConstrainedEnumEditorFactory::slotEnumNamesChanged(BrowserProperty *property)
{
    ConstrainedEnumPropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    for (QWidget *editor : editorsForProperty(property))
        fill(editor, manager, property);
}

void ConstrainedEnumEditorFactory::editorReleased(AbstractPropertyManager *manager)
{
    // The manager is null if it was deleted before the editor closed; unlockManager() then finds
    // no match and does nothing.
    unlockManager(manager);
}
