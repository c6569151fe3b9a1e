// Configuration files come from anywhere (mail, USB sticks): every text must
// either be refused with a reason or give a content that passes the whole
// check and, once written, reads back.
#include "configfile.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QJsonObject content;
    QString error;
    const int result = ConfigFile::parse(text, content, error);
    if (result != ConfigFile::OPEN_OK) {
        if (error.isEmpty() || !content.isEmpty())
            std::abort();
        return 0;
    }
    if (!error.isEmpty() || !ConfigFile::checkContent(content).isEmpty())
        std::abort();

    ConfigFile file;
    file.setFullConfig(content);
    (void)file.getConfigVersion();
    // Every section is visited once with a value taken from the content.
    int sections = 0;
    const bool valid = file.validate([&](const QString &key, const QJsonValue &value, ConfigVersion) {
        ++sections;
        return file.contains(key) && !ConfigFile::isFileInformation(key) && value == file[key];
    });
    if (valid != (file.getConfigVersion() != ConfigVersion::UNKNOWN))
        std::abort();
    if (valid && sections == 0 && content.size() > 6)
        std::abort(); // more members than there are file information keys

    // What the program writes it can open again. (Not always the same
    // content: an escaped lone surrogate is written as a replacement
    // character.)
    const QByteArray written = QJsonDocument(content).toJson(QJsonDocument::Indented);
    QJsonObject again;
    if (written.size() <= ConfigFile::MaxFileSize && ConfigFile::parse(written, again, error) != ConfigFile::OPEN_OK)
        std::abort();
    return 0;
}
