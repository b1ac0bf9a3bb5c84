#include "SharedSegments.h"

#include <dirent.h>
#include <fstream>
#include <limits.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace xtest {

std::vector<Segment> OurSegments() {
    std::vector<Segment> segments;
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line); // the column names
    while (std::getline(table, line)) {
        // key shmid perms size cpid lpid nattch ...
        std::istringstream fields(line);
        long key = 0;
        int nId = 0;
        unsigned int mode = 0;
        unsigned long size = 0;
        long creator = 0;
        long last = 0;
        unsigned long nAttached = 0;
        fields >> key >> nId >> std::oct >> mode >> std::dec >> size >> creator >> last >>
            nAttached;
        if (fields && creator == getpid())
            segments.push_back(Segment{nId, mode, nAttached});
    }
    return segments;
}

namespace {

// The name an image's memory file shows under /proc.
const char kMemoryFileName[] = "/memfd:quibel-frame";

bool NamesMemoryFile(const std::string& path) {
    return path.compare(0, sizeof kMemoryFileName - 1, kMemoryFileName) == 0;
}

} // namespace

std::set<unsigned long> OurMemoryFiles() {
    std::set<unsigned long> files;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // range perms offset device inode path
        std::istringstream fields(line);
        std::string range, perms, offset, device, path;
        unsigned long inode = 0;
        fields >> range >> perms >> offset >> device >> inode >> path;
        if (fields && NamesMemoryFile(path))
            files.insert(inode);
    }
    return files;
}

int OpenMemoryFiles() {
    int nOpen = 0;
    DIR* pDir = opendir("/proc/self/fd");
    if (pDir == nullptr)
        return -1;
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string link = std::string("/proc/self/fd/") + pEntry->d_name;
        char target[PATH_MAX];
        const ssize_t nLength = readlink(link.c_str(), target, sizeof target - 1);
        if (nLength > 0 && NamesMemoryFile(std::string(target, static_cast<size_t>(nLength))))
            ++nOpen;
    }
    closedir(pDir);
    return nOpen;
}

} // namespace xtest
