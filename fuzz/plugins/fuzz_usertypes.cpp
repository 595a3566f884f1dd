// ReadVersionRessource on any bytes: the first byte picks the text and a chunk size; every chunk
// size and the file on disk must give what the whole file in one chunk gives, within the cap.
// ReadOther8b then names the file by the user's types: the file is reached through a name whose
// ending one of them matches (the second byte picks its name source), so the version text is read
// through the file as well and must be the one read from memory.
#include "fuzz_memfd.h"
#include "plugins/usertypes.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quorvane::plugins;

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// A folder of this run, holding the link "Plugin.qvt" to the fuzzer's bytes; removed at exit.
class LinkFolder {
public:
    LinkFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-usertypes-XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~LinkFolder() {
        if (folder_.empty()) return;
        ::unlink(link().c_str());
        ::rmdir(folder_.c_str());
    }
    bool ok() const { return !folder_.empty(); }
    std::string link() const { return folder_ + "/Plugin.qvt"; }
    // Points the link at `target`.
    bool aim(const std::string& target) const {
        ::unlink(link().c_str());
        return ::symlink(target.c_str(), link().c_str()) == 0;
    }

private:
    std::string folder_;
};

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

    static const LinkFolder folder;
    quorvane::fuzzing::MemFile file(data + 2, size - 2);
    if (!folder.ok() || !file.ok() || !folder.aim(file.path())) return 0;
    const std::string path = folder.link();

    // The file on disk, through its link, read in yet another chunk size.
    const VersionTextResult onDisk = ReadVersionRessource(path, which, 1 + data[1] % 97);
    require(onDisk.status == ref.status && onDisk.text == ref.text);

    // The types as the Preferences give them: one not checked (no ending), one whose ending the
    // name does not end with, then the one that matches ("QVT" against ".qvt": letter case does not
    // count). Its name source is the text read above, or (now and then) the file's name.
    const int source = data[1] % 4 == 3 ? 3 : static_cast<int>(which);
    const UserPluginType types[] = {{"Unchecked", "", 0}, {"Other", "8bq", 0}, {"Quorvane Test", "QVT", source}};
    const PluginEntryResult named = ReadOther8b(path, types, chunk);
    require(named.ok());
    require(named.entry.EntryCategory == "[Quorvane Test]");
    require(named.entry.EntryName == (source < 3 && ref.ok() ? ref.text : std::string("Plugin")));
    return 0;
}
