#pragma once

// Files the update page downloads into its download folder. The name of a
// file comes from the update server and is outside input: it is reduced to a
// plain file name, and a file is always written under a name that no file of
// the folder has yet.

#include <QString>

namespace DownloadFiles {

// Longest file name taken, in bytes of UTF-8.
constexpr int kMaxNameBytes = 255;

// The plain file name in a server's text (a URL or a name): the part after
// the last '/' or '\' once percent-encoding is undone, without control
// characters. Empty when nothing usable remains: an empty name, "." or ".."
// (or any name of dots only), or one longer than kMaxNameBytes.
QString plainFileName(const QString &text);

// A path inside folder for the plain name that names no existing file: the
// name itself, else "<stem> (2).<suffix>", "(3)", ... Empty when folder does
// not exist, when name is not a plain name or when no free name is found.
QString freePath(const QString &folder, const QString &name);

// Whether path lies directly inside folder (both made absolute and clean).
bool isDirectlyInside(const QString &folder, const QString &path);

} // namespace DownloadFiles
