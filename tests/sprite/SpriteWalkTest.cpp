// The blocking walk to the destination and its busy wait.
#include "SpriteRecording.h"
#include "SpriteTestSupport.h"

#include "MessageCatcher.h"

using namespace spritetest;

namespace {

const int kMessageBoxAnswer = IDCANCEL;

class SpriteWalkTest : public SpriteWindowFixture {
protected:
    void SetUp() override {
        SpriteWindowFixture::SetUp();
        m_messages.Clear();
    }
    void TearDown() override {
        for (const testsupport::CaughtMessage& message : m_messages.Messages())
            EXPECT_EQ(message.type & MB_TYPEMASK, static_cast<UINT>(MB_OK)) << "an OK button";
        SpriteWindowFixture::TearDown();
    }
    // Between the end of one pass's SetPosition and the start of the next lies
    // the pass's wait, and nothing else.
    static void ExpectWaitsBetweenPasses(const RecordingSprite& sprite) {
        for (size_t i = 1; i < sprite.m_positionStarts.size(); ++i)
            EXPECT_GE(sprite.m_positionStarts[i] - sprite.m_positionEnds[i - 1], 10u)
                << "pass " << i << " came too soon after the one before";
    }
    testsupport::MessageCatcher m_messages{kMessageBoxAnswer};
};

} // namespace

TEST_F(SpriteWalkTest, WalksThereInPassesAndBack) {
    RecordingSprite sprite;
    sprite.SetRect(RECT{0, 0, 10, 10}, FALSE);
    sprite.SetDestination(10, 3);
    sprite.m_calls.clear();
    sprite.m_positionStarts.clear();
    sprite.m_positionEnds.clear();

    EXPECT_EQ(sprite.MoveToDestination(4), 1);
    std::vector<std::string> there = {"SetPosition(0,0,1)", "SetPosition(4,1,1)",
                                      "SetPosition(8,2,1)", "SetPosition(10,3,1)",
                                      "SetDestination(0,0)"};
    EXPECT_EQ(sprite.m_calls, there);
    ExpectWaitsBetweenPasses(sprite);
    EXPECT_EQ(sprite.m_ptPos, (POINT{10, 3}));
    EXPECT_EQ(sprite.GetDestination(), (POINT{0, 0}));
    EXPECT_TRUE(sprite.IsSwapped());
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty()) << "each pass updates the screen";

    sprite.m_calls.clear();
    sprite.m_positionStarts.clear();
    sprite.m_positionEnds.clear();
    EXPECT_EQ(sprite.MoveToDestination(4), 0);
    std::vector<std::string> back = {"SetPosition(10,3,1)", "SetPosition(6,2,1)",
                                     "SetPosition(2,1,1)", "SetPosition(0,0,1)",
                                     "SetDestination(10,3)"};
    EXPECT_EQ(sprite.m_calls, back);
    ExpectWaitsBetweenPasses(sprite);
    EXPECT_EQ(sprite.GetDestination(), (POINT{10, 3}));
    EXPECT_FALSE(sprite.IsSwapped());
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(SpriteWalkTest, LongerAxisSetsThePassesAndTheEndIsExact) {
    struct Case {
        POINT dest;
        int nStep;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The shorter axis is cut toward zero; the loop stops short and the end is exact.
        {{-2, 8},
         3,
         {"SetPosition(0,0,1)", "SetPosition(0,3,1)", "SetPosition(-1,6,1)", "SetPosition(-2,8,1)",
          "SetDestination(0,0)"}},
        {{-4, 4},
         3,
         {"SetPosition(0,0,1)", "SetPosition(-3,3,1)", "SetPosition(-4,4,1)",
          "SetDestination(0,0)"}},
        // A step below 1 would never get anywhere; it walks one pixel per pass.
        {{2, 0},
         0,
         {"SetPosition(0,0,1)", "SetPosition(1,0,1)", "SetPosition(2,0,1)", "SetPosition(2,0,1)",
          "SetDestination(0,0)"}},
    };
    for (const Case& c : cases) {
        RecordingSprite sprite;
        sprite.SetDestination(c.dest);
        sprite.m_calls.clear();
        EXPECT_EQ(sprite.MoveToDestination(c.nStep), 1);
        EXPECT_EQ(sprite.m_calls, c.expected) << "to " << c.dest << " by " << c.nStep;
        EXPECT_EQ(sprite.m_ptPos, c.dest);
    }
}

TEST_F(SpriteWalkTest, AlreadyThereChangesNothing) {
    RecordingSprite sprite;
    sprite.SetPosition(7, 8, FALSE);
    sprite.SetDestination(7, 8);
    sprite.m_calls.clear();
    EXPECT_EQ(sprite.MoveToDestination(4), 0);
    EXPECT_TRUE(sprite.m_calls.empty());
    EXPECT_FALSE(sprite.IsSwapped());
    EXPECT_EQ(sprite.GetDestination(), (POINT{7, 8}));
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(SpriteWalkTest, UndefinedOrTooLowDestinationIsAnError) {
    struct Case {
        const char* pszName;
        bool bSet;
        POINT dest;
    };
    const Case cases[] = {
        {"no destination", false, {0, 0}},
        {"x below -100", true, {-101, 0}},
        {"y below -100", true, {0, -101}},
    };
    for (const Case& c : cases) {
        m_messages.Clear();
        RecordingSprite sprite;
        sprite.SetRect(RECT{20, 20, 30, 30}, FALSE);
        if (c.bSet)
            sprite.SetDestination(c.dest);
        sprite.m_calls.clear();
        m_pWnd->ClearDirtyList();
        EXPECT_EQ(sprite.MoveToDestination(4), kMessageBoxAnswer)
            << c.pszName << ": the message box's answer";
        EXPECT_EQ(m_messages.TextList(),
                  std::vector<std::string>{"Error - destination is out of range/undefined"})
            << c.pszName;
        EXPECT_TRUE(sprite.m_calls.empty()) << c.pszName << ": nothing moves";
        EXPECT_EQ(sprite.m_ptPos, (POINT{20, 20})) << c.pszName;
        EXPECT_FALSE(sprite.IsSwapped()) << c.pszName;
        EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty()) << c.pszName;
    }
}

TEST_F(SpriteWalkTest, MinusOneHundredIsWalkedTo) {
    RecordingSprite sprite;
    sprite.SetDestination(-100, -100);
    sprite.m_calls.clear();
    EXPECT_EQ(sprite.MoveToDestination(50), 1);
    std::vector<std::string> expected = {"SetPosition(0,0,1)", "SetPosition(-50,-50,1)",
                                         "SetPosition(-100,-100,1)", "SetPosition(-100,-100,1)",
                                         "SetDestination(0,0)"};
    EXPECT_EQ(sprite.m_calls, expected);
    EXPECT_EQ(sprite.m_ptPos, (POINT{-100, -100}));
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST(SpinDelayTest, SpinsAtLeastTheGivenTime) {
    for (int nMilliseconds : {0, 1, 25}) {
        DWORD dwStart = GetTickCount();
        SpinDelay(nMilliseconds);
        DWORD dwElapsed = GetTickCount() - dwStart;
        EXPECT_GE(dwElapsed, static_cast<DWORD>(nMilliseconds));
        EXPECT_LT(dwElapsed, static_cast<DWORD>(nMilliseconds + 200)) << "returns soon after";
    }
}
