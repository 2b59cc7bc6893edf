#pragma once

#include <QVariant>

#include <memory>

namespace BramoInstaller::MetaVariables {

class ISearcher;

/// One variable of an environment. It counts as defined when its value is not null; an empty text is a
/// defined value.
struct MetaVariableEntry
{
    QVariant value;
    /// Asked for the value while it is null; empty when nothing searches the variable.
    std::shared_ptr<ISearcher> searcher;
    bool isRefreshable = false;
    bool isPersistent = false;
};

} // namespace BramoInstaller::MetaVariables
