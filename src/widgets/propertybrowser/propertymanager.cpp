/*
 * Owns the rows and their data and announces changes. The base class creates and deletes rows,
 * while the variant and enum managers keep the data in tables keyed by the row's address. A value
 * changes on two paths: setValue() is the program's and emits valueChanged, then propertyUpdated;
 * applyEdit() is the user's and adds valueEdited at the end. Both ignore rows of other managers
 * and a value equal to the stored one. Attributes, texts and ranges have signals of their own,
 * followed by propertyUpdated when something changed.
 */
#include "propertymanager.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <limits>

// --- AbstractPropertyManager -------------------------------------------------

AbstractPropertyManager::AbstractPropertyManager(QObject *parent)
    : QObject(parent)
{
}

// Virtual calls made here reach this class's own versions, so a manager with data per row has to
// call clear() in its own destructor too. This call then finds the list empty.
AbstractPropertyManager::~AbstractPropertyManager()
{
    clear();
}

// Looks into the row, so the pointer has to be null or a living row.
bool AbstractPropertyManager::contains(const BrowserProperty *property) const
{
    return property && property->m_manager == this;
}

// The manager owns the new row, which lives until deleteProperty(), clear() or the manager's own
// end. initializeProperty() runs when the row is named and listed.
BrowserProperty *AbstractPropertyManager::addProperty(const QString &name)
{
    auto *property = new BrowserProperty(this);
    property->m_name = name;
    m_properties.append(property);
    initializeProperty(property);
    return property;
}

void AbstractPropertyManager::deleteProperty(BrowserProperty *property)
{
    if (contains(property))
        destroyProperty(property);
}

void AbstractPropertyManager::clear()
{
    // Reads the list afresh in each round, as a receiver of propertyDestroyed may have deleted
    // further rows.
    while (!m_properties.isEmpty())
        destroyProperty(m_properties.last());
}

void AbstractPropertyManager::destroyProperty(BrowserProperty *property)
{
    // Views and factories drop the row first, while it is still whole.
    emit propertyDestroyed(property);
    // The data goes after the signal, so receivers can still read the row's value, and before the
    // delete, because the tables are keyed by the row's address.
    uninitializeProperty(property);
    m_properties.removeOne(property);
    delete property;
}

bool AbstractPropertyManager::hasValue(const BrowserProperty *) const
{
    return true;
}

QString AbstractPropertyManager::valueText(const BrowserProperty *) const
{
    return QString();
}

QIcon AbstractPropertyManager::valueIcon(const BrowserProperty *) const
{
    return QIcon();
}

void AbstractPropertyManager::initializeProperty(BrowserProperty *)
{
}

void AbstractPropertyManager::uninitializeProperty(BrowserProperty *)
{
}

// --- GroupPropertyManager ----------------------------------------------------

GroupPropertyManager::GroupPropertyManager(QObject *parent)
    : AbstractPropertyManager(parent)
{
}

GroupPropertyManager::~GroupPropertyManager()
{
    clear();
}

bool GroupPropertyManager::hasValue(const BrowserProperty *) const
{
    // No value cell for such rows: they just group others.
    return false;
}

// --- VariantPropertyManager --------------------------------------------------

namespace {

// The names by which setAttribute() and attributeValue() tell attributes apart. The editor factory
// spells the same names as literals, so a renamed attribute has to change there as well.
const QString attrMinimum = QStringLiteral("minimum");
const QString attrMaximum = QStringLiteral("maximum");
const QString attrSingleStep = QStringLiteral("singleStep");
const QString attrDecimals = QStringLiteral("decimals");
const QString attrSuffix = QStringLiteral("suffix");
const QString attrReadOnly = QStringLiteral("readOnly");
const QString attrCaptions = QStringLiteral("captions");
const QString attrTextVisible = QStringLiteral("textVisible");
const QString attrRegExp = QStringLiteral("regExp");

// The check box drawn before the caption of a Bool row.
QIcon checkBoxIcon(bool checked)
{
    QStyle *style = QApplication::style();
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option);
    option.rect = QRect(0, 0, width, height);
    QPixmap pixmap(width, height);
    // A new pixmap has undefined content; the transparent ground lets the cell show around the
    // mark.
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    return QIcon(pixmap);
}

// Follows the default locale's decimal sign but leaves out group separators, so 1234.5 does not
// become 1,234.5.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

VariantPropertyManager::VariantPropertyManager(QObject *parent)
    : AbstractPropertyManager(parent)
{
}

VariantPropertyManager::~VariantPropertyManager()
{
    // Here clear() still reaches this class's uninitializeProperty().
    clear();
}

