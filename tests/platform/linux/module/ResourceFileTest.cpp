// The .res parser fed directly: the test script's compiled file cut at every length, and
// small files with one field damaged. Every copy ends where a page that may not be read
// begins, so a read past the end faults; a damaged file is refused whole.
#include "GuardedBytes.h"
#include "ResourceTestIds.h"
#include "ResourceTestSupport.h"
#include "module/ResourceFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using resources::ParseResourceFile;
using resources::ResourceEntry;

typedef std::optional<std::vector<ResourceEntry>> Parsed;

Parsed ParseCopy(const testsupport::GuardedBytes& copy) {
    return ParseResourceFile(copy.Data(), copy.Size());
}

size_t OffsetIn(const testsupport::GuardedBytes& copy, const BYTE* p) {
    return static_cast<size_t>(p - copy.Data());
}

TEST(ResourceFile, TestScriptParsesWhole) {
    std::vector<BYTE> file = restest::FileBytes(QUIBEL_TEST_RES_FILE);
    ASSERT_FALSE(file.empty()) << QUIBEL_TEST_RES_FILE;
    testsupport::GuardedBytes copy(file);
    Parsed entries = ParseCopy(copy);
    ASSERT_TRUE(entries.has_value()) << QUIBEL_TEST_RES_FILE;
    bool bFoundBytes = false;
    for (const ResourceEntry& entry : *entries) {
        EXPECT_LE(OffsetIn(copy, entry.pData) + entry.nSize, file.size()) << "an entry's data";
        if (!entry.type.bIsString && entry.type.nOrdinal == 2 && !entry.name.bIsString &&
            entry.name.nOrdinal == IDB_TEST_BYTES) {
            bFoundBytes = true;
            EXPECT_EQ(entry.nSize, 12u) << "bitmap " << IDB_TEST_BYTES;
            EXPECT_EQ(entry.nLanguage, 0x0409) << "bitmap " << IDB_TEST_BYTES;
        }
    }
    EXPECT_TRUE(bFoundBytes) << "bitmap " << IDB_TEST_BYTES << " is not among the entries";
}

// A cut where an entry ends is a whole file of the entries before it; any other cut is
// refused.
TEST(ResourceFile, CutAnywhereElseThanBetweenEntriesIsRefused) {
    std::vector<BYTE> file = restest::FileBytes(QUIBEL_TEST_RES_FILE);
    testsupport::GuardedBytes whole(file);
    Parsed entries = ParseCopy(whole);
    ASSERT_TRUE(entries.has_value());
    // Where each entry ends, padding included; the opening entry is 32 bytes.
    std::vector<size_t> ends = {32};
    for (const ResourceEntry& entry : *entries)
        ends.push_back((OffsetIn(whole, entry.pData) + entry.nSize + 3) / 4 * 4);
    ASSERT_EQ(ends.back(), file.size());

    size_t nRefused = 0;
    for (size_t nCut = 0; nCut < file.size(); ++nCut) {
        testsupport::GuardedBytes copy(file.data(), nCut);
        Parsed cut = ParseCopy(copy);
        size_t nEntriesBefore = 0;
        bool bBetweenEntries = false;
        for (size_t i = 0; i < ends.size(); ++i)
            if (ends[i] == nCut) {
                bBetweenEntries = true;
                nEntriesBefore = i;
            }
        if (!bBetweenEntries) {
            EXPECT_FALSE(cut.has_value()) << "cut after " << nCut << " of " << file.size();
            ++nRefused;
            continue;
        }
        ASSERT_TRUE(cut.has_value()) << "cut after " << nCut << ", where an entry ends";
        EXPECT_EQ(cut->size(), nEntriesBefore) << "cut after " << nCut;
    }
    // Every cut but those where one of the entries before the last ends.
    EXPECT_EQ(nRefused, file.size() - (ends.size() - 1)) << "cuts refused";
}

// A small file: the opening entry (32 bytes), then a string type and name (a header of
// 40 bytes, the names 16 with their nulls, and 4 bytes of data), then an integer type and
// name (a header of 32 bytes, 2 bytes of data and 2 of padding).
class SmallFile {
public:
    static const size_t kFirst = 32;
    static const size_t kFirstHeader = 40;
    static const size_t kSecond = kFirst + kFirstHeader + 4;

    SmallFile() {
        Entry({0xFFFF, 0, 0xFFFF, 0}, {});
        Entry({u'B', u'L', u'O', u'B', 0, u'X', u'1', 0}, {1, 2, 3, 4});
        Entry({0xFFFF, 10, 0xFFFF, 7}, {5, 6});
    }

    std::vector<BYTE> bytes;

