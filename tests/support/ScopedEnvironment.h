#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace BramoInstaller::TestSupport {

/// Sets environment variables for the lifetime of the object and restores the previous values (or their
/// absence) when it goes away.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* name, const QByteArray& value);
    void Unset(const char* name);

private:
    void Remember(const char* name);

    struct Saved
    {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved;
};

} // namespace BramoInstaller::TestSupport
