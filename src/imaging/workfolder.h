#pragma once
// The working files of one running program ("temp.dll", "Temp.tmp"): a folder of their own
// inside the per-user program folder, one per process, so two instances never run or overwrite
// each other's preview plug-in. The folder goes when the program ends; a folder left behind by
// a program that did not end cleanly is removed by the next one to start.
#include <QString>

namespace quorvane::imaging {

class WorkFolder {
public:
    // Makes the folder under `userDir`/work; path() is "" when it cannot be made (or `userDir`
    // is "").
    explicit WorkFolder(const QString& userDir);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const QString& path() const { return path_; }
    // The path of a working file in the folder.
    QString file(const QString& name) const { return path_ + '/' + name; }

private:
    QString path_;
    QString lockPath_;
    int lockFd_ = -1; // holds the folder's lock for as long as the program runs
};

} // namespace quorvane::imaging
