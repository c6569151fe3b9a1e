/*
 * Runs the settings objects against a scripted panel, through the HID interface and the protocol,
 * in one read and one write of all settings. init builds the link from the bottom up and gives the
 * panel a list of patterned records; the test reads them all, compares what each object holds,
 * sends everything back and compares the requests the panel received. The same list, m_records,
 * serves as the panel's answers and as the source of the expected bytes. The objects must exist
 * before the read starts, and the comparisons must wait until the messages have crossed the link.
 */
#include "beepersettings.h"
#include "debugsettings.h"
#include "devicesettings.h"
#include "directionsettings.h"
#include "ethernetsettings.h"
#include "gsmsettings.h"
#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "hidtesthelpers.h"
#include "ledssettings.h"
#include "objectsettings.h"
#include "outputgroupssettings.h"
#include "panelsession.h"
#include "scriptedpanel.h"
#include "settingsfixture.h"
#include "testmain.h"
#include "wirelesssettings.h"

#include <QTest>

// The settings objects against a scripted panel over the link's own threads:
// each keeps the record the panel sends in its read of all settings and
// writes it back, prepared and sealed, under its write operation.
class TestSettingsLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedPanel> m_panel;
    std::unique_ptr<HIDInterface> m_hid;
    // Works on the raw pointer of the interface above, so it is made after it and destroyed before
    // it.
    std::unique_ptr<Protocol> m_protocol;
    QList<ScriptedPanel::Message> m_records;

    template <class R>
    void add(e_ID_OPER operation, quint16 index, const R &record)
    {
        // The bytes are copied as they lie in memory, so R has to be a plain structure.
        m_records.append({operation, index, QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))});
    }

    template <class R>
    R recordOf(e_ID_OPER operation, quint16 index = 0) const
    {
        // An operation that was not added gives a zeroed record. The index matters for the
        // directions, where 0 and 1 share one operation.
        R r = zeroed<R>();
        for (const ScriptedPanel::Message &m : m_records)
            if (m.operation == operation && m.index == index)
                records::readRecord(m.data, r, 0);
        return r;
    }

    // The messages the panel received with this operation.
    QList<SentMessage> received(e_ID_OPER operation) const
    {
        QList<SentMessage> list;
        for (const QByteArray &request : m_panel->requests()) {
            const SentMessage m = SentMessage::of(request);
            if (m.operation == operation)
                list.append(m);
        }
        return list;
    }

    template <class R>
    static QByteArray prepared(R r)
    {
        // Works on its own copy, so the caller's record stays as it was.
        records::prepareToSend(r);
        return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
    }

