#include "ProcessResources.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

namespace {

// Wine's handle table, as observed: 24-byte entries, the object's type in byte 14,
// zero for a free entry.
const size_t kEntrySize = 24;
const size_t kTypeOffset = 14;
const size_t kEntryCount = 65536;
const size_t kPebHandleTableOffset = 0x94;
const int kCheckObjects = 16;

typedef NTSTATUS(NTAPI* QueryProcess)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Where the process's GDI handle table lies, or 0.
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

DWORD LiveEntries(HANDLE hProcess, ULONG_PTR table, std::vector<BYTE>& entries) {
    SIZE_T nRead = 0;
    ReadProcessMemory(hProcess, reinterpret_cast<const void*>(table), entries.data(),
                      entries.size(), &nRead);
    if (nRead < kEntrySize)
        return ProcessResources::kNoFigure;
    DWORD nLive = 0;
    for (size_t at = 0; at + kEntrySize <= nRead; at += kEntrySize)
        if (entries[at + kTypeOffset] != 0)
            ++nLive;
    return nLive;
}

// Whether the table of this very process counts bitmaps made and deleted here.
bool HandleTableCounts(std::vector<BYTE>& entries) {
    HANDLE hSelf = GetCurrentProcess();
    ULONG_PTR table = HandleTableOf(hSelf);
    if (table == 0)
        return false;
    DWORD nBefore = LiveEntries(hSelf, table, entries);
    HBITMAP bitmaps[kCheckObjects];
    for (HBITMAP& hBitmap : bitmaps)
        hBitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    DWORD nWith = LiveEntries(hSelf, table, entries);
    for (HBITMAP hBitmap : bitmaps)
        DeleteObject(hBitmap);
    DWORD nAfter = LiveEntries(hSelf, table, entries);
    return nBefore != ProcessResources::kNoFigure && nWith == nBefore + kCheckObjects &&
           nAfter == nBefore;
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

PROCESS_MEMORY_COUNTERS_EX MemoryOf(HANDLE hProcess) {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
}

} // namespace

ProcessResources::ProcessResources(HANDLE hProcess, DWORD pid) : m_hProcess(hProcess), m_pid(pid) {
    SetLastError(0);
    m_bGuiResources = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) != 0 ||
                      GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
    if (!m_bGuiResources) {
        m_entries.resize(kEntryCount * kEntrySize);
        if (HandleTableCounts(m_entries))
            m_handleTable = HandleTableOf(hProcess);
    }
    m_bPrivateUsage = MemoryOf(hProcess).PrivateUsage != 0;
}

ProcessResources ProcessResources::OfThisProcess() {
    return ProcessResources(GetCurrentProcess(), GetCurrentProcessId());
}

const char* ProcessResources::GdiMethod() const {
    if (m_bGuiResources)
        return "GetGuiResources";
    return m_handleTable != 0 ? "handle-table" : "none";
}

const char* ProcessResources::UserMethod() const {
    return m_bGuiResources ? "GetGuiResources" : "windows";
}

const char* ProcessResources::MemoryMethod() const {
    return m_bPrivateUsage ? "PrivateUsage" : "PagefileUsage";
}

DWORD ProcessResources::GdiObjects() const {
    if (m_bGuiResources)
        return GetGuiResources(m_hProcess, GR_GDIOBJECTS);
    return m_handleTable != 0 ? LiveEntries(m_hProcess, m_handleTable, m_entries) : kNoFigure;
}

DWORD ProcessResources::UserObjects() const {
    return m_bGuiResources ? GetGuiResources(m_hProcess, GR_USEROBJECTS) : WindowsOf(m_pid);
}

SIZE_T ProcessResources::PrivateBytes() const {
    PROCESS_MEMORY_COUNTERS_EX counters = MemoryOf(m_hProcess);
    return m_bPrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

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
