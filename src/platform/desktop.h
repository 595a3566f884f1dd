#pragma once
// Desktop services: opening addresses and files with the user's programs, the trash, launching
// programs. Only the schemes a user would expect a link to open are allowed.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace quorvane {

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // Told why a file was not opened, when the desktop finds that out only after openFile
    // returned (its opener ran and found no program for the file). Called on the window thread.
    using NotOpened = std::function<void(const QString& why)>;
    // Opens a local file with its associated program; false when no program could be started for
    // it.
    virtual bool openFile(const QString& path, const NotOpened& notOpened = {}) = 0;
    // Opens http, https, ftp and mailto addresses; any other scheme is refused (false).
    virtual bool openUrl(const QUrl& url) = 0;
    // Moves a file or folder to the freedesktop trash (platform/trash.h); true only when it left
    // its folder for the trash with a record that gives its place back. Otherwise `why`, when
    // given, says what stopped it.
    virtual bool moveToTrash(const QString& path, QString* why = nullptr) = 0;
    // Starts a program with an argument list (never through a shell) in the given folder.
    virtual bool launch(const QString& program, const QStringList& args, const QString& workingFolder) = 0;
};

// True for the schemes openUrl accepts.
bool isOpenableUrl(const QUrl& url);

class QtDesktop : public IDesktop {
public:
    bool openFile(const QString& path, const NotOpened& notOpened = {}) override;
    bool openUrl(const QUrl& url) override;
    bool moveToTrash(const QString& path, QString* why = nullptr) override;
    bool launch(const QString& program, const QStringList& args, const QString& workingFolder) override;
};

} // namespace quorvane
