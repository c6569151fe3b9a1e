#pragma once

#include "channelsettings.h"
#include "storable.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class PanelSession;

// The panel's event delivery directions: the last known record of every
// direction index (as the panel sent it, as read from a configuration file or
// as last written), and a working copy of the one direction being edited,
// with three channel accessors bound to its channels. The editors change only
// the working copy; saving writes it to the panel (operation 124) or, in
// viewing mode, into the open file. Section "Directions" of configuration
// files: an array with one object per direction.
//
// The directions are those below the session's edition limit
// (KestrinCompatProxy::maxDirections); the panel's record for the index of
// the limit itself (the managing user's) is kept but never edited.
class DirectionSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit DirectionSettings(PanelSession *session, QObject *parent = nullptr);

    // Writes the working copy (sealed) as the record of its direction and
    // sends it with the flag telling whether it came from a configuration
    // file; the flag is cleared afterwards. Nothing without a selected
    // direction.
    void sendToDevice() override;
    // The stored records (not the working copy), version 2.0.
    QJsonValue toJSON() const override;
    // Reads a section of generation 2.0 or 1.02; every complete direction read
    // is written to the panel at once. Returns false, changing nothing, for
    // an empty or missing section, and false when a direction was refused
    // (index beyond the panel's directions, a value the panel does not know,
    // a host name without DNS); the others are still read.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override;

    // Saves the working copy the way a page saves: in viewing mode into the
    // open file (the section with the working copy as its direction's
    // record), otherwise to the panel.
    void saveDirection();

    // Every stored direction, by index.
    QMap<int, s_ExtMemDataGSMDirection> getAllDirection() const { return m_dirSettings; }
    // Replaces the stored directions; the selection is dropped.
    void setAllDirections(const QMap<int, s_ExtMemDataGSMDirection> &directions);

    // Accessor 0 (main), 1 or 2 (reserves) of the working copy; null while
    // no direction is selected.
    ChannelSettings *getChannelSettings(unsigned char channel) const;
    bool isSelected() const { return m_selected; }
    int directionId() const { return m_id; }
    // The working copy's name ("Direction #n" for an empty one).
    QString directionName() const;
    // The name of a direction: the working copy's for the selected one,
    // "Direction #n" (n = index + 1) for an empty one, an empty text beyond
    // the panel's directions.
    QString directionName(int index) const;
    // Renames the working copy; an empty name stores "Direction #nn". False
    // while no direction is selected.
    bool setDirectionName(const QString &name);
    static QString fromUINT8(const unsigned char *text);
    static void fromString(const QString &text, unsigned char *buffer);

    eventFilter_t filter() const { return m_settingsTemp.settings.filter; }
    void setFilter(const eventFilter_t &filter) { m_settingsTemp.settings.filter = filter; }
    const s_ExtMemDataGSMDirection &workingCopy() const { return m_settingsTemp; }

    // Whether event n of a group may be chosen for the working copy's
    // channel types on the session's edition.
    bool powerEventAvailable(int event) const;
    bool partitionEventAvailable(int event) const;
    bool zoneEventAvailable(int event) const;
    bool systemEventAvailable(int event) const;
    bool outEventAvailable(int event) const;
    // Clears the working copy's filter bits of the events that are not
    // available; other bits and masks stay.
    void clearUnavailableEvents();

    bool dc09cmp(const channelGSMDC9_t &a, const channelGSMDC9_t &b) const;
    bool surGardCmp(const channelGSMDC9_t &a, const channelGSMDC9_t &b) const;
    // Every SMS, Kavrel SMS and call channel of the working copy has a phone
    // number (true without a selection).
    bool canSave() const;
    // Whether the working copy differs from the direction as it was loaded
    // into the editor: any byte of the name, of a channel or of the filter
    // (events that are unavailable anyway do not count).
    bool isModified() const;
    // The editor loaded the working copy (and adjusted what its inputs
    // cannot show): that state is what later edits are measured against.
    void markLoaded();
    bool isActive() const;
    // The number of DC-09 and SurGard channels of a record.
    static int ipChannelCount(const s_ExtMemDataGSMDirection &record);
    // The first value of one delivery channel of a file that the reader
    // refuses (a channel type, link channel or test setting the panel does
    // not know, a test time outside the day, a host name without DNS), as
    // "member: what is wrong"; empty when the reader takes the channel.
    static QString channelFault(const QJsonObject &channel, ConfigVersion version);
    // A direction of the file beyond this panel's directions.
    QString panelFault(const QJsonValue &value, ConfigVersion version) const override;
    // Asks the panel to restore the defaults of the selected direction.
    void resetSettings();
    void updateDirectionDisabled();

    // Set by the direction editor while the edited name repeats another
    // direction's or does not fit; the editor then refuses to save.
    bool lockSave = false;

public slots:
    // Selects a direction: its stored record becomes the working copy.
    void setDataPointer(unsigned char index);
    // A direction record from the panel: kept under its index, with the
    // settings version 1/1.
    void updateSettings(unsigned char index, const s_ExtMemDataGSMDirection &record);
    // Drops the edits: the stored record becomes the working copy again.
    void cancelSettings();

signals:
    void settingsUpdated(unsigned char index, s_ExtMemDataGSMDirection &record);
    void loadingStarted();
    void loadingFinished();

private:
    enum class Group
    {
        Partition,
        Zone,
        Power,
        System,
        Out,
    };
    bool eventAvailable(Group group, int event) const;
    // The diagnostic text (with %1 for the channel's number) naming the block
    // of the channel's type that differs between the two copies; empty when
    // that block is the same or the type has none.
    QString typeBlockChange(const s_channelGSMsett &w, const s_channelGSMsett &b) const;
    eventFilter_t withoutUnavailable(eventFilter_t filter) const;
    // The number of known direction indexes: the edition's limit.
    int knownDirections() const;
    bool commitWorkingCopy();
    bool readDirection(const QJsonObject &object, ConfigVersion version, QString *refusal);
    bool parsChannelSett(unsigned char index, s_ExtMemDataGSMDirection &record, const QJsonArray &channels,
                         ConfigVersion version, QString *refusal);
    void bindChannels();

    PanelSession *m_session;
    unsigned char m_id = 0;
    bool m_selected = false;
    s_ExtMemDataGSMDirection m_settingsTemp;
    s_ExtMemDataGSMDirection m_loaded;
    QMap<int, s_ExtMemDataGSMDirection> m_dirSettings;
    std::array<ChannelSettings *, 3> m_channel{};
    bool mLoadDirectionDataFromFile = false;
};
