/*
 * Shows the rows of property managers as a three-column tree and lets the user edit them or press
 * them as buttons. A pair of maps, row to item and item to row, ties the two sides together, so a
 * row has at most one item here. Manager signals end in updateItem, which works out a row's cells
 * and flags afresh and closes its editor once it may not be edited. Input runs the other way: the
 * view finds the row, the delegate obtains an editor from the factory registered for the row's
 * manager, and a commit goes back to that factory. Expansion states are kept apart from the items,
 * by scope and key, and so outlive them.
 */
#include "treepropertybrowser.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { NameColumn = 0, ValueColumn = 1, HelpColumn = 2, ColumnCount = 3 };

// QIcon has no equality operator, so cache keys stand in for it; two null icons both give 0 and
// count as equal. Skipping an equal icon spares the model a change signal and the view a repaint.
void setIconIfChanged(QTreeWidgetItem *item, int column, const QIcon &icon)
{
    if (item->icon(column).cacheKey() != icon.cacheKey())
        item->setIcon(column, icon);
}

bool isActivationKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
           || event->key() == Qt::Key_Enter;
}

// Unlike a button row, an editable row does not react to Space, which stays with the tree's own
// key handling.
bool isEditKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return
           || event->key() == Qt::Key_Enter;
}

} // namespace

// The tree: mouse and keys that open editors and press buttons.
class PropertyTreeView : public QTreeWidget
{
public:
    explicit PropertyTreeView(TreePropertyBrowser *browser)
        : QTreeWidget(browser)
        , m_browser(browser)
    {
    }

    QModelIndex indexOfItem(const QTreeWidgetItem *item, int column) const
    {
        return indexFromItem(item, column);
    }
    QTreeWidgetItem *itemOfIndex(const QModelIndex &index) const { return itemFromIndex(index); }
    // AllEditTriggers forces the edit although the view's own triggers are switched off. The cell
    // must still be enabled and editable, and the result is false when the delegate returns no
    // editor.
    bool openEditor(const QModelIndex &index) { return edit(index, AllEditTriggers, nullptr); }
    // The button cell the left button went down on, drawn sunken.
    QPersistentModelIndex pressedButton() const { return m_pressedButton; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->pos());
        // Both are reset before the tests below, so that a press elsewhere or with another button
        // leaves no old cell for the release to match.
        m_pressedCell = QPersistentModelIndex();
        m_pressedButton = QPersistentModelIndex();
        if (event->button() == Qt::LeftButton && index.column() == ValueColumn) {
            m_pressedCell = index;
            BrowserProperty *property = m_browser->propertyAt(index);
            if (m_browser->isButton(property) && m_browser->canPress(property)) {
                // Set only together with m_pressedCell and to the same index, which lets the
                // release handler compare the cell alone.
                m_pressedButton = index;
                viewport()->update(visualRect(index));
            }
        }
        QTreeWidget::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Taken over and cleared before the base handler runs, so that a repaint from here on
        // draws the button raised. The copies are persistent indexes: they follow a row that moves
        // and turn invalid if it is removed meanwhile.
        const QPersistentModelIndex pressedCell = m_pressedCell;
        const QPersistentModelIndex pressedButton = m_pressedButton;
        m_pressedCell = QPersistentModelIndex();
        m_pressedButton = QPersistentModelIndex();
        if (pressedButton.isValid())
            viewport()->update(visualRect(pressedButton));
        QTreeWidget::mouseReleaseEvent(event);
        // Only a press and a release on the same cell count (a double click's
        // second click brings no press of its own).
        const QModelIndex index = indexAt(event->pos());
        if (event->button() != Qt::LeftButton || !index.isValid() || index != pressedCell)
            return;
        BrowserProperty *property = m_browser->propertyAt(index);
        // Last: pressing may rebuild the whole tree.
        if (pressedButton.isValid())
            m_browser->press(property);
        else if (m_browser->isEditable(property))
            openEditor(index);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter on the numeric keypad arrives with KeypadModifier; without masking it out, that
        // key would fail the test for no modifiers below.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        BrowserProperty *property = m_browser->propertyAt(currentIndex());
        // While an editor is open, keys go straight to the base class, so Return cannot start a
        // second edit or press a button.
        if (state() != EditingState && property && modifiers == Qt::NoModifier) {
            if (m_browser->isButton(property) && isActivationKey(event)) {
                // The key is used up even when the button cannot be pressed: press then does
                // nothing, and the tree does not see the key either.
                event->accept();
                m_browser->press(property);
                return;
            }
            if (!m_browser->isButton(property) && isEditKey(event)
                && m_browser->isEditable(property)) {
                event->accept();
                // The current cell may be in another column, and createEditor returns an editor
                // for the value column alone.
                openEditor(currentIndex().siblingAtColumn(ValueColumn));
                return;
            }
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    TreePropertyBrowser *m_browser;
    // Set for a left press on any value cell, button or not; m_pressedButton is set in addition
    // when the row is a button that can be pressed at that moment.
    QPersistentModelIndex m_pressedCell;
    QPersistentModelIndex m_pressedButton;
};

// Editors from the rows' factories, and command rows drawn as push buttons.
class PropertyItemDelegate : public QStyledItemDelegate
{
public:
    explicit PropertyItemDelegate(TreePropertyBrowser *browser)
        : QStyledItemDelegate(browser)
        , m_browser(browser)
    {
    }

