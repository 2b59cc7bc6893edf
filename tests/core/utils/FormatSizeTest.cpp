#include "core/utils/FormatSize.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::Core::Utils;

TEST(FormatSize, PicksTheUnitAndRoundsToOneDecimal)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1, "1 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1100, "1.1 KB"},
        {1048575, "1024 KB"},
        {1048576, "1 MB"},
        {5 * 1048576 + 524288, "5.5 MB"},
        {1073741824, "1 GB"},
        {1073741824LL * 3000, "3000 GB"},
        {-2048, "-2 KB"},
        {-1, "-1 Bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    }
}
