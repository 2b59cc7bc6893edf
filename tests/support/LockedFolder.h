#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// A real folder in which nobody, root included, can create, rename or delete entries while the object
/// lives: as root it gets the immutable attribute (chattr +i), otherwise mode 0555. The files named at
/// construction are written into it first and stay readable, so each of them is a file that cannot be
/// deleted. IsActive is false when the file system allows neither; the test should then skip.
/// Everything is undone on destruction.
class LockedFolder
{
public:
    explicit LockedFolder(const QString& path, const QStringList& files = {});
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool IsActive() const { return active; }
    QString Path() const { return path; }
    QString FilePath(const QString& name) const { return path + QLatin1Char('/') + name; }

private:
    QString path;
    bool immutable = false;
    bool active = false;
};

} // namespace BramoInstaller::TestSupport
