// soak-sampler NAME INTERVAL_S COUNT
//
// Watches the running process whose program file is NAME (Quibel.scr, say) from
// outside and prints, every INTERVAL_S seconds, COUNT times:
//   sample SECONDS GDI USER PRIVATE_KB
// First a line naming how each figure is taken:
//   method gdi=GetGuiResources|handle-table user=GetGuiResources|windows
//          memory=PrivateUsage|PagefileUsage pid=PID
// GetGuiResources and PrivateUsage where the system gives them. Wine implements
// neither (GetGuiResources fails with ERROR_CALL_NOT_IMPLEMENTED; PrivateUsage reads
// 0), so there the GDI figure is the number of live entries in the process's GDI
// handle table (read through its PEB, a layout checked first on objects made here),
// the USER figure the number of the process's windows, and the memory figure
// PagefileUsage, which Wine fills with the process's private resident bytes.
// Prints "end" and returns 0 when the process ends before; 2 on a usage error or
// when no such process runs.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const DWORD kNoFigure = 0xFFFFFFFF;

// Wine's handle table, as observed: 24-byte entries, the object's type in byte 14,
// zero for a free entry.
const size_t kEntrySize = 24;
const size_t kTypeOffset = 14;
const size_t kEntryCount = 65536;
const size_t kPebHandleTableOffset = 0x94;

DWORD FindProcess(const char* pszName) {
    HANDLE hSnapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD pid = 0;
    for (BOOL b = Process32First(hSnapshot, &entry); b && pid == 0;
         b = Process32Next(hSnapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, pszName) == 0)
            pid = entry.th32ProcessID;
    CloseHandle(hSnapshot);
    return pid;
}

typedef NTSTATUS(NTAPI* QueryProcess)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Where the process's GDI handle table lies, or null.
ULONG_PTR HandleTableOf(HANDLE hProcess) {
    QueryProcess pfnQuery = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info = {};
    if (pfnQuery == nullptr ||
        pfnQuery(hProcess, ProcessBasicInformation, &info, sizeof info, nullptr) != 0)
        return 0;
    ULONG_PTR table = 0;
    SIZE_T nRead = 0;
    const BYTE* pPeb = reinterpret_cast<const BYTE*>(info.PebBaseAddress);
    if (!ReadProcessMemory(hProcess, pPeb + kPebHandleTableOffset, &table, sizeof table, &nRead))
        return 0;
    return table;
}

DWORD LiveEntries(HANDLE hProcess, ULONG_PTR table) {
    static std::vector<BYTE> entries(kEntryCount * kEntrySize);
    SIZE_T nRead = 0;
    ReadProcessMemory(hProcess, reinterpret_cast<const void*>(table), entries.data(),
                      entries.size(), &nRead);
    if (nRead < kEntrySize)
        return kNoFigure;
    DWORD nLive = 0;
    for (size_t at = 0; at + kEntrySize <= nRead; at += kEntrySize)
        if (entries[at + kTypeOffset] != 0)
            ++nLive;
    return nLive;
}

// TRUE when the table of this very process counts 16 bitmaps made and deleted here.
bool HandleTableCounts() {
    HANDLE hSelf = GetCurrentProcess();
    ULONG_PTR table = HandleTableOf(hSelf);
    if (table == 0)
        return false;
    DWORD nBefore = LiveEntries(hSelf, table);
    HBITMAP bitmaps[16];
    for (HBITMAP& hBitmap : bitmaps)
        hBitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    DWORD nWith = LiveEntries(hSelf, table);
    for (HBITMAP hBitmap : bitmaps)
        DeleteObject(hBitmap);
    DWORD nAfter = LiveEntries(hSelf, table);
    return nBefore != kNoFigure && nWith == nBefore + 16 && nAfter == nBefore;
}

struct WindowCount {
    DWORD pid;
    DWORD nWindows;
};

BOOL CALLBACK CountChild(HWND hWnd, LPARAM lParam) {
    WindowCount* pCount = reinterpret_cast<WindowCount*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid == pCount->pid)
        ++pCount->nWindows;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam) {
    CountChild(hWnd, lParam);
    EnumChildWindows(hWnd, CountChild, lParam);
    return TRUE;
}

DWORD WindowsOf(DWORD pid) {
    WindowCount count = {pid, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count.nWindows;
}

class Sampler {
public:
    Sampler(HANDLE hProcess, DWORD pid) : m_hProcess(hProcess), m_pid(pid) {
        SetLastError(0);
        m_bGuiResources = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) != 0 ||
                          GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
        if (!m_bGuiResources && HandleTableCounts())
            m_table = HandleTableOf(hProcess);
        PROCESS_MEMORY_COUNTERS_EX counters = Memory();
        m_bPrivateUsage = counters.PrivateUsage != 0;
    }

    void PrintMethod() const {
        std::printf("method gdi=%s user=%s memory=%s pid=%lu\n",
                    m_bGuiResources ? "GetGuiResources"
                    : m_table != 0  ? "handle-table"
                                    : "none",
                    m_bGuiResources ? "GetGuiResources" : "windows",
                    m_bPrivateUsage ? "PrivateUsage" : "PagefileUsage",
                    static_cast<unsigned long>(m_pid));
    }

    void PrintSample(DWORD nSeconds) const {
        PROCESS_MEMORY_COUNTERS_EX counters = Memory();
        SIZE_T nBytes = m_bPrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
        std::printf("sample %lu %ld %ld %lu\n", static_cast<unsigned long>(nSeconds), Figure(Gdi()),
                    Figure(User()), static_cast<unsigned long>(nBytes / 1024));
    }

private:
    static long Figure(DWORD nValue) { return nValue == kNoFigure ? -1 : long(nValue); }

    DWORD Gdi() const {
        if (m_bGuiResources)
            return GetGuiResources(m_hProcess, GR_GDIOBJECTS);
        return m_table != 0 ? LiveEntries(m_hProcess, m_table) : kNoFigure;
    }
    DWORD User() const {
        return m_bGuiResources ? GetGuiResources(m_hProcess, GR_USEROBJECTS) : WindowsOf(m_pid);
    }
    PROCESS_MEMORY_COUNTERS_EX Memory() const {
        PROCESS_MEMORY_COUNTERS_EX counters = {};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(m_hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters);
        return counters;
    }

    HANDLE m_hProcess;
    DWORD m_pid;
    bool m_bGuiResources = false;
    bool m_bPrivateUsage = false;
    ULONG_PTR m_table = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: soak-sampler NAME INTERVAL_S COUNT\n");
        return 2;
    }
    DWORD nInterval = std::strtoul(argv[2], nullptr, 10);
    DWORD nCount = std::strtoul(argv[3], nullptr, 10);
    DWORD pid = FindProcess(argv[1]);
    HANDLE hProcess =
        pid != 0
            ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, pid)
            : nullptr;
    if (hProcess == nullptr) {
        std::fprintf(stderr, "soak-sampler: no process %s\n", argv[1]);
        return 2;
    }
    Sampler sampler(hProcess, pid);
    sampler.PrintMethod();
    DWORD start = GetTickCount();
    for (DWORD n = 0; n < nCount; ++n) {
        if (n != 0 && WaitForSingleObject(hProcess, nInterval * 1000) != WAIT_TIMEOUT) {
            std::printf("end\n");
            break;
        }
        sampler.PrintSample((GetTickCount() - start + 500) / 1000);
        std::fflush(stdout);
    }
    CloseHandle(hProcess);
    return 0;
}