    // Compares the pointer only, so it may be asked about an editor that has already been deleted.
    bool isOpen(const QWidget *editor) const { return m_open.contains(editor); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        if (index.column() != ValueColumn)
            return nullptr;
        BrowserProperty *property = m_browser->propertyAt(index);
        if (!m_browser->isEditable(property))
            return nullptr;
        // isEditable is true only for a row with a factory, so the result of factoryFor needs no
        // null check here or in setModelData.
        QWidget *editor = m_browser->factoryFor(property)->createEditor(property, parent);
        if (editor) {
            m_open.insert(editor);
            // Covers an editor deleted without passing through destroyEditor. By then the object
            // is no longer a whole widget, so the pointer serves purely as a key; removing it a
            // second time does no harm.
            connect(editor, &QObject::destroyed, this,
                    [this](QObject *object) { m_open.remove(static_cast<QWidget *>(object)); });
        }
        return editor;
    }

    // An open editor follows its row through its factory; the view's own
    // refresh of the cell must not overwrite what the user typed.
    void setEditorData(QWidget *, const QModelIndex &) const override {}

    // The model is not written here: the factory takes the value, and the cell's text is set by
    // updateItem when the manager reports a change. Editability is tested again because the row
    // may have become read-only or disabled since the editor was opened.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        BrowserProperty *property = m_browser->propertyAt(index);
        if (m_browser->isEditable(property))
            m_browser->factoryFor(property)->commitEditor(editor);
    }

