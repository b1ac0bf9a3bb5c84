// A file of the given bytes in the temporary folder, deleted with the object.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

class TempFile {
public:
    explicit TempFile(const std::vector<BYTE>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

} // namespace testsupport
