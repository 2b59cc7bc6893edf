/*
 * Holds one atomic flag for the whole process; it starts as false and keeps its value until Set or
 * Clear.
 */
#include "installer/operations/RestartRequirement.h"

#include <atomic>

namespace BramoInstaller::InstallClient::Operations {

namespace {
std::atomic<bool> required{false};
} // namespace

void RestartRequirement::Set()
{
    required = true;
}

bool RestartRequirement::IsSet()
{
    return required;
}

void RestartRequirement::Clear()
{
    required = false;
}

} // namespace BramoInstaller::InstallClient::Operations
