#include "MessageCatcher.h"

namespace testsupport {

namespace {

std::vector<CaughtMessage>& CaughtMessages() {
    static std::vector<CaughtMessage> messages;
    return messages;
}

int g_nAnswer = IDOK;

int CatchMessage(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    CaughtMessages().push_back({lpszText, lpszCaption, nType});
    return g_nAnswer;
}

} // namespace

MessageCatcher::MessageCatcher(int nAnswer) : m_pfnOld(CWinApp::SetMessageBoxHook(&CatchMessage)) {
    g_nAnswer = nAnswer;
    CaughtMessages().clear();
}

MessageCatcher::~MessageCatcher() {
    CWinApp::SetMessageBoxHook(m_pfnOld);
}

const std::vector<CaughtMessage>& MessageCatcher::Messages() const {
    return CaughtMessages();
}

std::vector<std::string> MessageCatcher::TextList() const {
    std::vector<std::string> texts;
    for (const CaughtMessage& message : CaughtMessages())
        texts.push_back(message.text);
    return texts;
}

void MessageCatcher::Clear() {
    CaughtMessages().clear();
}

std::string MessageCatcher::Texts() const {
    std::string texts;
    for (const CaughtMessage& message : CaughtMessages())
        texts += "\"" + message.text + "\"\n";
    return texts.empty() ? "(no message)" : texts;
}

} // namespace testsupport