bool VariantPropertyManager::isTypeSupported(int type)
{
    return type == QMetaType::QString || type == QMetaType::Int || type == QMetaType::Double
           || type == QMetaType::Bool;
}

BrowserProperty *VariantPropertyManager::addProperty(int type, const QString &name)
{
    // Checked before a row is made, so a refused type leaves nothing behind.
    if (!isTypeSupported(type))
        return nullptr;
    BrowserProperty *property = AbstractPropertyManager::addProperty(name);
    // Creates the row's entry. The type is fixed from here on, and later values are converted to
    // it.
    Data &data = m_data[property];
    data.type = type;
    switch (type) {
    case QMetaType::Int:
        data.value = 0;
        // The whole range of the type: until a bound is set, no int is refused.
        data.minimum = std::numeric_limits<int>::min();
        data.maximum = std::numeric_limits<int>::max();
        data.singleStep = 1;
        break;
    case QMetaType::Double:
        data.value = 0.0;
        // The negated maximum, because min() of a double is the smallest positive normal number,
        // not the lowest one.
        data.minimum = -std::numeric_limits<double>::max();
        data.maximum = std::numeric_limits<double>::max();
        data.singleStep = 1.0;
        break;
    case QMetaType::Bool:
        data.value = false;
        // Index 0 is the text for false, index 1 the one for true, as caption() reads them.
        data.captions = QStringList{tr("False"), tr("True")};
        break;
    default:
        data.value = QString();
        break;
    }
    return property;
}

void VariantPropertyManager::uninitializeProperty(BrowserProperty *property)
{
    m_data.remove(property);
}

int VariantPropertyManager::propertyType(const BrowserProperty *property) const
{
    const auto it = m_data.constFind(property);
    return it == m_data.constEnd() ? int(QMetaType::UnknownType) : it->type;
}

QVariant VariantPropertyManager::value(const BrowserProperty *property) const
{
    return m_data.value(property).value;
}

// The program's path checks neither range nor pattern, so a row may show a value that the user
// could not enter.
void VariantPropertyManager::setValue(BrowserProperty *property, const QVariant &value)
{
    const auto it = m_data.find(property);
    if (it == m_data.end())
        return;
    QVariant converted = value;
    // convert() works in place: the text "42" is stored as the number 42 in an Int row, while
    // "abc" fails to convert and leaves the row as it was.
    if (!converted.convert(it->type) || converted == it->value)
        return;
    it->value = converted;
    emit valueChanged(property, converted);
    emit propertyUpdated(property);
}

// An attribute the row's type does not have gives an invalid value, for instance "decimals" of an
// Int row.
QVariant VariantPropertyManager::attributeValue(const BrowserProperty *property,
                                                const QString &attribute) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.constEnd())
        return QVariant();
    const Data &data = *it;
    const bool number = data.type == QMetaType::Int || data.type == QMetaType::Double;
    // Kept in the row itself rather than in the table, so it applies to all types.
    if (attribute == attrReadOnly)
        return property->isReadOnly();
    if (number && attribute == attrMinimum)
        return data.minimum;
    if (number && attribute == attrMaximum)
        return data.maximum;
    if (number && attribute == attrSingleStep)
        return data.singleStep;
    if (number && attribute == attrSuffix)
        return data.suffix;
    if (data.type == QMetaType::Double && attribute == attrDecimals)
        return data.decimals;
    if (data.type == QMetaType::Bool && attribute == attrCaptions)
        return data.captions;
    if (data.type == QMetaType::Bool && attribute == attrTextVisible)
        return data.textVisible;
    if (data.type == QMetaType::QString && attribute == attrRegExp)
        return data.regExp;
    return QVariant();
}

void VariantPropertyManager::setRange(BrowserProperty *property, Data &data,
                                      const QVariant &minimum, const QVariant &maximum)
{
    // Compared before storing; then both bounds are stored before the first signal, because the
    // editor factory reads the pair back on a change of either.
    const bool minChanged = minimum != data.minimum;
    const bool maxChanged = maximum != data.maximum;
    data.minimum = minimum;
    data.maximum = maximum;
    // Only the bounds change: the shown value stays what the program set.
    if (minChanged)
        emit attributeChanged(property, attrMinimum, minimum);
    if (maxChanged)
        emit attributeChanged(property, attrMaximum, maximum);
    // Sent once, even if both bounds moved.
    if (minChanged || maxChanged)
        emit propertyUpdated(property);
}

