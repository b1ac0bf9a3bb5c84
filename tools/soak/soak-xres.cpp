// soak-xres PID
//
// The X resources that the clients of process PID hold on the server of $DISPLAY,
// as the server's resource extension counts them, summed over every connection of
// that process. Prints one line:
//   TOTAL PIXMAP_KB TYPE=COUNT...
// TOTAL is every resource, PIXMAP_KB the pixmaps' memory; the types are the server's
// names (WINDOW, PIXMAP, GC, ...) with blanks made '_', in the order the server
// gives them.
// Exits 0 on a line, 1 when no client of PID is connected, 2 on a usage error or
// when the display or its resource extension is not there.
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Whether the server's resource extension names the process of each client (1.2).
bool HasClientIds(Display* pDisplay) {
    int nEvent = 0;
    int nError = 0;
    int nMajor = 0;
    int nMinor = 0;
    return XResQueryExtension(pDisplay, &nEvent, &nError) &&
           XResQueryVersion(pDisplay, &nMajor, &nMinor) &&
           (nMajor > 1 || (nMajor == 1 && nMinor >= 2));
}

// The resource bases of the clients whose process is nPid.
std::vector<XID> ClientsOf(Display* pDisplay, long nPid) {
    XResClientIdSpec all = {0, XRES_CLIENT_ID_PID_MASK};
    long nIds = 0;
    XResClientIdValue* pIds = nullptr;
    std::vector<XID> clients;
    if (XResQueryClientIds(pDisplay, 1, &all, &nIds, &pIds) != Success) {
        return clients;
    }
    for (long n = 0; n < nIds; ++n) {
        // The value's parts: the client it is of, the length and the pid.
        const auto& [id, nLength, pValue] = pIds[n];
        if (XResGetClientPid(&pIds[n]) == nPid)
            clients.push_back(id.client);
    }
    XResClientIdsDestroy(nIds, pIds);
    return clients;
}

struct Holdings {
    unsigned long nTotal = 0;
    unsigned long nPixmapBytes = 0;
    std::vector<std::string> typeOrder;
    std::map<std::string, unsigned long> byType;
};

void AddClient(Display* pDisplay, XID client, Holdings& holdings) {
    int nTypes = 0;
    XResType* pTypes = nullptr;
    if (XResQueryClientResources(pDisplay, client, &nTypes, &pTypes) != 0) {
        for (int n = 0; n < nTypes; ++n) {
            char* pName = XGetAtomName(pDisplay, pTypes[n].resource_type);
            std::string name = pName != nullptr ? pName : "?";
            XFree(pName);
            // One word each, for the caller's columns ("OTHER CLIENT").
            std::replace(name.begin(), name.end(), ' ', '_');
            if (holdings.byType.find(name) == holdings.byType.end()) {
                holdings.typeOrder.push_back(name);
            }
            holdings.byType[name] += static_cast<unsigned long>(pTypes[n].count);
            holdings.nTotal += static_cast<unsigned long>(pTypes[n].count);
        }
        XFree(pTypes);
    }
    unsigned long nBytes = 0;
    if (XResQueryClientPixmapBytes(pDisplay, client, &nBytes) != 0) {
        holdings.nPixmapBytes += nBytes;
    }
}

void Print(const Holdings& holdings) {
    std::printf("%lu %lu", holdings.nTotal, holdings.nPixmapBytes / 1024);
    for (const std::string& name : holdings.typeOrder) {
        std::printf(" %s=%lu", name.c_str(), holdings.byType.at(name));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    char* pEnd = nullptr;
    long nPid = argc == 2 ? std::strtol(argv[1], &pEnd, 10) : 0;
    if (argc != 2 || nPid <= 0 || *pEnd != '\0') {
        std::fprintf(stderr, "usage: soak-xres PID\n");
        return 2;
    }
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "soak-xres: cannot open display %s\n", XDisplayName(nullptr));
        return 2;
    }
    if (!HasClientIds(pDisplay)) {
        std::fprintf(stderr, "soak-xres: the display has no resource extension 1.2\n");
        XCloseDisplay(pDisplay);
        return 2;
    }
    std::vector<XID> clients = ClientsOf(pDisplay, nPid);
    Holdings holdings;
    for (XID client : clients) {
        AddClient(pDisplay, client, holdings);
    }
    XCloseDisplay(pDisplay);
    if (clients.empty()) {
        std::fprintf(stderr, "soak-xres: no client of process %ld on the display\n", nPid);
        return 1;
    }
    Print(holdings);
    return 0;
}
