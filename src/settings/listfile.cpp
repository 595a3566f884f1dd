#include "settings/listfile.h"

#include "core/cp1252.h"
#include "core/vb.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvane {

namespace {

QString decode(const QByteArray& bytes) {
    std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    if (cp1252::isValidUtf8(view)) return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    return QString::fromStdString(cp1252::toUtf8(view));
}

// Splits at CR LF, LF or a lone CR; a line end at the very end does not start another line.
std::vector<QString> splitLines(const QString& text) {
    std::vector<QString> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.push_back(text.mid(start));
    return lines;
}

} // namespace

bool fitsOnOneLine(const QString& item) { return !item.contains(u'\r') && !item.contains(u'\n'); }

std::vector<ListItem> parseListFile(const QByteArray& bytes, bool withChecks) {
    const std::vector<QString> lines = splitLines(decode(bytes));
    std::vector<ListItem> items;
    for (size_t i = 0; i < lines.size(); ++i) {
        ListItem item{lines[i], false};
        if (withChecks && i + 1 < lines.size()) {
            ++i;
            if (const auto truth = vb::cbool(lines[i].toStdString())) item.checked = *truth;
        }
        items.push_back(std::move(item));
    }
    return items;
}

ListFileResult readListFile(const QString& path, bool withChecks) {
    ListFileResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return result;
    result.status = ListFileStatus::Failed;
    if (!info.isFile()) {
        result.error = QStringLiteral("%1 is not a file").arg(path);
        return result;
    }
    if (info.size() > kMaxListFileBytes) {
        result.error = QStringLiteral("%1 is too large for a list file").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // A buffer of the file's size, not of the limit's: a read of the limit takes 16 MB of memory
    // and gives it back for every small list, which cost a third of a millisecond each.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size()) bytes += file.read(kMaxListFileBytes + 1 - bytes.size()); // grown since
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxListFileBytes) {
        result.error = file.errorString();
        return result;
    }
    result.items = parseListFile(bytes, withChecks);
    result.status = ListFileStatus::Loaded;
    return result;
}

QByteArray serialiseListFile(const std::vector<ListItem>& items, bool withChecks) {
    QByteArray out;
    for (const ListItem& item : items) {
        out += item.text.toUtf8();
        out += "\r\n";
        if (withChecks) out += item.checked ? "True\r\n" : "False\r\n";
    }
    return out;
}

bool writeListFile(const QString& path, const std::vector<ListItem>& items, bool withChecks, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = serialiseListFile(items, withChecks);
    // The explicit flush matters: commit() does not notice a write that failed while the buffer
    // was flushed on closing (a full disk), and would put the truncated file in place.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
                    file.commit();
    if (!ok && error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return ok;
}

} // namespace quorvane
