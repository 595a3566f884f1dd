#pragma once
// The filter record holds Windows-1252 bytes; the controls show Unicode text.
#include "core/cp1252.h"

#include <QString>

#include <string>

namespace quorvane::ffeditor {

inline QString recordText(const std::string& bytes) { return QString::fromStdString(cp1252::toUtf8(bytes)); }
inline std::string recordBytes(const QString& text) { return cp1252::fromUtf8(text.toStdString()); }

} // namespace quorvane::ffeditor
