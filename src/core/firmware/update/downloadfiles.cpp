/*
 * Reduces outside text to a plain file name and looks for a free path for it in a folder. Names go
 * through plainFileName() first, since freePath() refuses a name that function would change, and a
 * candidate must pass isDirectlyInside() before it is returned. Nothing is created here, so a path
 * is free only at the moment of the check.
 */
#include "downloadfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DownloadFiles {

namespace {

QString lastPart(const QString &text)
{
    const int cut = qMax(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    return text.mid(cut + 1);
}

bool onlyDots(const QString &name)
{
    for (const QChar c : name)
        if (c != QLatin1Char('.'))
            return false;
    return true;
}

constexpr int kMaxCopies = 999;

} // namespace

QString plainFileName(const QString &text)
{
    // Decoding may bring separators back ("%2F"): cut after decoding too.
    const QString decoded = QUrl::fromPercentEncoding(lastPart(text).toUtf8());
    QString name;
    for (const QChar c : lastPart(decoded))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            name.append(c);
    if (name.isEmpty() || onlyDots(name) || name.toUtf8().size() > kMaxNameBytes)
        return QString();
    return name;
}

bool isDirectlyInside(const QString &folder, const QString &path)
{
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString parent = QDir::cleanPath(QFileInfo(QFileInfo(path).absoluteFilePath()).absolutePath());
    return !base.isEmpty() && parent == base;
}

QString freePath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists() || plainFileName(name) != name)
        return QString();
    const QFileInfo plain(name);
    const QString stem = plain.completeBaseName();
    const QString suffix = plain.suffix();
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        QString candidate = name;
        if (copy > 1) {
            // "a.tar.gz" becomes "a.tar (2).gz". A name such as ".cfg" has an empty stem, so the
            // number follows the whole name: ".cfg (2)".
            candidate = QStringLiteral("%1 (%2)").arg(stem.isEmpty() ? name : stem).arg(copy);
            if (!stem.isEmpty() && !suffix.isEmpty())
                candidate += QLatin1Char('.') + suffix;
        }
        const QString path = dir.absoluteFilePath(candidate);
        if (!isDirectlyInside(folder, path))
            return QString();
        // exists() follows links and is false for a dangling one, so links are tested separately;
        // writing through one would create its target elsewhere.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
    return QString();
}

} // namespace DownloadFiles
