#include "TempFile.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// A name no other process picks: random, made once per process, with a count.
std::string UniqueLeaf() {
    static const unsigned long long nProcess =
        (static_cast<unsigned long long>(std::random_device()()) << 32) ^ std::random_device()();
    static unsigned long nCount = 0;
    return "quibel-test-" + std::to_string(nProcess) + "-" + std::to_string(++nCount) + ".tmp";
}

} // namespace

TempFile::TempFile() : TempFile(std::vector<BYTE>()) {}

TempFile::TempFile(const std::vector<BYTE>& bytes) : m_strPath(TempFolderPath(UniqueLeaf())) {
    Write(bytes);
}

TempFile::~TempFile() {
    Remove();
}

bool TempFile::Write(const std::vector<BYTE>& bytes) {
    std::ofstream file(m_strPath, std::ios::binary | std::ios::trunc);
    if (!bytes.empty())
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

bool TempFile::Resize(std::uintmax_t nSize) {
    std::error_code error;
    fs::resize_file(m_strPath, nSize, error);
    return !error;
}

bool TempFile::Remove() {
    std::error_code error;
    return fs::remove(m_strPath, error) && !error;
}

std::string TempFolderPath(const std::string& strLeaf) {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    return (folder / strLeaf).string();
}

} // namespace testsupport
