#include "core/exception/Exceptions.h"
#include "core/manifest/reader/NativeDependencyReader.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::ReadJsonText;
using TestSupport::ReadValidJsonText;

TEST(NativeDependency, TypesAreReadAndOptionalIsKeptAsRecommended)
{
    const struct
    {
        const char* json;
        DependencyType type;
    } cases[] = {
        {R"j({})j", DependencyType::Recommended},
        {R"j({"type":"optional"})j", DependencyType::Recommended},
        {R"j({"type":"Required"})j", DependencyType::Required},
        {R"j({"type":"recommended"})j", DependencyType::Recommended},
        {R"j({"type":"mandatory"})j", DependencyType::Recommended},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadValidJsonText(QString::fromLatin1(c.json), &DeserializeNativeDependency).GetType(),
                  c.type)
            << c.json;
    }
}

TEST(NativeDependency, PackageNamesFollowTheirSystemsRules)
{
    const struct
    {
        const char* name;
        bool debAccepted;
        bool rpmAccepted;
    } cases[] = {
        {"libstdc++6", true, true},  {"python3.11-venv", true, true},
        {"lib_foo", false, true},    {"lib foo", false, false},
        {"", false, false},          {"libfoo\\n", false, false},
        {"libfoo;rm", false, false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const auto deb =
            ReadJsonText(QStringLiteral(R"j({"debName":"%1"})j").arg(name), &DeserializeNativeDependency);
        const auto rpm =
            ReadJsonText(QStringLiteral(R"j({"rpmName":"%1"})j").arg(name), &DeserializeNativeDependency);
        // The JSON escape \n reaches the setter as a line break.
        const QString asRead = QString(name).replace("\\n", "\n");
        EXPECT_EQ(!deb.Failed(), c.debAccepted) << c.name;
        EXPECT_EQ(!rpm.Failed(), c.rpmAccepted) << c.name;
        if (c.debAccepted) {
            EXPECT_EQ(deb.record->DebSearcher::GetName(), asRead);
            EXPECT_TRUE(deb.record->DebSearcher::IsActivated());
            EXPECT_FALSE(deb.record->RpmSearcher::IsActivated());
        } else {
            EXPECT_EQ(deb.errorType, 4) << c.name;
            EXPECT_EQ(deb.error, "Incorrect DEB name format: " + asRead);
        }
        if (!c.rpmAccepted) {
            EXPECT_EQ(rpm.error, "Incorrect RPM name format: " + asRead);
        }
    }
}

TEST(NativeDependency, WithoutNamesBothPartsStayInactive)
{
    const NativeDependency dependency =
        ReadValidJsonText(R"j({"debVersion":"[1.0,2.0)"})j", &DeserializeNativeDependency);
    EXPECT_FALSE(dependency.DebSearcher::IsActivated());
    EXPECT_FALSE(dependency.RpmSearcher::IsActivated());
    EXPECT_EQ(dependency.DebSearcher::GetVersion(), Core::VersionRange("[1.0,2.0)"));
    EXPECT_EQ(ReadJsonText(R"j({"rpmVersion":"1.0"})j", &DeserializeNativeDependency).errorType, 4);
}

TEST(NativeDependency, TheSameSystemIsKeptOncePerRange)
{
    TestSupport::LogCapture log;
    const NativeDependency dependency = ReadValidJsonText(
        R"j({"supportedOS":[{"type":"ubuntu","version":"[22.04,)"},{"type":"ubuntu","version":"[24.04,)"},
                          {"type":"UBUNTU","version":"[22.04,)"}]})j",
        &DeserializeNativeDependency);
    EXPECT_EQ(dependency.GetSupportedOperatingSystems().size(), 2);
    EXPECT_EQ(
        log.Messages().filter("already has"),
        QStringList{"<NativeDependency::PushBackSupportedOperatingSystem>. NativeDependency already has "
                    "OperatingSystemDefinition [Ubuntu-" +
                    Core::VersionRange("[22.04,)").ToString() + "] in supported list"});
}
