/*
 * Each change first saves the variable's present state in a list, and the destructor plays that
 * list back.
 */
#include "tests/support/ScopedEnvironment.h"

#include <QtGlobal>

namespace BramoInstaller::TestSupport {

ScopedEnvironment::~ScopedEnvironment()
{
    // Newest first, so a variable changed twice ends as it was before the first change: unset,
    // then "A", then "B" is put back to "A" and then unset.
    for (auto it = saved.crbegin(); it != saved.crend(); ++it) {
        if (it->wasSet) {
            qputenv(it->name.constData(), it->value);
        } else {
            qunsetenv(it->name.constData());
        }
    }
}

void ScopedEnvironment::Remember(const char* name)
{
    saved.append({QByteArray(name), qEnvironmentVariableIsSet(name), qgetenv(name)});
}

void ScopedEnvironment::Set(const char* name, const QByteArray& value)
{
    Remember(name);
    qputenv(name, value);
}

void ScopedEnvironment::Unset(const char* name)
{
    Remember(name);
    qunsetenv(name);
}

} // namespace BramoInstaller::TestSupport
