#pragma once

#include "linkrecords.h" // ConfigVersion

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <functional>

class Storable;

// One configuration file in memory: the document's top-level JSON object and
// the path it belongs to. A plain value, copied freely (into and out of the
// content dialog, for example); it keeps no file open between calls.
//
// It knows the file as a whole: reading, writing, the generation ("Version")
// and the file information keys. What a section holds is the business of the
// settings object that owns it (Storable::toJSON / fromJSON).
class ConfigFile
{
    Q_DECLARE_TR_FUNCTIONS(ConfigFile)

public:
    // Results of openFile().
    enum OpenResult : int
    {
        OPEN_OK = 0,
        OPEN_FAILED = -1, // the file cannot be opened or read (or is too large)
        OPEN_BAD_FORMAT = -2, // not a JSON object, or a malformed configuration
    };

    // Largest file openFile() reads.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // Bounds of the structure check (checkContent).
    static constexpr int MaxTopLevelMembers = 256;
    static constexpr int MaxKeyLength = 64;
    static constexpr int MaxTextLength = 64;
    static constexpr int MaxSectionElements = 4096;

    ConfigFile() = default;

    // Replaces the content by the file's top-level object and stores the
    // path; returns OPEN_OK, OPEN_FAILED or OPEN_BAD_FORMAT. A file that
    // cannot be read, is larger than MaxFileSize, is not a JSON object or
    // fails checkContent() leaves an empty content and the path as it was;
    // errorString() then tells why.
    int openFile(const QString &path);

    // The checks of openFile() on a file's text already in memory: on
    // OPEN_OK `content` receives the top-level object; otherwise `content`
    // is not touched and `error` tells why.
    static int parse(const QByteArray &text, QJsonObject &content, QString &error);

    // Writes the content to `path` in the indented form (sorted keys, four
    // blanks per level, closing line break), atomically: the old file stays
    // whole until the new one is complete. The file is readable and writable
    // by its owner only, since sections hold passwords and PINs. Returns
    // false, with errorString() set, when the file cannot be written. The
    // content and the stored path are not changed.
    bool writeToFile(const QString &path);

    // Replaces the section `name` of the content (a section the content does
    // not have is not added) and writes the whole content to the stored path.
    // Returns whether the file was written (false with errorString() set when
    // no path is stored or writing failed; the content keeps the new section).
    bool writeSection(const QString &name, const QJsonValue &value);

    // The generation of the content: V200 for the text "2.0", V102 for
    // "1.02", UNKNOWN for anything else, a missing key or a non-text value.
    ConfigVersion getConfigVersion() const;

    // Replaces the content by a current configuration: `sections` (every
    // settings object's section under its name(), CoordinatorCore builds
    // them) plus "Version" "2.0", "Timestamp" (seconds since 1970-01-01 UTC),
    // "Execution", "Modification" and "SerialNumber" (a text).
    void createCurrentConfig(const QJsonObject &sections, int execution, int modification,
                             const QString &serialNumber, qint64 timestamp);
    // Every settings object's toJSON() under its name(), in key order.
    static QJsonObject sectionsOf(const QMap<QString, Storable *> &settings);

    QJsonObject getAllConfig() const { return m_config; }
    void setFullConfig(const QJsonObject &config) { m_config = config; }

    bool contains(const QString &key) const { return m_config.contains(key); }
    // Replaces the value of an existing top-level key; a missing key is not
    // added.
    void setObject(const QString &key, const QJsonValue &value);
    // The value of `key`; an empty object for a missing key.
    QJsonValue operator[](const QString &key) const;

    // Empties the content; the path stays.
    void clear() { m_config = QJsonObject(); }

    void setFileName(const QString &path) { m_file_name = path; }
    QString getFileNameWithPath() const { return m_file_name; }
    // The stored path after its last "/" (for captions).
    QString getFileName() const;

    // Why the last openFile(), writeToFile(), writeSection() or validate()
    // failed; empty after a success.
    QString errorString() const { return m_error; }

    // The structure of a whole content, checked before any of it is used:
    // top-level names are short and free of control characters, the file
    // information keys have their types and ranges, known sections
    // their JSON type (object or array), arrays and texts stay within the
    // bounds above. Returns an empty text when sound, else the first fault.
    // What a section holds is not looked at here (see validate()).
    static QString checkContent(const QJsonObject &content);

    // Checks one section of the content for its generation, typically by
    // running the owning settings object's fromJSON on a scratch object.
    using SectionCheck =
        std::function<bool(const QString &key, const QJsonValue &value, ConfigVersion version)>;

    // The whole content before anything of it reaches a panel: the
    // generation must be known, checkContent() must pass, and then, when
    // given, `check` is called for every top-level member that is not file
    // information, in key order; the first one it refuses fails the whole
    // file. Returns false with errorString() set; the content is not changed.
    bool validate(const SectionCheck &check = SectionCheck()) const;

    // Whether `key` is one of the file information keys ("Version",
    // "Timestamp", "Datetime", "Execution", "Modification", "SerialNumber").
    static bool isFileInformation(const QString &key);

private:
    QJsonObject m_config;
    QString m_file_name;
    mutable QString m_error; // set by the const validate() too
};
