#include "SyncCounter.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex counting;
std::map<std::string, int> counts;

std::string fileOf(int fd) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

} // namespace

// Takes the place of the C library's for every library of this process (the program exports
// it), SQLite's included, and passes each call on.
extern "C" int fdatasync(int fd) {
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    {
        std::lock_guard lock(counting);
        ++counts[fileOf(fd)];
    }
    return real(fd);
}

namespace syncs {

bool counted() {
    // This program's own is the one every library finds.
    return dlsym(RTLD_DEFAULT, "fdatasync") == reinterpret_cast<void*>(&fdatasync);
}

int of(const QString& path) {
    // By the name the system gives the open file: its folder's links resolved.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const std::string name = QDir(folder).filePath(info.fileName()).toStdString();
    std::lock_guard lock(counting);
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

} // namespace syncs