void VariantPropertyManager::setAttribute(BrowserProperty *property, const QString &attribute,
                                          const QVariant &value)
{
    const auto it = m_data.find(property);
    if (it == m_data.end())
        return;
    Data &data = *it;
    if (attribute == attrReadOnly) {
        property->setReadOnly(value.toBool());
        // Sent even if the flag was already set that way; the other attributes stay silent when
        // nothing changes.
        emit attributeChanged(property, attribute, value.toBool());
        return;
    }
    if (data.type == QMetaType::Int || data.type == QMetaType::Double) {
        const bool isInt = data.type == QMetaType::Int;
        // Brings input to the row's type, so bounds and steps are stored and compared as int in an
        // Int row and as double in a Double row.
        const auto number = [isInt](const QVariant &v) {
            return isInt ? QVariant(v.toInt()) : QVariant(v.toDouble());
        };
        const auto less = [isInt](const QVariant &a, const QVariant &b) {
            return isInt ? a.toInt() < b.toInt() : a.toDouble() < b.toDouble();
        };
        if (attribute == attrMinimum) {
            const QVariant minimum = number(value);
            // Keeps minimum <= maximum by moving the other bound along: with 0 to 10, a minimum of
            // 20 gives 20 to 20.
            setRange(property, data, minimum, less(data.maximum, minimum) ? minimum : data.maximum);
            return;
        }
        if (attribute == attrMaximum) {
            const QVariant maximum = number(value);
            // The mirror case: with 5 to 10, a maximum of 3 gives 3 to 3.
            setRange(property, data, less(maximum, data.minimum) ? maximum : data.minimum, maximum);
            return;
        }
        if (attribute == attrSingleStep) {
            const QVariant step = number(value);
            // A step of zero or less is ignored, as is one equal to the stored step.
            if (!less(number(0), step) || step == data.singleStep)
                return;
            data.singleStep = step;
        } else if (attribute == attrSuffix) {
            if (value.toString() == data.suffix)
                return;
            data.suffix = value.toString();
        } else if (!isInt && attribute == attrDecimals) {
            // Limited before it is compared: 20 is taken as 13 and -1 as 0, so asking for 20 twice
            // reports one change at most.
            const int decimals = qBound(0, value.toInt(), 13);
            if (decimals == data.decimals)
                return;
            data.decimals = decimals;
        } else {
            return;
        }
    } else if (data.type == QMetaType::Bool) {
        if (attribute == attrCaptions) {
            if (value.toStringList() == data.captions)
                return;
            // The list may hold fewer than two texts; caption() fills the gap.
            data.captions = value.toStringList();
        } else if (attribute == attrTextVisible) {
            if (value.toBool() == data.textVisible)
                return;
            data.textVisible = value.toBool();
        } else {
            return;
        }
    } else if (data.type == QMetaType::QString && attribute == attrRegExp) {
        // Takes a finished expression along with its options, or a plain text as the pattern.
        const QRegularExpression regExp = value.userType() == QMetaType::QRegularExpression
                                              ? value.toRegularExpression()
                                              : QRegularExpression(value.toString());
        if (regExp == data.regExp)
            return;
        // The stored text is not checked against the new pattern, which counts from the next
        // applyEdit() on.
        data.regExp = regExp;
    } else {
        return;
    }
    // Reached when an attribute has really changed. The value is read back, so receivers get it as
    // stored, for instance 13 decimals where 20 were asked for.
    emit attributeChanged(property, attribute, attributeValue(property, attribute));
    emit propertyUpdated(property);
}

// With "Off" as the only caption, false gives "Off" and true falls back to the translated "True".
// An unknown row has no captions and gets the fallback for both.
QString VariantPropertyManager::caption(const BrowserProperty *property, bool value) const
{
    const QStringList captions = m_data.value(property).captions;
    const int index = value ? 1 : 0;
    if (index < captions.size())
        return captions.at(index);
    return value ? tr("True") : tr("False");
}

bool VariantPropertyManager::hasValue(const BrowserProperty *property) const
{
    return m_data.contains(property);
}

QString VariantPropertyManager::valueText(const BrowserProperty *property) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.constEnd())
        return QString();
    switch (it->type) {
    case QMetaType::Int:
        return QString::number(it->value.toInt()) + it->suffix;
    case QMetaType::Double:
        // With two decimals and the suffix " m", 1234.5 reads "1234.50 m" where the locale uses a
        // point. Rounding affects the text alone, not the stored value.
        return numberLocale().toString(it->value.toDouble(), 'f', it->decimals) + it->suffix;
    case QMetaType::Bool:
        // With the text hidden, the check box icon alone shows the state.
        return it->textVisible ? caption(property, it->value.toBool()) : QString();
    default:
        return it->value.toString();
    }
}

