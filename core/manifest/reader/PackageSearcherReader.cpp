/*
 * Fills the DEB and RPM fields of a record the caller already holds instead of returning a new
 * one, which lets a larger record such as Searcher pass itself to both functions and have each
 * part filled in place.
 */
#include "core/manifest/reader/PackageSearcherReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

// The empty list passed as the required keys makes an absent key no error.
void ReadDebSearcherKeys(DebSearcher& record, const Core::Json::JsonObject& object)
{
    ReadJsonField(QStringLiteral("debName"), &record, object, &DebSearcher::SetName,
                  &JsonValueBase::GetString, QStringList());
    ReadJsonField(QStringLiteral("debVersion"), &record, object, &DebSearcher::SetVersion,
                  &JsonValueBase::GetString, QStringList());
}

void ReadRpmSearcherKeys(RpmSearcher& record, const Core::Json::JsonObject& object)
{
    ReadJsonField(QStringLiteral("rpmName"), &record, object, &RpmSearcher::SetName,
                  &JsonValueBase::GetString, QStringList());
    ReadJsonField(QStringLiteral("rpmVersion"), &record, object, &RpmSearcher::SetVersion,
                  &JsonValueBase::GetString, QStringList());
}

} // namespace BramoInstaller::DataModel
