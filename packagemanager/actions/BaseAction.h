#pragma once

#include "core/sequence/IAction.h"

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
}

namespace BramoInstaller::PackageManager {

class DataManager;

/// The base of the actions a real action runs: the run's data and its cache database, neither owned.
class BaseAction : public Core::Sequence::IAction
{
public:
    BaseAction(DataManager* data, PackageManagerCommon::DB::CacheDatabase* database)
        : data(data), database(database)
    {
    }

protected:
    DataManager* data;
    PackageManagerCommon::DB::CacheDatabase* database;
};

} // namespace BramoInstaller::PackageManager
