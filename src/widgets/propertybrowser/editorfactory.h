#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "propertymanager.h"

class QWidget;

// Makes the editors of the rows of the managers it serves, for a browser
// (TreePropertyBrowser::setFactoryForManager).
//
// Editors are shown only while the user edits a cell. Each editor remembers
// the value the program last put into it (the row's value when it opened, a
// new value of the row, a value a narrowed range clamped); it commits only
// when it holds another value. An editor closed unchanged, or changed back,
// commits nothing. While an open editor holds the remembered value it follows
// the row's value; once the user changed it, a refresh of the row leaves it
// alone.
class AbstractEditorFactoryBase : public QObject
{
    Q_OBJECT
public:
    explicit AbstractEditorFactoryBase(QObject *parent = nullptr);
    // Deletes every editor it still knows.
    ~AbstractEditorFactoryBase() override;

    // A new editor for `property` in `parent`, showing the row's value; null
    // when the row has no editor.
    virtual QWidget *createEditor(BrowserProperty *property, QWidget *parent) = 0;
    virtual bool servesManager(const AbstractPropertyManager *manager) const = 0;

    // The user confirmed the edit (Enter, leaving the cell, a choice): when
    // the user changed the editor, its value goes to the row's manager, which
    // emits valueEdited when it differs from the shown one.
    void commitEditor(QWidget *editor);
    // The view is done with the editor: forget it (the view deletes it).
    void releaseEditor(QWidget *editor);

    // True when the rows of this factory's managers are push buttons that act
    // on a click or an explicit key instead of opening an editor.
    virtual bool drawsButtons() const;
    // The user pressed the button of `property` (a factory that draws buttons).
    virtual void pressButton(BrowserProperty *property);

    BrowserProperty *propertyForEditor(const QWidget *editor) const;
    QList<QWidget *> editorsForProperty(const BrowserProperty *property) const;

signals:
    // The user made a choice that ends the edit at once (an entry of a list,
    // a check box): the view commits and closes the editor.
    void editingFinished(QWidget *editor);

protected:
    void registerEditor(QWidget *editor, BrowserProperty *property);
    // The program has set the editor: what it holds now is no user's change.
    void recordShown(QWidget *editor);
    // Whether the editor holds another value (or, in a spin box, another
    // text) than the program last put in.
    bool isTouched(const QWidget *editor) const;
    // The value an editor holds.
    virtual QVariant editorValue(const QWidget *editor) const = 0;
    // Hands a value the user committed to the row's manager.
    virtual void applyEdit(BrowserProperty *property, const QVariant &value) = 0;
    // An editor of a row of `manager` (null once deleted) closed.
    virtual void editorReleased(AbstractPropertyManager *manager);
    // A row is being deleted: its open editors commit nothing any more.
    void forgetProperty(BrowserProperty *property);

private:
    struct Entry
    {
        BrowserProperty *property = nullptr;
        QPointer<AbstractPropertyManager> manager;
        QVariant shownValue;
        QString shownText;
    };
    void dropEditor(QWidget *editor);

    QHash<const QWidget *, Entry> m_editorToProperty;
    QHash<const BrowserProperty *, QList<QWidget *>> m_createdEditors;
};

// A factory for the rows of one manager class.
template <class Manager>
class AbstractEditorFactory : public AbstractEditorFactoryBase
{
public:
    using AbstractEditorFactoryBase::AbstractEditorFactoryBase;

    void addPropertyManager(Manager *manager)
    {
        if (!manager || m_managers.contains(manager))
            return;
        m_managers.insert(manager);
        connectPropertyManager(manager);
        QObject::connect(manager, &AbstractPropertyManager::propertyDestroyed, this,
                         &AbstractEditorFactory::forgetProperty);
        QObject::connect(manager, &QObject::destroyed, this,
                         [this, manager] { m_managers.remove(manager); });
    }
    void removePropertyManager(Manager *manager)
    {
        if (!m_managers.remove(manager))
            return;
        QObject::disconnect(manager, nullptr, this, nullptr);
        disconnectPropertyManager(manager);
    }
    QSet<Manager *> propertyManagers() const { return m_managers; }

    // The manager of `property` when this factory serves it, else null.
    Manager *propertyManager(const BrowserProperty *property) const
    {
        const AbstractPropertyManager *owner = property ? property->propertyManager() : nullptr;
        for (Manager *manager : m_managers) {
            if (static_cast<const AbstractPropertyManager *>(manager) == owner)
                return manager;
        }
        return nullptr;
    }
    bool servesManager(const AbstractPropertyManager *manager) const override
    {
        for (Manager *own : m_managers) {
            if (static_cast<const AbstractPropertyManager *>(own) == manager)
                return true;
        }
        return false;
    }

    QWidget *createEditor(BrowserProperty *property, QWidget *parent) final
    {
        Manager *manager = propertyManager(property);
        return manager ? createEditor(manager, property, parent) : nullptr;
    }

protected:
    virtual void connectPropertyManager(Manager *manager) = 0;
    virtual QWidget *createEditor(Manager *manager, BrowserProperty *property,
                                  QWidget *parent) = 0;
    virtual void disconnectPropertyManager(Manager *manager) = 0;
    // Releases the edit lock of `manager` when it is one of ours.
    void unlockManager(AbstractPropertyManager *manager)
    {
        for (Manager *own : m_managers) {
            if (static_cast<AbstractPropertyManager *>(own) == manager)
                own->unlock();
        }
    }

private:
    QSet<Manager *> m_managers;
};

// Editors of VariantPropertyManager rows: a line edit (String, checked
// against "regExp"), spin boxes (Int, Double, bounded by the range) and a
// check box showing the caption of its state (Bool; a click commits at once).
class VariantEditorFactory : public AbstractEditorFactory<VariantPropertyManager>
{
public:
    explicit VariantEditorFactory(QObject *parent = nullptr);
    using AbstractEditorFactory<VariantPropertyManager>::createEditor;

protected:
    void connectPropertyManager(VariantPropertyManager *manager) override;
    QWidget *createEditor(VariantPropertyManager *manager, BrowserProperty *property,
                          QWidget *parent) override;
    void disconnectPropertyManager(VariantPropertyManager *manager) override;
    QVariant editorValue(const QWidget *editor) const override;
    void applyEdit(BrowserProperty *property, const QVariant &value) override;
    void editorReleased(AbstractPropertyManager *manager) override;

private:
    void showValue(QWidget *editor, const QVariant &value);
    void applyAttribute(QWidget *editor, VariantPropertyManager *manager,
                        BrowserProperty *property, const QString &attribute);
    void onValueChanged(BrowserProperty *property, const QVariant &value);
    void onAttributeChanged(BrowserProperty *property, const QString &attribute);
};
