// A sprite that logs the calls that reach its virtual operations, so that tests
// see which operations use which through the virtual table.
#pragma once

#include "Sprite.h"

#include <sstream>
#include <string>
#include <vector>

namespace spritetest {

class RecordingSprite : public CSprite {
public:
    using CSprite::SetDestination;
    using CSprite::SetPosition;
    using CSprite::SetRect;
    using CSprite::SetSize;

    std::vector<std::string> m_calls;
    // Tick counts when each SetPosition call began and when it returned, in order.
    std::vector<DWORD> m_positionStarts;
    std::vector<DWORD> m_positionEnds;

    void SetPosition(int x, int y, BOOL bRedraw) override {
        Log("SetPosition", {x, y, bRedraw});
        m_positionStarts.push_back(GetTickCount());
        CSprite::SetPosition(x, y, bRedraw);
        m_positionEnds.push_back(GetTickCount());
    }
    void SetSize(int cx, int cy, BOOL bRedraw) override {
        Log("SetSize", {cx, cy, bRedraw});
        CSprite::SetSize(cx, cy, bRedraw);
    }
    void SetBounds(int x, int y, int cx, int cy, BOOL bRedraw) override {
        Log("SetBounds", {x, y, cx, cy, bRedraw});
        CSprite::SetBounds(x, y, cx, cy, bRedraw);
    }
    void SetRect(int left, int top, int right, int bottom, BOOL bRedraw) override {
        Log("SetRect", {left, top, right, bottom, bRedraw});
        CSprite::SetRect(left, top, right, bottom, bRedraw);
    }
    void SetRect(RECT rc, BOOL bRedraw) override {
        Log("SetRect{}", {rc.left, rc.top, rc.right, rc.bottom, bRedraw});
        CSprite::SetRect(rc, bRedraw);
    }
    void SetDestination(int x, int y) override {
        Log("SetDestination", {x, y});
        CSprite::SetDestination(x, y);
    }
    void SetFrame(int nFrame, BOOL bRedraw) override {
        Log("SetFrame", {nFrame, bRedraw});
        CSprite::SetFrame(nFrame, bRedraw);
    }
    BOOL SetImage(CMyBitmap256* pImage, int nDrawMode) override {
        Log("SetImage", {nDrawMode});
        return CSprite::SetImage(pImage, nDrawMode);
    }
    void DrawBorder(CDC* pDC, RECT rc) override {
        Log("DrawBorder", {rc.left, rc.top, rc.right, rc.bottom});
        CSprite::DrawBorder(pDC, rc);
    }

private:
    void Log(const char* pszName, std::initializer_list<int> args) {
        std::ostringstream out;
        out << pszName << "(";
        const char* sep = "";
        for (int n : args) {
            out << sep << n;
            sep = ",";
        }
        out << ")";
        m_calls.push_back(out.str());
    }
};

} // namespace spritetest
