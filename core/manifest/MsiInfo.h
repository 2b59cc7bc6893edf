#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/MsiTransform.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class MsiInfo;
MsiInfo DeserializeMsiInfo(const Core::Json::JsonObject& object);

/// The Windows Installer identity of a package: product and upgrade code, version, language, transforms.
class MsiInfo
{
public:
    MsiInfo() = default;

    QString GetProductCode() const { return productCode; }
    QString GetUpgradeCode() const { return upgradeCode; }
    Core::Version GetProductVersion() const { return productVersion; }
    int GetProductLanguage() const { return productLanguage; }
    QList<MsiTransform> GetMsiTransforms() const { return msiTransforms; }

protected:
    /// Braced GUIDs; anything else throws LogicErrorException "Incorrect MSI product code format: ".
    void SetProductCode(const QString& code);
    /// Likewise, "Incorrect MSI upgrade code format: ".
    void SetUpgradeCode(const QString& code);
    void SetProductVersion(const QString& text);
    void SetProductLanguage(const int& language) { productLanguage = language; }
    void PushBackMsiTransform(MsiTransform transform) { msiTransforms.append(transform); }

private:
    friend MsiInfo DeserializeMsiInfo(const Core::Json::JsonObject& object);

    QString productCode;
    QString upgradeCode;
    Core::Version productVersion;
    int productLanguage = 1033;
    QList<MsiTransform> msiTransforms;
};

} // namespace BramoInstaller::DataModel
