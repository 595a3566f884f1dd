#include "browser/saferename.h"

#include "core/paths.h"
#include "platform/fsnames.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvane {

namespace {

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

bool isValidEntryName(const QString& name) { return paths::isPlainName(name.toStdString()); }

RenameResult renameEntry(const QString& folder, const QString& oldName, const QString& newName, bool replaceExisting) {
    if (!isValidEntryName(newName))
        return {RenameOutcome::InvalidName, QStringLiteral("\"%1\" is not a valid name.\r\n").arg(newName) +
                                                QString::fromLatin1(paths::kPlainNameRule)};
    // A name that is not valid UTF-8 is edited as shown (U+FFFD for each odd byte): kept as
    // shown, it is unchanged.
    if (newName == oldName || newName == shownName(oldName)) return {RenameOutcome::Unchanged, {}};
    const QByteArray from = fsEncode(joined(folder, oldName));
    const QByteArray to = fsEncode(joined(folder, newName));
    struct stat source {}, target {};
    if (::lstat(from.constData(), &source) != 0)
        return {RenameOutcome::Failed, QStringLiteral("%1: %2").arg(shownName(oldName), systemError(errno))};
    if (::lstat(to.constData(), &target) == 0) {
        const bool sameEntry = source.st_dev == target.st_dev && source.st_ino == target.st_ino;
        if (!sameEntry) {
            if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode))
                return {RenameOutcome::Failed, QStringLiteral("%1 already exists.").arg(newName)};
            if (!replaceExisting) return {RenameOutcome::TargetExists, {}};
            // One step: the old file keeps its name until the new one takes it.
            if (std::rename(from.constData(), to.constData()) != 0)
                return {RenameOutcome::Failed, QStringLiteral("%1: %2").arg(newName, systemError(errno))};
            return {RenameOutcome::Renamed, {}};
        }
    }
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return {RenameOutcome::Renamed, {}};
    if (errno == EEXIST) return {RenameOutcome::TargetExists, {}};
    if (errno != EINVAL && errno != ENOSYS)
        return {RenameOutcome::Failed, QStringLiteral("%1: %2").arg(newName, systemError(errno))};
#endif
    // A file system that cannot refuse to replace: the check above stands for it.
    if (std::rename(from.constData(), to.constData()) != 0)
        return {RenameOutcome::Failed, QStringLiteral("%1: %2").arg(newName, systemError(errno))};
    return {RenameOutcome::Renamed, {}};
}

} // namespace quorvane
