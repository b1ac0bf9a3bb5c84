// The pointer list with its node blocks, and the pointer array.
#include "ObList.h"
#include "PtrArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int g_items[32];

void* Item(int i) {
    return &g_items[i];
}

std::vector<void*> Contents(const CObList& list) {
    std::vector<void*> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.push_back(list.GetNext(pos));
    return items;
}

TEST(ObList, KeepsTheOrderOfHeadAndTailAdditions) {
    CObList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.RemoveHead(), nullptr) << "removing from an empty list";
    list.AddTail(Item(1));
    list.AddHead(Item(0));
    list.AddTail(Item(2));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.GetHead(), Item(0));
    EXPECT_EQ(list.GetTail(), Item(2));
    EXPECT_EQ(Contents(list), (std::vector<void*>{Item(0), Item(1), Item(2)}));
    EXPECT_EQ(list.RemoveHead(), Item(0));
    EXPECT_EQ(list.RemoveHead(), Item(1));
    EXPECT_EQ(list.GetHead(), Item(2));
    EXPECT_EQ(list.GetTail(), Item(2));
    EXPECT_EQ(list.RemoveHead(), Item(2));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(ObList, ReusesFreedNodesBeforeMakingABlock) {
    CObList list;
    EXPECT_EQ(list.GetBlockCount(), 0) << "no block before the first node";
    for (int cycle = 0; cycle < 200; ++cycle) {
        int n = 1 + cycle % 10;
        for (int i = 0; i < n; ++i)
            list.AddHead(Item(i));
        ASSERT_EQ(list.GetCount(), n);
        for (int i = n - 1; i >= 0; --i)
            ASSERT_EQ(list.RemoveHead(), Item(i)) << "cycle " << cycle;
        ASSERT_EQ(list.GetBlockCount(), 1) << "cycle " << cycle << " of " << n << " entries";
    }
    for (int i = 0; i < 10; ++i)
        list.AddTail(Item(i));
    EXPECT_EQ(list.GetBlockCount(), 1) << "10 entries fit one block";
    list.AddTail(Item(10));
    EXPECT_EQ(list.GetBlockCount(), 2) << "the 11th entry needs a second block";
    std::vector<void*> expected;
    for (int i = 0; i <= 10; ++i)
        expected.push_back(Item(i));
    EXPECT_EQ(Contents(list), expected);
}

TEST(ObList, RemoveAllFreesTheBlocksAndTheListStaysUsable) {
    CObList list;
    for (int i = 0; i < 25; ++i)
        list.AddTail(Item(i));
    EXPECT_EQ(list.GetBlockCount(), 3);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetBlockCount(), 0);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddHead(Item(3));
    EXPECT_EQ(Contents(list), std::vector<void*>{Item(3)});
    EXPECT_EQ(list.GetBlockCount(), 1);
}

TEST(ObList, BlockSizeIsAChoice) {
    CObList list(3);
    for (int i = 0; i < 7; ++i)
        list.AddTail(Item(i));
    EXPECT_EQ(list.GetBlockCount(), 3) << "7 entries in blocks of 3";
    CObList fallback(0);
    for (int i = 0; i < 10; ++i)
        fallback.AddTail(Item(i));
    EXPECT_EQ(fallback.GetBlockCount(), 1) << "a block size of 0 means 10";
}

TEST(PtrArray, AddsSetsAndRemovesInPlace) {
    CPtrArray array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.Add(Item(0)), 0);
    EXPECT_EQ(array.Add(Item(1)), 1);
    EXPECT_EQ(array.Add(Item(2)), 2);
    EXPECT_EQ(array[1], Item(1));
    array.SetAt(1, Item(5));
    EXPECT_EQ(array.GetAt(1), Item(5));
    array.RemoveAt(0);
    EXPECT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetAt(0), Item(5));
    EXPECT_EQ(array.GetAt(1), Item(2));
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
}

} // namespace
