/*
 * Tracks the open editors of rows and decides what goes back to the managers. registerEditor()
 * ties an editor to its row, recordShown() notes what the program put in, and commitEditor()
 * passes on a valid value that differs from this note. Two tables, editor to entry and row to
 * editors, are kept in step as editors close and rows are deleted. The variant factory builds spin
 * boxes, check boxes and line edits on top and refreshes them from its managers' value and
 * attribute signals.
 */
#include "editorfactory.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

// --- AbstractEditorFactoryBase -----------------------------------------------

AbstractEditorFactoryBase::AbstractEditorFactoryBase(QObject *parent)
    : QObject(parent)
{
}

AbstractEditorFactoryBase::~AbstractEditorFactoryBase()
{
    const QList<const QWidget *> editors = m_editorToProperty.keys();
    // The keys are copied and the tables emptied before the first delete, and the disconnect below
    // keeps an editor's destroyed signal from calling back into this factory. The derived part is
    // already gone here, so editorReleased() could no longer unlock a manager.
    m_editorToProperty.clear();
    m_createdEditors.clear();
    for (const QWidget *editor : editors) {
        auto *widget = const_cast<QWidget *>(editor);
        QObject::disconnect(widget, nullptr, this, nullptr);
        delete widget;
    }
}

bool AbstractEditorFactoryBase::drawsButtons() const
{
    return false;
}

void AbstractEditorFactoryBase::pressButton(BrowserProperty *)
{
}

void AbstractEditorFactoryBase::editorReleased(AbstractPropertyManager *)
{
}

void AbstractEditorFactoryBase::registerEditor(QWidget *editor, BrowserProperty *property)
{
    Entry entry;
    entry.property = property;
    // Kept apart from the row, because the row may be deleted before its editor closes and the
    // manager still has to hear of the release. The QPointer turns null if the manager goes first.
    entry.manager = property->propertyManager();
    m_editorToProperty.insert(editor, entry);
    m_createdEditors[property].append(editor);
    // Catches an editor deleted without releaseEditor(). When destroyed is emitted the widget part
    // no longer exists, so dropEditor() uses the pointer as a key and does not look into it.
    connect(editor, &QObject::destroyed, this,
            [this](QObject *object) { dropEditor(static_cast<QWidget *>(object)); });
}

void AbstractEditorFactoryBase::dropEditor(QWidget *editor)
{
    // An editor dropped before is no longer found, so a second call does nothing.
    const auto it = m_editorToProperty.find(editor);
    if (it == m_editorToProperty.end())
        return;
    // A copy, as the erase invalidates the iterator while the row and the manager are still
    // needed.
    const Entry entry = *it;
    m_editorToProperty.erase(it);
    // Null after forgetProperty(), which has already taken the row's list out of the second table.
    if (entry.property) {
        auto created = m_createdEditors.find(entry.property);
        if (created != m_createdEditors.end()) {
            created->removeAll(editor);
            if (created->isEmpty())
                m_createdEditors.erase(created);
        }
    }
    // Comes last, when both tables have let go of the editor, so an override sees them up to date.
    editorReleased(entry.manager.data());
}

void AbstractEditorFactoryBase::releaseEditor(QWidget *editor)
{
    if (!editor)
        return;
    // The entry is dropped right now; the view's later delete has nothing more to report.
    QObject::disconnect(editor, &QObject::destroyed, this, nullptr);
    dropEditor(editor);
}

// Runs on propertyDestroyed, while the row still exists. The editors stay registered but lose
// their row: commitEditor() then returns early, and closing them still releases the manager.
void AbstractEditorFactoryBase::forgetProperty(BrowserProperty *property)
{
    const QList<QWidget *> editors = m_createdEditors.take(property);
    for (QWidget *editor : editors) {
        const auto it = m_editorToProperty.find(editor);
        if (it != m_editorToProperty.end())
            it->property = nullptr;
    }
}

BrowserProperty *AbstractEditorFactoryBase::propertyForEditor(const QWidget *editor) const
{
    // An unknown editor yields a default entry and so a null row.
    return m_editorToProperty.value(editor).property;
}

QList<QWidget *> AbstractEditorFactoryBase::editorsForProperty(const BrowserProperty *property) const
{
    // Returned by value, so a caller's loop keeps its own list if an editor is dropped on the way.
    return m_createdEditors.value(property);
}

namespace {

// The text typed into a spin box, not yet taken in as its value.
QString spinText(const QWidget *editor)
{
    const auto *spin = qobject_cast<const QAbstractSpinBox *>(editor);
    return spin ? spin->text() : QString();
}

} // namespace

