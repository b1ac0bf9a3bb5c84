#include "SharedSegments.h"

#include <fstream>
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

} // namespace xtest
