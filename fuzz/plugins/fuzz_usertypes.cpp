// ReadVersionRessource on any bytes: the first byte picks the text and a chunk size; every chunk
// size and the file on disk must give what the whole file in one chunk gives, within the cap.
// ReadOther8b then names the file by a type whose ending the second byte picks.
#include "fuzz_memfd.h"
#include "plugins/usertypes.h"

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
    if (size < 2) return 0;
    const auto which = static_cast<VersionText>(data[0] % 3);
    const std::size_t chunk = 1 + (data[0] / 3) % 80;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    MemorySource whole(bytes);
    const VersionTextResult ref = ReadVersionRessource(whole, which, bytes.size() + kVersionReach);
    require(ref.text.size() <= kMaxVersionText);
    require(ref.text.find('\0') == std::string::npos);
    require(ref.ok() == !ref.text.empty());
    MemorySource small(bytes);
    const VersionTextResult r = ReadVersionRessource(small, which, chunk);
    require(r.status == ref.status && r.text == ref.text);

    quorvane::fuzzing::MemFile file(data + 2, size - 2);
    if (!file.ok()) return 0;
    // The file is named by its descriptor's number: a type whose ending is that number's last
    // digit matches only with a "." or "_" before it, so it falls to "[Other Plugins]" and the
    // name from the file name; a type with a matching name source reads the same version text.
    const std::string path = file.path();
    const std::string digit = path.substr(path.size() - 1);
    const UserPluginType types[] = {{"T", digit, data[1] % 4}};
    const PluginEntryResult other = ReadOther8b(path, types, chunk);
    require(other.entry.EntryCategory == "[Other Plugins]");
    require(other.ok());
    return 0;
}
