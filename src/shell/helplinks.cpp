#include "shell/helplinks.h"

#include "core/cp1252.h"
#include "core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace quorvane {

namespace {

void tell(const Services& services, const QString& text) {
    services.messages->show(QString(), text, Icon::Exclamation, Buttons::OK);
}

} // namespace

QString helpPagePath(const ProgramFolder& folder, const QString& page) {
    QString rel = page;
    rel.replace(u'\\', u'/');
    const QStringList steps = rel.split(u'/', Qt::SkipEmptyParts);
    if (steps.isEmpty() || rel.startsWith(u'/')) return {};
    for (const QString& s : steps)
        if (s == QLatin1String("..") || s == QLatin1String(".")) return {};
    return folder.find(QStringLiteral("help/") + steps.join(u'/'));
}

static void openPage(const Services& services, const QString& page, const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        tell(services, QStringLiteral("The page \"%1\" could not be opened: it is not among the program's help pages.").arg(page));
        return;
    }
    // The desktop may find that it has no program for the page only after it took it.
    const Services later = services;
    const auto notOpened = [later, path](const QString& why) {
        tell(later, QStringLiteral("The page \"%1\" could not be opened: %2.").arg(path, why));
    };
    if (!services.desktop->openFile(path, notOpened))
        tell(services, kNoHtmlViewer + QStringLiteral("\n\nThe page \"%1\" could not be opened.").arg(path));
}

void ShowHelp(const Services& services, const QString& fily) { openPage(services, fily, helpPagePath(*services.folder, fily)); }

void mnuHelp_Click(const Services& services) {
    openPage(services, QStringLiteral("Help.htm"), services.folder->find(QStringLiteral("Help.htm")));
}

bool isWebAddress(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
}

bool ShowURL(const Services& services, const QString& url) {
    if (!isWebAddress(url)) {
        tell(services, QStringLiteral("Only web addresses (http, https or ftp) are opened. This one is not:\n\n") + url);
        return false;
    }
    if (!services.desktop->openUrl(QUrl(url.trimmed(), QUrl::StrictMode))) {
        tell(services, kNoHtmlViewer);
        return false;
    }
    return true;
}

QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body) {
    // Everything but the letters, digits and "-._~" is encoded; the address keeps its "@" and "+".
    QByteArray text = "mailto:" + QUrl::toPercentEncoding(address, "@+");
    if (!subject.isEmpty()) {
        text += "?subject=" + QUrl::toPercentEncoding(subject);
        if (!body.isEmpty()) text += "&body=" + QUrl::toPercentEncoding(body);
    }
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

void SendEmail(const Services& services, const QString& address, const QString& subject, const QString& body) {
    if (!services.desktop->openUrl(mailtoUrl(address, subject, body))) tell(services, kNoMailProgram);
}

QString GetSpecialPath(int csidl) {
    // Linux desktops have no Favorites folder.
    if (csidl != 16) return {};
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Without a desktop folder Qt names the home folder; a shortcut does not belong there.
    if (desktop.isEmpty() || QDir(desktop) == QDir::home() || !QFileInfo(desktop).isDir()) return {};
    return desktop;
}

QByteArray internetShortcutBytes(const QString& url) {
    const std::string line = cp1252::fromUtf8(url.toStdString());
    return QByteArray("[InternetShortcut]\r\nURL=") + QByteArray::fromStdString(line) + "\r\n";
}

bool AddInternetShortcut(const Services& services, const QString& name, const QString& url, int target) {
    const QString where = target == 0 ? QStringLiteral("Favorites") : QStringLiteral("Desktop");
    const QString folder = GetSpecialPath(target == 0 ? 6 : 16);
    // Never fall back to some other folder: the shortcut goes where the user asked, or nowhere.
    if (folder.isEmpty()) {
        tell(services, QStringLiteral("There is no ") + where +
                           QStringLiteral(" folder on this system, so no shortcut was saved."));
        return false;
    }
    if (!paths::isPlainName((name + QStringLiteral(".url")).toStdString())) return false;
    const QString path = folder + u'/' + name + QStringLiteral(".url");
    QSaveFile file(path);
    const QByteArray bytes = internetShortcutBytes(url);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        tell(services, QStringLiteral("The shortcut could not be saved:\n\n") + path);
        return false;
    }
    return true;
}

} // namespace quorvane