void AbstractEditorFactoryBase::recordShown(QWidget *editor)
{
    const auto it = m_editorToProperty.find(editor);
    if (it == m_editorToProperty.end())
        return;
    it->shownValue = editorValue(editor);
    it->shownText = spinText(editor);
}

// The text counts too, because a spin box can hold unfinished input: with 5 shown, emptying the
// field leaves value() at 5 while the text differs. Such an editor is touched, and a refresh of
// the row must not overwrite it.
bool AbstractEditorFactoryBase::isTouched(const QWidget *editor) const
{
    const auto it = m_editorToProperty.constFind(editor);
    return it != m_editorToProperty.constEnd()
           && (editorValue(editor) != it->shownValue || spinText(editor) != it->shownText);
}

void AbstractEditorFactoryBase::commitEditor(QWidget *editor)
{
    const auto it = m_editorToProperty.constFind(editor);
    if (it == m_editorToProperty.constEnd() || !it->property)
        return;
    // Takes in typed text that is not yet the spin box's value; otherwise editorValue() could
    // return the old number.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        spin->interpretText();
    const QVariant value = editorValue(editor);
    // The comparison is with the noted value, not with the row's present one. If 5 was shown and
    // the user typed 8, then 5 again, nothing is applied, even if the row has moved on to 6
    // meanwhile.
    if (value.isValid() && value != it->shownValue)
        applyEdit(it->property, value);
}

// --- VariantEditorFactory ----------------------------------------------------

