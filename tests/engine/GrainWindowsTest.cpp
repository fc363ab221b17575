#include "engine/GrainWindows.h"
#include "support/SameBits.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace morvetta
{
namespace
{

bool sameTables (const GrainWindows& a, const GrainWindows& b)
{
    return a.getLength() == b.getLength()
           && test::sameBits (a.get (0), b.get (0), static_cast<std::size_t> (GrainWindows::count * a.getLength()));
}

// Engines at one rate share one table, computed as their own would be; another rate has its own.
TEST (GrainWindowsTest, OneRateSharesOneTableOfTheSameValues)
{
    const auto first = GrainWindows::shared (48000.0);
    const auto second = GrainWindows::shared (48000.0);
    const auto other = GrainWindows::shared (44100.0);
    const auto own = GrainWindows::own (48000.0);

    EXPECT_EQ (first, second);
    EXPECT_NE (first, other);
    EXPECT_EQ (other->getLength(), 44100);
    EXPECT_NE (first, own);
    EXPECT_TRUE (sameTables (*first, *own));
}

// Engines prepared on several threads at once all get the same table.
TEST (GrainWindowsTest, EnginesPreparedTogetherGetOneTable)
{
    constexpr int threads = 8;
    std::vector<std::shared_ptr<const GrainWindows>> tables (threads);
    std::vector<std::thread> preparing;
    for (int i = 0; i < threads; ++i)
        preparing.emplace_back ([&tables, i]
                                { tables[static_cast<std::size_t> (i)] = GrainWindows::shared (96000.0); });
    for (auto& thread : preparing)
        thread.join();

    for (const auto& table : tables)
        EXPECT_EQ (table, tables.front());
    EXPECT_EQ (tables.front()->getLength(), 96000);
}

} // namespace
} // namespace morvetta
