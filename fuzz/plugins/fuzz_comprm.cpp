// ReadComprm on any bytes: the first byte picks a chunk size; the search must give exactly what a
// search of the whole file in one chunk gives, end in a status, and keep its texts and room within
// their limits.
#include "fuzz_memfd.h"
#include "plugins/com8bf.h"
#include "plugins/comprm.h"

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
    if (size < 1) return 0;
    // Mostly chunks of some size; now and then the tiny ones that slide at every other place.
    const std::size_t chunk = data[0] < 32 ? 1 + data[0] : 16 * std::size_t{data[0]};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    MemorySource whole(bytes);
    const PluginEntryResult ref = ReadComprm(whole, bytes.size() + kComprmReach);
    MemorySource small(bytes);
    const PluginEntryResult r = ReadComprm(small, chunk);
    require(r.status == ref.status && r.entry == ref.entry);
    require(r.ok() == r.entry.complete());
    require(r.entry.EntryCategoryRoom >= 0 && r.entry.EntryCategoryRoom <= 255);
    require(r.entry.EntryCategoryPos >= 0);
    // A category may come from several properties of one window; a name from one or two texts.
    require(r.entry.EntryCategory.size() <= kMaxEntryText && r.entry.EntryName.size() <= kMaxEntryText);
    if (!r.entry.EntryCategory.empty()) require(r.entry.EntryCategory.back() != '\0');
    if (!r.entry.EntryName.empty()) require(r.entry.EntryName.back() != '\0');
    // Once in a while through a file, with yet another chunk size.
    if (data[0] >= 240) {
        quorvane::fuzzing::MemFile file(data + 1, size - 1);
        if (file.ok()) {
            const PluginEntryResult onDisk = ReadComprm(file.path(), 1 + data[0] % 7);
            require(onDisk.status == ref.status && onDisk.entry == ref.entry);
        }
    }
    return 0;
}
