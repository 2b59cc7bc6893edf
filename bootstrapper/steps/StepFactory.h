#pragma once

#include "bootstrapper/steps/StepPlan.h"

#include <functional>
#include <memory>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
}

namespace BramoInstaller::Bootstrapper {

class Bootstrapper;
class DataManager;
class Step;

/// What the steps work with besides their unit; the controller owns both and outlives its steps.
struct StepServices
{
    Core::DownloadManager::IDownloadManager* downloadManager = nullptr;
    DataManager* dataManager = nullptr;
    /// Receives the packages path the package preparation finds.
    Bootstrapper* controller = nullptr;
};

/// Builds the step for a planned entry; null when this build has no step of that kind.
using StepFactory = std::function<std::shared_ptr<Step>(const PlannedStep&, const StepServices&)>;

/// The factory of the step kinds this build carries.
std::shared_ptr<Step> CreateStep(const PlannedStep& planned, const StepServices& services);

} // namespace BramoInstaller::Bootstrapper
