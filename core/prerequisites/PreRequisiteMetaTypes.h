#pragma once

namespace BramoInstaller::PreRequisiteManager {

/// Registers the prerequisite run's types under the names queued signals use: "ExecutedPrerequisites",
/// "PreRequisiteSequence" and the qualified name of the prerequisite record. Runs when the library loads;
/// calling it again is harmless.
void RegisterPreRequisiteMetaTypes();

} // namespace BramoInstaller::PreRequisiteManager
