#include "MessageCatcher.h"

namespace testsupport {

namespace {

std::vector<CaughtMessage>& CaughtMessages() {
    static std::vector<CaughtMessage> messages;
    return messages;
}

int CatchMessage(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    CaughtMessages().push_back({lpszText, lpszCaption, nType});
    return IDOK;
}

} // namespace

MessageCatcher::MessageCatcher() : m_pfnOld(CWinApp::SetMessageBoxHook(&CatchMessage)) {
    CaughtMessages().clear();
}

MessageCatcher::~MessageCatcher() {
    CWinApp::SetMessageBoxHook(m_pfnOld);
}

const std::vector<CaughtMessage>& MessageCatcher::Messages() const {
    return CaughtMessages();
}

std::string MessageCatcher::Texts() const {
    std::string texts;
    for (const CaughtMessage& message : CaughtMessages())
        texts += "\"" + message.text + "\"\n";
    return texts.empty() ? "(no message)" : texts;
}

} // namespace testsupport
