/*
 * Builds sensors from prepared records on a recording session and turns what they show and write
 * into strings and records that a test can compare. Status and settings are changed by copying the
 * held record, editing the copy and handing the whole copy back to the sensor. The row helpers
 * read a group's children at the moment of the call, so their result is a snapshot that later
 * updates don't touch.
 */
#include "propertyfixture.h"

#include "recordfields.h"

PropertyFixture::PropertyFixture()
{
    ensureLogger();
}

Sensor::SPtr PropertyFixture::device(int type, const std::function<void(s_FullSensorData &)> &edit, uint8_t id)
{
    s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 1);
    if (edit)
        edit(full);
    Sensor::SPtr s(new Sensor(panel.session(), id, full));
    s->setProtocol(panel.protocol());
    SensorPropertyTree::of(s.data());
    return s;
}

SensorPropertyTree &PropertyFixture::tree(const Sensor::SPtr &sensor)
{
    return *SensorPropertyTree::of(sensor.data());
}

SensorProperty *PropertyFixture::find(const Sensor::SPtr &sensor, const QString &tag)
{
    return tree(sensor).findProperty(tag);
}

SensorProperty *PropertyFixture::find(const Sensor::SPtr &sensor, const QString &group, const QString &tag)
{
    return SensorProperty::findInGroup(tree(sensor).root(), tag, group);
}

void PropertyFixture::setStatus(Sensor &sensor, const std::function<void(s_SensorIntData &)> &edit)
{
    s_SensorIntData status = sensor.status();
    edit(status);
    sensor.updateStatus(status);
}

void PropertyFixture::setData(Sensor &sensor, const std::function<void(s_ExtMemDataSensor &)> &edit)
{
    // The edit works on a copy, so the sensor sees one complete changed record instead of its own
    // record altered field by field.
    s_ExtMemDataSensor record = sensor.data();
    edit(record);
    sensor.updateData(record);
}

QList<s_ExtMemDataSensor> PropertyFixture::writes() const
{
    QList<s_ExtMemDataSensor> records;
    for (const QByteArray &message : panel.withOperation(_MenuConfigWriteSensor)) {
        const QByteArray payload = RecordingSession::payload(message);
        s_ExtMemDataSensor record;
        // A payload shorter than the record fills only its front, so the rest has to be zero
        // already. The std::min below also cuts a longer payload, which would otherwise run past
        // the record.
        std::memset(&record, 0, sizeof record);
        std::memcpy(&record, payload.constData(), std::min<std::size_t>(sizeof record, std::size_t(payload.size())));
        records.append(record);
    }
    return records;
}

QString colorName(const QColor &color)
{
    // Invalid and fully transparent colours both count as no highlight, which shownText() then
    // leaves unmarked.
    if (!color.isValid() || color.alpha() == 0)
        return QString();
    if (color == Sensor::s_ColorSettings::red)
        return QStringLiteral("red");
    if (color == Sensor::s_ColorSettings::yellow)
        return QStringLiteral("yellow");
    if (color == Sensor::s_ColorSettings::gray)
        return QStringLiteral("gray");
    if (color == Sensor::s_ColorSettings::blue)
        return QStringLiteral("blue");
    // A colour outside the four known ones comes out as "#rrggbb", so a failed comparison still
    // tells which it was.
    return color.name();
}

QVector<ShownRow> shownRows(const SensorProperty &group, bool partitionLocked)
{
    QVector<ShownRow> rows;
    for (const SensorProperty::Node &child : group.children) {
        ShownRow row;
        row.tag = child->tag;
        row.name = child->name;
        // Command rows are described by their button caption, the other rows by their value.
        row.text = child->type == SensorProperty::PropertyType::Command ? child->buttonText() : child->valueText();
        row.enabled = child->isEnabled(partitionLocked);
        row.color = colorName(child->currentColor());
        rows.append(row);
    }
    return rows;
}

QString shownText(const SensorProperty &group)
{
    QStringList parts;
    for (const ShownRow &row : shownRows(group)) {
        QString part = row.tag + QLatin1Char('=') + row.text;
        if (!row.enabled)
            part += QStringLiteral(" (off)");
        if (!row.color.isEmpty())
            part += QStringLiteral(" [%1]").arg(row.color);
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}

QString childTags(const SensorProperty &group)
{
    QStringList tags;
    for (const SensorProperty::Node &child : group.children)
        tags.append(child->tag);
    return tags.join(QLatin1Char(' '));
}
