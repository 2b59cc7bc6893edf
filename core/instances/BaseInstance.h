#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// One installation instance, known by its id; "" is the default instance. Instances keep side-by-side
/// installations apart, each with its own installer cache, package cache and cache database.
class BaseInstance
{
public:
    explicit BaseInstance(const QString& id);
    virtual ~BaseInstance();

    virtual bool IsDefaultInstance() const;
    QString GetId() const { return id; }

    /// Whether an id can name a folder of its own below "instances": one path component that does not
    /// lead elsewhere ("." or ".." or anything with a separator). Ids come from the command line, so an
    /// id that fails gives no folders at all rather than folders outside the cache.
    static bool IsUsableId(const QString& id);

private:
    QString id;
};

} // namespace BramoInstaller::Core::Utils
