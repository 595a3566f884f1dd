#include "platform/fsnames.h"

#include <QDir>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace quorvane {

namespace {

constexpr char16_t kRawBase = 0xDC00; // a kept byte b is U+DC00 + b (b is 0x80..0xFF)

bool isRawByte(char16_t c) { return c >= kRawBase + 0x80 && c <= kRawBase + 0xFF; }

// The length of the valid UTF-8 sequence at p (RFC 3629: shortest form, no surrogates, at most
// U+10FFFF), or 0 when the byte there starts none.
int validSequence(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int n = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b == 0xE0) n = 3, lo = 0xA0;
    else if (b == 0xED) n = 3, hi = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) n = 3;
    else if (b == 0xF0) n = 4, lo = 0x90;
    else if (b == 0xF4) n = 4, hi = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) n = 4;
    else return 0;
    if (end - p < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (int i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

// A lone low surrogate in the kept-byte range (not the second half of a pair).
bool rawAt(QStringView text, qsizetype i) {
    return isRawByte(text[i].unicode()) && (i == 0 || !text[i - 1].isHighSurrogate());
}

} // namespace

QString fsDecode(const char* bytes, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + size;
    qsizetype ascii = 0;
    while (ascii < size && p[ascii] < 0x80) ++ascii;
    if (ascii == size) return QString::fromLatin1(bytes, size);
    // Valid UTF-8 is by far the common case: checked once, decoded by the toolkit.
    bool valid = true;
    for (const unsigned char* q = p + ascii; q < end;) {
        const int n = validSequence(q, end);
        if (n == 0) {
            valid = false;
            break;
        }
        q += n;
    }
    if (valid) return QString::fromUtf8(bytes, size);
    QString out;
    out.reserve(size);
    for (const unsigned char* q = p; q < end;) {
        const int n = validSequence(q, end);
        if (n == 0) {
            out.append(QChar(char16_t(kRawBase + *q)));
            ++q;
        } else {
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(q), n));
            q += n;
        }
    }
    return out;
}

QString fsDecode(const QByteArray& bytes) { return fsDecode(bytes.constData(), bytes.size()); }

QString fsDecode(const std::string& bytes) { return fsDecode(bytes.data(), static_cast<qsizetype>(bytes.size())); }

QString fsCurrentFolder() {
    std::vector<char> buffer(PATH_MAX);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return fsDecode(buffer.data(), qsizetype(std::strlen(buffer.data())));
}

QString fsAbsolute(const QString& path) {
    if (path.isEmpty()) return {};
    // QDir::cleanPath works on the text alone; QFileInfo would go through the locale's encoding.
    if (path.startsWith(QLatin1Char('/'))) return QDir::cleanPath(path);
    return QDir::cleanPath(fsCurrentFolder() + QLatin1Char('/') + path);
}

QString oddEntryShownAs(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter)) return {};
    QByteArray folder = path.startsWith(QLatin1Char('/')) ? QByteArray("/") : QByteArray(".");
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part.contains(QChar::ReplacementCharacter)) {
            if (DIR* d = ::opendir(folder.constData())) {
                bool found = false;
                while (const dirent* e = ::readdir(d)) {
                    const QString name = fsDecode(e->d_name, qsizetype(std::strlen(e->d_name)));
                    if (hasRawBytes(name) && shownName(name) == part) {
                        found = true;
                        break;
                    }
                }
                ::closedir(d);
                if (found) return part;
            }
        }
        if (!folder.endsWith('/')) folder += '/';
        folder += part.toUtf8();
    }
    return {};
}

bool hasRawBytes(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (rawAt(text, i)) return true;
    return false;
}

QByteArray fsEncode(QStringView text) {
    if (!hasRawBytes(text)) return text.toUtf8();
    QByteArray out;
    out.reserve(text.size() * 3);
    qsizetype run = 0; // start of the plain text since the last kept byte
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!rawAt(text, i)) continue;
        out.append(text.mid(run, i - run).toUtf8());
        out.append(static_cast<char>(text[i].unicode() - kRawBase));
        run = i + 1;
    }
    out.append(text.mid(run).toUtf8());
    return out;
}

std::string fsBytes(QStringView text) { return fsEncode(text).toStdString(); }

QString shownName(const QString& text) {
    if (!hasRawBytes(text)) return text;
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (rawAt(text, i)) out[i] = QChar::ReplacementCharacter;
    return out;
}

QString notUtf8Reason(QStringView path) {
    // The first part of the path that holds a kept byte is the name to mend.
    qsizetype end = 0;
    while (end < path.size() && !rawAt(path, end)) ++end;
    qsizetype start = path.lastIndexOf(u'/', end) + 1;
    qsizetype stop = path.indexOf(u'/', end);
    if (stop < 0) stop = path.size();
    return QStringLiteral("the name of \"%1\" is not valid UTF-8").arg(shownName(path.mid(start, stop - start).toString()));
}

QString notUtf8Refusal(QStringView path, const QString& done) {
    QString reason = notUtf8Reason(path);
    reason[0] = reason[0].toUpper();
    return QStringLiteral("%1, so it cannot be %2 here. Rename it in the File View first (F2).").arg(reason, done);
}

} // namespace quorvane
