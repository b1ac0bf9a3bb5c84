#include "TempFile.h"

namespace testsupport {

TempFile::TempFile(const std::vector<BYTE>& bytes) {
    char folder[MAX_PATH] = "";
    char path[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "tst", 0, path);
    m_strPath = path;
    HANDLE hFile =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    DWORD nWritten = 0;
    if (!bytes.empty())
        WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
    CloseHandle(hFile);
}

TempFile::~TempFile() {
    DeleteFileA(m_strPath.c_str());
}

} // namespace testsupport
