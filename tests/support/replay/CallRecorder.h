// The calls that this program makes into the system's graphics and window libraries
// (gdi32.dll and user32.dll), noted in the order they are made, with their arguments
// where the kind of call is known. Each such import of the program's own module is sent
// through a stub that notes the call and then jumps to the function, so the program's
// code and the framework linked into it are recorded alike, and nothing else changes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CCallRecorder {
public:
    // Sends the imports through the stubs; Problem() says why when that was not
    // possible. One recorder at a time.
    CCallRecorder();
    // Puts the import table back as it was.
    ~CCallRecorder();
    CCallRecorder(const CCallRecorder&) = delete;
    CCallRecorder& operator=(const CCallRecorder&) = delete;

    // Empty when the stubs are in place.
    const std::string& Problem() const;

    // A handle shown by this name in the calls; any other handle is shown as "-", a
    // null one as "0".
    void NameHandle(const void* pHandle, const char* pszName);

    // Notes every call from now on, until Stop(), which returns them: one line a
    // call, "Name(arg, arg, ...)".
    void Start();
    std::vector<std::string> Stop();

private:
    std::string m_problem;
};
