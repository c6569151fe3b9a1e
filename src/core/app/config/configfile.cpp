/*
 * Reads, checks, changes and writes the JSON configuration held in m_config. Text takes one path:
 * openFile() reads it in bounded pieces, parse() turns it into an object, and checkContent()
 * applies the limits on names, then the file information rules, then the section rules. The checks
 * return the first fault as a translated text, and an empty string means no fault. writeSection()
 * saves the whole content to the path of the last successful openFile(). validate() needs a known
 * version and repeats the content check before it hands the sections to the caller's callback.
 */
#include "configfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <functional>

namespace {

// These six names are the file information: isFileInformation() uses them to tell such members
// from sections, and checkFileInformation() has a rule for each. A new name has to be added in
// both places.
const QString kVersion = QStringLiteral("Version");
const QString kTimestamp = QStringLiteral("Timestamp");
const QString kDatetime = QStringLiteral("Datetime");
const QString kExecution = QStringLiteral("Execution");
const QString kModification = QStringLiteral("Modification");
const QString kSerialNumber = QStringLiteral("SerialNumber");

// 9999-12-31 23:59:59 UTC, the last second a date text can show.
constexpr double kMaxTimestamp = 253402300799.0;
// The largest serial number a panel has: 80000000 + the low 24 bits of its
// MAC address.
constexpr double kMaxSerialNumber = 80000000.0 + 0xFFFFFF;
// Hardware edition and modification are single bytes on the panel.
constexpr double kMaxInfoByte = 255.0;

// The JSON shape a section must have. ObjectOrArray is there for "Partition", which is accepted in
// two forms.
enum class Kind
{
    Object,
    Array,
    ObjectOrArray,
};

// The sections of the current generation and the JSON type of each.
Kind sectionKind(const QString &key, bool *known)
{
    // Built on the first call and kept. Names are matched exactly, so "gsm" is not "GSM".
    static const QMap<QString, Kind> kinds = {
        {QStringLiteral("Beeper"), Kind::Object},       {QStringLiteral("DateTime"), Kind::Object},
        {QStringLiteral("Debug"), Kind::Object},        {QStringLiteral("Device"), Kind::Object},
        {QStringLiteral("Leds"), Kind::Object},         {QStringLiteral("Object"), Kind::Object},
        {QStringLiteral("Wireless"), Kind::Object},     {QStringLiteral("Ethernet"), Kind::Object},
        {QStringLiteral("GSM"), Kind::Object},          {QStringLiteral("iButtonConfig"), Kind::Object},
        {QStringLiteral("OutputGroups"), Kind::Array},  {QStringLiteral("Directions"), Kind::Array},
        {QStringLiteral("Users"), Kind::Array},         {QStringLiteral("iButton"), Kind::Array},
        {QStringLiteral("Sensors"), Kind::Array},       {QStringLiteral("Loop"), Kind::Array},
        {QStringLiteral("Output"), Kind::Array},        {QStringLiteral("Partition"), Kind::ObjectOrArray},
    };
    const auto it = kinds.constFind(key);
    *known = it != kinds.constEnd();
    // For a name outside the table the returned kind is only a filler; the caller must look at
    // *known first.
    return *known ? *it : Kind::Object;
}

QString typeFault(const QString &key, Kind kind)
{
    // There is no default case, so a compiler can warn when a new kind is not handled.
    // ObjectOrArray leaves the switch and takes the text below it.
    switch (kind) {
    case Kind::Object:
        return ConfigFile::tr("The member \"%1\" is not a JSON object.").arg(key);
    case Kind::Array:
        return ConfigFile::tr("The member \"%1\" is not a JSON array.").arg(key);
    case Kind::ObjectOrArray:
        break;
    }
    return ConfigFile::tr("The member \"%1\" is neither a JSON object nor a JSON array.").arg(key);
}

bool hasKind(const QJsonValue &value, Kind kind)
{
    switch (kind) {
    case Kind::Object:
        return value.isObject();
    case Kind::Array:
        return value.isArray();
    case Kind::ObjectOrArray:
        break;
    }
    return value.isObject() || value.isArray();
}

// An array member of at most MaxSectionElements elements, when present.
QString checkArray(const QString &key, const QJsonValue &value)
{
    // The type comes first because toArray() of any other value gives an empty array, which would
    // pass the size limit.
    if (!value.isArray())
        return typeFault(key, Kind::Array);
    if (value.toArray().size() > ConfigFile::MaxSectionElements)
        return ConfigFile::tr("The member \"%1\" has more than %2 elements.").arg(key).arg(ConfigFile::MaxSectionElements);
    return QString();
}

// The listed members of `object` that are present must be arrays.
QString checkNestedArrays(const QString &key, const QJsonObject &object, const QStringList &members)
{
    // An absent member is no fault; only what is present has to have the right form.
    for (const QString &member : members) {
        if (!object.contains(member))
            continue;
        // The joined name tells the user where the fault lies: "Loop" inside "Partition" is
        // reported as "Partition/Loop".
        const QString fault = checkArray(key + QLatin1Char('/') + member, object.value(member));
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

QString checkText(const QString &key, const QJsonValue &value)
{
    // A value that is not a text reads as an empty string and would pass, so callers test
    // isString() before they rely on this.
    if (value.toString().size() > ConfigFile::MaxTextLength)
        return ConfigFile::tr("The member \"%1\" is longer than %2 characters.").arg(key).arg(ConfigFile::MaxTextLength);
    return QString();
}

// A whole number within [0, max].
QString checkNumber(const QString &key, const QJsonValue &value, double max)
{
    if (!value.isDouble())
        return ConfigFile::tr("The member \"%1\" is not a number.").arg(key);
    const double number = value.toDouble();
    // With a maximum of 255, both 0 and 255 pass, while 255.5 fails the floor comparison and -1
    // and 256 fail the range.
    if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number > max)
        return ConfigFile::tr("The member \"%1\" is out of range.").arg(key);
    return QString();
}

// Execution, Modification and SerialNumber of an older or unknown
// generation may also be texts.
QString checkNumberOrText(const QString &key, const QJsonValue &value, double max)
{
    // A text is checked for its length only and not read as a number: for a maximum of 255 the
    // text "300" passes, while the number 300 is refused.
    if (value.isString())
        return checkText(key, value);
    return checkNumber(key, value, max);
}

QString checkFileInformation(const QJsonObject &content, bool current)
{
    using Check = std::function<QString(const QString &key, const QJsonValue &value)>;
    // Only version "2.0" content must have numbers here; for any other version a text is accepted
    // as well.
    const auto byte = [current](const QString &key, const QJsonValue &value) {
        return current ? checkNumber(key, value, kMaxInfoByte) : checkNumberOrText(key, value, kMaxInfoByte);
    };
    const QVector<QPair<QString, Check>> rules = {
        // Any other type only makes the generation unknown.
        {kVersion, [](const QString &key, const QJsonValue &value) {
             return value.isString() ? checkText(key, value) : QString();
         }},
        {kDatetime, [](const QString &key, const QJsonValue &value) {
             return value.isString() ? checkText(key, value)
                                     : ConfigFile::tr("The member \"%1\" is not a text.").arg(key);
         }},
        {kTimestamp, [](const QString &key, const QJsonValue &value) {
             return checkNumber(key, value, kMaxTimestamp);
         }},
        {kExecution, byte},
        {kModification, byte},
        // A text in freshly built content, a number once saved through the
        // content dialog: both are read.
        {kSerialNumber, [](const QString &key, const QJsonValue &value) {
             return checkNumberOrText(key, value, kMaxSerialNumber);
         }},
    };
    for (const auto &rule : rules) {
        const auto it = content.constFind(rule.first);
        // No member is required at this point. A missing version, for example, is left to
        // getConfigVersion(), which reports it as unknown.
        if (it == content.constEnd())
            continue;
        const QString fault = rule.second(rule.first, it.value());
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

QString checkSections(const QJsonObject &content)
{
    // The suffix must have something before it: "GSMSettings" is checked as a section, while a
    // member named just "Settings" is not checked.
    static const QString settingsSuffix = QStringLiteral("Settings");
    static const QStringList registryArrays = {QStringLiteral("Partition"), QStringLiteral("Sensors"),
                                               QStringLiteral("Loop"), QStringLiteral("Output")};
    // Names that match none of the branches pass without a check, so unknown members do not make a
    // file unreadable. The file information members also come by here and were checked before.
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        const QString &key = it.key();
        const QJsonValue value = it.value();
        bool known = false;
        const Kind kind = sectionKind(key, &known);
        QString fault;
        if (known) {
            if (!hasKind(value, kind))
                return typeFault(key, kind);
            // "Partition" may be either form: as an array it gets the element limit here, as an
            // object its inner arrays are checked instead.
            if (value.isArray())
                fault = checkArray(key, value);
            else if (key == QLatin1String("Partition"))
                // The partition registry's own form holds the device arrays.
                fault = checkNestedArrays(key, value.toObject(), registryArrays);
        } else if (key.endsWith(settingsSuffix) && key != settingsSuffix) {
            // Sections of the earlier generation ("GSMSettings", ...).
            if (!value.isObject())
                return typeFault(key, Kind::Object);
            fault = checkNestedArrays(key, value.toObject(),
                                      {QStringLiteral("Directions"), QStringLiteral("Users")});
        } else if (key == QLatin1String("Partitions")) {
            if (!value.isObject())
                return typeFault(key, Kind::Object);
            const QJsonObject partitions = value.toObject();
            fault = checkNestedArrays(key, partitions, {QStringLiteral("Partitions"), QStringLiteral("Sensors")});
            // Looked at only when the arrays had no fault, so that the first fault found is the
            // one reported. A missing "loop" is accepted.
            if (fault.isEmpty() && partitions.contains(QStringLiteral("loop"))
                && !partitions.value(QStringLiteral("loop")).isObject())
                fault = typeFault(key + QStringLiteral("/loop"), Kind::Object);
        }
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

// Upper bound of a single read in openFile(), 1 MiB.
constexpr qint64 ReadPiece = 1024 * 1024;

QString tooLargeText()
{
    return ConfigFile::tr("The file is larger than %1 MiB.").arg(ConfigFile::MaxFileSize / (1024 * 1024));
}

} // namespace

int ConfigFile::openFile(const QString &path)
{
    // Cleared before anything can fail, so a failed open does not leave the content of an earlier
    // file behind.
    m_error.clear();
    m_config = QJsonObject();
    const QFileInfo info(path);
    // A pipe or a device would block or never end.
    if (info.exists() && !info.isFile()) {
        m_error = tr("The path is not a regular file.");
        return OPEN_FAILED;
    }
    QFile file(path);
    // A path that does not exist gets past the check above and fails here, where the system's
    // error text tells the user why.
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = tr("The file cannot be opened: %1.").arg(file.errorString());
        return OPEN_FAILED;
    }
    // Refused before any memory is reserved, so the reservation below is bounded by MaxFileSize.
    if (file.size() > MaxFileSize) {
        m_error = tooLargeText();
        return OPEN_FAILED;
    }
    // In pieces, bounded even when the file grows while it is read; parse()
    // refuses the one byte too many.
    QByteArray text;
    text.reserve(int(file.size()));
    // Each request is limited to what is left up to MaxFileSize + 1. A file of exactly the maximum
    // size leads to one more request of a single byte, which comes back empty and ends the loop;
    // if the file has grown, that byte makes the text too large for parse().
    while (text.size() <= MaxFileSize) {
        const QByteArray piece = file.read(qMin<qint64>(ReadPiece, MaxFileSize + 1 - text.size()));
        if (piece.isEmpty())
            break;
        text += piece;
    }
    // read() gives an empty piece on an error as well as at the end of the file. Without this test
    // a partly read file would go on to the parser.
    if (file.error() != QFileDevice::NoError) {
        m_error = tr("The file cannot be read: %1.").arg(file.errorString());
        return OPEN_FAILED;
    }
    QJsonObject content;
    const int result = parse(text, content, m_error);
    if (result != OPEN_OK)
        return result;
    // Content and path are taken over together, and only once the text has passed every check, so
    // writeSection() writes to the file this content came from.
    m_config = content;
    m_file_name = path;
    return OPEN_OK;
}

// `content` is set only on success and otherwise keeps what the caller passed in. Too much text
// gives OPEN_FAILED; text that is not JSON or breaks a content rule gives OPEN_BAD_FORMAT.
int ConfigFile::parse(const QByteArray &text, QJsonObject &content, QString &error)
{
    error.clear();
    if (text.size() > MaxFileSize) {
        error = tooLargeText();
        return OPEN_FAILED;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = tr("The file is not valid JSON: %1 at offset %2.").arg(parseError.errorString()).arg(parseError.offset);
        return OPEN_BAD_FORMAT;
    }
    // A JSON array at the top level is valid JSON and gets past the parser, but it has no named
    // members to check.
    if (!document.isObject()) {
        error = tr("The file does not hold a JSON object.");
        return OPEN_BAD_FORMAT;
    }
    const QJsonObject object = document.object();
    error = checkContent(object);
    if (!error.isEmpty())
        return OPEN_BAD_FORMAT;
    content = object;
    return OPEN_OK;
}

bool ConfigFile::writeToFile(const QString &path)
{
    m_error.clear();
    // Written next to the target and renamed over it on commit, so that a
    // failure leaves the old file whole. No direct-write fallback: a folder
    // that does not let us create the temporary file is a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = tr("The file cannot be written: %1.").arg(file.errorString());
        return false;
    }
    const QByteArray text = QJsonDocument(m_config).toJson(QJsonDocument::Indented);
    // A short count or -1 both differ from the size, so either one drops the temporary file and
    // leaves the target as it was.
    if (file.write(text) != text.size()) {
        m_error = tr("The file cannot be written: %1.").arg(file.errorString());
        file.cancelWriting();
        return false;
    }
    // Sections hold passwords and PINs: owner only, whatever the old file had.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = tr("The file permissions cannot be set: %1.").arg(file.errorString());
        file.cancelWriting();
        return false;
    }
    // The target is replaced only here. Errors of the final flush and of the rename show up at
    // this point, so the earlier successful write() is not enough to report success.
    if (!file.commit()) {
        m_error = tr("The file cannot be written: %1.").arg(file.errorString());
        return false;
    }
    return true;
}

bool ConfigFile::writeSection(const QString &name, const QJsonValue &value)
{
    // The value goes into memory before the file is written and stays there when writing fails, so
    // after a false result memory and disk can differ.
    setObject(name, value);
    if (m_file_name.isEmpty()) {
        m_error = tr("No configuration file is open.");
        return false;
    }
    return writeToFile(m_file_name);
}

ConfigVersion ConfigFile::getConfigVersion() const
{
    if (!m_config.contains(kVersion))
        return ConfigVersion::UNKNOWN;
    // The version must be a text: a JSON number reads as an empty string here and gives UNKNOWN.
    // The comparison is exact, so "2.00" is unknown too.
    const QString version = m_config.value(kVersion).toString();
    if (version == QLatin1String("2.0"))
        return ConfigVersion::V200;
    if (version == QLatin1String("1.02"))
        return ConfigVersion::V102;
    return ConfigVersion::UNKNOWN;
}

void ConfigFile::createCurrentConfig(const QJsonObject &sections, int execution, int modification,
                                     const QString &serialNumber, qint64 timestamp)
{
    // The sections are copied first, so a member of the same name in `sections` is overwritten by
    // the values inserted below.
    m_config = sections;
    m_config.insert(kVersion, QStringLiteral("2.0"));
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far above
    // kMaxTimestamp.
    m_config.insert(kTimestamp, double(timestamp));
    m_config.insert(kExecution, execution);
    m_config.insert(kModification, modification);
    m_config.insert(kSerialNumber, serialNumber);
}

void ConfigFile::setObject(const QString &key, const QJsonValue &value)
{
    // Replaces a member but does not add one: a name that is not in the content is ignored without
    // an error.
    if (m_config.contains(key))
        m_config.insert(key, value);
}

QJsonValue ConfigFile::operator[](const QString &key) const
{
    const auto it = m_config.constFind(key);
    // A missing member reads as an empty object, not as undefined. Callers that must tell the two
    // apart ask contains() first.
    return it == m_config.constEnd() ? QJsonValue(QJsonObject()) : it.value();
}

QString ConfigFile::getFileName() const
{
    // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole name; for "/a/b.json" it
    // gives 2, and mid(3) returns "b.json".
    return m_file_name.mid(m_file_name.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ConfigFile::checkContent(const QJsonObject &content)
{
    // The cheap limits on count and names come first, so the loops that follow run over a bounded
    // number of members.
    if (content.size() > MaxTopLevelMembers)
        return tr("The file has more than %1 top-level members.").arg(MaxTopLevelMembers);
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        const QString &key = it.key();
        if (key.size() > MaxKeyLength)
            return tr("A top-level member name is longer than %1 characters.").arg(MaxKeyLength);
        // No section is named so, and Qt cannot look such a name up again
        // (a name holding U+0000 is listed but not found).
        for (const QChar c : key)
            if (c.unicode() < 0x20)
                return tr("A top-level member name holds a control character.");
    }
    // Decides how strict the file information rules are. A missing version or one that is not a
    // text counts as not current.
    const bool current = content.value(kVersion).toString() == QLatin1String("2.0");
    QString fault = checkFileInformation(content, current);
    if (fault.isEmpty())
        fault = checkSections(content);
    return fault;
}

bool ConfigFile::validate(const SectionCheck &check) const
{
    m_error.clear();
    // The version is tested first because the callback is given it, and a file of an unknown
    // format gets that message instead of a detail fault.
    const ConfigVersion version = getConfigVersion();
    if (version == ConfigVersion::UNKNOWN) {
        m_error = tr("The file has an unknown format.");
        return false;
    }
    // Checked again although parse() did so, since setObject() and createCurrentConfig() store
    // values without a check.
    m_error = checkContent(m_config);
    if (!m_error.isEmpty())
        return false;
    // Without a callback the general content check alone decides.
    if (!check)
        return true;
    // Sections with names unknown to sectionKind() are handed over too, so the callback decides
    // about them. It must not change this object's content while the loop runs.
    for (auto it = m_config.constBegin(); it != m_config.constEnd(); ++it) {
        if (isFileInformation(it.key()))
            continue;
        if (!check(it.key(), it.value(), version)) {
            m_error = tr("The section \"%1\" is not valid.").arg(it.key());
            return false;
        }
    }
    return true;
}

bool ConfigFile::isFileInformation(const QString &key)
{
    // Everything that is not one of these names counts as a section, so validate() passes it to
    // the callback.
    return key == kVersion || key == kTimestamp || key == kDatetime || key == kExecution
        || key == kModification || key == kSerialNumber;
}
