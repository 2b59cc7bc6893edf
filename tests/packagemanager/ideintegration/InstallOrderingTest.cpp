#include "packagemanager/ideintegration/InstallOrdering.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using DataModel::ActionInstall;
using PackageManager::IDEIntegration::GetDependencyDepth;
using PackageManager::IDEIntegration::SortByDependencyDepth;

namespace {

/// The plug-ins to install as a session manifest records them.
QList<ActionInstall> Plugins(const QString& installList)
{
    const auto manifest =
        TestSupport::ReadJsonText(QStringLiteral(R"({"id": "s", "version": "1.0", "type": "sessionmanifest",
                           "eclipse": {"path": "/opt/eclipse/eclipse", "install": [%1]}})")
                                      .arg(installList),
                                  &DataModel::DeserializeSessionManifest);
    return manifest->GetEclipseActionsInstall();
}

QString Plugin(const QString& id, const QString& version, const QString& dependencies = QString())
{
    return QStringLiteral(R"({"id": "%1", "version": "%2", "fileName": "%1.zip", "dependencies": [%3]})")
        .arg(id, version, dependencies);
}

QString Needs(const QString& id, const QString& range)
{
    return QStringLiteral(R"({"id": "%1", "version": "%2"})").arg(id, range);
}

QStringList Ids(const QList<ActionInstall>& actions)
{
    QStringList ids;
    for (const ActionInstall& action : actions) {
        ids.append(action.GetId());
    }
    return ids;
}

TEST(SortByDependencyDepth, AChainComesOutInDependencyOrderWhateverTheInputOrder)
{
    const QString a = Plugin("a", "1.0");
    const QString b = Plugin("b", "1.0", Needs("a", "[1.0,2.0)"));
    const QString c = Plugin("c", "1.0", Needs("b", "[1.0,2.0)"));
    const QStringList orders[] = {{a, b, c}, {c, b, a}, {b, c, a}, {c, a, b}};
    for (const QStringList& order : orders) {
        QStringList external;
        const QList<ActionInstall> sorted = SortByDependencyDepth(Plugins(order.join(',')), external);
        EXPECT_EQ(Ids(sorted), (QStringList{"a", "b", "c"})) << order.join(' ').toStdString();
        EXPECT_TRUE(external.isEmpty());
    }
}

TEST(SortByDependencyDepth, AProviderOutsideTheRangeMakesTheDependencyExternal)
{
    const QList<ActionInstall> plugins =
        Plugins(Plugin("b", "1.0", Needs("a", "[2.0,3.0)")) + "," + Plugin("a", "1.0") + "," +
                Plugin("c", "1.0", Needs("a", "[2.0,3.0)") + "," + Needs("x", "[1.0,2.0)")));
    QStringList external;
    EXPECT_EQ(GetDependencyDepth(plugins[0], plugins, external), 0);
    EXPECT_EQ(GetDependencyDepth(plugins[1], plugins, external), 0);
    EXPECT_EQ(external, QStringList{"a"});
    external.clear();
    // Equal depths keep their order; each unprovided id is collected once.
    EXPECT_EQ(Ids(SortByDependencyDepth(plugins, external)), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(external, (QStringList{"a", "x"}));
}

TEST(SortByDependencyDepth, TheDeepestProviderDecides)
{
    // d needs a (depth 0) and c (depth 2): d has depth 3.
    const QList<ActionInstall> plugins =
        Plugins(Plugin("d", "1.0", Needs("a", "[1.0,2.0)") + "," + Needs("c", "[1.0,2.0)")) + "," +
                Plugin("c", "1.0", Needs("b", "[1.0,2.0)")) + "," +
                Plugin("b", "1.0", Needs("a", "[1.0,2.0)")) + "," + Plugin("a", "1.0"));
    QStringList external;
    EXPECT_EQ(GetDependencyDepth(plugins[0], plugins, external), 3);
    EXPECT_EQ(Ids(SortByDependencyDepth(plugins, external)), (QStringList{"a", "b", "c", "d"}));
}

TEST(SortByDependencyDepth, ACycleIsReportedAndTheRestStillOrdered)
{
    const struct
    {
        const char* name;
        QString plugins;
        QString cycle;
        QStringList order;
    } cases[] = {
        {"two plug-ins",
         Plugin("a", "1.0", Needs("b", "[1.0,2.0)")) + "," + Plugin("b", "1.0", Needs("a", "[1.0,2.0)")),
         "a -> b -> a",
         {"b", "a"}},
        {"itself",
         Plugin("a", "1.0", Needs("a", "[1.0,2.0)")) + "," + Plugin("z", "1.0", Needs("a", "[1.0,2.0)")),
         "a -> a",
         {"a", "z"}},
        {"three plug-ins and a follower",
         Plugin("f", "1.0", Needs("c", "[1.0,2.0)")) + "," + Plugin("a", "1.0", Needs("c", "[1.0,2.0)")) +
             "," + Plugin("b", "1.0", Needs("a", "[1.0,2.0)")) + "," +
             Plugin("c", "1.0", Needs("b", "[1.0,2.0)")),
         "c -> b -> a -> c",
         {"a", "b", "c", "f"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        QStringList external;
        EXPECT_EQ(Ids(SortByDependencyDepth(Plugins(c.plugins), external)), c.order);
        EXPECT_TRUE(external.isEmpty());
        EXPECT_TRUE(log.Contains(
            QStringLiteral("<IDEIntegration>: Dependency cycle among the plug-ins to install: ") + c.cycle))
            << log.Messages().join('\n').toStdString();
    }
}

TEST(SortByDependencyDepth, ALatticeIsOrderedWithEachDepthComputedOnce)
{
    // Two plug-ins per level, each needing both of the level below: recomputing depths along every path
    // would take 2^levels steps. Listed top level first, so every plug-in comes before its providers.
    const int levels = 60;
    QStringList plugins;
    for (int level = levels - 1; level >= 0; --level) {
        for (const char* side : {"l", "r"}) {
            const QString dependencies =
                level == 0 ? QString()
                           : Needs(QStringLiteral("l%1").arg(level - 1), "[1.0,2.0)") + "," +
                                 Needs(QStringLiteral("r%1").arg(level - 1), "[1.0,2.0)");
            plugins.append(Plugin(QStringLiteral("%1%2").arg(side).arg(level), "1.0", dependencies));
        }
    }
    QStringList external;
    const QList<ActionInstall> sorted = SortByDependencyDepth(Plugins(plugins.join(',')), external);
    ASSERT_EQ(sorted.size(), 2 * levels);
    for (int level = 0; level < levels; ++level) {
        EXPECT_EQ(sorted[2 * level].GetId(), QStringLiteral("l%1").arg(level));
        EXPECT_EQ(sorted[2 * level + 1].GetId(), QStringLiteral("r%1").arg(level));
    }
}

} // namespace
