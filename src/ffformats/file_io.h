#pragma once
// The few file operations the formats need: bounded whole-file reads, atomic whole-file writes and
// names looked up without regard to case. Paths are the file system's bytes (UTF-8).
#include "ffformats/filter_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ff {

// folder + "/" + name, with no doubled "/" ("" folder gives the name).
std::string joinPath(std::string_view folder, std::string_view name);

enum class FileReadStatus { Ok, Missing, TooBig, Unreadable };

// What the user is told of a file a list still shows that is gone from its folder (or is no
// ordinary file any more): the status Missing in words, without capital or full stop.
inline constexpr const char* kFileGoneText = "the file is no longer there";
// What the user is told of a file that is there but cannot be read (a user without the right to
// read it): the status Unreadable in words, without capital or full stop.
inline constexpr const char* kFileUnreadableText = "the file cannot be read";

// A whole ordinary file (symbolic links followed; folders, devices and pipes count as missing),
// read only when it holds at most maxSize bytes.
FileReadStatus readWholeFile(const std::string& path, std::uint64_t maxSize, std::string& out);

// readWholeFile for a file read again and again (a template, once for each plug-in a batch
// writes): the bytes read are kept, and while the file is unchanged (device, inode, size,
// modification and change times) a read gives them again after one stat, without opening and
// reading the file. A file changed less than `settledNs` before it is read is read afresh each
// time: a file system's clock may not tell two changes within one of its ticks apart (some
// have 2 s).
FileReadStatus readWholeFileKept(const std::string& path, std::uint64_t maxSize, std::string& out,
                                 std::int64_t settledNs = 2'000'000'000);

// A reader's whole input file, or the failure the reader reports: `what` names the file in the
// reasons ("the file does not exist", "... cannot be read"); `tooBig` is the reason given for a
// file over maxSize, which cannot be of the reader's format.
ReadResult readInputFile(const std::string& path, std::uint64_t maxSize, std::string& bytes, const std::string& tooBig,
                         const std::string& what = "the file");

// Whether an ordinary file can be opened for reading (nothing is read): Ok, Missing (no such
// ordinary file) or Unreadable.
FileReadStatus openForReading(const std::string& path);

// The size of an ordinary file, or nullopt.
std::optional<std::uint64_t> regularFileSize(const std::string& path);

// Writes the bytes to a temporary file in the target's folder and renames it over the target, so
// that the target is either the old file or the complete new one, never a part; an existing
// target keeps its permissions, and one the user may not write is refused. On failure nothing is
// left behind and `error` says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
// Whether writeFileAtomically would be let write `path`: an existing target it may replace, a
// folder that takes a new file. False with the reason in `error` otherwise.
bool canWriteFile(const std::string& path, std::string& error);

// The path of the entry of `folder` named `name` without regard to case (an exact match wins);
// nullopt when there is none.
std::optional<std::string> findNoCase(const std::string& folder, std::string_view name);

} // namespace quorvane::ff
