#include "core/commandline/CredentialMasking.h"

#include <gtest/gtest.h>

namespace BramoInstaller::Core::CommandLine {
namespace {

struct ProxyArgumentsCase
{
    const char* name;
    QStringList arguments;
    QStringList masked;
    QStringList removed;
};

class ProxyArgumentsTest : public ::testing::TestWithParam<ProxyArgumentsCase>
{
};

TEST_P(ProxyArgumentsTest, PasswordsAreMaskedForLogsAndTheOptionIsRemovedForChildren)
{
    EXPECT_EQ(MaskProxyArguments(GetParam().arguments), GetParam().masked);
    EXPECT_EQ(RemoveProxyArguments(GetParam().arguments), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ProxyArgumentsTest,
    ::testing::Values(
        ProxyArgumentsCase{"SeparateValue",
                           {"--silent", "--proxy", "http://u:p@h:8080", "--cli"},
                           {"--silent", "--proxy", "http://u:****@h:8080", "--cli"},
                           {"--silent", "--cli"}},
        ProxyArgumentsCase{"JoinedValueAnyCase",
                           {"--PROXY=u:p@w@h", "--silent"},
                           {"--PROXY=u:****@h", "--silent"},
                           {"--silent"}},
        ProxyArgumentsCase{"WithoutValue", {"--proxy", "--silent"}, {"--proxy", "--silent"}, {"--silent"}},
        ProxyArgumentsCase{"WithoutCredentials", {"--proxy", "h:3128"}, {"--proxy", "h:3128"}, {}},
        ProxyArgumentsCase{"OtherOptionsKept",
                           {"--proxy-like", "x", "--log-dir", "u:p@h"},
                           {"--proxy-like", "x", "--log-dir", "u:p@h"},
                           {"--proxy-like", "x", "--log-dir", "u:p@h"}}),
    [](const ::testing::TestParamInfo<ProxyArgumentsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::Core::CommandLine
