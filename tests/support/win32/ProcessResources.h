// What a process holds of the system's resources, read from outside or from inside:
// its GDI objects, its USER objects and its private memory.
//
// GetGuiResources and PrivateUsage where the system gives them. Wine implements
// neither (GetGuiResources fails with ERROR_CALL_NOT_IMPLEMENTED; PrivateUsage reads
// 0), so there the GDI figure is the number of live entries in the process's GDI
// handle table (read through its PEB, a layout checked first on objects made here),
// the USER figure the number of the process's windows, and the memory figure
// PagefileUsage, which Wine fills with the process's private resident bytes.
#pragma once

#include <windows.h>

#include <vector>

class ProcessResources {
public:
    // A figure that could not be taken.
    static const DWORD kNoFigure = 0xFFFFFFFF;

    // hProcess needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ.
    ProcessResources(HANDLE hProcess, DWORD pid);
    // The calling process.
    static ProcessResources OfThisProcess();

    // How each figure is taken: "GetGuiResources", "handle-table" or "none";
    // "GetGuiResources" or "windows"; "PrivateUsage" or "PagefileUsage".
    const char* GdiMethod() const;
    const char* UserMethod() const;
    const char* MemoryMethod() const;

    DWORD GdiObjects() const;
    DWORD UserObjects() const;
    SIZE_T PrivateBytes() const;

private:
    HANDLE m_hProcess;
    DWORD m_pid;
    bool m_bGuiResources = false;
    bool m_bPrivateUsage = false;
    ULONG_PTR m_handleTable = 0;
    // Room for a copy of the whole handle table, made once.
    mutable std::vector<BYTE> m_entries;
};

// The id of a running process whose program file is pszName (no path, any case), or 0.
DWORD FindProcess(const char* pszName);