    // The editor does not say which factory made it, so every registered one is told to release
    // it. It leaves m_open first, which makes isOpen false for whatever the factories set off.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        m_open.remove(editor);
        // Released at once, so that the manager's edit lock ends with the edit.
        for (AbstractEditorFactoryBase *factory : m_browser->m_factories)
            factory->releaseEditor(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

    // Adds a fixed margin to the standard size: a hint of 60 by 16 becomes 63 by 20.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(3, 4);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        BrowserProperty *property = index.column() == ValueColumn ? m_browser->propertyAt(index)
                                                                  : nullptr;
        // Name and help cells arrive here with a null row, for which isButton is false, and are
        // painted in the standard way.
        if (!m_browser->isButton(property)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // The cell's background and selection, then the button over it.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // initStyleOption has filled these from the model; they are emptied so that only the
        // background and selection are drawn under the button.
        cell.text.clear();
        cell.icon = QIcon();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        QStyleOptionButton button;
        // One pixel is left free at the right and bottom, so a cell of 100 by 20 holds a button of
        // 99 by 19 and neighbouring buttons do not touch.
        button.rect = option.rect.adjusted(0, 0, -1, -1);
        button.text = property->buttonLabel();
        button.palette = option.palette;
        button.fontMetrics = option.fontMetrics;
        const bool active = m_browser->canPress(property);
        const bool sunken = active && m_browser->m_view->pressedButton() == index;
        // Assigned, not added to the cell's state: selection and focus flags do not reach the
        // button, and State_Enabled is present only if added below.
        button.state = sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        if (active) {
            button.state |= QStyle::State_Enabled;
        } else {
            button.palette.setColor(QPalette::ButtonText, QColor(180, 180, 180));
            button.palette.setColor(QPalette::WindowText, QColor(180, 180, 180));
        }
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }

private:
    TreePropertyBrowser *m_browser;
    // Editors made by createEditor and not yet destroyed. Mutable because the delegate functions
    // that maintain it are const.
    mutable QSet<const QWidget *> m_open;
};

// --- TreePropertyBrowser -----------------------------------------------------

TreePropertyBrowser::TreePropertyBrowser(QWidget *parent)
    : QWidget(parent)
    , m_view(new PropertyTreeView(this))
    , m_delegate(new PropertyItemDelegate(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->setItemDelegate(m_delegate);
    m_view->setColumnCount(ColumnCount);
    m_view->setHeaderLabels({tr("Property"), tr("Value"), tr("Help")});
    // PropertyTreeView decides itself when an editor opens; with the view's own triggers left on,
    // a double click or a key could open one past its checks.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setAlternatingRowColors(true);
    m_view->setAllColumnsShowFocus(true);
    QHeaderView *header = m_view->header();
    // The last column is the help column, which would otherwise be stretched in spite of its fixed
    // width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(HelpColumn, QHeaderView::Fixed);
    // An icon size that was not set has a width of -1, so the style's small icon size is used
    // instead. With 16-pixel icons the column is 28 wide.
    header->resizeSection(HelpColumn, m_view->iconSize().width() > 0
                                          ? m_view->iconSize().width() + 12
                                          : style()->pixelMetric(QStyle::PM_SmallIconSize) + 12);

    m_helpIcon = style()->standardIcon(QStyle::SP_DialogHelpButton);
    if (m_helpIcon.isNull())
        m_helpIcon = style()->standardIcon(QStyle::SP_MessageBoxQuestion);

    connect(m_view, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { onExpansion(item, true); });
    connect(m_view, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { onExpansion(item, false); });
}

TreePropertyBrowser::~TreePropertyBrowser()
{
    // Nothing a manager or factory does while the tree goes may reach us.
    for (const AbstractPropertyManager *manager : qAsConst(m_connected))
        disconnect(manager, nullptr, this, nullptr);
    for (const AbstractEditorFactoryBase *factory : qAsConst(m_factories))
        disconnect(factory, nullptr, this, nullptr);
    // Emptied before the view goes, so that a late signal or index lookup finds no row instead of
    // a pointer that may be stale.
    m_items.clear();
    m_properties.clear();
    // Deleted here and not left to QWidget, which deletes children only after this class's own
    // members are gone; the delegate, a sibling of the view, is still alive too.
    delete m_view;
}

void TreePropertyBrowser::registerFactory(AbstractPropertyManager *manager,
                                          AbstractEditorFactoryBase *factory)
{
    // Worked out before the insert, which would make the answer true in every case. A factory
    // already serving another manager is not connected again, since a second connection would
    // handle each finished edit twice.
    const bool known = std::find(m_factories.cbegin(), m_factories.cend(), factory)
                       != m_factories.cend();
    m_factories.insert(manager, factory);
    if (!known) {
        // A choice that ends an edit at once (a list entry, a check box).
        connect(factory, &AbstractEditorFactoryBase::editingFinished, this, [this](QWidget *editor) {
            // A factory reports by editor pointer alone. An editor that has already closed, or
            // that belongs to another browser using the same factory, is not in m_open and is
            // ignored.
            if (!m_delegate->isOpen(editor))
                return;
            emit m_delegate->commitData(editor);
            // Committing may have rebuilt the tree and closed the editor.
            if (m_delegate->isOpen(editor))
                emit m_delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        });
        connect(factory, &QObject::destroyed, this, [this, factory] {
            // The factory may serve several managers, so all entries are searched. They go before
            // updateAll, because closing editors there calls releaseEditor on the registered
            // factories and this one is already half destroyed.
            for (auto it = m_factories.begin(); it != m_factories.end();) {
                if (it.value() == factory)
                    it = m_factories.erase(it);
                else
                    ++it;
            }
            updateAll();
        });
    }
    // Needed besides the similar connection in connectManager, which is made only once a row of
    // the manager is shown; a factory can be registered before that.
    connect(manager, &QObject::destroyed, this, [this, manager] { m_factories.remove(manager); });
    for (BrowserProperty *property : manager->properties())
        updateItem(property);
}

void TreePropertyBrowser::unsetFactoryForManager(AbstractPropertyManager *manager)
{
    // Taken out first: updateItem then finds the rows without a factory and no longer editable.
    if (!m_factories.remove(manager))
        return;
    // updateItem closes their open editors, uncommitted.
    for (BrowserProperty *property : manager->properties())
        updateItem(property);
}

AbstractEditorFactoryBase *TreePropertyBrowser::factoryFor(const BrowserProperty *property) const
{
    return property ? m_factories.value(property->propertyManager()) : nullptr;
}

bool TreePropertyBrowser::isButton(const BrowserProperty *property) const
{
    const AbstractEditorFactoryBase *factory = factoryFor(property);
    return factory && factory->drawsButtons();
}

// Walks from the row's item up to the top level, so one disabled ancestor disables the whole
// branch. A row without an item skips the loop and gives true, which is why the callers check
// m_items first.
bool TreePropertyBrowser::isEffectivelyEnabled(const BrowserProperty *property) const
{
    for (const QTreeWidgetItem *item = m_items.value(property); item; item = item->parent()) {
        const BrowserProperty *row = m_properties.value(item);
        if (!row || !row->isEnabled())
            return false;
    }
    return true;
}

// Shares its conditions with canPress except for the last: a factory that draws buttons makes a
// row pressable, any other makes it editable, so both are never true for the same row at once.
bool TreePropertyBrowser::isEditable(const BrowserProperty *property) const
{
    if (m_readOnly || !property || !m_items.contains(property) || property->isReadOnly()
        || !isEffectivelyEnabled(property))
        return false;
    const AbstractEditorFactoryBase *factory = factoryFor(property);
    return factory && !factory->drawsButtons();
}

bool TreePropertyBrowser::canPress(const BrowserProperty *property) const
{
    if (m_readOnly || !property || !m_items.contains(property) || property->isReadOnly()
        || !isEffectivelyEnabled(property))
        return false;
    return isButton(property);
}

void TreePropertyBrowser::press(BrowserProperty *property)
{
    // Checked here as well because the key handler calls press for any button row, including one
    // that is read-only or disabled.
    if (canPress(property))
        factoryFor(property)->pressButton(property);
}

void TreePropertyBrowser::connectManager(AbstractPropertyManager *manager)
{
    // The connections below use lambdas, for which Qt::UniqueConnection does not work, so this set
    // prevents doubles. A manager stays in it after its rows have left the tree.
    if (m_connected.contains(manager))
        return;
    m_connected.insert(manager);
    connect(manager, &AbstractPropertyManager::propertyUpdated, this,
            [this](BrowserProperty *property) {
                updateItem(property);
                // Enabled and read-only states reach the sub-rows.
                if (QTreeWidgetItem *item = m_items.value(property))
                    updateSubtree(item);
            });
    connect(manager, &AbstractPropertyManager::propertyInserted, this,
            &TreePropertyBrowser::onInserted);
    connect(manager, &AbstractPropertyManager::propertyRemoved, this,
            &TreePropertyBrowser::onRemoved);
    connect(manager, &AbstractPropertyManager::propertyDestroyed, this,
            &TreePropertyBrowser::onDestroyed);
    connect(manager, &QObject::destroyed, this, [this, manager] {
        // At this point the manager is no more than a QObject, so the pointer is used as a key and
        // not called.
        m_connected.remove(manager);
        m_factories.remove(manager);
    });
}

// Adds an item for the row and, recursively, for its sub-rows; returns null for a null row or one
// already shown. A null `after` means first place, and an `after` at position 2 puts the new item
// at 3.
QTreeWidgetItem *TreePropertyBrowser::createItem(BrowserProperty *property,
                                                 QTreeWidgetItem *parent, QTreeWidgetItem *after)
{
    if (!property || m_items.contains(property))
        return nullptr;
    connectManager(property->propertyManager());
    auto *item = new QTreeWidgetItem;
    if (parent)
        parent->insertChild(after ? parent->indexOfChild(after) + 1 : 0, item);
    else
        m_view->insertTopLevelItem(after ? m_view->indexOfTopLevelItem(after) + 1 : 0, item);
    // Both maps must be filled before updateItem, which looks the item up and would otherwise
    // return without doing anything.
    m_items.insert(property, item);
    m_properties.insert(item, property);
    updateItem(property);
    QTreeWidgetItem *previous = nullptr;
    for (BrowserProperty *child : property->subProperties()) {
        // A sub-row that already has an item elsewhere is skipped, and the next one is placed
        // after the last that was created.
        if (QTreeWidgetItem *childItem = createItem(child, item, previous))
            previous = childItem;
    }
    applyExpansion(item, property);
    return item;
}

// Removes a branch from the maps, sub-rows first, without deleting items. Remembered expansion
// states stay, so a row shown again under the same key gets its state back.
void TreePropertyBrowser::forgetItems(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forgetItems(item->child(i));
    // The view itself would close an editor below the removed row only later.
    closeEditorOf(m_properties.value(item));
    // Must come after closeEditorOf, which reaches the editor through m_items and the item's
    // index.
    BrowserProperty *property = m_properties.take(item);
    m_items.remove(property);
    m_colors.remove(property);
}

void TreePropertyBrowser::removeItem(QTreeWidgetItem *item)
{
    // Open editors in the removed rows close uncommitted.
    forgetItems(item);
    // Deleting the item takes it and its child items out of the tree; the rows themselves belong
    // to their managers and are untouched.
    delete item;
}

void TreePropertyBrowser::updateAll()
{
    // Works on a copy of the keys, since updateItem may close editors and run factory code. A row
    // that has left the tree meanwhile is not dereferenced, because updateItem looks up its item
    // first.
    const QList<const BrowserProperty *> shown = m_items.keys();
    for (const BrowserProperty *property : shown)
        updateItem(property);
}

void TreePropertyBrowser::updateItem(const BrowserProperty *property)
{
    QTreeWidgetItem *item = m_items.value(property);
    if (!item)
        return;
    item->setText(NameColumn, property->propertyName());
    setIconIfChanged(item, NameColumn, property->icon());
    // A button row shows no value text or icon; the delegate paints its label from buttonLabel
    // instead.
    const bool showValue = property->hasValue() && !isButton(property);
    const QString text = showValue ? property->valueText() : QString();
    item->setText(ValueColumn, text);
    item->setToolTip(ValueColumn, text);
    setIconIfChanged(item, ValueColumn, showValue ? property->valueIcon() : QIcon());
    setIconIfChanged(item, HelpColumn, property->hint().isEmpty() ? QIcon() : m_helpIcon);
    item->setToolTip(HelpColumn, property->hint());

    const bool editable = isEditable(property);
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    // Uses the row's own state alone, while isEditable also takes the ancestors into account. That
    // is why a change in a parent row has to be followed by updateSubtree.
    if (property->isEnabled())
        flags |= Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    if (item->flags() != flags)
        item->setFlags(flags);
    if (!editable)
        closeEditorOf(property);
    // A button's label and pressable look are not stored in the item, so a change in them would
    // not cause a repaint by itself.
    if (isButton(property))
        m_view->viewport()->update(m_view->visualItemRect(item));
}

// Refreshes the rows below the item but not the item itself, which the caller has already updated.
void TreePropertyBrowser::updateSubtree(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        updateItem(m_properties.value(child));
        updateSubtree(child);
    }
}

// Goes through the delegate's signal so that the view ends its editing state and calls
// destroyEditor. Nothing is committed, as commitData is not emitted.
void TreePropertyBrowser::closeEditorOf(const BrowserProperty *property)
{
    QWidget *open = editor(property);
    if (open && m_delegate->isOpen(open))
        emit m_delegate->closeEditor(open, QAbstractItemDelegate::RevertModelCache);
}

void TreePropertyBrowser::onInserted(BrowserProperty *property, BrowserProperty *parent,
                                     BrowserProperty *)
{
    // A parent that is not shown needs no work now: createItem reads its sub-rows if it is shown
    // later.
    QTreeWidgetItem *parentItem = m_items.value(parent);
    if (!parentItem)
        return;
    // After the last shown sibling before it.
    QTreeWidgetItem *after = nullptr;
    // The position comes from the parent's list and not from the signal's third argument, which
    // may name a row without an item here. With sub-rows A, B and C and B not shown, C goes after
    // A.
    for (BrowserProperty *sibling : parent->subProperties()) {
        if (sibling == property)
            break;
        QTreeWidgetItem *siblingItem = m_items.value(sibling);
        if (siblingItem && siblingItem->parent() == parentItem)
            after = siblingItem;
    }
    createItem(property, parentItem, after);
}

void TreePropertyBrowser::onRemoved(BrowserProperty *property, BrowserProperty *parent)
{
    QTreeWidgetItem *parentItem = m_items.value(parent);
    QTreeWidgetItem *item = m_items.value(property);
    // A row shown elsewhere, such as at the top level, keeps its item when it leaves this parent.
    if (parentItem && item && item->parent() == parentItem)
        removeItem(item);
}

void TreePropertyBrowser::onDestroyed(BrowserProperty *property)
{
    if (QTreeWidgetItem *item = m_items.value(property))
        removeItem(item);
}

void TreePropertyBrowser::addProperty(BrowserProperty *property)
{
    // With three top-level rows, `after` is the item at 2 and the new one lands at 3; in an empty
    // tree it is null, which gives position 0.
    const int count = m_view->topLevelItemCount();
    createItem(property, nullptr, count > 0 ? m_view->topLevelItem(count - 1) : nullptr);
}

void TreePropertyBrowser::insertProperty(BrowserProperty *property, BrowserProperty *after)
{
    QTreeWidgetItem *afterItem = m_items.value(after);
    // A row that is not shown, or is shown as a sub-row, has no place at the top level, so the new
    // row goes to the end. A null `after` passes this test and puts it first.
    if (after && (!afterItem || afterItem->parent())) {
        addProperty(property);
        return;
    }
    createItem(property, nullptr, afterItem);
}

void TreePropertyBrowser::removeProperty(BrowserProperty *property)
{
    QTreeWidgetItem *item = m_items.value(property);
    // Sub-rows are left alone here; they leave the tree through onRemoved when their parent gives
    // them up.
    if (item && !item->parent())
        removeItem(item);
}

// Empties the tree but deletes no rows, and keeps the manager connections and remembered expansion
// states, so the same rows can be added again.
void TreePropertyBrowser::clear()
{
    m_items.clear();
    m_properties.clear();
    m_colors.clear();
    m_view->clear();
}

QList<BrowserProperty *> TreePropertyBrowser::properties() const
{
    QList<BrowserProperty *> list;
    for (int i = 0; i < m_view->topLevelItemCount(); ++i)
        list.append(m_properties.value(m_view->topLevelItem(i)));
    return list;
}

bool TreePropertyBrowser::isShown(const BrowserProperty *property) const
{
    return m_items.contains(property);
}

bool TreePropertyBrowser::isExpanded(const BrowserProperty *property) const
{
    const QTreeWidgetItem *item = m_items.value(property);
    return item && item->isExpanded();
}

void TreePropertyBrowser::setExpanded(BrowserProperty *property, bool expanded)
{
    if (QTreeWidgetItem *item = m_items.value(property))
        item->setExpanded(expanded);
}

// The state remembered for the row's key in the current scope wins over its default: a row open by
// default but last collapsed comes back collapsed. A row without a key gets its default.
void TreePropertyBrowser::applyExpansion(QTreeWidgetItem *item, BrowserProperty *property)
{
    bool expanded = property->isExpandedByDefault();
    if (!property->key().isEmpty()) {
        const auto scope = m_expansions.constFind(m_scope);
        if (scope != m_expansions.constEnd())
            expanded = scope->value(property->key(), expanded);
    }
    // setExpanded reaches onExpansion before it returns; the raised counter keeps that from being
    // stored or announced as a change.
    ++m_applyingExpansion;
    item->setExpanded(expanded);
    --m_applyingExpansion;
}

void TreePropertyBrowser::onExpansion(QTreeWidgetItem *item, bool expanded)
{
    BrowserProperty *property = m_properties.value(item);
    if (!property || m_applyingExpansion)
        return;
    // Reached for setExpanded calls from the program too, so these are remembered and announced
    // just like a click. A row without a key is announced but not remembered.
    if (!property->key().isEmpty())
        m_expansions[m_scope].insert(property->key(), expanded);
    emit expandedChanged(property, expanded);
}

// Rows already shown keep their state. The scope matters for rows created afterwards and for where
// later changes are stored, so set it before filling the tree.
void TreePropertyBrowser::setExpansionScope(const QString &scope)
{
    m_scope = scope;
}

// Drops the states of all scopes; rows now in the tree stay as they are.
void TreePropertyBrowser::forgetExpansions()
{
    m_expansions.clear();
}

QColor TreePropertyBrowser::backgroundColor(const BrowserProperty *property) const
{
    return m_colors.value(property);
}

void TreePropertyBrowser::setBackgroundColor(BrowserProperty *property, const QColor &color)
{
    QTreeWidgetItem *item = m_items.value(property);
    if (!item)
        return;
    // An invalid or fully transparent colour means no colour: the entry is removed and an empty
    // QVariant restores the view's normal background.
    const bool none = !color.isValid() || color.alpha() == 0;
    if (none)
        m_colors.remove(property);
    else
        m_colors.insert(property, color);
    for (int column = 0; column < ColumnCount; ++column)
        item->setData(column, Qt::BackgroundRole, none ? QVariant() : QVariant(QBrush(color)));
}

void TreePropertyBrowser::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // updateItem closes what may no longer be edited, uncommitted.
    updateAll();
    m_view->viewport()->update();
}

