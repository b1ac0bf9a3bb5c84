#include "SaverAppFixture.h"
#include "GreyWindow.h"
#include "MessagePump.h"
#include "StoredSpeed.h"

namespace apptest {

HWND CreateParentWindow(int nWidth, int nHeight) {
    return testsupport::CreateGreyWindow("preview parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                         RECT{30, 30, 30 + nWidth, 30 + nHeight});
}

std::string Decimal(HWND hWnd) {
    return std::to_string(reinterpret_cast<ULONG_PTR>(hWnd));
}

void SaverAppTest::SetUp() {
    testsupport::ForgetSpeed();
}

void SaverAppTest::TearDown() {
    testsupport::ForgetSpeed();
}

void SaverAppTest::SetCommandLine(std::vector<std::string> args) {
    m_args = std::move(args);
    m_args.insert(m_args.begin(), "saverapp.exe");
    m_argv.clear();
    for (std::string& arg : m_args)
        m_argv.push_back(&arg[0]);
    m_argv.push_back(nullptr);
}

int SaverAppTest::RunApplicationWith(std::vector<std::string> args) {
    SetCommandLine(std::move(args));
    testsupport::LoopLimit limit;
    return RunApplication(GetModuleHandleA(nullptr), Argc(), m_argv.data());
}

BOOL SaverAppTest::InitInstanceWith(std::vector<std::string> args) {
    SetCommandLine(std::move(args));
    m_app.InitApplication(GetModuleHandleA(nullptr), Argc(), m_argv.data());
    return m_app.InitInstance();
}

int SaverAppTest::RunLoop() {
    testsupport::LoopLimit limit;
    return m_app.Run();
}

std::string NameOf(const testing::TestParamInfo<ConfigurationCase>& c) {
    return c.param.pszName;
}

} // namespace apptest
