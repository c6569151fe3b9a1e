/*
 * Checks property records first on their own and then as the trees that real device types receive.
 * The early tests build records by hand to pin factory defaults, deep copying, lookup by tag and
 * the pairing of enumeration values with texts. The later ones make a device through the fixture,
 * find a row by tag, write to it or change the device's data, and compare the recorded writes, row
 * state, colours and signals. The fixture is new for each data row, but the set of seen types
 * lives as long as the test object, so the coverage check depends on the group test having run
 * before it.
 */
#include "devicepartitions.h"
#include "propertyfixture.h"

#include <QtTest>

#include <memory>

// The property record, the tree every device type is given, the general and
// main groups, the lookup by tag and the refreshes of the bell row.
class TestPropertyTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;
    // Collected over all data rows of everyTypeHasItsGroups and read by everyTypeIsInTheTable.
    // init() leaves it alone on purpose of that sum: clearing it there would leave the later count
    // at zero.
    QSet<int> m_typesSeen;

    using P = SensorProperty;
    using Kind = SensorProperty::PropertyType;

private slots:
    void init() { f = std::make_unique<PropertyFixture>(); }

    void factoryDefaults_data()
    {
        // The factory number is an index into the records vector of the test function, so the rows
        // here and the entries there must keep the same order.
        QTest::addColumn<int>("factory");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QStringList>("captions");
        const auto row = [](const char *name, int factory, Kind kind, bool editable, bool expanded,
                            QStringList captions = {}) {
            QTest::newRow(name) << factory << int(kind) << editable << expanded << captions;
        };
        row("Group", 0, Kind::Group, false, true);
        row("StringRO", 1, Kind::String, false, true);
        row("StringRW", 2, Kind::String, true, true);
        row("IntRO", 3, Kind::Int, false, true);
        row("IntRW", 4, Kind::Int, true, true);
        row("BoolRW", 5, Kind::Bool, true, true, {"No", "Yes"});
        row("FloatRO", 6, Kind::Float, false, true);
        row("FloatRW", 7, Kind::Float, true, true);
        row("EnumRO", 8, Kind::Enum, false, true);
        row("EnumRW", 9, Kind::Enum, true, true);
        // A command is writable but starts collapsed, and its button text is kept in boolCaptions,
        // the field that holds No and Yes for a BoolRW.
        row("CommandNamed", 10, Kind::Command, true, false, {"Press"});
    }
    void factoryDefaults()
    {
        QFETCH(int, factory);
        QFETCH(int, kind);
        QFETCH(bool, editable);
        QFETCH(bool, expanded);
        QFETCH(QStringList, captions);
        // The callbacks do next to nothing because the test only asks whether each one is present,
        // not what it returns.
        const P::ReadCb read = [] { return QVariant(1); };
        const P::WriteCb write = [](const QVariant &) {};
        const P::EnumNamesCb names = [] { return QStringList{"a"}; };
        const P::EnumValuesCb values = [] { return QVector<int>{0}; };
        const P::Range range{-5, 5};
        const QVector<P> records = {
            P::Group("t", "n"),
            P::StringRO("t", "n", read),
            P::StringRW("t", "n", read, write),
            P::IntRO("t", "n", " s", read),
            P::IntRW("t", "n", " s", read, write, range),
            P::BoolRW("t", "n", read, write, {"No", "Yes"}),
            P::FloatRO("t", "n", " s", read),
            P::FloatRW("t", "n", " s", read, write, range),
            P::EnumRO("t", "n", read, names),
            P::EnumRW("t", "n", read, write, names, values),
            P::CommandNamed("t", "n", "Press", write),
        };
        // The reference points into the local vector, which stays unchanged until the function
        // ends.
        const P &p = records.at(factory);
        QCOMPARE(int(p.type), kind);
        QCOMPARE(p.isEditable(), editable);
        QCOMPARE(p.groupState == P::PropertyGroupState::Expanded, expanded);
        QCOMPARE(p.boolCaptions, captions);
        QCOMPARE(p.tag, QStringLiteral("t"));
        QCOMPARE(p.name, QStringLiteral("n"));
        // Untouched fields keep their defaults.
        QCOMPARE(p.propState, P::PropertyState::On);
        QCOMPARE(p.partitionState, Sensor::NotTaken);
        QCOMPARE(p.colorValue, QColor(210, 210, 210));
        QCOMPARE(p.decimals, 1u);
        QCOMPARE(p.singleStep, 1.0);
        QVERIFY(p.hint.isEmpty() && p.regExp.isEmpty() && !p.color && !p.caption);
        // Group (0) has neither callback and CommandNamed (10) only a write, so these two are the
        // records without a read. A write callback is present exactly where the record counts as
        // editable.
        QCOMPARE(bool(p.read), factory != 0 && factory != 10);
        QCOMPARE(bool(p.write), editable);
        // Only IntRW (4) and FloatRW (7) are handed the range -5 to 5; the others, the read-only
        // numbers included, must report 0 to 0.
        const bool ranged = factory == 4 || factory == 7;
        QCOMPARE(p.range.minimum, ranged ? -5.0 : 0.0);
        QCOMPARE(p.range.maximum, ranged ? 5.0 : 0.0);
        QCOMPARE(p.suffix, (factory == 3 || factory == 4 || factory == 6 || factory == 7) ? QStringLiteral(" s")
                                                                                            : QString());
    }

    void copiesAreWholeValues()
    {
        P group = P::Group("g", "G", {P::StringRO("a", "A", [] { return QVariant("x"); }), P::Group("h", "H")});
        // This address is taken before the copy is made. Comparing it later proves that copying
        // and destroying the copy left the original's child node in place, not just an equal one.
        SensorProperty *a = group.child(0);
        {
            // The copy must own its children. If nodes were shared, the rename and the appended
            // group would show up in the original after this scope closes.
            P copy = group;
            copy.child(0)->name = QStringLiteral("changed");
            copy.child(1)->append(P::Group("deep", "D"));
        }
        // The copy went; the original's records are where they were, unchanged.
        QCOMPARE(group.child(0), a);
        QCOMPARE(a->name, QStringLiteral("A"));
        QCOMPARE(a->read().toString(), QStringLiteral("x"));
        QCOMPARE(group.child(1)->childCount(), 0);
    }

    void lookupByTag()
    {
        // The tag x occurs three times, twice in g1 and once in g2, so each lookup below shows
        // which record wins. The read callbacks can be empty because lookups compare tags only.
        P root = P::Group(QString(), "root",
                          {P::Group("g1", "G1", {P::StringRO("x", "first", {}), P::StringRO("x", "second", {})}),
                           P::Group("g2", "G2", {P::StringRO("x", "third", {})})});
        // The root has an empty tag, so searching for an empty tag finds the root itself.
        QCOMPARE(P::findProperty(&root, QString()), &root);
        // With duplicate tags the first in tree order is returned. Matching is case-sensitive, so
        // X finds nothing and gives a null pointer.
        QCOMPARE(P::findProperty(&root, "x")->name, QStringLiteral("first"));
        QCOMPARE(P::findProperty(&root, "X"), nullptr);

        // The group tag narrows the search: only the x inside g2 is switched off, and the earlier
        // one in g1 stays on.
        P::setStateToProperty(root, "x", "g2", false);
        QCOMPARE(root.child(0)->child(0)->propState, P::PropertyState::On);
        QCOMPARE(root.child(1)->child(0)->propState, P::PropertyState::Off);

        // An unknown group means no change at all; the search must not fall back to the whole
        // tree, where it would hit the first x.
        P::setStateToProperty(root, "x", "missing", false);
        QCOMPARE(root.child(0)->child(0)->propState, P::PropertyState::On);
        // The callback runs only on a hit. A missing tag in a known group and a known tag in a
        // missing group both leave the counter at 0.
        int calls = 0;
        P::updateProperty(root, "y", "g1", [&calls](P *) { ++calls; });
        P::updateProperty(root, "x", "missing", [&calls](P *) { ++calls; });
        QCOMPARE(calls, 0);
        // The callback receives the record stored in the tree, not a copy, so the new name is
        // still there when the tree is read again.
        P::updateProperty(root, "x", "g1", [&calls](P *p) {
            ++calls;
            p->name = "renamed";
        });
        QCOMPARE(calls, 1);
        QCOMPARE(root.child(0)->child(0)->name, QStringLiteral("renamed"));
    }

    void enumerationsOfferAtMostTheirTexts_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<int>("texts");
        QTest::addColumn<QVector<int>>("offered");
        // The shorter list sets the limit: four values with three texts offer 0, 1, 2, since the
        // value 3 would have nothing to show.
        QTest::newRow("four values, three texts") << QVector<int>{0, 1, 2, 3} << 3 << QVector<int>{0, 1, 2};
        // A spare text does no harm, and the offered numbers are the values themselves, 5, 7 and
        // 9, not their positions.
        QTest::newRow("three values, four texts") << QVector<int>{5, 7, 9} << 4 << QVector<int>{5, 7, 9};
        QTest::newRow("no values") << QVector<int>{} << 2 << QVector<int>{};
    }
    void enumerationsOfferAtMostTheirTexts()
    {
        QFETCH(QVector<int>, values);
        QFETCH(int, texts);
        QFETCH(QVector<int>, offered);
        QStringList names;
        for (int i = 0; i < texts; ++i)
            names << QString::number(i);
        const P p = P::EnumRW("e", "E", [] { return 0; }, [](const QVariant &) {}, [names] { return names; },
                              [values] { return values; });
        QCOMPARE(p.offeredValues(), offered);
    }

    void everyTypeHasItsGroups_data()
    {
        QTest::addColumn<QVector<int>>("types");
        QTest::addColumn<QString>("tags");
        // Tags are compared as one string joined by blanks, so both the set of groups and their
        // order count. Most rows append a type's own groups after these three.
        const QString common = QStringLiteral("general main pwrGroup");
        // Together with the rows below, these lists must cover the numbers 0 to 73 without
        // repeating one.
        QTest::newRow("no group of their own")
            << QVector<int>{0, 1, 8, 9, 12, 17, 21, 30, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                            51, 52, 54, 58, 59, 60, 61, 62, 63, 64, 65, 68, 70, 71, 72}
            << common;
        QTest::newRow("heat") << QVector<int>{2} << common + " hekto_group";
        QTest::newRow("call points") << QVector<int>{3, 67} << common + " manuvo_group";
        QTest::newRow("contact") << QVector<int>{4} << common + " kalvoGroup";
        QTest::newRow("smoke") << QVector<int>{5} << common + " smerka_group";
        QTest::newRow("infrared") << QVector<int>{6, 18, 26} << common + " varok_group";
        QTest::newRow("siren") << QVector<int>{7} << common + " siren_group";
        QTest::newRow("climate 10")
            << QVector<int>{10} << common + " temperature humidity ruvan_temperature_group ruvan_humidity_group";
        QTest::newRow("keyfob") << QVector<int>{11} << common + " Keychain_Partition_group Keychain_group";
        QTest::newRow("meter expander")
            << QVector<int>{13} << common + " Temvo_group Temvo_input_1 Temvo_input_2 Temvo_input_3";
        QTest::newRow("relay module") << QVector<int>{14} << common + " Tiska_out Tiska_kc";
        QTest::newRow("220 V relay module") << QVector<int>{15} << common + " Tiska_out";
        QTest::newRow("tilt 16") << QVector<int>{16} << common + " shift_group_accelerometer shift_group_gercon";
        QTest::newRow("water meter 19") << QVector<int>{19} << common + " Temvo1_group";
        QTest::newRow("display boards") << QVector<int>{20, 69} << common + " wemba_group";
        QTest::newRow("flame") << QVector<int>{22} << common + " flarex_group";
        QTest::newRow("two outputs") << QVector<int>{23} << common + " Orrin_out";
        QTest::newRow("tilt 24") << QVector<int>{24} << common + " shift_isp1_group_accelerometer";
        QTest::newRow("tilt 25") << QVector<int>{25} << common + " shift_group_gercon";
        QTest::newRow("passive infrared") << QVector<int>{27, 28} << common + " Lumox_group";
        QTest::newRow("leak sensors") << QVector<int>{29, 53, 55} << common + " folto_group";
        QTest::newRow("climate 31") << QVector<int>{31}
                                    << common
                                           + " temperature humidity co ruvan_temperature_group ruvan_humidity_group "
                                             "ruvan_co_group";
        QTest::newRow("button") << QVector<int>{32} << common + " nuska_group";
        QTest::newRow("glass break") << QVector<int>{34} << common + " Feskel_group";
        QTest::newRow("light and sound boards") << QVector<int>{49, 50} << common + " wemba_group wemba24_group";
        QTest::newRow("water meter 56") << QVector<int>{56} << common + " Temvo_isp1_group";
        // This type and the valve controller are written out in full because they lack pwrGroup;
        // the valve controller has BrovaPower_group in its place.
        QTest::newRow("socket: no power group") << QVector<int>{57} << QStringLiteral("general main plinta_group");
        QTest::newRow("valve controller")
            << QVector<int>{66}
            << QStringLiteral("general main BrovaPower_group BrovaCounters_group Brova_group BrovaTaps_group");
        QTest::newRow("keyboard") << QVector<int>{73} << common + " Keyboard_Partition_group Keyboard_group";
    }
    void everyTypeHasItsGroups()
    {
        QFETCH(QVector<int>, types);
        QFETCH(QString, tags);
        for (int type : types) {
            // A set would silently swallow a repeated number, so a duplicate has to be caught
            // here. Together with the size check in the next test, this makes the table complete
            // and free of repeats.
            QVERIFY(!m_typesSeen.contains(type));
            m_typesSeen.insert(type);
            const Sensor::SPtr s = f->device(type);
            const SensorProperty &root = PropertyFixture::tree(s).root();
            QCOMPARE(root.name, QStringLiteral("root"));
            // The root must be an untagged, read-only group, which is also what makes a search for
            // an empty tag end at it.
            QVERIFY(root.tag.isEmpty() && root.isGroup() && !root.isEditable());
            // One data row may cover many types, so the message names the type and the groups it
            // really has.
            QVERIFY2(childTags(root) == tags, qPrintable(QStringLiteral("type %1: %2").arg(type).arg(childTags(root))));
        }
    }
    void everyTypeIsInTheTable()
    {
        // The table above names each of the 74 types exactly once.
        QCOMPARE(m_typesSeen.size(), int(RFDEV_TYPE_COUNT));
    }

    void mainGroupRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("hardware");
        QTest::addColumn<QString>("rows");
        // Versions keep the major number in the high byte and the minor in the low one: 0x0100 is
        // 1.0, 0x011C is 1.28 and 0x0209 is 2.9.
        QTest::newRow("loop-like type 9: five zone types and bell")
            << 9 << 0x0100 << 0x0100 << "sensorEnabled zone_type Hull_status indication bell_mode";
        // The case check row is present even at firmware 1.28, where it is disabled; the firmware
        // decides whether it can be used, not whether it exists. With fire as the only zone type
        // there is no zone_type row.
        QTest::newRow("heat: fire only, case check")
            << 2 << 0x011C << 0x0100 << "sensorEnabled min_case_Open_Check Hull_status indication";
        QTest::newRow("smoke") << 5 << 0x011D << 0x0100 << "sensorEnabled min_case_Open_Check Hull_status indication";
        // For type 20 the hardware version decides: 2.9 gives neither wall row and 3.0 gives both.
        // Type 69 has them even at hardware 1.0.
        QTest::newRow("display board, hardware 2.9") << 20 << 0x0100 << 0x0209 << "sensorEnabled";
        QTest::newRow("display board, hardware 3.0")
            << 20 << 0x0100 << 0x0300 << "sensorEnabled wallControl wallCase_status";
        QTest::newRow("display board 69") << 69 << 0x0100 << 0x0100 << "sensorEnabled wallControl wallCase_status";
        QTest::newRow("button: neither indication nor bell") << 32 << 0x0100 << 0x0100
                                                             << "sensorEnabled zone_type Hull_status";
        QTest::newRow("valve controller: no indication") << 66 << 0x0100 << 0x0100 << "sensorEnabled Hull_status";
        QTest::newRow("climate meter: no case") << 10 << 0x0100 << 0x0100 << "sensorEnabled";
        QTest::newRow("flame: alarm and fire") << 21 << 0x0100 << 0x0100
                                               << "sensorEnabled zone_type Hull_status indication";
    }
    void mainGroupRows()
    {
        QFETCH(int, type);
        QFETCH(int, firmware);
        QFETCH(int, hardware);
        QFETCH(QString, rows);
        // The versions are set in the data the device is made from, so they are known when the
        // rows of the main group are chosen.
        const Sensor::SPtr s = f->device(type, [&](s_FullSensorData &full) {
            full.data.IntData.FirmwareVersion.UI16 = uint16_t(firmware);
            full.data.IntData.HardwareVersion.UI16 = uint16_t(hardware);
        });
        QCOMPARE(childTags(*PropertyFixture::find(s, "main")), rows);
    }

    void caseOpenCheckFollowsTheFirmware_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("enabled");
        // The limit for smoke lies between 0x011C (1.28, disabled) and 0x011D (1.29, enabled).
        // Heat is tried at 1.28 and at 2.0.
        QTest::newRow("smoke 1.28") << 5 << 0x011C << false;
        QTest::newRow("smoke 1.29") << 5 << 0x011D << true;
        QTest::newRow("heat 1.28") << 2 << 0x011C << false;
        QTest::newRow("heat 2.0") << 2 << 0x0200 << true;
    }
    void caseOpenCheckFollowsTheFirmware()
    {
        QFETCH(int, type);
        QFETCH(int, firmware);
        QFETCH(bool, enabled);
        const Sensor::SPtr s = f->device(type, [&](s_FullSensorData &full) {
            full.data.IntData.FirmwareVersion.UI16 = uint16_t(firmware);
        });
        SensorProperty *check = PropertyFixture::find(s, "main", "min_case_Open_Check");
        QVERIFY(check);
        QCOMPARE(check->isEnabled(false), enabled);

        // The bit of the type's own settings, sent at once.
        check->write(true);
        QCOMPARE(f->writes().size(), 1);
        const s_ExtMemDataSensor sent = f->writes().last();
        // Each type keeps the flag in its own settings block, in bit 0 of flags for both, so the
        // block must be picked by type before the bit is tested.
        const uint8_t flags = type == 5 ? sent.sett.PrivateSettings.SMERKA.flags : sent.sett.PrivateSettings.HEKTO.flags;
        QCOMPARE(flags & 1, 1);
        QCOMPARE(check->read().toBool(), true);
    }

    void zoneTypeOffersTheAllowedTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("stored");
        // The choice is a position in the list offered by this type, while the stored number is
        // the zone type itself. For the flame detector, Fire is position 1 and is stored as 5.
        QTest::newRow("flame: Fire") << 21 << QStringList{"Alarm", "Fire"} << 1 << 5;
        QTest::newRow("flame: Alarm") << 21 << QStringList{"Alarm", "Fire"} << 0 << 3;
        // The same name may sit elsewhere in another type's list: Alarm is position 1 here but 0
        // for the flame detector. A position is therefore meaningful only together with its device
        // type.
        QTest::newRow("type 9: Water") << 9 << QStringList{"Security", "Alarm", "Enter", "Fire", "Water"} << 4 << 6;
    }
    void zoneTypeOffersTheAllowedTypes()
    {
        QFETCH(int, type);
        QFETCH(QStringList, names);
        QFETCH(int, choice);
        QFETCH(int, stored);
        const Sensor::SPtr s = f->device(type);
        SensorProperty *zone = PropertyFixture::find(s, "zone_type");
        QVERIFY(zone);
        QCOMPARE(zone->enumNames(), names);
        QCOMPARE(zone->offeredValues().size(), names.size());
        // This is the round trip: the offered value goes in, the zone type is recorded, and
        // reading maps it back to the position. For Water, 4 goes in, 6 is stored and 4 is read.
        zone->write(zone->offeredValues().at(choice));
        QCOMPARE(int(f->writes().last().sett.Common.ZoneType), stored);
        QCOMPARE(zone->read().toInt(), choice);
        QCOMPARE(zone->valueText(), names.at(choice));
    }

    void indicationStoresTheLedMode()
    {
        // Starting from Off makes the later change to On visible; with an unset mode, the first
        // text would depend on the fixture's default.
        const Sensor::SPtr s = f->device(RFDEV_KALVO, [](s_FullSensorData &full) {
            full.data.Settings.Common.LedMode = CM_IND_OFF;
        });
        SensorProperty *indication = PropertyFixture::find(s, "indication");
        QCOMPARE(indication->valueText(), QStringLiteral("Off"));
        // Four values, three texts: three choices.
        QCOMPARE(indication->offeredValues(), (QVector<int>{0, 1, 2}));
        // Choice 1 is translated to CM_IND_ON before it is sent. This is the only write expected,
        // so the count further down shows that the out-of-range choice was dropped.
        indication->write(1);
        QCOMPARE(int(f->writes().last().sett.Common.LedMode), int(CM_IND_ON));
        indication->write(3); // beyond the texts: nothing
        QCOMPARE(f->writes().size(), 1);
    }

    void nameAndEnabledAreWrittenAtOnce()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        SensorProperty *name = PropertyFixture::find(s, "general", "name");
        // The row's own pattern has to accept the name before it is written, so the value used is
        // one that the row allows.
        QVERIFY(QRegularExpression(name->regExp).match("Door 1").hasMatch());
        name->write(QStringLiteral("Door 1"));
        QCOMPARE(records::nameText(f->writes().last().name), QStringLiteral("Door 1"));
        PropertyFixture::find(s, "sensorEnabled")->write(false);
        QCOMPARE(s_SensorCommonSettings::Enable::get(f->writes().last().sett.Common.flags), 0u);
        // Each row sends its change on its own; nothing is gathered into a common write.
        QCOMPARE(f->writes().size(), 2);
    }

    void generalRows()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO, [](s_FullSensorData &full) {
            // Shown padded with zeros to ten digits, so 4321 becomes 0000004321.
            full.data.IntData.SerialNumber = 4321;
            full.data.IntData.SignalLevel = -70;
        });
        // The type name is filled in from the device so that the test does not fix its wording.
        // The name is empty because none was set, and the parent is the panel itself.
        QCOMPARE(shownText(*PropertyFixture::find(s, "general")),
                 QStringLiteral("partition=1; parent=0.KestrinGSMR; setRetranslator=To configure; serial=0000004321; "
                                "type=%1; name=; rssi=-70 dBm")
                     .arg(s->typeName()));
    }

    void parentIsTheRepeaterOnTheSameRoute()
    {
        // A registry of three devices: the device itself, a repeater on its
        // route with another serial number, and a detector on the same route.
        struct Registry : DevicePartitions
        {
            // Filled once the devices exist, since it holds plain pointers that the shared
            // pointers in the test keep valid.
            QMap<uint8_t, Sensor *> devices;
            PartitionFacts partitionFacts(uint8_t) const override { return {}; }
            QMetaObject::Connection watchPartitionStatus(uint8_t, QObject *, std::function<void()>) override
            {
                return {};
            }
            void enableTakeDelay(uint8_t) override {}
            // value() gives a null pointer for a slot that is not in the map, so a search through
            // the slots must cope with gaps.
            const Sensor *device(uint8_t slot) const override { return devices.value(slot); }
            bool saveDevicesToFile() override { return false; }
        } registry;
        f->panel.session()->setDevicePartitions(&registry);
        // Returns a setup function that holds the serial by value, because it is used after this
        // call has ended. All devices share the route 0x21 and differ in serial only.
        const auto routed = [](uint32_t serial) {
            return [serial](s_FullSensorData &full) {
                full.data.IntData.retransWay = 0x21;
                full.data.IntData.SerialNumber = serial;
            };
        };
        const Sensor::SPtr detector = f->device(RFDEV_KALVO, routed(10), 0);
        // Placed in a slot before the repeater, so a search that accepted the first other device
        // on the route would return this one and fail.
        const Sensor::SPtr other = f->device(RFDEV_SMERKA, routed(11), 1);
        const Sensor::SPtr repeater = f->device(RFDEV_JUVRO, routed(12), 2);
        // The trees already exist at this point. The parent is still found, so the row looks it up
        // when it is read, not when the tree is built.
        registry.devices = {{0, detector.data()}, {1, other.data()}, {2, repeater.data()}};
        SensorProperty *parent = PropertyFixture::find(detector, "parent");
        QCOMPARE(parent->read().toString(), repeater->readableName());
        // The repeater itself is not its own parent.
        QCOMPARE(PropertyFixture::find(repeater, "parent")->read().toString(), QStringLiteral("0.KestrinGSMR"));
        // The session was given the address of a local object and has to drop it before this
        // function returns.
        f->panel.session()->forgetDevicePartitions(&registry);
    }

    void bellFollowsTheZoneType()
    {
        // The starting state has the zone type Alarm and the bell bit set, yet the row offers no
        // write callback and is disabled: the zone type outranks the stored bit.
        const Sensor::SPtr s = f->device(RFDEV_VAROK, [](s_FullSensorData &full) {
            full.data.Settings.Common.ZoneType = AlarmingZoneType;
            full.data.Settings.Common.flags = s_SensorCommonSettings::BellEnable::set(uint8_t(0), 1);
        });
        SensorProperty *bell = PropertyFixture::find(s, "bell_mode");
        QVERIFY(!bell->write);
        QVERIFY(!bell->isEnabled(false));

        // Security: the bell may be switched.
        QSignalSpy data(s.data(), &Sensor::dataUpdated);
        bool writableWhenAnnounced = false;
        // Records whether the write callback is already in place while the signal is delivered. A
        // listener that reads the row on dataUpdated would otherwise still see it as read-only.
        connect(s.data(), &Sensor::dataUpdated, this, [&] { writableWhenAnnounced = bool(bell->write); });
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) { d.sett.Common.ZoneType = SecurityZoneType; });
        QVERIFY(writableWhenAnnounced);
        bell->write(false);
        QCOMPARE(s_SensorCommonSettings::BellEnable::get(f->writes().last().sett.Common.flags), 0u);

        // Back to Alarm: no write, and the held bell bit is cleared (not sent).
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) {
            d.sett.Common.ZoneType = AlarmingZoneType;
            d.sett.Common.flags = s_SensorCommonSettings::BellEnable::set(d.sett.Common.flags, 1);
        });
        // The row pointer taken at the start is still used here: the zone type changes the
        // existing record in place, without building a new row.
        QVERIFY(!bell->write);
        QVERIFY(!s->bellMode());
        // The one write is the earlier bell->write(false). Clearing the bit changes only the held
        // data, so nothing more goes to the panel.
        QCOMPARE(f->writes().size(), 1);
        // The total is two across both setData calls, the bell write and the clearing of the bit.
        QCOMPARE(data.count(), 2);
    }

    void hullStatusColours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("redFlag");
        QTest::addColumn<bool>("yellowFlag");
        // An open case is red for the contact, yellow for smoke and uncoloured for the leak
        // sensor. The text says that it is open in all three, so the colour depends on the device
        // type alone.
        QTest::newRow("closed") << 4 << false << "" << false << false;
        QTest::newRow("security type open") << 4 << true << "red" << true << false;
        QTest::newRow("fire type open") << 5 << true << "yellow" << false << true;
        QTest::newRow("leak sensor open") << 29 << true << "" << false << false;
    }
    void hullStatusColours()
    {
        QFETCH(int, type);
        QFETCH(bool, open);
        QFETCH(QString, color);
        QFETCH(bool, redFlag);
        QFETCH(bool, yellowFlag);
        const Sensor::SPtr s = f->device(type);
        PropertyFixture::setStatus(*s, [open](s_SensorIntData &st) {
            // Changes only the CaseOpen bit and keeps the rest of the status word as it was.
            st.WebIndicationInBits.all = u_WebIndicationInBits::CaseOpen::set(st.WebIndicationInBits.all, open);
        });
        SensorProperty *hull = PropertyFixture::find(s, "Hull_status");
        QCOMPARE(colorName(hull->currentColor()), color);
        QCOMPARE(hull->valueText(), open ? QStringLiteral("Case is open") : QStringLiteral("Case is close"));
        // The device's flags must agree with the row's colour, and the leak sensor raises neither.
        QCOMPARE(s->getSensorColorSet().red_is_set, redFlag);
        QCOMPARE(s->getSensorColorSet().yellow_is_set, yellowFlag);
    }

    void valveGroupRowsFollowTheirCommands()
    {
        const Sensor::SPtr s = f->device(RFDEV_BROVA);
        SensorPropertyTree &tree = PropertyFixture::tree(s);
        // The search is limited to BrovaTaps_group, so a row with the same tag in another group
        // cannot be picked by mistake.
        SensorProperty *toggle = SensorProperty::findInGroup(tree.root(), "setStateToValve1", "BrovaTaps_group");
        QVERIFY(toggle);
        // The signal carries a state and a row tag: false turns the row off and true turns it on
        // again, in the same record that was found above.
        emit s->updateState(false, QStringLiteral("setStateToValve1"));
        QCOMPARE(toggle->propState, P::PropertyState::Off);
        emit s->updateState(true, QStringLiteral("setStateToValve1"));
        QCOMPARE(toggle->propState, P::PropertyState::On);
        emit s->updateState(false, QStringLiteral("elsewhere")); // logged, nothing changes
        QCOMPARE(toggle->propState, P::PropertyState::On);
    }

    void rebuildingKeepsHeldNodesAlive()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        SensorPropertyTree &tree = PropertyFixture::tree(s);
        // A weak pointer observes the old root without keeping it alive; a strong one would make
        // the expired() check below fail.
        const std::weak_ptr<SensorProperty> oldRoot = tree.rootNode();
        // This shares ownership of one child only. The rebuild may free the old root, but the
        // general group and the rows beneath it live on for as long as this is held.
        SensorProperty::Node held = tree.rootNode()->children.first();
        QSignalSpy reload(s.data(), &Sensor::reloadProperties);
        tree.rebuild();
        QCOMPARE(reload.count(), 1);
        QVERIFY(oldRoot.expired());
        // A holder of an old node still reads it safely.
        QCOMPARE(held->tag, QStringLiteral("general"));
        // The first row of general is the partition, shown as 1. Its read callback still works
        // because the device itself is alive in s.
        QCOMPARE(held->child(0)->read().toInt(), 1);
        QCOMPARE(childTags(tree.root()), QStringLiteral("general main pwrGroup kalvoGroup"));

        // The group is matched by its tag and swapped inside the current tree, which announces one
        // more reload and brings the count to 2.
        tree.replaceGroup(P::Group("kalvoGroup", "Replaced"));
        QCOMPARE(tree.findProperty("kalvoGroup")->name, QStringLiteral("Replaced"));
        QCOMPARE(reload.count(), 2);
    }
};

QTEST_MAIN(TestPropertyTree)
#include "tst_tree.moc"
