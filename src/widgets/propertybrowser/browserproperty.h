#pragma once

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

class AbstractPropertyManager;

// One row of a property browser: a caption, a value kept by the row's
// manager, and sub-rows. Rows are made and owned by their manager
// (AbstractPropertyManager::addProperty) and live, each on its own, until the
// manager deletes them (clear, or the manager's end): a browser or a caller
// may keep pointers to rows, never to rows inside a container. Deleting a row
// takes it out of every parent row and every browser; its sub-rows stay alive
// (they belong to their own managers).
class BrowserProperty
{
public:
    BrowserProperty(const BrowserProperty &) = delete;
    BrowserProperty &operator=(const BrowserProperty &) = delete;

    AbstractPropertyManager *propertyManager() const { return m_manager; }

    QString propertyName() const { return m_name; }
    void setPropertyName(const QString &name);

    // Text behind the row's help icon. An empty text keeps the hint it had.
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);

    // Text of the push button drawn in the value cell of a command row.
    QString buttonLabel() const { return m_buttonLabel; }
    void setButtonLabel(const QString &label);

    // Icon shown before the caption.
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);

    // Stable key under which a browser remembers whether the row was expanded,
    // across clearing and refilling it (empty: not remembered). Keys must be
    // unique among the rows of one browser's expansion scope.
    QString key() const { return m_key; }
    void setKey(const QString &key);

    // Whether a browser shows the row expanded when it adds it and remembers
    // nothing for its key. Rows start expanded.
    bool isExpandedByDefault() const { return m_expandedByDefault; }
    void setExpandedByDefault(bool expanded) { m_expandedByDefault = expanded; }

    // A disabled row is drawn greyed (and its sub-rows with it); it opens no
    // editor and its button acts on nothing.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // A read-only row shows its value as usual but opens no editor and its
    // button acts on nothing.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    QList<BrowserProperty *> subProperties() const { return m_subProperties; }
    QList<BrowserProperty *> parentProperties() const { return m_parents; }
    // Appends `property` (a row may be a sub-row once per parent; adding it
    // again, or adding a row under itself or its own sub-rows, does nothing).
    void addSubProperty(BrowserProperty *property);
    // Inserts `property` after `after` (null: first).
    void insertSubProperty(BrowserProperty *property, BrowserProperty *after);
    void removeSubProperty(BrowserProperty *property);

    // What the row's manager shows for it.
    bool hasValue() const;
    QString valueText() const;
    QIcon valueIcon() const;

private:
    friend class AbstractPropertyManager;
    explicit BrowserProperty(AbstractPropertyManager *manager);
    ~BrowserProperty();
    void changed();
    bool isSelfOrDescendantOf(const BrowserProperty *other) const;

    AbstractPropertyManager *m_manager;
    QString m_name;
    QString m_hint;
    QString m_buttonLabel;
    QString m_key;
    QIcon m_icon;
    bool m_expandedByDefault = true;
    bool m_enabled = true;
    bool m_readOnly = false;
    QList<BrowserProperty *> m_subProperties;
    QList<BrowserProperty *> m_parents;
};

Q_DECLARE_METATYPE(BrowserProperty *)
