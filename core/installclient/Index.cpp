#include "core/installclient/Index.h"

#include "core/manifest/Manifest.h"

namespace BramoInstaller::InstallClient {

QString Index::ObjectId() const
{
    return DataModel::Manifest::GenerateObjectId(id, version.ToString(), language);
}

} // namespace BramoInstaller::InstallClient
