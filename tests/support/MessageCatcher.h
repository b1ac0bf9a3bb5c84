// Catches the application's message boxes while it lives; each is answered with the
// button given (OK unless told).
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
    explicit MessageCatcher(int nAnswer = IDOK);
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    const std::vector<CaughtMessage>& Messages() const;
    // The texts in the order they were shown.
    std::vector<std::string> TextList() const;
    void Clear();
    // The texts, one a line, for failure messages.
    std::string Texts() const;

private:
    MessageBoxHook m_pfnOld;
};

} // namespace testsupport
