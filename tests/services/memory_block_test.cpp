/*
 * Tests the byte block CHfcMemoryBlock and its tagged form CEfMemoryBlock through their public
 * calls: empty forms, resizing, copying, refused allocation and tag comparison. Counting fills
 * blocks with 1, 2, 3 and so on, so a zeroed, lost or moved byte shows when Contents is compared
 * with the expected vector.
 */
#include "framework/services/EfMemoryBlock.h"
#include "framework/services/HfcMemoryStreams.h"
#include "support/RefusingHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the bytes into a vector so whole blocks compare with EXPECT_EQ; a null block of size 0
// gives an empty vector.
Bytes Contents(const CHfcMemoryBlock& block)
{
    return Bytes(block.GetData(), block.GetData() + block.GetSize());
}

// Byte i holds i + 1, so no byte is zero; Counting(4) gives 1, 2, 3, 4.
CHfcMemoryBlock Counting(int size)
{
    CHfcMemoryBlock block(size, false);
    for (int i = 0; i < size; ++i)
        block.GetData()[i] = static_cast<unsigned char>(i + 1);
    return block;
}

TEST(MemoryBlock, ConstructorsGiveEmptyBlocksAsNull)
{
    const unsigned char bytes[] = {1, 2, 3};
    // Zero or negative sizes, a null or zero-length source, and copies of an empty block must all
    // give null data and size 0.
    const CHfcMemoryBlock blocks[] = {
        CHfcMemoryBlock(),           CHfcMemoryBlock(0, true),  CHfcMemoryBlock(-4, false),
        CHfcMemoryBlock(nullptr, 3), CHfcMemoryBlock(bytes, 0), CHfcMemoryBlock(CHfcMemoryBlock()),
    };
    for (const CHfcMemoryBlock& block : blocks) {
        EXPECT_EQ(block.GetData(), nullptr);
        EXPECT_EQ(block.GetSize(), 0);
    }
    EXPECT_EQ(Contents(CHfcMemoryBlock(bytes, 3)), (Bytes{1, 2, 3}));
    EXPECT_EQ(Contents(CHfcMemoryBlock(4, true)), Bytes(4, 0));
}

TEST(MemoryBlock, ResizeKeepsBytesAndZeroesOnlyTheGrownTail)
{
    struct Case
    {
        int newSize;
        bool zeroFill;
    };
    const Case cases[] = {{200, true}, {50, true}, {100, true}, {0, false}, {-1, true}};
    for (const Case& c : cases) {
        CHfcMemoryBlock block = Counting(100);
        block.Resize(c.newSize, c.zeroFill);
        const int expectedSize = c.newSize > 0 ? c.newSize : 0;
        ASSERT_EQ(block.GetSize(), expectedSize) << c.newSize;
        if (expectedSize == 0) {
            EXPECT_EQ(block.GetData(), nullptr);
        }
        // From the bytes 1..100, resizing to 50 keeps 1..50, while resizing to 200 keeps 1..100
        // and expects bytes 100..199 to be zero.
        for (int i = 0; i < expectedSize; ++i)
            ASSERT_EQ(block.GetData()[i], i < 100 ? i + 1 : 0) << "size " << c.newSize << " byte " << i;
    }
}

TEST(MemoryBlock, ReserveNeverShrinksAndAppendGrows)
{
    CHfcMemoryBlock block = Counting(100);
    // A reserve below the size keeps all 100 bytes; one past it grows the size to 120 with a
    // zeroed tail.
    block.Reserve(50, false);
    EXPECT_EQ(block.GetSize(), 100);
    block.Reserve(120, true);
    EXPECT_EQ(block.GetSize(), 120);
    EXPECT_EQ(block.GetData()[119], 0);

    CHfcMemoryBlock appended;
    const unsigned char bytes[] = {7, 8, 9};
    // Appending zero bytes to an empty block leaves it null; the two later appends give 7, 8, 9
    // then 7, 8.
    appended.Append(bytes, 0);
    EXPECT_EQ(appended.GetData(), nullptr);
    appended.Append(bytes, 3);
    appended.Append(bytes, 2);
    EXPECT_EQ(Contents(appended), (Bytes{7, 8, 9, 7, 8}));
}

TEST(MemoryBlock, CopiesAreDeep)
{
    CHfcMemoryBlock original = Counting(4);
    CHfcMemoryBlock copy(original);
    CHfcMemoryBlock assigned = Counting(9);
    assigned = original;
    // Changing the original after copying must not reach the copy or the assigned block, so each
    // owns its bytes.
    original.GetData()[0] = 99;
    EXPECT_EQ(Contents(copy), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Contents(assigned), (Bytes{1, 2, 3, 4}));
    assigned = assigned;
    EXPECT_EQ(Contents(assigned), (Bytes{1, 2, 3, 4}));
    assigned = CHfcMemoryBlock();
    EXPECT_EQ(assigned.GetData(), nullptr);
}

