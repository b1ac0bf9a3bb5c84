// Catches the application's message boxes while it lives; each is answered OK.
#pragma once

#include "WinApp.h"

#include <string>
#include <vector>

namespace testsupport {

struct CaughtMessage {
    std::string text;
    std::string caption;
    UINT type;
};

class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    const std::vector<CaughtMessage>& Messages() const;
    // The texts, one a line, for failure messages.
    std::string Texts() const;

private:
    MessageBoxHook m_pfnOld;
};

} // namespace testsupport
