#pragma once

#include <QString>

namespace BramoInstaller::DataModel {

/// The number of bytes an installation occupies in one location. No range applies: the size is kept as
/// the manifest gives it, negative or not.
class InstallationSize
{
public:
    InstallationSize() = default;
    InstallationSize(const QString& location, qint64 size) : location(location), size(size) {}

    QString GetLocation() const { return location; }
    qint64 GetSize() const { return size; }

protected:
    void SetLocation(const QString& newLocation) { location = newLocation; }
    void SetSize(const qint64& newSize) { size = newSize; }

private:
    QString location;
    qint64 size = 0;
};

} // namespace BramoInstaller::DataModel
