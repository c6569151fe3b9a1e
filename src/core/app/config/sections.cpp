// Apart from the rest of the container: settings objects bring the protocol
// and the panel link with them, which reading and writing files do not need.
#include "configfile.h"

#include "storable.h"

QJsonObject ConfigFile::sectionsOf(const QMap<QString, Storable *> &settings)
{
    QJsonObject sections;
    for (Storable *object : settings)
        if (object)
            sections.insert(object->name(), object->toJSON());
    return sections;
}
