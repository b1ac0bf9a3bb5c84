// A file of its own in the temporary folder, deleted with the object.
#pragma once

#include "Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TempFile {
public:
    // An empty file.
    TempFile();
    // A file of the given bytes.
    explicit TempFile(const std::vector<BYTE>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return m_strPath; }
    // Replaces the file's contents: false when they could not all be written.
    bool Write(const std::vector<BYTE>& bytes);
    // Sets the file's length, zeros added (sparse where the file system can).
    bool Resize(std::uintmax_t nSize);
    // Deletes the file now: false when the system refuses, as Windows does while
    // some handle keeps the file open.
    bool Remove();

private:
    std::string m_strPath;
};

// The temporary folder with strLeaf after a separator; strLeaf empty gives the
// folder's own path ending in a separator.
std::string TempFolderPath(const std::string& strLeaf);

} // namespace testsupport
