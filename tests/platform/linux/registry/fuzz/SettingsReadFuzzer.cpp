// libFuzzer target: every input is the text of a settings file. ParseSettings must name
// the lines it cannot read in increasing order, each one of the text's lines; every
// section and value it keeps must be found by its path and name in any case; the lines
// it keeps must give back the text. Values set, removed and added through those lines
// must read back as the store with those changes. LoadSettings on a file of those
// bytes must find what ParseSettings found.
// A broken rule aborts with its text: like a crash or a sanitizer's report, a finding.
#include "FuzzRules.h"
#include "registry/SettingsFile.h"
#include "registry/SettingsFormat.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

const char kFuzzerName[] = "settings read fuzzer";

namespace {

using settings::FileState;
using settings::NamedValue;
using settings::Section;
using settings::Store;
using settings::Value;

std::size_t LineCount(const std::string& text) {
    std::size_t breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return (text.empty() || text.back() == '\n') ? breaks : breaks + 1;
}

void CheckUnreadableLines(const std::vector<std::size_t>& lines, const std::string& text) {
    std::size_t previous = 0;
    for (std::size_t line : lines) {
        Require(line > previous, "the unreadable lines are not in increasing order from 1");
        previous = line;
    }
    Require(previous <= LineCount(text), "an unreadable line is past the text's last line");
}

std::string Swapped(const std::string& name) {
    std::string swapped = name;
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
}

bool SameValue(const Value& a, const Value& b) {
    return a.nType == b.nType && a.data == b.data;
}

std::string Lowered(const std::string& name) {
    std::string lowered = name;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// HasKey looks through every section: the first few are asked, so that a text of many
// sections does not cost the square of their number.
const std::size_t kKeysAsked = 16;

// Each value is found where it is, by its names as kept and with their case swapped; a
// path or name is kept once whatever its case.
void CheckLookups(const Store& store) {
    std::set<std::string> paths;
    for (const Section& section : store.Sections()) {
        Require(paths.size() >= kKeysAsked ||
                    (store.HasKey(section.path) && store.HasKey(Swapped(section.path))),
                "a section's own key is not there");
        Require(paths.insert(Lowered(section.path)).second, "two sections have the same path");
        std::set<std::string> names;
        for (const NamedValue& named : section.values) {
            Require(store.FindValue(section.path, named.name) == &named.value &&
                        store.FindValue(Swapped(section.path), Swapped(named.name)) == &named.value,
                    "FindValue does not give the value its section holds");
            Require(names.insert(Lowered(named.name)).second,
                    "a section holds two values of the same name");
        }
    }
}

bool SameStore(const Store& a, const Store& b) {
    const std::vector<Section>& left = a.Sections();
    const std::vector<Section>& right = b.Sections();
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i].path != right[i].path || left[i].values.size() != right[i].values.size())
            return false;
        for (std::size_t k = 0; k < left[i].values.size(); ++k)
            if (left[i].values[k].name != right[i].values[k].name ||
                !SameValue(left[i].values[k].value, right[i].values[k].value))
                return false;
    }
    return true;
}

// The lines kept give back the very text read: a write keeps what it does not change.
void CheckTextKept(const std::string& text, const settings::ParsedSettings& parsed) {
    Require(parsed.text.Text() == text, "the lines kept do not give back the text read");
}

// Whether the writer may be asked to write the value: the registry's calls refuse
// other names.
bool Writable(const std::string& path, const std::string& name) {
    return settings::IsWritableKeyName(path) && settings::IsWritableValueName(name);
}

// The store's values in their order, without its empty sections (a removal keeps its
// section in the file).
Store ValuesOnly(const Store& store) {
    Store values;
    for (const Section& section : store.Sections())
        for (const NamedValue& named : section.values)
            values.SetValue(section.path, named.name, named.value);
    return values;
}

// Each change looks through every line: the first values are changed, so that a text of
// many values does not cost the square of their number.
const std::size_t kValuesChanged = 64;

// The first values of each section written anew or (every second one) removed, by their
// names in the other case, and a value added under a new key, on the kept lines: the
// text then reads as the store with those changes.
void CheckWrites(const settings::ParsedSettings& parsed) {
    const Value seven{REG_DWORD, {7, 0, 0, 0}};
    const std::string newKey = "Software\\Fuzz\\New";
    settings::SettingsText text = parsed.text;
    Store expected;
    std::size_t nChanged = 0;
    for (const Section& section : parsed.store.Sections()) {
        for (std::size_t k = 0; k < section.values.size(); ++k) {
            const std::string& name = section.values[k].name;
            if (!Writable(section.path, name) || nChanged++ >= kValuesChanged) {
                expected.SetValue(section.path, name, section.values[k].value);
            } else if (k % 2 == 1) {
                Require(text.RemoveValue(Swapped(section.path), Swapped(name)),
                        "RemoveValue did not find a value the store holds");
            } else {
                text.SetValue(Swapped(section.path), Swapped(name), seven);
                expected.SetValue(section.path, name, seven);
            }
        }
    }
    text.SetValue(newKey, "Added", seven);
    expected.SetValue(newKey, "Added", seven);
    const Store reread = settings::ParseSettings(text.Text()).store;
    Require(SameStore(ValuesOnly(reread), expected),
            "the lines written do not read as the store with the changes");
}

// The file-level read, its "cannot be read" lines on stderr kept from the fuzzer's
// output (ParseSettings has already run unsilenced on the same bytes).
settings::LoadedSettings LoadQuietly(const std::string& path) {
    std::fflush(stderr);
    int saved = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Require(saved >= 0 && null >= 0 && dup2(null, 2) == 2, "stderr could not be silenced");
    close(null);
    settings::LoadedSettings loaded = settings::LoadSettings(path);
    std::fflush(stderr);
    Require(dup2(saved, 2) == 2, "stderr could not be given back");
    close(saved);
    return loaded;
}

// A private folder of the temporary folder for the one file, removed at the end; the
// file is removed after each read, so that a finding leaves at most the empty folder.
class TemporaryFile {
public:
    TemporaryFile() {
        const char* pszTemporary = std::getenv("TMPDIR");
        std::string folder =
            std::string(pszTemporary != nullptr && *pszTemporary == '/' ? pszTemporary : "/tmp") +
            "/settings-fuzz.XXXXXX";
        Require(mkdtemp(&folder[0]) != nullptr, "no temporary folder could be made");
        m_folder = folder;
        m_path = folder + "/settings.ini";
    }
    ~TemporaryFile() {
        unlink(m_path.c_str());
        rmdir(m_folder.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

const std::string& FilePath() {
    static const TemporaryFile file;
    return file.Path();
}

void CheckFileRead(const std::string& text, const settings::ParsedSettings& parsed) {
    {
        std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        Require(file.good(), "the input could not be written to a file");
    }
    settings::LoadedSettings loaded = LoadQuietly(FilePath());
    unlink(FilePath().c_str());
    FileState want = parsed.unreadableLines.empty() ? FileState::Sound : FileState::Damaged;
    Require(loaded.state == want, "LoadSettings's state is not the one of the lines read");
    Require(loaded.unreadableLines == parsed.unreadableLines,
            "LoadSettings names other lines than ParseSettings");
    Require(SameStore(loaded.store, parsed.store), "LoadSettings gives another store");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize > settings::kMaxFileBytes)
        return -1;
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    settings::ParsedSettings parsed = settings::ParseSettings(text);
    CheckUnreadableLines(parsed.unreadableLines, text);
    CheckLookups(parsed.store);
    CheckTextKept(text, parsed);
    CheckWrites(parsed);
    CheckFileRead(text, parsed);
    return 0;
}
