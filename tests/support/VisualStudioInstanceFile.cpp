/*
 * Builds a JSON description from the fields of a test instance and hands it to WriteFile, which
 * also creates the instances folder when needed.
 */
#include "tests/support/VisualStudioInstanceFile.h"

#include "tests/support/TextFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BramoInstaller::TestSupport {

void WriteVisualStudioInstance(const QString& instancesFolder, const VisualStudioTestInstance& instance)
{
    // The ids become objects in the order given; no ids give an empty array, so the "packages" key
    // is present either way.
    QJsonArray packages;
    for (const QString& id : instance.packages) {
        packages.append(
            QJsonObject{{"id", id}, {"version", "1.0"}, {"type", "Component"}, {"chip", ""}, {"branch", ""}});
    }
    // The state goes through double because JSON numbers are doubles and a double holds each
    // 32-bit value exactly: 0xFFFFFFFF is written as 4294967295, where a signed int would turn it
    // into -1.
    const QJsonObject description{{"instanceId", instance.instanceId},
                                  {"installationVersion", instance.installationVersion},
                                  {"displayName", QJsonObject{{"1033", instance.displayName}}},
                                  {"isComplete", instance.isComplete},
                                  {"isLaunchable", instance.isLaunchable},
                                  {"state", static_cast<double>(instance.state)},
                                  {"installationPath", instance.installationPath},
                                  {"productId", instance.productId},
                                  {"productPath", instance.productPath},
                                  {"packages", packages}};
    WriteFile(QDir(instancesFolder).filePath(instance.instanceId + QStringLiteral(".json")),
              QJsonDocument(description).toJson());
}

} // namespace BramoInstaller::TestSupport