    void Dword(size_t nOffset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[nOffset + i] = static_cast<BYTE>(value >> (8 * i));
    }

private:
    void Put(std::uint32_t value, int nBytes) {
        for (int i = 0; i < nBytes; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    }

    void Entry(const std::vector<WORD>& names, const std::vector<BYTE>& data) {
        size_t nNames = (2 * names.size() + 3) / 4 * 4;
        Put(static_cast<std::uint32_t>(data.size()), 4);
        Put(static_cast<std::uint32_t>(8 + nNames + 16), 4);
        for (WORD word : names)
            Put(word, 2);
        bytes.resize(bytes.size() + nNames - 2 * names.size());
        // Data version, memory flags, language (English, United States), version,
        // characteristics.
        Put(0, 4);
        Put(0x1030, 2);
        Put(0x0409, 2);
        Put(0, 4);
        Put(0, 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        bytes.resize((bytes.size() + 3) / 4 * 4);
    }
};

struct DamageCase {
    const char* name;
    std::function<void(SmallFile&)> damage;
    bool bAccepted;
};

const DamageCase kDamageCases[] = {
    {"as built", [](SmallFile&) {}, true},
    {"header with room to spare",
     [](SmallFile& f) {
         f.Dword(SmallFile::kFirst + 4, SmallFile::kFirstHeader + 8);
         f.bytes.insert(f.bytes.begin() + SmallFile::kFirst + SmallFile::kFirstHeader, 8, 0xAA);
     },
     true},
    {"data size past the end", [](SmallFile& f) { f.Dword(SmallFile::kSecond, 12); }, false},
    {"data size 0xFFFFFFFF", [](SmallFile& f) { f.Dword(SmallFile::kFirst, 0xFFFFFFFF); }, false},
    {"data size reaching into the next header", [](SmallFile& f) { f.Dword(SmallFile::kFirst, 8); },
     false},
    {"header size past the end", [](SmallFile& f) { f.Dword(SmallFile::kSecond + 4, 400); }, false},
    {"header size 0xFFFFFFFC", [](SmallFile& f) { f.Dword(SmallFile::kFirst + 4, 0xFFFFFFFC); },
     false},
    {"header size below its own fields", [](SmallFile& f) { f.Dword(SmallFile::kFirst + 4, 16); },
     false},
    {"header size not a multiple of 4", [](SmallFile& f) { f.Dword(SmallFile::kFirst + 4, 50); },
     false},
    {"header too short for its names and fields",
     [](SmallFile& f) { f.Dword(SmallFile::kFirst + 4, SmallFile::kFirstHeader - 4); }, false},
    {"name without its null",
     [](SmallFile& f) {
         for (size_t i = SmallFile::kFirst + 18; i < SmallFile::kSecond; ++i)
             f.bytes[i] = 'A';
     },
     false},
    {"empty type name",
     [](SmallFile& f) {
         f.bytes[SmallFile::kFirst + 8] = 0;
         f.bytes[SmallFile::kFirst + 9] = 0;
     },
     false},
    {"no opening entry", [](SmallFile& f) { f.bytes.erase(f.bytes.begin(), f.bytes.begin() + 32); },
     false},
    {"opening entry of another type", [](SmallFile& f) { f.bytes[10] = 5; }, false},
    {"type 0 after the opening entry", [](SmallFile& f) { f.bytes[SmallFile::kSecond + 10] = 0; },
     false},
    {"the last padding missing", [](SmallFile& f) { f.bytes.resize(f.bytes.size() - 2); }, false},
    {"4 bytes after the last entry", [](SmallFile& f) { f.bytes.resize(f.bytes.size() + 4); },
     false},
    {"an empty header after the last entry",
     [](SmallFile& f) { f.bytes.resize(f.bytes.size() + 32); }, false},
};

TEST(ResourceFile, DamagedFieldsAreRefused) {
    for (const DamageCase& c : kDamageCases) {
        SmallFile file;
        c.damage(file);
        testsupport::GuardedBytes copy(file.bytes);
        Parsed entries = ParseCopy(copy);
        ASSERT_EQ(entries.has_value(), c.bAccepted)
            << c.name << (c.bAccepted ? ": refused" : ": accepted");
        if (!c.bAccepted)
            continue;
        ASSERT_EQ(entries->size(), 2u) << c.name;
        const ResourceEntry& blob = (*entries)[0];
        EXPECT_TRUE(blob.type.bIsString && blob.type.text == u"BLOB") << c.name << ": type";
        EXPECT_TRUE(blob.name.bIsString && blob.name.text == u"X1") << c.name << ": name";
        EXPECT_EQ(std::vector<BYTE>(blob.pData, blob.pData + blob.nSize),
                  std::vector<BYTE>({1, 2, 3, 4}))
            << c.name << ": data";
        const ResourceEntry& data = (*entries)[1];
        EXPECT_TRUE(!data.type.bIsString && data.type.nOrdinal == 10) << c.name << ": type";
        EXPECT_TRUE(!data.name.bIsString && data.name.nOrdinal == 7) << c.name << ": name";
        EXPECT_EQ(data.nSize, 2u) << c.name;
    }
}

TEST(ResourceFile, NothingIsRefused) {
    EXPECT_FALSE(ParseResourceFile(nullptr, 0).has_value()) << "null";
    testsupport::GuardedBytes empty(std::vector<BYTE>{});
    EXPECT_FALSE(ParseCopy(empty).has_value()) << "no bytes";
}

} // namespace
