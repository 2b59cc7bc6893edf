#pragma once

#include "core/metavariables/ISearcher.h"
#include "core/version/VersionRange.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace BramoInstaller::MetaVariables {

/// Answers a variable from the installed Windows Installer products: a product found by its product
/// code, by its upgrade code (optionally within a version range) or by a set of component codes
/// (optionally below an install path) gives its install location, or its product code when it records
/// none; no product gives false.
class MsiDatabaseSearcher : public ISearcher
{
public:
    MsiDatabaseSearcher(MetaVariablesManager* environment, const QStringList& ids, const QString& productCode,
                        const QString& upgradeCode, const QStringList& componentCodes,
                        const QString& installPath, const Core::VersionRange& productVersion);

    QHash<QString, QVariant> Execute(const QString& name) override;

    /// The product codes found; with findAll false the first match ends the search.
    QStringList FindProducts(bool findAll) const;
    QStringList FindAllProducts() const { return FindProducts(true); }

private:
    QStringList FindByUpgradeCode(bool findAll) const;
    QStringList FindByComponentCodes(bool findAll) const;

    QString productCode;
    QString upgradeCode;
    QString installPath;
    Core::VersionRange productVersion;
    QStringList componentCodes;
};

} // namespace BramoInstaller::MetaVariables
