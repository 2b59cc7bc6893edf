#pragma once

#include <string>
#include <vector>

namespace BramoInstaller::TestSupport::NoQt {

/// Sets environment variables for the lifetime of the object and restores the previous values (or their
/// absence) when it goes away, last change first.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* name, const std::string& value);
    void Unset(const char* name);

private:
    void Remember(const char* name);

    struct Saved
    {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> saved;
};

} // namespace BramoInstaller::TestSupport::NoQt
