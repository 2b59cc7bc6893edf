#pragma once

#include "core/utils/IWindowsInstaller.h"
#include "core/utils/WindowsInstallerMessageHandler.h"

#include <QString>
#include <QVector>

namespace BramoInstaller::Core::Utils {

/// The package-manager engine's calls on Windows Installer products. Stateless: construct one per call.
/// Each installer call sets the process's user-interface level, external handler and log for itself.
class WindowsInstaller : public IWindowsInstaller
{
public:
    /// One client product of a component.
    class Client : public IClient
    {
    public:
        Client(const QString& id, const QString& name, const QString& version, const QString& installLocation,
               const QString& componentPath)
            : id(id), name(name), version(version), installLocation(installLocation),
              componentPath(componentPath)
        {
        }
        QString GetId() const override { return id; }
        QString GetName() const override { return name; }
        QString GetVersion() const override { return version; }
        QString GetInstallLocation() const override { return installLocation; }
        QString GetComponentPath() const override { return componentPath; }

    private:
        QString id;
        QString name;
        QString version;
        QString installLocation;
        QString componentPath;
    };

    /// Message code of the last message of every run: its single field is the result in decimal.
    static constexpr int ResultMessage = 15;

    /// The verbose log of one run: "msi.<base name of the package, else label>.<time stamp>.log" in the
    /// main log's folder (the temporary folder without a main log); "msi.log" when both are empty.
    static QString LogFilePath(const QString& label, const QString& packagePath);

    /// What the calling thread's last failed run or query tells of its cause ("Error <number>. <text>"),
    /// handed out once; empty when it told nothing.
    static QString TakeLastError();

    IWindowsInstallerProduct* CreateProduct(const QString& productCode, const QString& packagePath) override;
    /// Installs the package with the property command line ("NAME=value ..."); the Windows Installer result.
    quint32 Install(const QString& packagePath, const QString& properties,
                    const WindowsInstallerMessageHandler* handler) override;
    /// Configures the product to the absent state; the Windows Installer result (0 removed, 1605 unknown).
    quint32 Remove(const QString& productCode, const QString& commandLine,
                   const WindowsInstallerMessageHandler* handler) override;
    /// Configures the product to its default state: every file of it is laid down again.
    quint32 Configure(const QString& productCode, const QString& commandLine,
                      const WindowsInstallerMessageHandler* handler) override;
    /// Repairs the installed product of the package; 1603 when the package file is missing or its product
    /// is not installed. The package becomes a source of the product when it is none yet.
    quint32 Reinstall(const QString& packagePath, const WindowsInstallerMessageHandler* handler) override;

    /// A property of the installed product; empty when either argument is empty or the query fails.
    QString GetProductInfo(const QString& productCode, const QString& property) const override;
    /// The package's "ProductCode"; empty when it cannot be opened.
    QString GetProductCode(const QString& packagePath) const override;
    bool IsInstalled(const QString& productCode) const override;

protected:
    /// The products of the upgrade code (every product for an empty one) in enumeration order, until the
    /// callback answers true; false for a null callback.
    bool EnumerateRelatedProducts(const QString& upgradeCode, ProductCallback callback,
                                  void* context) const override;
    /// The client products of each combination of the set ("A;B,C": A alone, then B together with C) whose
    /// component path passes the filter (empty: every one, "+": a non-empty path, else: a path beginning with
    /// the filter).
    bool EnumerateComponentClients(const QString& componentSet, const QString& pathFilter,
                                   ClientCallback callback, void* context) const override;
};

} // namespace BramoInstaller::Core::Utils
