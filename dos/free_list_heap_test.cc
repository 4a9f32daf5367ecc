/*
 * Tries the heap on a small arena: blocks must be aligned and apart, freed neighbours must merge,
 * exhaustion must give nullptr, and a long random mix must lose no bytes. The fixture gives each
 * test a fresh arena and heap, and notes the free bytes at the start as the figure to come back
 * to.
 */
#include "dos/free_list_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace dos {
namespace {

constexpr std::size_t arenaSize = 4096;

class FreeListHeapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        heap.reset(arena + 1, arenaSize - 1);  // a start off alignment is rounded up
        // With 8-byte pointers 7 bytes are skipped, which leaves 4088.
        empty = heap.freeBytes();
    }

    alignas(16) char arena[arenaSize]{};
    FreeListHeap heap;
    std::size_t empty = 0;
};

TEST_F(FreeListHeapTest, BlocksAreAlignedDisjointAndInsideTheMemory) {
    std::vector<char*> blocks;
    for (std::size_t size : {0u, 1u, 7u, 8u, 100u, 3u}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<char*>(heap.allocate(size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(void*), 0u);
        EXPECT_GE(block, arena);
        EXPECT_LE(block + size, arena + arenaSize);
        // Each block is filled with its own index, so the 100-byte block holds 4s.
        std::memset(block, static_cast<int>(blocks.size()), size);
        for (char* other : blocks) {
            EXPECT_NE(other, block);
        }
        blocks.push_back(block);
    }
    EXPECT_EQ(blocks[4][99], 4);  // later blocks did not overwrite it
}

TEST_F(FreeListHeapTest, FreedNeighboursMergeWhateverTheOrder) {
    // The last order frees the middle block when both its neighbours are free, so one release must
    // join all three.
    const std::vector<std::vector<int>> orders{{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        void* blocks[3] = {heap.allocate(500), heap.allocate(600), heap.allocate(700)};
        for (int index : order) {
            heap.release(blocks[index]);
        }
        // Unmerged blocks would give the same sum, so it takes the large allocation below to show
        // the merge.
        EXPECT_EQ(heap.freeBytes(), empty);
        // Merged back into one block: nearly all of the memory fits one allocation again.
        void* whole = heap.allocate(empty - 64);
        EXPECT_NE(whole, nullptr);
        heap.release(whole);
    }
}

TEST_F(FreeListHeapTest, ExhaustionGivesNullAndFreedMemoryIsUsedAgain) {
    std::vector<void*> blocks;
    while (void* block = heap.allocate(100)) {
        blocks.push_back(block);
    }
    // With 8-byte pointers a block takes 112 bytes, header included, so 36 fit.
    EXPECT_GT(blocks.size(), 30u);
    EXPECT_EQ(heap.allocate(100), nullptr);
    EXPECT_EQ(heap.allocate(SIZE_MAX), nullptr);
    heap.release(blocks[5]);
    // The rest at the end is too small, so the freed place is the only one that fits.
    EXPECT_EQ(heap.allocate(100), blocks[5]);
    heap.release(nullptr);
}

TEST_F(FreeListHeapTest, LongMixOfAllocationsKeepsContentsAndLeavesNothingBehind) {
    struct Live {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    // The fixed seed gives the same mix in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        // About two steps in three allocate, so the arena fills up; a step that then gets nullptr
        // records nothing.
        if (live.empty() || random() % 3 != 0) {
            const std::size_t size = random() % 120;
            auto* bytes = static_cast<unsigned char*>(heap.allocate(size));
            if (bytes != nullptr) {
                const auto fill = static_cast<unsigned char>(random());
                std::memset(bytes, fill, size);
                live.push_back({bytes, size, fill});
            }
            continue;
        }
        const std::size_t index = random() % live.size();
        const Live block = live[index];
        // A changed byte would mean that another block or a list link was written over this one.
        for (std::size_t i = 0; i < block.size; ++i) {
            ASSERT_EQ(block.bytes[i], block.fill) << "step " << step;
        }
        heap.release(block.bytes);
        // The last entry moves into the freed place, which saves shifting the others; their order
        // does not matter.
        live[index] = live.back();
        live.pop_back();
    }
    for (const Live& block : live) {
        heap.release(block.bytes);
    }
    EXPECT_EQ(heap.freeBytes(), empty);
}

}  // namespace
}  // namespace dos
