#pragma once

#include "configfile.h"
#include "linkrecords.h" // ConfigVersion

#include <QCoreApplication>
#include <QJsonValue>
#include <QString>

// Proves, before anything of a configuration file reaches a panel, that
// every section can be read by its settings object as that generation of
// the format writes it: each member the reader takes has the JSON type the
// reader expects, numbers are whole and fit the field they go into, texts
// fit their fields (names, logins, passwords, SIM texts, host names),
// addresses can be parsed, the numbered elements (users, keys, directions,
// the loop, output groups) each carry their number, once, and nothing holds
// a value its reader refuses whatever the panel (a delivery channel's
// values, shared with the directions' reader; the enrolment time). Members
// no reader takes, and sections no settings object owns, are not looked at.
// What depends on the panel's edition is CoordinatorCore::panelFault's.
//
// The readers themselves accept most values (a wrong type reads as zero, a
// long name is cut, a number is cut to its field), so this is where a
// malformed file is told apart from a sound one. Nothing here touches a
// settings object, the coordinator or the panel.
class ConfigSectionCheck
{
    Q_DECLARE_TR_FUNCTIONS(ConfigSectionCheck)

public:
    // The first fault of the top-level member `key` of a file of that
    // generation, as "member path: what is wrong"; empty when the section is
    // sound (or is nothing a settings object reads).
    static QString fault(const QString &key, const QJsonValue &value, ConfigVersion version);

    // A check for ConfigFile::validate that stores the first fault it finds
    // in `*fault` (which must outlive the check).
    static ConfigFile::SectionCheck check(QString *fault);
};
