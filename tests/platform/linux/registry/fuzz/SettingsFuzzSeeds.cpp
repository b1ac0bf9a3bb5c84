// settings_fuzz_seeds FOLDER: writes the settings reader fuzzer's seeds into FOLDER: the
// file the program writes, and the same edited by hand as people do (a byte order mark,
// CRLF, blanks and tabs, the type word's case, a decimal Speed), values of other types
// and lengths, a long line, unreadable lines among sound ones, and many sections.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* name;
    std::string text;
};

const std::string kSection = "[Software\\Corvane\\Quibel Configuration Screen Saver\\Settings]";
const std::string kHeader =
    "; Quibel's per-user settings: one [section] per key below HKEY_CURRENT_USER,\n"
    "; Name=dword:0000000f for a 32-bit value, Name=hex(t):0a,0b for type t.\n";

std::string WithCrLf(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// hex(3): and COUNT bytes, one line.
std::string LongBinaryLine(std::size_t count) {
    std::string line = "Picture=hex(3):";
    char byte[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x",
                      static_cast<unsigned>(i * 37 % 256));
        line += byte;
    }
    return line + "\n";
}

std::string ManySections(int count) {
    std::string text = kHeader;
    for (int i = 0; i < count; ++i)
        text += "\n[Software\\Maker " + std::to_string(i % 7) + "\\Title\\Key" + std::to_string(i) +
                "]\nValue" + std::to_string(i) + "=dword:" + std::string(7, '0') +
                std::to_string(i % 10) + "\n";
    return text;
}

std::vector<Seed> Seeds() {
    const std::string written = kHeader + "\n" + kSection + "\nSpeed=dword:0000000f\n";
    return {
        {"written.ini", written},
        {"empty.ini", ""},
        {"byte-order-mark.ini", "\xEF\xBB\xBF" + written},
        {"crlf.ini", WithCrLf(written)},
        {"hand-edited.ini",
         "; set by hand\n\n  " + kSection + "  \n\tSpeed \t=  DWORD:00000065 \n"},
        {"decimal.ini", kSection + "\nSpeed=50\n"},
        {"bracket-blanks.ini",
         "[ Software\\Corvane\\Quibel Configuration Screen Saver\\Settings ]\n"
         "speed=Dword:00000001\n"},
        {"typed-values.ini", kSection + "\nSpeed=dword:ffffffff\nName=hex(1):51,00,75,00,00,00\n"
                                        "Blob=hex(3):\nWide=hex(b):01,02,03,04,05,06,07,08\n"
                                        "Other=HEX(7fffffff):0a\nShort=hex(4):01,02\n"},
        {"long-line.ini", kSection + "\n" + LongBinaryLine(400)},
        {"unreadable.ini", kSection + "\nSpeed=dword:0000001\nName without an equals sign\n"
                                      "=dword:00000001\nSpeed=dword:00000020\n[Broken\\\\Path]\n"
                                      "Speed=hex(3):0,1\nSpeed=4294967296\n"},
        {"before-section.ini", "Speed=dword:00000010\n" + kSection + "\nSpeed=7\n"},
        {"repeated.ini", kSection + "\nSpeed=1\nSPEED=2\n[software\\corvane\\quibel configuration "
                                    "screen saver\\settings]\nspeed=3\n"},
        {"empty-section.ini", "[]\nSpeed=1\n[A]\n[A\\B]\nx=hex(0):\n"},
        {"no-final-break.ini", kSection + "\r\nSpeed = dword:0000000a"},
        {"nul-byte.ini", kSection + "\nSpe" + std::string(1, '\0') + "ed=1\nSpeed=2\n"},
        {"many-sections.ini", ManySections(48)},
    };
}

bool WriteSeed(const std::string& folder, const Seed& seed) {
    std::ofstream file(folder + "/" + seed.name, std::ios::binary | std::ios::trunc);
    file.write(seed.text.data(), static_cast<std::streamsize>(seed.text.size()));
    file.close();
    if (file.fail())
        std::fprintf(stderr, "settings_fuzz_seeds: cannot write %s/%s\n", folder.c_str(),
                     seed.name);
    return !file.fail();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_fuzz_seeds FOLDER\n");
        return 2;
    }
    bool bWritten = true;
    const std::vector<Seed> seeds = Seeds();
    for (const Seed& seed : seeds)
        bWritten &= WriteSeed(argv[1], seed);
    std::printf("settings_fuzz_seeds: %zu seeds in %s\n", seeds.size(), argv[1]);
    return bWritten ? 0 : 1;
}
