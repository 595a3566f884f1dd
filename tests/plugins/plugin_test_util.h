#pragma once
// What the plug-in reader tests share: a fresh folder per test, whole-file writes, and a byte
// source that counts what the readers read.
#include "plugins/byte_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quorvane::plugintest {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qv-plugins-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string makeFifo(const std::string& path) {
    ::mkfifo(path.c_str(), 0600);
    return path;
}

// Bytes in memory, counting every read and the bytes it asked for.
class CountingSource final : public plugins::ByteSource {
public:
    explicit CountingSource(std::string_view bytes) : inner_(bytes) {}
    std::uint64_t size() const override { return inner_.size(); }
    plugins::SourceRead readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        ++reads;
        bytes += out.size();
        return inner_.readAt(offset, out);
    }
    std::size_t reads = 0;
    std::uint64_t bytes = 0;

private:
    plugins::MemorySource inner_;
};

} // namespace quorvane::plugintest
