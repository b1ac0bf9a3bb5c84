// The program's entry point natively: the host's options are read first, then the
// global application object takes over, with the display server opened when the first
// window or picture needs it.
#include "HostOptions.h"

#include "SpeedSetting.h"
#include "WinApp.h"
#include "registry/SettingsOverride.h"
#include "xbackend/DisplayBackend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kProgramName[] = "quibel";

} // namespace

int main(int argc, char** argv) {
    HostOptions options = ParseHostOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, options.error.c_str());
        return 0;
    }
    if (options.speed)
        settings::OverrideDword(kSpeedEntry, static_cast<DWORD>(*options.speed));
    x11::UseDisplayServer(x11::DisplayChoice{options.bRoot, options.nWindowId});

    std::vector<char*> arguments;
    for (std::string& argument : options.arguments)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    int nExitCode = RunApplication(GetModuleHandleA(nullptr),
                                   static_cast<int>(arguments.size() - 1), arguments.data());
    x11::CloseDisplayServer();
    return nExitCode;
}
