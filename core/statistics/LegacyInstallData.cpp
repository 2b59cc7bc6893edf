#include "core/statistics/LegacyInstallData.h"

#include "core/statistics/InstallStatus.h"

#include <QStringList>

namespace BramoInstaller::Core::Stat {

namespace {

class AttributeBuilder
{
public:
    explicit AttributeBuilder(const QMap<QString, QString>& fields) : fields(fields) {}

    void Text(const char* name, const QString& defaultValue = QString())
    {
        Put(name, Field(name, defaultValue).toStdString());
    }
    void Int32(const char* name, const QString& defaultValue = QString())
    {
        Put(name, static_cast<int32_t>(Field(name, defaultValue).toInt()));
    }
    void Int64(const char* name, const QString& defaultValue = QString())
    {
        Put(name, static_cast<int64_t>(Field(name, defaultValue).toLongLong()));
    }
    void List(const char* name)
    {
        QStringList parts = Field(name, QString()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        parts.removeDuplicates();
        Put(name, parts.join(QLatin1Char(';')).toStdString());
    }
    void Put(const char* name, QarvValue value) { attributes[name] = std::move(value); }
    QString Field(const char* name, const QString& defaultValue) const
    {
        return fields.value(QLatin1String(name), defaultValue);
    }

    QarvAttributes attributes;

private:
    const QMap<QString, QString>& fields;
};

void AddLegacyFields(AttributeBuilder& out, const QMap<QString, QString>& fields)
{
    const auto field = [&fields](const char* name) {
        return fields.value(QLatin1String(name));
    };
    out.Put("legacy_install_status",
            static_cast<int32_t>(GetCombinedInstallStatus(field("InstallStatus"), field("UIMode"),
                                                          field("OnlineFlag"), field("InstallMode"))
                                     .toInt()));
    out.Put("legacy_product_id", field("PackageId").toStdString());
    out.Put("legacy_product_name",
            QStringLiteral("[%1] %2").arg(field("Platform"), field("ProductName")).toStdString());
    out.Put("legacy_lic_type", field("LicenseType").toStdString());
    out.Put("legacy_product_tag", field("ProductTag").toStdString());
    out.Put("legacy_support_code", field("SupportCode").toStdString());
    out.Put("installerStatisticsVersion", int32_t{1});
}

void AddVisualStudioFields(AttributeBuilder& out)
{
    for (const char* year : {"2017", "2019", "2022", "2026"}) {
        for (const char* pattern :
             {"visualStudio%1Integration", "buildTools%1Integration", "visualStudio%1Versions",
              "visualStudio%1States", "buildTools%1Versions"}) {
            const QByteArray name = QString::fromLatin1(pattern).arg(QLatin1String(year)).toLatin1();
            out.Text(name.constData());
        }
    }
}

} // namespace

QarvAttributes LegacyInstallAttributes(const QMap<QString, QString>& fields)
{
    AttributeBuilder out(fields);
    AddLegacyFields(out, fields);
    const QString zero = QStringLiteral("0");
    for (const char* name : {"installerVersion",
                             "packageManagerVersion",
                             "productId",
                             "productVersion",
                             "productObjectId",
                             "productName",
                             "installMode",
                             "installStatus",
                             "userInterfaceMode",
                             "elevatedMode",
                             "failedOperationId",
                             "failedOperationVersion",
                             "failedOperationObjectId",
                             "failedOperationType",
                             "failedOperationReason",
                             "operatingSystem",
                             "operatingSystemType",
                             "operatingSystemName",
                             "operatingSystemVersion",
                             "operatingSystemArchitecture",
                             "systemKernelVersion",
                             "fileSystemType",
                             "proxy",
                             "eclipseIntegration",
                             "xcodeIntegration"}) {
        out.Text(name);
    }
    out.Text("networkMode", QStringLiteral("offline"));
    for (const char* name :
         {"eulaShown", "coexistence", "defaultSelection", "defaultInstallPath", "installPathLength",
          "installPathChanged", "installPathLocked", "defaultDownloadPath", "downloadPathLength"}) {
        out.Int32(name, zero);
    }
    for (const char* name :
         {"ignoreErrors", "silentConfig", "downloadConfig", "defaultInstance", "instancesCount",
          "defaultDownloadCachePath", "downloadCachePathLength", "logPathLength", "longPathSupport"}) {
        out.Int32(name);
    }
    for (const char* name : {"coexistenceUpgrades", "preInstalledProducts"}) {
        out.List(name);
    }
    for (const char* name : {"totalInstallDuration", "downloadDuration", "completeSessionDuration",
                             "installSize", "downloadSize", "diskSpace"}) {
        out.Int64(name, zero);
    }
    AddVisualStudioFields(out);
    return out.attributes;
}

} // namespace BramoInstaller::Core::Stat
