#pragma once

#include "sensor.h"

#include <QObject>
#include <QStandardItem>
#include <QString>

// One tile of a partition page's device list: a radio device, the wired loop
// or a local output. It keeps the slowly changing answers (summary text,
// picture, tooltip) in its item data and rebuilds them on every live status
// of the device; the colours are worked out on every request. It is never
// put into a QStandardItemModel: the device list model asks it directly.
// The item keeps its device alive.
class SensorListViewItem : public QObject, public QStandardItem
{
    Q_OBJECT
public:
    explicit SensorListViewItem(Sensor::SPtr sensor);
    ~SensorListViewItem() override;

    // The stored roles; BackgroundRole (status colour), ForegroundRole (text
    // colour) and UserRole (the device as a Sensor pointer) computed.
    QVariant data(int role = Qt::UserRole + 1) const override;

    Sensor::SPtr sensor() const { return m_sensor; }
    // Selectable, drag and drop enabled, enabled.
    static Qt::ItemFlags flags();
    // The picture of a device type in the program's resources.
    static QString getIconPath(int type);

    // The tooltip tables. Every value put into them is HTML-escaped.
    QString getToolTip(const QString &reserveRow) const;
    QString getToolTipPlinta() const;
    QString getToolTipLocalOut() const;
    QString getToolTipLoop() const;

    // The colour rules every device follows and those of its type; each only
    // raises flags.
    void setGeneralColors(bool &red, bool &yellow, bool &gray) const;
    void setSpecificColors(bool &red, bool &yellow, bool &gray) const;

public slots:
    // Rebuilds the stored texts from the device's live status.
    void statusUpdated();

private:
    bool isLocalOut() const;
    bool viewingMode() const;
    QVariant background() const;

    Sensor::SPtr m_sensor;
};
