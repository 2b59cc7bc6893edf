/*
 * Changes the process environment and undoes it through a list of records. Set and Unset record
 * the old state before they write, and the destructor replays the records backwards. A variable
 * set twice therefore ends at its first recorded value.
 */
#include "tests/support/noqt/ScopedEnvironment.h"

#include <cstdlib>

namespace BramoInstaller::TestSupport::NoQt {

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (it->wasSet)
            ::setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
}

void ScopedEnvironment::Remember(const char* name)
{
    const char* value = std::getenv(name);
    // A null value means the variable was absent, which wasSet keeps apart from one set to an
    // empty text.
    saved.push_back({name, value != nullptr, value ? value : ""});
}

void ScopedEnvironment::Set(const char* name, const std::string& value)
{
    Remember(name);
    ::setenv(name, value.c_str(), 1);
}

void ScopedEnvironment::Unset(const char* name)
{
    Remember(name);
    ::unsetenv(name);
}

} // namespace BramoInstaller::TestSupport::NoQt
