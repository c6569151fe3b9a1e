#pragma once

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include "browserproperty.h"

// Makes, owns and deletes rows (BrowserProperty) and keeps their values.
//
// Two kinds of change are told apart everywhere:
// - a change made by the program (setValue, a new range, new texts, a
//   caption) only redraws the row: propertyUpdated and the manager's own
//   valueChanged signals, never valueEdited;
// - a value the user committed in an editor and that differs from the shown
//   one: valueEdited, once per commit. Nothing else emits it.
class AbstractPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit AbstractPropertyManager(QObject *parent = nullptr);
    ~AbstractPropertyManager() override;

    // Rows of this manager, oldest first.
    QList<BrowserProperty *> properties() const { return m_properties; }
    bool contains(const BrowserProperty *property) const;
    // Deletes one row of this manager (another's is left alone).
    void deleteProperty(BrowserProperty *property);
    // Deletes every row of this manager.
    void clear();

    virtual bool hasValue(const BrowserProperty *property) const;
    virtual QString valueText(const BrowserProperty *property) const;
    virtual QIcon valueIcon(const BrowserProperty *property) const;

signals:
    // The row's caption, hint, state, value or an attribute changed, by the
    // program or by an edit: views redraw it. Not an edit notification.
    void propertyUpdated(BrowserProperty *property);
    // A row became a sub-row of `parent` (a row of this manager), after
    // `after` (null: first).
    void propertyInserted(BrowserProperty *property, BrowserProperty *parent,
                          BrowserProperty *after);
    // A row stopped being a sub-row of `parent` (a row of this manager).
    void propertyRemoved(BrowserProperty *property, BrowserProperty *parent);
    // A row of this manager is about to be deleted.
    void propertyDestroyed(BrowserProperty *property);
    // The user committed a new value in an editor of the row (for an
    // enumeration: the chosen position).
    void valueEdited(BrowserProperty *property, const QVariant &value);

protected:
    // Makes a row of this manager. Public in the managers whose rows need no
    // further argument.
    BrowserProperty *addProperty(const QString &name = QString());
    virtual void initializeProperty(BrowserProperty *property);
    virtual void uninitializeProperty(BrowserProperty *property);

private:
    friend class BrowserProperty;
    void destroyProperty(BrowserProperty *property);

    QList<BrowserProperty *> m_properties;
};

// Rows that only group others: a caption and no value.
class GroupPropertyManager : public AbstractPropertyManager
{
    Q_OBJECT
public:
    explicit GroupPropertyManager(QObject *parent = nullptr);
    ~GroupPropertyManager() override;
    using AbstractPropertyManager::addProperty;

    bool hasValue(const BrowserProperty *property) const override;
};

// Rows holding a text (QMetaType::QString), a whole number (Int), a real
// number (Double) or a yes/no value (Bool), with these attributes:
//   Int:    "minimum", "maximum", "singleStep", "suffix", "readOnly"
//   Double: "minimum", "maximum", "singleStep", "decimals", "suffix", "readOnly"
//   Bool:   "captions" (texts for false and true), "textVisible", "readOnly"
//   String: "regExp" (a QRegularExpression or its pattern; an edit must match
//           it whole), "readOnly"
// Ranges bound what an editor lets the user enter, never the value the
// program shows: narrowing a range leaves the shown value as it is and
// emits no edit. "readOnly" is the row's own read-only state.
class VariantPropertyManager : public AbstractPropertyManager
{
    Q_OBJECT
public:
    explicit VariantPropertyManager(QObject *parent = nullptr);
    ~VariantPropertyManager() override;

    static bool isTypeSupported(int type);
    // A new row of the given type; null for a type not supported.
    BrowserProperty *addProperty(int type, const QString &name = QString());
    // QMetaType::UnknownType for a row this manager does not hold.
    int propertyType(const BrowserProperty *property) const;

    QVariant value(const BrowserProperty *property) const;
    // Shows `value`, converted to the row's type. Not an edit.
    void setValue(BrowserProperty *property, const QVariant &value);

    QVariant attributeValue(const BrowserProperty *property, const QString &attribute) const;
    // Sets an attribute the row's type knows; others are ignored. A minimum
    // above the maximum raises the maximum to it, and the other way round.
    void setAttribute(BrowserProperty *property, const QString &attribute, const QVariant &value);

    // The text shown for a Bool row's value.
    QString caption(const BrowserProperty *property, bool value) const;

    // Edit lock: set by the editor factory when it opens an editor for one of
    // these rows, released when that editor closes, whether or not anything
    // was committed (and by unlock).
    void lock() { m_editorCreated = true; }
    void unlock() { m_editorCreated = false; }
    bool locked() const { return m_editorCreated; }

    bool hasValue(const BrowserProperty *property) const override;
    QString valueText(const BrowserProperty *property) const override;
    QIcon valueIcon(const BrowserProperty *property) const override;

signals:
    // The shown value changed (by the program or by an edit).
    void valueChanged(BrowserProperty *property, const QVariant &value);
    void attributeChanged(BrowserProperty *property, const QString &attribute,
                          const QVariant &value);

protected:
    void uninitializeProperty(BrowserProperty *property) override;

private:
    friend class VariantEditorFactory;
    struct Data
    {
        int type = 0;
        QVariant value;
        QVariant minimum;
        QVariant maximum;
        QVariant singleStep;
        int decimals = 2;
        QString suffix;
        QStringList captions;
        bool textVisible = true;
        QRegularExpression regExp;
    };
    // A value the user committed: taken (valueEdited) when it is of the row's
    // kind, inside its range, matches its pattern and differs from the shown
    // value.
    bool applyEdit(BrowserProperty *property, const QVariant &value);
    bool accepts(const Data &data, const QVariant &value) const;
    void setRange(BrowserProperty *property, Data &data, const QVariant &minimum,
                  const QVariant &maximum);

    QHash<const BrowserProperty *, Data> m_data;
    bool m_editorCreated = false;
    mutable QIcon m_checkedIcon;
    mutable QIcon m_uncheckedIcon;
};

// Rows showing one of a list of texts; the value is the position of the text.
class EnumPropertyManager : public AbstractPropertyManager
{
    Q_OBJECT
public:
    explicit EnumPropertyManager(QObject *parent = nullptr);
    ~EnumPropertyManager() override;
    using AbstractPropertyManager::addProperty;

    // The position shown: -1 while the row has no texts.
    int value(const BrowserProperty *property) const;
    QStringList enumNames(const BrowserProperty *property) const;
    // Shows the text at `position`; a position outside the texts is ignored
    // (the row keeps the text it showed). Not an edit.
    void setValue(BrowserProperty *property, int position);
    // New texts; a row whose position falls outside them shows the first.
    void setEnumNames(BrowserProperty *property, const QStringList &names);

    QString valueText(const BrowserProperty *property) const override;

signals:
    void valueChanged(BrowserProperty *property, int position);
    void enumNamesChanged(BrowserProperty *property, const QStringList &names);

protected:
    void uninitializeProperty(BrowserProperty *property) override;
    // A position the user chose: taken (valueEdited with the position) when it
    // names a text and differs from the shown one.
    bool applyEdit(BrowserProperty *property, int position);

private:
    struct Data
    {
        int value = -1;
        QStringList names;
    };
    QHash<const BrowserProperty *, Data> m_data;
};
