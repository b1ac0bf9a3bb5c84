#include "CallRecorder.h"

#include <cstdio>
#include <cstring>
#include <utility>

// The stubs are 32-bit x86 code, as the program is.
static_assert(sizeof(void*) == 4, "the call stubs are written for 32-bit x86");

namespace {

// How the arguments of a known call are shown, one letter each: h a handle, i an
// integer, x a number in hex (a raster operation, a message), r a rectangle and p a
// point as they are on entry, o an output (not shown).
const struct {
    const char* pszName;
    const char* pszArgs;
} kSignatures[] = {
    {"BitBlt", "hiiiihiix"},
    {"PatBlt", "hiiiix"},
    {"CreateCompatibleDC", "h"},
    {"CreateCompatibleBitmap", "hii"},
    {"DeleteDC", "h"},
    {"SelectObject", "hh"},
    {"DeleteObject", "h"},
    {"GetStockObject", "i"},
    {"CreatePen", "iix"},
    {"RoundRect", "hiiiiii"},
    {"SelectPalette", "hhi"},
    {"RealizePalette", "h"},
    {"CreateRectRgn", "iiii"},
    {"SelectClipRgn", "hh"},
    {"GetClipBox", "ho"},
    {"GetDeviceCaps", "hi"},
    {"GetDC", "h"},
    {"ReleaseDC", "hh"},
    {"BeginPaint", "ho"},
    {"EndPaint", "ho"},
    {"GetWindowRect", "ho"},
    {"GetClientRect", "ho"},
    {"ScreenToClient", "hp"},
    {"InvalidateRect", "hri"},
    {"UpdateWindow", "h"},
    {"SendMessageA", "hxxx"},
    {"DefWindowProcA", "hxxx"},
    {"IntersectRect", "orr"},
    {"UnionRect", "orr"},
    {"OffsetRect", "rii"},
    {"InflateRect", "rii"},
};

const char* SignatureOf(const char* pszName) {
    for (const auto& signature : kSignatures) {
        if (std::strcmp(signature.pszName, pszName) == 0)
            return signature.pszArgs;
    }
    return nullptr;
}

struct Import {
    const char* pszName;
    void** ppSlot; // in the import table
};

const size_t kStubSize = 20; // 17 bytes of code, rounded up

struct Recording {
    std::vector<Import> imports;
    std::vector<void*> originals; // the functions, in the order of imports
    std::vector<BYTE*> stubs;
    std::vector<std::pair<const void*, std::string>> names;
    std::vector<std::string> calls;
    bool bOn = false;
};

Recording* g_pRecording = nullptr;

std::string HandleName(DWORD dwValue) {
    if (dwValue == 0)
        return "0";
    for (const auto& name : g_pRecording->names) {
        if (reinterpret_cast<DWORD_PTR>(name.first) == dwValue)
            return name.second;
    }
    return "-";
}

std::string Argument(char code, DWORD dwValue) {
    char text[64];
    const LONG* p = reinterpret_cast<const LONG*>(static_cast<DWORD_PTR>(dwValue));
    switch (code) {
    case 'h':
        return HandleName(dwValue);
    case 'i':
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<LONG>(dwValue)));
        return text;
    case 'x':
        std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(dwValue));
        return text;
    case 'r':
        if (p == nullptr)
            return "null";
        std::snprintf(text, sizeof text, "[%ld %ld %ld %ld]", p[0], p[1], p[2], p[3]);
        return text;
    case 'p':
        std::snprintf(text, sizeof text, "(%ld %ld)", p[0], p[1]);
        return text;
    default:
        return "out";
    }
}

std::string Describe(const char* pszName, const DWORD* pArgs) {
    std::string text = pszName;
    const char* pszArgs = SignatureOf(pszName);
    if (pszArgs == nullptr)
        return text;
    text += '(';
    for (size_t i = 0; pszArgs[i] != '\0'; ++i) {
        if (i > 0)
            text += ", ";
        text += Argument(pszArgs[i], pArgs[i]);
    }
    return text + ')';
}

// Called by every stub before the function it stands for; pStack points at the
// caller's return address, the arguments follow it.
void WINAPI NoteCall(DWORD dwIndex, const DWORD* pStack) {
    if (g_pRecording == nullptr || !g_pRecording->bOn)
        return;
    DWORD dwError = ::GetLastError();
    g_pRecording->calls.push_back(Describe(g_pRecording->imports[dwIndex].pszName, pStack + 1));
    ::SetLastError(dwError);
}

bool IsRecordedLibrary(const char* pszName) {
    return ::lstrcmpiA(pszName, "gdi32.dll") == 0 || ::lstrcmpiA(pszName, "user32.dll") == 0;
}