BrowserProperty *TreePropertyBrowser::currentProperty() const
{
    return propertyAt(m_view->currentIndex());
}

void TreePropertyBrowser::setCurrentProperty(BrowserProperty *property)
{
    const QModelIndex index = indexOf(property);
    if (index.isValid())
        m_view->setCurrentIndex(index);
}

bool TreePropertyBrowser::editProperty(BrowserProperty *property)
{
    if (!isEditable(property))
        return false;
    // The row is made current and scrolled into view first, so that the editor opens over a
    // visible cell.
    const QModelIndex index = indexOf(property, ValueColumn);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    return m_view->openEditor(index);
}

// indexWidget also returns an editor opened through the delegate; the result is null when the row
// is not shown or has no open editor.
QWidget *TreePropertyBrowser::editor(const BrowserProperty *property) const
{
    const QModelIndex index = indexOf(property, ValueColumn);
    return index.isValid() ? m_view->indexWidget(index) : nullptr;
}

bool TreePropertyBrowser::rootIsDecorated() const
{
    return m_view->rootIsDecorated();
}

void TreePropertyBrowser::setRootIsDecorated(bool decorated)
{
    m_view->setRootIsDecorated(decorated);
}

bool TreePropertyBrowser::isHeaderVisible() const
{
    return !m_view->isHeaderHidden();
}

void TreePropertyBrowser::setHeaderVisible(bool visible)
{
    m_view->setHeaderHidden(!visible);
}

void TreePropertyBrowser::setHelpIcon(const QIcon &icon)
{
    m_helpIcon = icon;
    updateAll();
}

QTreeView *TreePropertyBrowser::view() const
{
    return m_view;
}

QModelIndex TreePropertyBrowser::indexOf(const BrowserProperty *property, int column) const
{
    const QTreeWidgetItem *item = m_items.value(property);
    return item ? m_view->indexOfItem(item, column) : QModelIndex();
}

// The index's column does not matter, as one item stands for the whole row. An invalid index, such
// as from a click below the last row, gives null.
BrowserProperty *TreePropertyBrowser::propertyAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    return m_properties.value(m_view->itemOfIndex(index));
}
