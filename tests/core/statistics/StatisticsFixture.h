#pragma once

#include "core/platform/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {

/// A statistics test runs on a machine of its own (setting files below its system root), with none of
/// the statistics variables of the caller's environment and with the main log captured.
class StatisticsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        for (const char* name :
             {"BRAMO_STATISTICS_DISABLE", "BRAMO_STATISTICS_TEST", "BRAMO_STATISTICS_EVENT_KEY",
              "BRAMO_STATISTICS_HOST", "BRAMO_STATISTICS_TEST_HOST", "BRAMO_STATISTICS_INTERNAL_DOMAIN",
              "BRAMO_STATISTICS_INTERNAL_HOST", "BRAMO_SUPPRESS_INTERNET_CONNECTION"}) {
            machine.Environment().Unset(name);
        }
        log = std::make_unique<LogCapture>();
        ASSERT_TRUE(log->IsOpen());
    }
    void TearDown() override { log.reset(); }

    void SetEnvironment(const char* name, const QByteArray& value) { machine.Environment().Set(name, value); }
    /// Writes the setting file "<root>/etc/bramo/statistics/<name>".
    void WriteSetting(const QString& name, const QByteArray& content)
    {
        WriteFile(Platform::Settings::Directory() + QStringLiteral("/statistics/") + name, content);
    }

    TempSystemRoot machine;
    std::unique_ptr<LogCapture> log;
};

} // namespace BramoInstaller::TestSupport