namespace {

void setValidator(QLineEdit *edit, const QRegularExpression &regExp)
{
    // The line edit does not own its validator. The old one is replaced first and deleted
    // afterwards; an empty pattern leaves the field without a validator.
    const QValidator *old = edit->validator();
    edit->setValidator(regExp.pattern().isEmpty()
                           ? nullptr
                           : new QRegularExpressionValidator(regExp, edit));
    delete old;
}

// Applies a range, step or suffix to a spin box; true when that changed the
// value it shows.
template <class Spin, class Attribute>
bool applySpinAttribute(Spin *spin, const Attribute &attr, const QString &attribute)
{
    using Value = decltype(spin->value());
    // With 50 shown, a new range of 0 to 10 clamps the spin box to 10 and the result is true.
    const Value before = spin->value();
    // Both bounds are set in one call whichever of them changed, since setting one alone can make
    // the spin box move the other.
    if (attribute == QLatin1String("minimum") || attribute == QLatin1String("maximum"))
        spin->setRange(attr("minimum").template value<Value>(),
                       attr("maximum").template value<Value>());
    else if (attribute == QLatin1String("singleStep"))
        spin->setSingleStep(attr("singleStep").template value<Value>());
    else if (attribute == QLatin1String("suffix"))
        spin->setSuffix(attr("suffix").toString());
    return spin->value() != before;
}

// The whole cell is the check box's hit area, not only its mark and text.
class BoolEditor : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

VariantEditorFactory::VariantEditorFactory(QObject *parent)
    : AbstractEditorFactory<VariantPropertyManager>(parent)
{
}

void VariantEditorFactory::connectPropertyManager(VariantPropertyManager *manager)
{
    // The value and attribute signals keep open editors up to date; disconnectPropertyManager()
    // cuts both.
    connect(manager, &VariantPropertyManager::valueChanged, this,
            &VariantEditorFactory::onValueChanged);
    connect(manager, &VariantPropertyManager::attributeChanged, this,
            [this](BrowserProperty *property, const QString &attribute) {
                onAttributeChanged(property, attribute);
            });
}

void VariantEditorFactory::disconnectPropertyManager(VariantPropertyManager *manager)
{
    disconnect(manager, nullptr, this, nullptr);
}

QWidget *VariantEditorFactory::createEditor(VariantPropertyManager *manager,
                                            BrowserProperty *property, QWidget *parent)
{
    QWidget *editor = nullptr;
    switch (manager->propertyType(property)) {
    case QMetaType::Int:
        editor = new QSpinBox(parent);
        break;
    case QMetaType::Double:
        editor = new QDoubleSpinBox(parent);
        break;
    case QMetaType::Bool: {
        auto *box = new BoolEditor(parent);
        // A click (or Space) is the whole edit: commit and close at once.
        connect(box, &QCheckBox::clicked, this, [this, box] { emit editingFinished(box); });
        editor = box;
        break;
    }
    case QMetaType::QString:
        editor = new QLineEdit(parent);
        break;
    // Also reached by a row the manager does not know, as its type is UnknownType.
    default:
        return nullptr;
    }
    editor->setAutoFillBackground(true);
    // Needed before showValue(), which finds the row, and with it the check box's caption, through
    // this entry.
    registerEditor(editor, property);
    // Decimals before the range: a spin box rounds its range to them.
    const QStringList attributes{QStringLiteral("decimals"), QStringLiteral("minimum"),
                                 QStringLiteral("singleStep"), QStringLiteral("suffix"),
                                 QStringLiteral("regExp")};
    // "maximum" is not in the list because "minimum" sets both bounds. Captions are left to
    // showValue().
    for (const QString &attribute : attributes)
        applyAttribute(editor, manager, property, attribute);
    // The value follows the range: a new spin box spans 0 to 99 and would turn 500 into 99.
    showValue(editor, manager->value(property));
    manager->lock();
    return editor;
}

void VariantEditorFactory::showValue(QWidget *editor, const QVariant &value)
{
    // A value put in by the program must not look like input to anyone listening to the editor.
    const QSignalBlocker blocker(editor);
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setValue(value.toInt());
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        spin->setValue(value.toDouble());
    } else if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        box->setChecked(value.toBool());
        const BrowserProperty *property = propertyForEditor(editor);
        if (VariantPropertyManager *manager = propertyManager(property))
            box->setText(manager->caption(property, value.toBool()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(value.toString());
    }
    // Notes what the editor made of the value. With two decimals 1.239 is held as 1.24; as 1.24 is
    // noted, closing the editor unchanged does not write the rounded number back.
    recordShown(editor);
}

void VariantEditorFactory::applyAttribute(QWidget *editor, VariantPropertyManager *manager,
                                          BrowserProperty *property, const QString &attribute)
{
    const QSignalBlocker blocker(editor);
    const auto attr = [&](const char *name) {
        return manager->attributeValue(property, QLatin1String(name));
    };
    bool clamped = false;
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        clamped = applySpinAttribute(spin, attr, attribute);
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        // Read before setDecimals(), which rounds: going to one decimal turns 1.26 into 1.3, and
        // applySpinAttribute() alone would miss that change.
        const double before = spin->value();
        if (attribute == QLatin1String("decimals"))
            spin->setDecimals(attr("decimals").toInt());
        clamped = applySpinAttribute(spin, attr, attribute) || spin->value() != before;
    } else if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        // Goes by the box's own state, not the row's value, so the caption fits the mark even if
        // the user has toggled it.
        if (attribute == QLatin1String("captions"))
            box->setText(manager->caption(property, box->isChecked()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        if (attribute == QLatin1String("regExp"))
            setValidator(edit, attr("regExp").toRegularExpression());
    }
    // A value the range or the decimals changed is not the user's.
    if (clamped)
        recordShown(editor);
}

void VariantEditorFactory::onValueChanged(BrowserProperty *property, const QVariant &value)
{
    // Untouched editors follow the row; the user's own input stays.
    for (QWidget *editor : editorsForProperty(property)) {
        // During a commit the committing editor still differs from its note, so it counts as
        // touched and is not rewritten; untouched editors of the same row take the new value.
        if (!isTouched(editor))
            showValue(editor, value);
    }
}

// Unlike a new value, an attribute also reaches touched editors. If it clamps what the user typed,
// applyAttribute() notes the result as the program's, and that number is not committed.
void VariantEditorFactory::onAttributeChanged(BrowserProperty *property, const QString &attribute)
{
    VariantPropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    for (QWidget *editor : editorsForProperty(property))
        applyAttribute(editor, manager, property, attribute);
}

QVariant VariantEditorFactory::editorValue(const QWidget *editor) const
{
    if (auto *spin = qobject_cast<const QSpinBox *>(editor))
        return spin->value();
    if (auto *spin = qobject_cast<const QDoubleSpinBox *>(editor))
        return spin->value();
    if (auto *box = qobject_cast<const QCheckBox *>(editor))
        return box->isChecked();
    if (auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    // An invalid value makes commitEditor() apply nothing.
    return QVariant();
}

void VariantEditorFactory::applyEdit(BrowserProperty *property, const QVariant &value)
{
    // The editor's limits do not settle the matter: the manager converts and checks the value
    // again before it stores it.
    if (VariantPropertyManager *manager = propertyManager(property))
        manager->applyEdit(property, value);
}

void VariantEditorFactory::editorReleased(AbstractPropertyManager *manager)
{
    unlockManager(manager);
}
