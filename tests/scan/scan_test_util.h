/*
 * Runs a scan over real files on disk with scripted readers and hands the rows back as plain
 * vectors. A test writes its files into a TempTree, takes the callbacks of a CountingReaders,
 * passes them with a job to runScan, then compares the row names or the call counts. The callbacks
 * hold a pointer to their CountingReaders, so that object must outlive the scans using them. Its
 * counts add up from scan to scan until a test clears them.
 */
#pragma once
// What the scan tests share: a fresh folder tree per test, file writes, and readers that name
// each file after itself and count their calls.
#include "scan/folder_scan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace quorvane::scantest {

class TempTree {
public:
    TempTree() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qv-scan-XXXXXX").string();
        // mkdtemp fills in the X's inside tmpl itself, so on success tmpl is the path of the new
        // folder; on failure root_ stays empty.
        root_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempTree() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same folder a second time, under a tree still in use.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    const std::string& root() const { return root_; }
    // Writes root/relative, making the folders on the way.
    std::string write(const std::string& relative, const std::string& bytes = "x") const {
        const std::filesystem::path p = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(p.parent_path());
        // Truncating rewrites an existing file in place: the inode stays, and only the size and
        // times can show the change.
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    std::string dir(const std::string& relative) const {
        const std::filesystem::path p = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(p);
        return p.string();
    }

private:
    std::string root_;
};

// Readers that give every Photoshop-branch file one filter named after the file, in category
// "Cat", and count the files they were asked about.
struct CountingReaders {
    // Keyed by folder + name with nothing put between, so the folder has to arrive with its
    // trailing slash.
    std::map<std::string, int> calls;
    scan::ScanReaders readers() {
        scan::ScanReaders r;
        r.com8bf = [this](const std::string& folder, const std::string& name) {
            ++calls[folder + name];
            plugins::PluginEntriesResult out;
            out.status = plugins::PluginReadStatus::Ok;
            out.list.entries.push_back({"Cat", name, 100, 20});
            return out;
        };
        r.comprm = [this](const std::string& folder, const std::string& name) {
            ++calls[folder + name];
            return plugins::PluginEntryResult{};
        };
        r.other8b = [this](const std::string& folder, const std::string& name, std::span<const plugins::UserPluginType>) {
            ++calls[folder + name];
            return plugins::PluginEntryResult{};
        };
        r.filterFactory = [this](const std::string& folder, const std::string& name) -> std::optional<scan::RecordNames> {
            ++calls[folder + name];
            return scan::RecordNames{"Mac", name};
        };
        r.source = [this](const std::string& folder, const std::string& name) -> std::optional<scan::RecordNames> {
            ++calls[folder + name];
            return scan::RecordNames{"Src", name};
        };
        return r;
    }
    // Sums the calls, not the files: one file read in two scans counts 2.
    int total() const {
        int n = 0;
        for (const auto& [k, v] : calls) n += v;
        return n;
    }
};

struct Collected {
    std::vector<scan::CatalogueRow> rows;
    scan::ScanOutcome outcome;
};

// The cancel flag stays false, so the scan runs to its end; batches are joined in the order they
// arrive. A null cache scans without one.
inline Collected runScan(const scan::ScanJob& job, const scan::ScanReaders& readers, scan::ScanCache* cache = nullptr) {
    Collected c;
    std::atomic<bool> cancel{false};
    scan::ScanProgress progress;
    c.outcome = scan::scanFolder(job, readers, cache, cancel, progress, [&](std::vector<scan::CatalogueRow>&& b) {
        for (auto& r : b) c.rows.push_back(std::move(r));
    });
    return c;
}

inline std::vector<std::string> names(const std::vector<scan::CatalogueRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.PluginName);
    return out;
}

} // namespace quorvane::scantest
