#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QModelIndex>
#include <QSet>
#include <QWidget>

#include "editorfactory.h"

class QTreeView;
class QTreeWidgetItem;
class PropertyTreeView;
class PropertyItemDelegate;

// A tree of rows in three columns: caption, value and a help icon whose
// tool-tip is the row's hint.
//
// Editing: a click on the value cell of an editable row, or F2, Enter or
// Return on its row, opens the editor its manager's factory makes. Enter or
// leaving the cell commits, Escape cancels; what reaches the manager is
// described in AbstractEditorFactoryBase. A row is editable when the browser
// and the row are not read-only, the row and its parents are enabled and a
// factory is set for its manager.
//
// Buttons (rows of a factory that draws buttons): a mouse click released on
// the button, or Space, Enter or Return while its row is the current one,
// presses it, under the same conditions: a double click is one press. Moving
// onto the row or Tab into it presses nothing.
//
// The browser keeps no row data of its own besides its items: changes of the
// rows (values, captions, states, sub-rows, deletion) reach it through their
// managers' signals and update only the rows concerned, so open editors stay
// open while other rows, or the edited row's value, are refreshed.
//
// Each row is shown at most once in a browser: a row added a second time
// (directly or as a sub-row) is skipped.
class TreePropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit TreePropertyBrowser(QWidget *parent = nullptr);
    ~TreePropertyBrowser() override;

    template <class Manager>
    void setFactoryForManager(Manager *manager, AbstractEditorFactory<Manager> *factory)
    {
        if (!manager || !factory)
            return;
        factory->addPropertyManager(manager);
        registerFactory(manager, factory);
    }
    void unsetFactoryForManager(AbstractPropertyManager *manager);

    // Top-level rows.
    void addProperty(BrowserProperty *property);
    void insertProperty(BrowserProperty *property, BrowserProperty *after);
    void removeProperty(BrowserProperty *property);
    // Removes every row (the rows themselves stay with their managers). The
    // remembered expansions stay.
    void clear();
    QList<BrowserProperty *> properties() const;
    bool isShown(const BrowserProperty *property) const;

    bool isExpanded(const BrowserProperty *property) const;
    void setExpanded(BrowserProperty *property, bool expanded);
    // Every expansion change of a row with a key is remembered under the
    // current scope and the key; a row added later with the same key in the
    // same scope takes the remembered state instead of its default.
    QString expansionScope() const { return m_scope; }
    void setExpansionScope(const QString &scope);
    void forgetExpansions();

    // Background of the row's cells; an invalid or fully transparent colour
    // clears it. Kept while the row is shown.
    QColor backgroundColor(const BrowserProperty *property) const;
    void setBackgroundColor(BrowserProperty *property, const QColor &color);

    // A read-only browser opens no editor and presses no button; turning it
    // on closes an open editor without committing it.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Whether the row's editor may open now.
    bool isEditable(const BrowserProperty *property) const;
    // Whether the row's button may act now.
    bool canPress(const BrowserProperty *property) const;

    BrowserProperty *currentProperty() const;
    void setCurrentProperty(BrowserProperty *property);
    // Opens the editor of an editable row, as a click on its value would.
    bool editProperty(BrowserProperty *property);
    // The editor open for the row, or null.
    QWidget *editor(const BrowserProperty *property) const;

    bool rootIsDecorated() const;
    void setRootIsDecorated(bool decorated);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);
    QIcon helpIcon() const { return m_helpIcon; }
    void setHelpIcon(const QIcon &icon);

    // The tree and the model index of a row's cell (column 0 caption,
    // 1 value, 2 help), for pointer positions and inspection.
    QTreeView *view() const;
    QModelIndex indexOf(const BrowserProperty *property, int column = 0) const;
    BrowserProperty *propertyAt(const QModelIndex &index) const;

signals:
    // A row was expanded or collapsed, by the user or by setExpanded (not
    // when it is added).
    void expandedChanged(BrowserProperty *property, bool expanded);

private:
    friend class PropertyTreeView;
    friend class PropertyItemDelegate;

    void registerFactory(AbstractPropertyManager *manager, AbstractEditorFactoryBase *factory);
    AbstractEditorFactoryBase *factoryFor(const BrowserProperty *property) const;
    bool isButton(const BrowserProperty *property) const;
    bool isEffectivelyEnabled(const BrowserProperty *property) const;

    void connectManager(AbstractPropertyManager *manager);
    QTreeWidgetItem *createItem(BrowserProperty *property, QTreeWidgetItem *parent,
                                QTreeWidgetItem *after);
    void removeItem(QTreeWidgetItem *item);
    void forgetItems(QTreeWidgetItem *item);
    void updateItem(const BrowserProperty *property);
    void updateAll();
    void updateSubtree(QTreeWidgetItem *item);
    void applyExpansion(QTreeWidgetItem *item, BrowserProperty *property);
    void onExpansion(QTreeWidgetItem *item, bool expanded);
    void closeEditorOf(const BrowserProperty *property);
    void press(BrowserProperty *property);

    void onInserted(BrowserProperty *property, BrowserProperty *parent, BrowserProperty *after);
    void onRemoved(BrowserProperty *property, BrowserProperty *parent);
    void onDestroyed(BrowserProperty *property);

    PropertyTreeView *m_view;
    PropertyItemDelegate *m_delegate;
    QHash<const BrowserProperty *, QTreeWidgetItem *> m_items;
    QHash<const QTreeWidgetItem *, BrowserProperty *> m_properties;
    QHash<const BrowserProperty *, QColor> m_colors;
    QHash<const AbstractPropertyManager *, AbstractEditorFactoryBase *> m_factories;
    QSet<const AbstractPropertyManager *> m_connected;
    QHash<QString, QHash<QString, bool>> m_expansions;
    QString m_scope;
    QIcon m_helpIcon;
    bool m_readOnly = false;
    int m_applyingExpansion = 0;
};
