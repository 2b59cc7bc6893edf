#pragma once

#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class StartupProduct;
StartupProduct DeserializeStartupProduct(const Core::Json::JsonObject& object);

/// The product the bootstrapper starts once it has prepared the installer, and the product a
/// download-only run prepared.
class StartupProduct
{
public:
    StartupProduct() = default;

    QString GetId() const { return id; }
    QString GetPackageId() const { return packageId; }
    QString GetLanguage() const { return language; }
    Core::Version GetVersion() const { return version; }

protected:
    /// Checked with ValidateId.
    void SetId(const QString& text);
    /// Checked with ValidateId.
    void SetPackageId(const QString& text);
    /// Stored normalised (see NormalizeLanguage).
    void SetLanguage(const QString& text);
    void SetVersion(const QString& text) { version = Core::Version(text); }

private:
    friend StartupProduct DeserializeStartupProduct(const Core::Json::JsonObject& object);

    QString id;
    QString packageId;
    QString language;
    Core::Version version;
};

} // namespace BramoInstaller::DataModel
