// host_options_fuzz_seeds FOLDER: writes the host options fuzzer's seeds into FOLDER, one
// command line each, its arguments separated by NUL bytes: the forms the usage documents
// (one dash or two, the switches of the Windows screen saver, the host's preview with
// --root and --window-id both) and the refused ones (missing and bad values, window ids
// in octal, with a blank or beyond 29 bits, speeds out of range, unknown options).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* name;
    std::vector<std::string> argv;
};

const std::vector<Seed>& Seeds() {
    static const std::vector<Seed> seeds = {
        {"no-arguments", {"quibel"}},
        {"root", {"quibel", "--root"}},
        {"root-one-dash", {"quibel", "-root", "-speed", "40"}},
        {"window-id-hex", {"quibel", "--window-id", "0x1a00007"}},
        {"window-id-decimal", {"/usr/libexec/xscreensaver/quibel", "-window-id", "536870911"}},
        {"host-preview", {"quibel", "--root", "--window-id", "0X3C00002", "--display", ":1"}},
        {"try-out-window", {"quibel", "--window", "--speed", "1", "--root", "--window"}},
        {"display", {"quibel", "--display", "localhost:10.0", "/s"}},
        {"help", {"quibel", "--help", "--bogus"}},
        {"help-short", {"quibel", "-h"}},
        {"version", {"quibel", "--version"}},
        {"own-switches", {"quibel", "/p", "12345", "/c", "-s"}},
        {"missing-window-id", {"quibel", "--window-id"}},
        {"octal-window-id", {"quibel", "--window-id", "010"}},
        {"blank-window-id", {"quibel", "--window-id", " 42"}},
        {"wide-window-id", {"quibel", "--window-id", "0x20000000"}},
        {"huge-window-id", {"quibel", "--window-id", "4294967338"}},
        {"speed-out-of-range", {"quibel", "--speed", "102"}},
        {"speed-not-a-number", {"quibel", "--speed", "fast"}},
        {"missing-speed", {"quibel", "--speed"}},
        {"empty-display", {"quibel", "--display", ""}},
        {"unknown-option", {"quibel", "--fullscreen"}},
        {"double-dash", {"quibel", "--", "--root"}},
        {"long-display",
         {"quibel", "--display", "a-display-host-of-a-long-name.example:12.3", "--speed", "101",
          "--window-id", "0x00000000000000000000001"}},
    };
    return seeds;
}

bool WriteSeed(const std::string& folder, const Seed& seed) {
    std::ofstream file(folder + "/" + seed.name, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < seed.argv.size(); ++i) {
        if (i > 0)
            file.put('\0');
        file << seed.argv[i];
    }
    file.close();
    if (file.fail())
        std::fprintf(stderr, "host_options_fuzz_seeds: cannot write %s/%s\n", folder.c_str(),
                     seed.name);
    return !file.fail();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: host_options_fuzz_seeds FOLDER\n");
        return 2;
    }
    bool bWritten = true;
    for (const Seed& seed : Seeds())
        bWritten &= WriteSeed(argv[1], seed);
    std::printf("host_options_fuzz_seeds: %zu seeds in %s\n", Seeds().size(), argv[1]);
    return bWritten ? 0 : 1;
}
