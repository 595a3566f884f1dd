// ReadCom8bf on any bytes: the resource walk must end in a status, keep every text and entry count
// within its caps and every position inside the file, and read a file on disk as it reads the same
// bytes in memory.
#include "fuzz_memfd.h"
#include "plugins/com8bf.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quorvane::plugins;

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource src(std::string_view(reinterpret_cast<const char*>(data), size));
    const PluginEntriesResult r = ReadCom8bf(src);
    require(r.ok() == r.list.firstComplete());
    require(r.list.entries.size() <= kMaxPluginEntries);
    for (const PluginEntry& e : r.list.entries) {
        require(e.EntryCategory.size() <= kMaxEntryText && e.EntryName.size() <= kMaxEntryText);
        require(e.EntryCategory.find('\0') == std::string::npos && e.EntryName.find('\0') == std::string::npos);
        require(e.EntryCategoryPos >= 0 && static_cast<std::uint64_t>(e.EntryCategoryPos) <= size);
        require(e.EntryCategoryRoom >= 0);
        // The room lies inside the file: the text and its zero bytes are bytes of the file.
        if (e.EntryCategoryPos > 0 && e.EntryCategoryRoom > 0)
            require(static_cast<std::uint64_t>(e.EntryCategoryPos) - 1 + e.EntryCategoryRoom <= size);
    }
    // The same bytes as a file (not a ".bin" name, and a size the Filter Factory hand-over skips).
    if (size != kMacFilterFactorySize) {
        quorvane::fuzzing::MemFile file(data, size);
        if (file.ok()) {
            const PluginEntriesResult onDisk = ReadCom8bf(file.path(), {});
            require(onDisk.status == r.status && onDisk.list == r.list);
        }
    }
    return 0;
}
