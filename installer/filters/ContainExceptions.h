#pragma once

#include "core/exception/CoreException.h"

#include <QString>

#include <exception>
#include <utility>

namespace BramoInstaller::InstallClient {

/// Runs work and hands the message of a Core::CoreException or any other std::exception to failed; true
/// when work returned normally. The selection workers run as queued calls on the engine's worker thread,
/// where an exception that leaves a slot would unwind through Qt's event loop, and every request must still
/// get its answer.
template <typename Work, typename Failed> bool ContainExceptions(Work&& work, Failed&& failed)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const Core::CoreException& exception) {
        std::forward<Failed>(failed)(exception.GetMessage());
    } catch (const std::exception& exception) {
        std::forward<Failed>(failed)(QString::fromLocal8Bit(exception.what()));
    }
    return false;
}

} // namespace BramoInstaller::InstallClient
