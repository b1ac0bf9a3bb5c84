// SettingsPageWriter TEMPLATE OUTPUT: writes the host's settings page of the program
// (quibel.xml) from its template, each @FIELD@ replaced by what the program itself has:
// the Speed slider's range and default, the maker and the year. A field the template lacks, or
// one it has that is not known here, is an error, so the page cannot drift from the code.
#include "ProductInfo.h"
#include "SpeedSetting.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Field {
    const char* pszName;
    std::string value;
};

// Replaces every occurrence of the field's name by its value; false when there is none.
bool Fill(std::string* pText, const Field& field) {
    const std::string name = field.pszName;
    bool bFound = false;
    for (size_t at = pText->find(name); at != std::string::npos;
         at = pText->find(name, at + field.value.size())) {
        pText->replace(at, name.size(), field.value);
        bFound = true;
    }
    return bFound;
}

bool ReadWholeFile(const char* pszPath, std::string* pText) {
    std::ifstream in(pszPath, std::ios::binary);
    if (!in)
        return false;
    pText->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const char* pszPath, const std::string& text) {
    std::ofstream out(pszPath, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

// The line of the text that holds the position, for a message.
std::string LineAt(const std::string& text, size_t at) {
    const size_t start = text.rfind('\n', at);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    return text.substr(first, text.find('\n', at) - first);
}

// Fills in every field; on a field missing or unknown, false and the fault.
bool FillFields(std::string* pText, std::string* pFault) {
    const Field fields[] = {
        {"@SPEED_FASTEST@", std::to_string(kFastestSpeed)},
        {"@SPEED_SLOWEST@", std::to_string(kSlowestSpeed)},
        {"@SPEED_DEFAULT@", std::to_string(kDefaultSpeed)},
        {"@MAKER_NAME@", MAKER_NAME},
        {"@COPYRIGHT_YEAR@", QUIBEL_COPYRIGHT_YEAR_TEXT},
    };
    for (const Field& field : fields) {
        if (!Fill(pText, field)) {
            *pFault = std::string("no ") + field.pszName;
            return false;
        }
    }
    const size_t unknown = pText->find('@');
    if (unknown != std::string::npos) {
        *pFault = "a field not known here: " + LineAt(*pText, unknown);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: SettingsPageWriter TEMPLATE OUTPUT\n");
        return 2;
    }
    const char* pszTemplate = argv[1];
    const char* pszOutput = argv[2];
    std::string text;
    std::string fault;
    if (!ReadWholeFile(pszTemplate, &text)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], pszTemplate);
        return 1;
    }
    if (!FillFields(&text, &fault)) {
        std::fprintf(stderr, "%s: %s has %s\n", argv[0], pszTemplate, fault.c_str());
        return 1;
    }
    if (!WriteWholeFile(pszOutput, text)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], pszOutput);
        return 1;
    }
    return 0;
}
