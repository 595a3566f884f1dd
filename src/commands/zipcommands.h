#pragma once
// The zip program's command lines as argument lists (Info-ZIP's options): never a shell line, and
// "--" before the names, so a name starting with "-" or holding ";", "$()", "|" or quotes is one
// file name and nothing else.
#include <QString>
#include <QStringList>

namespace quorvane {

// zip -n <stored endings> <archive> -- <names...>
QStringList addToZipArguments(const QString& archive, const QStringList& names);
// zip -T -- <archive>  (zip tests the archive and reports on its output)
QStringList testZipArguments(const QString& archive);

} // namespace quorvane