// A heap that refuses: every change that needs bytes says so and leaves
// the block as it was, whether it would grow, shrink or copy.
TEST(MemoryBlock, AHeapThatRefusesLeavesTheBlockAsItWas)
{
    const CHfcMemoryBlock larger = Counting(100);
    const Bytes before = Contents(Counting(10));
    const unsigned char bytes[] = {7, 8, 9};
    struct Case
    {
        const char* what;
        std::function<bool(CHfcMemoryBlock&)> change;  // true when the change took
    };
    const Case cases[] = {
        {"copy of a larger block",
         [&](CHfcMemoryBlock& block) {
             block = larger;
             // Assignment gives no result to check, so the copy counts as taken when the size
             // matches the larger block.
             return block.GetSize() == larger.GetSize();
         }},
        {"grow", [](CHfcMemoryBlock& block) { return block.Resize(200, true); }},
        {"shrink", [](CHfcMemoryBlock& block) { return block.Resize(4, false); }},
        {"reserve", [](CHfcMemoryBlock& block) { return block.Reserve(50, true); }},
        {"append", [&](CHfcMemoryBlock& block) { return block.Append(bytes, 3); }},
    };
    for (const Case& c : cases) {
        CHfcMemoryBlock block = Counting(10);
        // The refusing heap is made after Counting(10), so only the change itself meets it.
        const RefusingHeap refusing;
        EXPECT_FALSE(c.change(block)) << c.what;
        EXPECT_EQ(Contents(block), before) << c.what;
    }
    const RefusingHeap refusing;
    // Under the refusing heap a copy comes out empty rather than holding part of the bytes.
    EXPECT_EQ(Contents(CHfcMemoryBlock(larger)), Bytes()) << "a copy the heap refuses is empty";
    EXPECT_EQ(CHfcMemoryOutputStream(0, 16).GetBuffer(), nullptr) << "no room for the terminator";
}

TEST(MemoryBlock, AppendingPastTheLargestSizeIsRefusedBeforeAnyAllocation)
{
    CHfcMemoryBlock block = Counting(10);
    const unsigned char byte = 1;
    // 10 bytes plus INT32_MAX - 9 is INT32_MAX + 1, past the largest 32-bit size; the source is a
    // single byte.
    EXPECT_FALSE(block.Append(&byte, std::numeric_limits<std::int32_t>::max() - 9));
    EXPECT_EQ(Contents(block), Contents(Counting(10)));
}

TEST(TaggedMemoryBlock, TagsCompareOverEightCharacters)
{
    CEfMemoryBlock block("ABC");
    // A short tag is padded with zero bytes to eight; comparing nine bytes also checks the
    // terminator after them.
    EXPECT_EQ(std::memcmp(block.GetTag(), "ABC\0\0\0\0\0\0", 9), 0);
    struct Case
    {
        const char* tag;
        const char* asked;
        bool has;
    };
    // Both sides are cut to eight characters before comparing; a null asked name never matches,
    // while a null tag is empty and matches an empty name.
    const Case cases[] = {
        {"ABC", "ABC", true},
        {"ABC", "ABCD", false},
        {"ABC", "AB", false},
        {"ABC", nullptr, false},
        {"PROGRAMDATA", "PROGRAMD", true},  // cut to 8 on both sides
        {"PROGRAMDATA", "PROGRAMDXYZ", true},
        {nullptr, "", true},
    };
    for (const Case& c : cases) {
        CEfMemoryBlock tagged(c.tag);
        EXPECT_EQ(tagged.HasTag(c.asked), c.has) << (c.tag ? c.tag : "null") << " has " << (c.asked ? c.asked : "null");
    }
    CEfMemoryBlock longTag("PROGRAMDATA");
    EXPECT_STREQ(longTag.GetTag(), "PROGRAMD");
    longTag.SetTag(nullptr);
    EXPECT_STREQ(longTag.GetTag(), "");
}

TEST(TaggedMemoryBlock, EqualityComparesSizeBytesAndTag)
{
    const unsigned char bytes[] = {1, 2, 3};
    const unsigned char other[] = {1, 2, 4};
    const CEfMemoryBlock block("BANK", bytes, 3);
    struct Case
    {
        CEfMemoryBlock candidate;
        bool equal;
    };
    // Each candidate differs from block in at most one of tag, a byte or size; the last starts
    // from an untagged block.
    const Case cases[] = {
        {CEfMemoryBlock("BANK", bytes, 3), true},
        {CEfMemoryBlock("BANKX", bytes, 3), false},
        {CEfMemoryBlock("BANK", other, 3), false},
        {CEfMemoryBlock("BANK", bytes, 2), false},
        {CEfMemoryBlock("BANK", CHfcMemoryBlock(bytes, 3)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(block == c.candidate, c.equal) << c.candidate.GetTag();
        EXPECT_EQ(block != c.candidate, !c.equal) << c.candidate.GetTag();
    }
    EXPECT_EQ(CEfMemoryBlock("X"), CEfMemoryBlock("X", 0, true));

    CEfMemoryBlock assigned("OTHER", 10, true);
    assigned = block;
    EXPECT_EQ(assigned, block);
    EXPECT_STREQ(assigned.GetTag(), "BANK");
}

}  // namespace
