#pragma once

#include <QVector>

#include "editorfactory.h"

// Enumeration rows whose editor offers only some of the texts: a row holds a
// list of values, and the editor offers the texts at positions 0 to n-1 for n
// values (never more than there are texts). A chosen position stands for the
// value at that position (currentValue). The row may show a text at a
// position it does not offer (a value stored elsewhere); the editor then opens
// without a current entry.
class ConstrainedEnumPropertyManager : public EnumPropertyManager
{
    Q_OBJECT
public:
    explicit ConstrainedEnumPropertyManager(QObject *parent = nullptr);
    ~ConstrainedEnumPropertyManager() override;

    // The values behind the offered positions; an empty list offers nothing.
    void setValues(BrowserProperty *property, const QVector<int> &values);
    QVector<int> values(const BrowserProperty *property) const;
    // The positions offered: 0 to n-1 for n values.
    QVector<int> indexes(const BrowserProperty *property) const;
    // The value at the shown position; invalid when the position is not offered.
    QVariant currentValue(const BrowserProperty *property) const;

    // Set while an editor of one of these rows is open.
    void lock() { m_editorCreated = true; }
    void unlock() { m_editorCreated = false; }
    bool locked() const { return m_editorCreated; }

signals:
    void valuesChanged(BrowserProperty *property);

protected:
    void uninitializeProperty(BrowserProperty *property) override;

private:
    friend class ConstrainedEnumEditorFactory;
    QHash<const BrowserProperty *, QVector<int>> m_indexes;
    QHash<const BrowserProperty *, QVector<int>> m_values;
    bool m_editorCreated = false;
};

// A drop-down list with the texts a ConstrainedEnumPropertyManager row offers.
// Choosing an entry commits at once: valueEdited with the chosen position
// when it differs from the shown one.
class ConstrainedEnumEditorFactory : public AbstractEditorFactory<ConstrainedEnumPropertyManager>
{
public:
    explicit ConstrainedEnumEditorFactory(QObject *parent = nullptr);
    using AbstractEditorFactory<ConstrainedEnumPropertyManager>::createEditor;

protected:
    void connectPropertyManager(ConstrainedEnumPropertyManager *manager) override;
    QWidget *createEditor(ConstrainedEnumPropertyManager *manager, BrowserProperty *property,
                          QWidget *parent) override;
    void disconnectPropertyManager(ConstrainedEnumPropertyManager *manager) override;
    QVariant editorValue(const QWidget *editor) const override;
    void applyEdit(BrowserProperty *property, const QVariant &value) override;
    void editorReleased(AbstractPropertyManager *manager) override;

private:
    void fill(QWidget *editor, ConstrainedEnumPropertyManager *manager,
              const BrowserProperty *property);
    void slotPropertyChanged(BrowserProperty *property, int position);
    void slotEnumNamesChanged(BrowserProperty *property);
};
