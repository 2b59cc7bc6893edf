#pragma once

#include "installer/frontend/InstallExecutor.h"

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::InstallClient {

/// The runs that install nothing and never create the engine: the usage help, the self-removal copy that
/// deletes the installer, its caches and Mervik after the last removal, and the two probes that the executor
/// factory starts of itself to learn whether a display and accelerated graphics are usable. Never asks for
/// elevation.
class InstallExecutorNoInstallerMode : public InstallExecutor
{
public:
    explicit InstallExecutorNoInstallerMode(std::unique_ptr<Parser> parser);
    ~InstallExecutorNoInstallerMode() override;

    void Initialize() override;
    int Execute() override;
    void Finalize() override;

private:
    int RunHelp();
    /// 0 when a window application finds a screen; throws CoreException "No GUI available" otherwise.
    int DetectDisplay();
    /// 0 when the QML test window loads and OpenGL does not render in software; a Qt critical message on
    /// the way ends the process with 1.
    int DetectHardwareAcceleration();
    /// 1 when the OpenGL implementation names a software rasterizer; 0 otherwise, also when no context can be
    /// made (the test window loaded).
    int CheckOpenGLRenderer();
    /// Replaces the console application by a window application over the same (empty) arguments.
    void CreateWindowApplication();
    /// Removes each location handed over as a property, then schedules the own folder; 0 when all went.
    int RunSelfRemove();
    /// Removes the files SQLite keeps beside the database ("-wal", "-shm", "-journal").
    static void RemoveDatabaseCompanions(const QString& database);
    /// Removes the registry hives that hold no value and the user's technical folders that are empty.
    static void RemoveEmptyLeftovers();
    /// Removes the folder and those above it that are left empty, up to the first one the machine or the
    /// user had before (SelfRemovalWalkEnd).
    static void RemoveEmptyFoldersUp(const QString& folder);
    /// Removes one folder (by its signed file list when it has one) or file; false when something stayed.
    bool ExecuteSelfRemove(const QString& path);
    /// The paths a signed file list names, relative to its folder, with the list and its signature last.
    /// Throws SignatureException when the signature does not verify.
    QStringList GetFileList(const QString& manifestPath);

    // Resolves the folders of a self-removal's file lists.
    std::shared_ptr<MetaVariables::MetaVariablesManager> metaVariables;
};

} // namespace BramoInstaller::InstallClient
