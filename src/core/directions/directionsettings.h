#pragma once

#include "storable.h"

#include <QMap>
#include <QObject>
#include <QString>

class PanelSession;

// The panel's event delivery directions: one record per direction index, as
// the panel sends them (operation 49), as read from a configuration file or
// as last written (operation 124). Section "Directions" of configuration
// files: an array with one object per direction.
//
// The directions are those up to the session's edition limit
// (KestrinCompatProxy::maxDirections; a record for an index above the limit
// is ignored).
class DirectionSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit DirectionSettings(PanelSession *session, QObject *parent = nullptr);

    // Writes every direction held, in index order, each with the flag that
    // tells the panel whether it was read from a configuration file.
    void sendToDevice() override;
    QJsonValue toJSON() const override;
    // Reads a section (an array) of generation 2.0 or 1.02; every complete
    // direction read is written to the panel at once. Returns false, changing
    // nothing, for an empty or missing section.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override;

    // Every direction held, by index.
    QMap<int, s_ExtMemDataGSMDirection> getAllDirection() const { return m_dirSettings; }
    // Replaces the directions held.
    void setAllDirections(const QMap<int, s_ExtMemDataGSMDirection> &directions);

    // The name of a direction; "Direction #n" (n = index + 1) for an empty
    // one; an empty text for an index beyond the known directions.
    QString directionName(int index) const;

public slots:
    // A direction record from the panel: kept under its index, with the
    // settings version 1/1.
    void updateSettings(unsigned char index, const s_ExtMemDataGSMDirection &record);

signals:
    void settingsUpdated(unsigned char index, s_ExtMemDataGSMDirection &record);
    void loadingStarted();
    void loadingFinished();

private:
    PanelSession *m_session;
    // The number of known direction indexes: the edition's limit.
    int knownDirections() const;
    bool readDirection(const QJsonObject &object, ConfigVersion version);

    QMap<int, s_ExtMemDataGSMDirection> m_dirSettings;
    bool mLoadDirectionDataFromFile = false;
};
