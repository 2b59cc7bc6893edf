/*
 * Checks that a session id is a fixed prefix followed by the microseconds since the epoch, and
 * that the manifest object id appends a version to it.
 */
#include "core/cachedb/SessionId.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

using namespace BramoInstaller::PackageManagerCommon;

namespace {

TEST(SessionId, CountsMicrosecondsSinceTheEpoch)
{
    using namespace std::chrono;
    // 1704067200 seconds are 1704067200000000 microseconds, and the extra one must survive as the
    // last digit. An id built from milliseconds would end in 000.
    const system_clock::time_point moment = system_clock::time_point(seconds(1704067200)) + microseconds(1);
    EXPECT_EQ(GenerateSessionId(moment), "bramo.sessionmanifest.1704067200000001");
    EXPECT_EQ(GenerateSessionId(system_clock::time_point(microseconds(5))), "bramo.sessionmanifest.5");

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString now = GenerateSessionId();
    const auto match = QRegularExpression("^bramo\\.sessionmanifest\\.([1-9][0-9]*)$").match(now);
    ASSERT_TRUE(match.hasMatch()) << now.toStdString();
    // Division by 1000 brings the id to milliseconds. The earlier clock reading can then be equal
    // but not greater.
    EXPECT_GE(match.captured(1).toLongLong() / 1000, before);
}

TEST(SessionId, ManifestObjectIdsCarryVersionOneWithoutLanguage)
{
    EXPECT_EQ(GetSessionManifestObjectId("bramo.sessionmanifest.5"), "bramo.sessionmanifest.5,v=1.0");
    EXPECT_EQ(GetSessionManifestObjectId(GenerateSessionId(std::chrono::system_clock::time_point())),
              "bramo.sessionmanifest.0,v=1.0");
}

} // namespace