// The imports by name of the recorded libraries; false when the module keeps no names.
bool FindImports(std::vector<Import>* pImports) {
    BYTE* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    const IMAGE_DOS_HEADER* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const IMAGE_NT_HEADERS* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const IMAGE_IMPORT_DESCRIPTOR* pLibrary =
        reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + directory.VirtualAddress);
    for (; pLibrary->Name != 0; ++pLibrary) {
        if (!IsRecordedLibrary(reinterpret_cast<const char*>(pBase + pLibrary->Name)))
            continue;
        if (pLibrary->OriginalFirstThunk == 0)
            return false;
        const IMAGE_THUNK_DATA* pName =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(pBase + pLibrary->OriginalFirstThunk);
        IMAGE_THUNK_DATA* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pLibrary->FirstThunk);
        for (; pName->u1.AddressOfData != 0; ++pName, ++pSlot) {
            if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal))
                continue;
            const IMAGE_IMPORT_BY_NAME* pByName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pName->u1.AddressOfData);
            pImports->push_back({reinterpret_cast<const char*>(pByName->Name),
                                 reinterpret_cast<void**>(&pSlot->u1.Function)});
        }
    }
    return true;
}

void Put32(BYTE* p, DWORD dwValue) {
    std::memcpy(p, &dwValue, sizeof dwValue);
}

DWORD AddressOf(const void* p) {
    return static_cast<DWORD>(reinterpret_cast<DWORD_PTR>(p));
}

// The stub of import i: push esp (where the caller's return address is, the
// arguments above it), push i, call NoteCall, jmp [original i]. The function then
// finds the stack as its caller left it; NoteCall may change eax, ecx and edx, which
// carry no arguments into these functions.
void WriteStub(BYTE* p, DWORD dwIndex, void* const* ppOriginal) {
    const DWORD dwNote = static_cast<DWORD>(reinterpret_cast<DWORD_PTR>(&NoteCall));
    p[0] = 0x54; // push esp
    p[1] = 0x68; // push imm32
    Put32(p + 2, dwIndex);
    p[6] = 0xE8; // call rel32
    Put32(p + 7, dwNote - (AddressOf(p) + 11));
    p[11] = 0xFF; // jmp [abs32]
    p[12] = 0x25;
    Put32(p + 13, AddressOf(ppOriginal));
}

void SetSlot(void** ppSlot, void* pTarget) {
    DWORD dwOld = 0;
    ::VirtualProtect(ppSlot, sizeof *ppSlot, PAGE_READWRITE, &dwOld);
    *ppSlot = pTarget;
    ::VirtualProtect(ppSlot, sizeof *ppSlot, dwOld, &dwOld);
}

// Made on the first installation and kept for the rest of the process: a function
// pointer read from the import table while the stubs were in place may still lead to
// one, which then finds the recording off and goes straight on.
bool MakeStubs(std::string* pProblem) {
    Recording* pRecording = new Recording;
    if (!FindImports(&pRecording->imports) || pRecording->imports.empty()) {
        *pProblem = "the program's import table names no gdi32 or user32 functions";
        delete pRecording;
        return false;
    }
    size_t nImports = pRecording->imports.size();
    BYTE* pStubs = static_cast<BYTE*>(::VirtualAlloc(
        nullptr, nImports * kStubSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (pStubs == nullptr) {
        *pProblem = "no memory for the call stubs";
        delete pRecording;
        return false;
    }
    for (size_t i = 0; i < nImports; ++i) {
        pRecording->originals.push_back(*pRecording->imports[i].ppSlot);
        pRecording->stubs.push_back(pStubs + i * kStubSize);
    }
    for (size_t i = 0; i < nImports; ++i)
        WriteStub(pRecording->stubs[i], static_cast<DWORD>(i), &pRecording->originals[i]);
    ::FlushInstructionCache(::GetCurrentProcess(), pStubs, nImports * kStubSize);
    g_pRecording = pRecording;
    return true;
}

bool g_bInstalled = false;

} // namespace

CCallRecorder::CCallRecorder() {
    if (g_bInstalled) {
        m_problem = "another recorder is installed";
        return;
    }
    if (g_pRecording == nullptr && !MakeStubs(&m_problem))
        return;
    for (size_t i = 0; i < g_pRecording->imports.size(); ++i)
        SetSlot(g_pRecording->imports[i].ppSlot, g_pRecording->stubs[i]);
    g_bInstalled = true;
}

CCallRecorder::~CCallRecorder() {
    if (!m_problem.empty())
        return;
    for (size_t i = 0; i < g_pRecording->imports.size(); ++i)
        SetSlot(g_pRecording->imports[i].ppSlot, g_pRecording->originals[i]);
    g_pRecording->bOn = false;
    g_pRecording->calls.clear();
    g_pRecording->names.clear();
    g_bInstalled = false;
}

const std::string& CCallRecorder::Problem() const {
    return m_problem;
}

void CCallRecorder::NameHandle(const void* pHandle, const char* pszName) {
    if (m_problem.empty())
        g_pRecording->names.emplace_back(pHandle, pszName);
}

void CCallRecorder::Start() {
    if (!m_problem.empty())
        return;
    g_pRecording->calls.clear();
    g_pRecording->bOn = true;
}

std::vector<std::string> CCallRecorder::Stop() {
    if (!m_problem.empty())
        return {};
    g_pRecording->bOn = false;
    std::vector<std::string> calls;
    calls.swap(g_pRecording->calls);
    return calls;
}