QIcon VariantPropertyManager::valueIcon(const BrowserProperty *property) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.constEnd() || it->type != QMetaType::Bool)
        return QIcon();
    // Drawn at first use, then shared by the Bool rows of this manager; the reference lets the
    // drawn icon be kept for the next call.
    QIcon &icon = it->value.toBool() ? m_checkedIcon : m_uncheckedIcon;
    if (icon.isNull())
        icon = checkBoxIcon(it->value.toBool());
    return icon;
}

// Expects a value already converted to the row's type. Both bounds belong to the range.
bool VariantPropertyManager::accepts(const Data &data, const QVariant &value) const
{
    switch (data.type) {
    case QMetaType::Int:
        return value.toInt() >= data.minimum.toInt() && value.toInt() <= data.maximum.toInt();
    case QMetaType::Double:
        return value.toDouble() >= data.minimum.toDouble()
               && value.toDouble() <= data.maximum.toDouble();
    case QMetaType::QString: {
        // Without a pattern any text passes. Otherwise the whole text has to match, not just a
        // part of it: [0-9]+ lets 12 through but not 12a.
        if (data.regExp.pattern().isEmpty())
            return true;
        // A broken pattern lets nothing through.
        const QRegularExpression whole(QRegularExpression::anchoredPattern(data.regExp.pattern()),
                                       data.regExp.patternOptions());
        return whole.isValid() && whole.match(value.toString()).hasMatch();
    }
    default:
        return true;
    }
}

// The user's path: in a range of 0 to 10 it refuses 11, which setValue() would store. On false
// nothing was stored and no signal sent.
bool VariantPropertyManager::applyEdit(BrowserProperty *property, const QVariant &value)
{
    const auto it = m_data.find(property);
    if (it == m_data.end())
        return false;
    QVariant converted = value;
    // The conversion comes first, as both the range check and the comparison need the row's own
    // type.
    if (!converted.convert(it->type) || !accepts(*it, converted) || converted == it->value)
        return false;
    it->value = converted;
    emit valueChanged(property, converted);
    emit propertyUpdated(property);
    // Last: a receiver may delete the row.
    emit valueEdited(property, converted);
    return true;
}

// --- EnumPropertyManager -----------------------------------------------------

EnumPropertyManager::EnumPropertyManager(QObject *parent)
    : AbstractPropertyManager(parent)
{
}

EnumPropertyManager::~EnumPropertyManager()
{
    // As in the other managers with a table, the rows go while uninitializeProperty() is still
    // this class's version.
    clear();
}

void EnumPropertyManager::uninitializeProperty(BrowserProperty *property)
{
    m_data.remove(property);
}

int EnumPropertyManager::value(const BrowserProperty *property) const
{
    return m_data.value(property).value;
}

QStringList EnumPropertyManager::enumNames(const BrowserProperty *property) const
{
    return m_data.value(property).names;
}

void EnumPropertyManager::setValue(BrowserProperty *property, int position)
{
    if (!contains(property))
        return;
    // Adding a row makes no entry; the first write does, and until then readers get a default one.
    // The contains() test has to come before, or a foreign row would gain an entry here.
    Data &data = m_data[property];
    // A position without a text is refused, so the texts have to be set before the position.
    if (position < 0 || position >= data.names.size() || position == data.value)
        return;
    data.value = position;
    emit valueChanged(property, position);
    emit propertyUpdated(property);
}

void EnumPropertyManager::setEnumNames(BrowserProperty *property, const QStringList &names)
{
    if (!contains(property))
        return;
    Data &data = m_data[property];
    if (names == data.names)
        return;
    data.names = names;
    const int oldValue = data.value;
    // A position that still has a text stays, whatever the text now says. From position 2, a list
    // of three keeps 2, a list of two goes to 0 and an empty list to -1.
    if (data.value < 0 || data.value >= names.size())
        data.value = names.isEmpty() ? -1 : 0;
    // The texts are announced before the position, so a receiver of valueChanged has already had
    // the chance to take in the list it points into.
    emit enumNamesChanged(property, names);
    if (data.value != oldValue)
        emit valueChanged(property, data.value);
    emit propertyUpdated(property);
}

QString EnumPropertyManager::valueText(const BrowserProperty *property) const
{
    const Data data = m_data.value(property);
    // An empty text for a position outside the list, such as -1 when there are no texts.
    return data.names.value(data.value);
}

// The same checks as setValue(), but with a result and a closing valueEdited that marks the change
// as the user's.
bool EnumPropertyManager::applyEdit(BrowserProperty *property, int position)
{
    if (!contains(property))
        return false;
    Data &data = m_data[property];
    if (position < 0 || position >= data.names.size() || position == data.value)
        return false;
    data.value = position;
    emit valueChanged(property, position);
    emit propertyUpdated(property);
    emit valueEdited(property, position);
    return true;
}
