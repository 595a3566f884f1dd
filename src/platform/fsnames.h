#pragma once
// File names as their folder holds them. A name is bytes; the toolkit's own conversion turns a
// byte that is not valid UTF-8 into U+FFFD, and that text leads back to another name (a file
// whose name really holds U+FFFD). Here a name that is valid UTF-8 is its text, and in one that
// is not, each byte that breaks the encoding is kept as the lone surrogate U+DC00 + byte, which
// no valid name can hold: the text names exactly one entry and gives its bytes back.
//
// A text holding such bytes must never reach the toolkit's file functions (QFile, QFileInfo,
// QDir, QProcess arguments): they would write U+FFFD and act on that other name. Commands that
// work through system calls take fsBytes(); the others ask hasRawBytes() and refuse with
// notUtf8Reason().
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>

namespace quorvane {

// The text of a name or path read from the file system.
QString fsDecode(const char* bytes, qsizetype size);
QString fsDecode(const QByteArray& bytes);
QString fsDecode(const std::string& bytes);

// The bytes a text names: the inverse of fsDecode (plain text is UTF-8).
QByteArray fsEncode(QStringView text);
std::string fsBytes(QStringView text);

// The process's current folder, by its bytes ("" when it cannot be read).
QString fsCurrentFolder();

// A path as the program was handed it (the command line), made absolute from the current folder
// and cleaned of "." and "..", all as text so that kept bytes stay.
QString fsAbsolute(const QString& path);

// A path the toolkit gave back (a file dialog's answer) spells each odd byte of a name that is not
// valid UTF-8 as U+FFFD, which is also the text of a valid name. The first part of the path that
// such a name of its folder is shown as, or "" when no part can stand for one.
QString oddEntryShownAs(const QString& path);

// True when the text keeps bytes that are not valid UTF-8.
bool hasRawBytes(QStringView text);

// The text to show or write in a message: each kept byte as U+FFFD.
QString shownName(const QString& text);

// "the name of "<shown>" is not valid UTF-8" for the path's first part that holds such bytes
// (a file or the folder it lies in).
QString notUtf8Reason(QStringView path);

// A command's refusal: "The name of "<shown>" is not valid UTF-8, so it cannot be <done> here.
// Rename it in the File View first (F2)."
QString notUtf8Refusal(QStringView path, const QString& done);

} // namespace quorvane
