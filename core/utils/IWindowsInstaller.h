#pragma once

#include "core/utils/IWindowsInstallerProduct.h"
#include "core/utils/WindowsInstallerMessageHandler.h"

#include <QString>

#include <memory>

namespace BramoInstaller::Core::Utils {

/// Access to Windows Installer products: install, remove, configure and repair them and answer questions
/// about them. Results are Windows Installer results, returned unchanged (0 success).
class IWindowsInstaller
{
public:
    /// One client product of a component.
    class IClient
    {
    public:
        virtual ~IClient() = default;
        virtual QString GetId() const = 0;
        virtual QString GetName() const = 0;
        virtual QString GetVersion() const = 0;
        virtual QString GetInstallLocation() const = 0;
        virtual QString GetComponentPath() const = 0;
    };

    /// Gets a product code and the context; true stops the enumeration.
    using ProductCallback = bool (*)(const QString& productCode, void* context);
    /// Gets a client and the context; true stops the enumeration.
    using ClientCallback = bool (*)(const std::shared_ptr<IClient>& client, void* context);

    virtual ~IWindowsInstaller() = default;

    /// A new product over the product code and the package; the caller owns it. Either may be empty.
    virtual IWindowsInstallerProduct* CreateProduct(const QString& productCode,
                                                    const QString& packagePath) = 0;
    virtual quint32 Install(const QString& packagePath, const QString& properties,
                            const WindowsInstallerMessageHandler* handler) = 0;
    virtual quint32 Remove(const QString& productCode, const QString& commandLine,
                           const WindowsInstallerMessageHandler* handler) = 0;
    virtual quint32 Configure(const QString& productCode, const QString& commandLine,
                              const WindowsInstallerMessageHandler* handler) = 0;
    virtual quint32 Reinstall(const QString& packagePath, const WindowsInstallerMessageHandler* handler) = 0;
    virtual QString GetProductInfo(const QString& productCode, const QString& property) const = 0;
    virtual bool IsInstalled(const QString& productCode) const = 0;
    virtual QString GetProductCode(const QString& packagePath) const = 0;

protected:
    virtual bool EnumerateRelatedProducts(const QString& upgradeCode, ProductCallback callback,
                                          void* context) const = 0;
    virtual bool EnumerateComponentClients(const QString& componentSet, const QString& pathFilter,
                                           ClientCallback callback, void* context) const = 0;
};

} // namespace BramoInstaller::Core::Utils
