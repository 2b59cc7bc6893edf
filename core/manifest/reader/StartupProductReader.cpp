/*
 * Reads a startup product from four text keys into a record returned by value, so a failing read
 * leaves the caller with no half-filled product.
 */
#include "core/manifest/reader/StartupProductReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

StartupProduct DeserializeStartupProduct(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    // Passed to all four reads, but only "id" is in it. An object holding just "id" is therefore
    // accepted, and the other three fields keep their defaults.
    const QStringList required{QStringLiteral("id")};
    StartupProduct product;
    ReadJsonField(QStringLiteral("id"), &product, object, &StartupProduct::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("packageId"), &product, object, &StartupProduct::SetPackageId,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("version"), &product, object, &StartupProduct::SetVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("language"), &product, object, &StartupProduct::SetLanguage,
                  &JsonValueBase::GetString, required);
    return product;
}

} // namespace BramoInstaller::DataModel