private slots:
    void initTestCase() { LogCapture make; }
    void init()
    {
        HidDouble::reset();
        // The panel has to be plugged in before the scan that looks for it. After toListening the
        // link must be open; if it is not, QVERIFY returns before a Protocol is made on it.
        m_panel = ScriptedPanel::plugIn(QStringLiteral("0A02"));
        m_hid = std::make_unique<HIDInterface>(nullptr, fastTiming());
        m_hid->finder()->scan();
        m_hid->toListening();
        QVERIFY(m_hid->isOpen());
        m_protocol = std::make_unique<Protocol>(m_hid.get());

        m_records.clear();
        // Each record gets its own seed, from 1 to 11, so a record stored in the wrong object, or
        // direction 1 in place of 0, shows as a difference.
        add(_MenuConfigReadBeeper, 0, patterned<s_ExtMemDataBeeper>(1));
        add(_MenuConfigReadLeds, 0, patterned<s_ExtMemDataLeds>(2));
        add(_MenuConfigReadObject, 0, patterned<s_ExtMemDataObject>(3));
        add(_MenuConfigReadDevice, 0, patterned<s_ExtMemDataDevice>(4));
        add(_MenuConfigReadWireless, 0, patterned<s_ExtMemDataWireless>(5));
        add(_MenuConfigReadGSMSettings, 0, patterned<s_ExtMemDataGSM>(6));
        add(_MenuConfigReadGSMDirection, 0, patterned<s_ExtMemDataGSMDirection>(7));
        add(_MenuConfigReadGSMDirection, 1, patterned<s_ExtMemDataGSMDirection>(8));
        add(_MenuConfigReadEthSettings, 0, patterned<s_ExtMemDataEth>(9));
        add(_MenuConfigReadDebug, 0, patterned<s_ExtMemDataDebug>(10));
        s_ExtMemDataOutGroup group = patterned<s_ExtMemDataOutGroup>(11);
        // The name goes in before the seal, which would not fit a record changed afterwards.
        records::setName(group.groupName, QStringLiteral("Group three"));
        add(_MenuConfigReadOutGroup, 3, sealed(group));
        m_panel->setSettings(m_records);
    }
    void cleanup()
    {
        // Taken down from the top, the user before what it uses: the protocol, the interface, the
        // panel, and then the HID double.
        m_protocol.reset();
        m_hid.reset();
        m_panel.reset();
        HidDouble::reset();
    }

    void readAndWriteBack()
    {
        Protocol *p = m_protocol.get();
        // The objects of one login, writing with the panel link's protocol.
        PanelSession session;
        // The session gets its protocol and edition before the settings objects are made on it. It
        // is also declared before them, so it is destroyed after them.
        session.setProtocol(p);
        session.compatProxy().toISP0();
        BeeperSettings beeper(&session);
        LedsSettings leds(&session);
        ObjectSettings object(&session);
        DeviceSettings device(&session);
        WirelessSettings wireless(&session);
        GSMSettings gsm(&session);
        DirectionSettings directions(&session);
        EthernetSettings ethernet(&session);
        DebugSettings debug(&session);
        OutputGroupsSettings groups(&session);

        int complete = 0;
        connect(p, &Protocol::settingsReadComplete, this, [&] { ++complete; });
        p->readAllSettings();
        // The answers come over the link's threads, so the test has to run the event loop until
        // the read reports its end.
        QTRY_COMPARE(complete, 1);

        // What the panel sent is held.
        QVERIFY(sameBytes(beeper.record(), recordOf<s_ExtMemDataBeeper>(_MenuConfigReadBeeper)));
        QVERIFY(sameBytes(leds.record(), recordOf<s_ExtMemDataLeds>(_MenuConfigReadLeds)));
        QVERIFY(sameBytes(object.record(), recordOf<s_ExtMemDataObject>(_MenuConfigReadObject)));
        QVERIFY(sameBytes(*device.getSettings(), recordOf<s_ExtMemDataDevice>(_MenuConfigReadDevice)));
        QVERIFY(sameBytes(wireless.record(), recordOf<s_ExtMemDataWireless>(_MenuConfigReadWireless)));
        QVERIFY(sameBytes(gsm.record(), recordOf<s_ExtMemDataGSM>(_MenuConfigReadGSMSettings)));
        QVERIFY(sameBytes(ethernet.record(), recordOf<s_ExtMemDataEth>(_MenuConfigReadEthSettings)));
        QVERIFY(sameBytes(debug.record(), recordOf<s_ExtMemDataDebug>(_MenuConfigReadDebug)));
        QCOMPARE(directions.getAllDirection().keys(), (QList<int>{0, 1}));
        QCOMPARE(groups.getGroupName(3), QStringLiteral("Group three"));

        // Everything goes back.
        for (Storable *s : std::initializer_list<Storable *>{&beeper, &leds, &object, &device, &wireless, &gsm,
                                                               &directions, &ethernet, &debug, &groups}) {
            // The directions write the one being edited: each in turn.
            if (s == &directions) {
                for (unsigned char id : {0, 1}) {
                    directions.setDataPointer(id);
                    directions.sendToDevice();
                }
                continue;
            }
            s->sendToDevice();
        }
        // The groups stand last in the list above and send sixteen writes. The checks below wait
        // for nothing more, so they rely on the earlier writes having arrived by then.
        QVERIFY(m_panel->waitForRequest(_MenuConfigWriteOutGroup, 16));

        // Gives an empty array unless exactly one message with index 0 arrived, so a missing or
        // repeated write fails the comparison.
        const auto one = [this](e_ID_OPER op) {
            const QList<SentMessage> list = received(op);
            return list.size() == 1 && list.first().index == 0 ? list.first().payload : QByteArray();
        };
        QCOMPARE(one(_MenuConfigWriteBeeper), prepared(recordOf<s_ExtMemDataBeeper>(_MenuConfigReadBeeper)));
        QCOMPARE(one(_MenuConfigWriteLeds), prepared(recordOf<s_ExtMemDataLeds>(_MenuConfigReadLeds)));
        QCOMPARE(one(_MenuConfigWriteObject), prepared(recordOf<s_ExtMemDataObject>(_MenuConfigReadObject)));
        QCOMPARE(one(_MenuConfigWriteDevice), prepared(recordOf<s_ExtMemDataDevice>(_MenuConfigReadDevice)));
        QCOMPARE(one(_MenuConfigWriteWireless), prepared(recordOf<s_ExtMemDataWireless>(_MenuConfigReadWireless)));
        QCOMPARE(one(_MenuConfigWriteGSMSettings), prepared(recordOf<s_ExtMemDataGSM>(_MenuConfigReadGSMSettings)));
        QCOMPARE(one(_MenuConfigWriteEthSettings), prepared(recordOf<s_ExtMemDataEth>(_MenuConfigReadEthSettings)));
        QCOMPARE(one(_MenuConfigWriteDebug), prepared(recordOf<s_ExtMemDataDebug>(_MenuConfigReadDebug)));

        // A direction goes out as its record followed by eight zero bytes; the writes compared
        // above carry the record alone.
        const QList<SentMessage> directionWrites = received(_MenuConfigWriteGSMDirection);
        QCOMPARE(directionWrites.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(directionWrites.at(i).index, i);
            QCOMPARE(directionWrites.at(i).payload,
                     prepared(recordOf<s_ExtMemDataGSMDirection>(_MenuConfigReadGSMDirection, quint16(i)))
                         + QByteArray(8, '\0'));
        }

        const QList<SentMessage> groupWrites = received(_MenuConfigWriteOutGroup);
        // The panel sent group 3 only, yet all sixteen groups are written, and the ones not read
        // must be sealed too.
        QCOMPARE(groupWrites.size(), 16);
        for (int g = 0; g < 16; ++g) {
            QCOMPARE(groupWrites.at(g).index, g);
            QVERIFY(isSealed(groupWrites.at(g).record<s_ExtMemDataOutGroup>()));
        }
        QCOMPARE(records::nameText(groupWrites.at(3).record<s_ExtMemDataOutGroup>().groupName),
                 QStringLiteral("Group three"));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestSettingsLink)
#include "tst_settingslink.moc"
