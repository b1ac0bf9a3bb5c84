// The program's entry point natively: the host's options are read first, then the
// global application object takes over, with the display server opened when the first
// window or picture needs it. With the settings' switch (/c, or none), --speed N is
// stored as the settings dialog stores it, and what follows reads it from there. A
// refused option, a Speed that cannot be stored, a fault of the display or memory that
// runs out ends it with exit code 1; an ending signal, once the program has cleaned up,
// ends it by that signal.
#include "HostOptions.h"

#include "CommandLine.h"
#include "ProductInfo.h"
#include "SpeedSetting.h"
#include "WinApp.h"
#include "registry/SettingsFile.h"
#include "registry/SettingsOverride.h"
#include "xbackend/DisplayBackend.h"
#include "xbackend/SignalPipe.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

const char kProgramName[] = "quibel";

// What the options ask for instead of a run, printed; false when they ask for a run.
bool Answered(const HostOptions& options) {
    switch (options.request) {
    case HostRequest::Usage:
        std::fputs(Usage(settings::SettingsFilePath()).c_str(), stdout);
        return true;
    case HostRequest::Version:
        std::printf("%s\n", VersionLine().c_str());
        return true;
    case HostRequest::Run:
        break;
    }
    return false;
}

// Whether the application takes the command line as the settings' switch. The first
// argument alone decides the mode: without the next one no preview window is looked up,
// so the display is not opened here.
bool IsConfiguration(int argc, char** argv) {
    return ChooseMode(argc < 2 ? argc : 2, argv).mode == RunMode::Configuration;
}

// The Speed written where the settings dialog's OK writes it, through the application
// object's settings; false, with one line on stderr, when it cannot be.
bool StoreSpeed(int nSpeed, int argc, char** argv) {
    CWinApp* pApp = GetApp();
    pApp->InitApplication(GetModuleHandleA(nullptr), argc, argv);
    pApp->SetRegistryKey(MAKER_NAME);
    if (pApp->WriteProfileInt(kSettingsSection, kSpeedEntry, nSpeed))
        return true;
    const bool bHasFile = !settings::SettingsFilePath().empty();
    std::fprintf(stderr, "%s: Speed %d is not stored: %s%s\n", kProgramName, nSpeed,
                 settings::LastWriteFailure().c_str(),
                 bHasFile ? "; the settings file is as it was" : "");
    return false;
}

int Run(HostOptions& options) {
    std::vector<char*> arguments;
    for (std::string& argument : options.arguments)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size() - 1);
    if (options.speed && IsConfiguration(argc, arguments.data())) {
        if (!StoreSpeed(*options.speed, argc, arguments.data()))
            return 1;
    } else if (options.speed) {
        settings::OverrideDword(kSpeedEntry, static_cast<DWORD>(*options.speed));
    }
    x11::DisplayChoice choice;
    choice.bHostWindow = options.bRoot;
    choice.nWindowId = options.nWindowId;
    choice.bTryOutWindow = options.bTryOutWindow;
    choice.displayName = options.display;
    x11::UseDisplayServer(choice);
    int nExitCode = RunApplication(GetModuleHandleA(nullptr), argc, arguments.data());
    x11::CloseDisplayServer();
    x11::EndByEndingSignal();
    return x11::DisplayFaultExitCode() != 0 ? x11::DisplayFaultExitCode() : nExitCode;
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options = ParseHostOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", kProgramName, options.error.c_str(),
                     UsageLine().c_str());
        return 1;
    }
    if (Answered(options))
        return 0;
    try {
        return Run(options);
    } catch (const std::bad_alloc&) {
        x11::EndForLackOfMemory();
    }
}
