// The room a file takes on its volume: whole blocks of the block size the volume reports, a block size that
// only a network volume reports (its transfer size) taken for the 4 KiB its server gives, and no overflow
// for a size near the 64-bit limit, which a signed manifest may state.

#include "core/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using BramoInstaller::Platform::SpaceTakenOnVolume;

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
constexpr qint64 Maximum = std::numeric_limits<qint64>::max();

struct BlockCase
{
    const char* name;
    qint64 reported; // the block size the volume reports
    qint64 unit;     // the block a file is charged in
};

TEST(SpaceTakenOnVolumeTest, EachFileTakesWholeBlocksAndNoSizeOverflows)
{
    const BlockCase blocks[] = {
        {"1 KiB", KiB, KiB},
        {"4 KiB", 4 * KiB, 4 * KiB},
        {"64 KiB", 64 * KiB, 64 * KiB},
        {"1 MiB, as NFS reports its transfer size", MiB, 4 * KiB},
    };
    for (const BlockCase& block : blocks) {
        SCOPED_TRACE(block.name);
        const qint64 reported = block.reported;
        const qint64 unit = block.unit;
        const struct
        {
            const char* name;
            qint64 bytes;
            qint64 taken;
        } sizes[] = {
            {"nothing", 0, 0},
            {"one byte", 1, unit},
            {"a block", reported, reported},
            {"one past a block", reported + 1, reported + unit},
            {"the largest whole number of blocks", Maximum - Maximum % unit, Maximum - Maximum % unit},
            {"one past the largest whole number of blocks", Maximum - Maximum % unit + 1, Maximum},
            {"the maximum", Maximum, Maximum},
            {"one byte that goes", -1, -unit},
            {"one past a block that goes", -(reported + 1), -(reported + unit)},
            {"the maximum that goes", -Maximum, -Maximum},
            {"the minimum", std::numeric_limits<qint64>::min(), -Maximum},
        };
        for (const auto& size : sizes) {
            EXPECT_EQ(SpaceTakenOnVolume(size.bytes, reported), size.taken) << size.name;
        }
    }
}

TEST(SpaceTakenOnVolumeTest, AVolumeWithoutABlockSizeChargesTheBytes)
{
    for (const qint64 blockSize : {qint64{-1}, qint64{0}, qint64{1}}) {
        SCOPED_TRACE(blockSize);
        for (const qint64 bytes : {qint64{0}, qint64{1}, qint64{4097}, Maximum, qint64{-5}}) {
            EXPECT_EQ(SpaceTakenOnVolume(bytes, blockSize), bytes);
        }
    }
}

} // namespace
