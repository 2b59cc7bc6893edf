#pragma once

#include "core/utils/IWindowsInstallerProduct.h"
#include "core/utils/WindowsInstallerBase.h"

namespace BramoInstaller::Core::Utils {

class CSession;

/// A Windows Installer package and its product, analysed at construction: whether the product is
/// installed, where its package is, and the status of the analysis (0, or a negative value with its
/// message when neither a code nor a package leads anywhere or they disagree).
class WindowsInstallerProduct : public IWindowsInstallerProduct, public WindowsInstallerBase
{
public:
    static constexpr qint32 StatusOk = 0;
    static constexpr qint32 StatusInternalError = -1;
    static constexpr qint32 StatusNothingGiven = -4;
    static constexpr qint32 StatusPackageMissing = -6;
    static constexpr qint32 StatusCodesDiffer = -7;

    /// Either may be empty.
    WindowsInstallerProduct(const QString& productCode, const QString& packagePath);

    bool IsProductInstalled() const override { return installed; }
    bool IsPackageAvailable() const override { return packageAvailable; }
    quint64 GetFilesSize() override;
    bool IsFeatureInstalled(const QString& feature) const override;
    bool ExecuteQuery(const QString& query, RowCallback callback, void* context) const override;

    /// The product code given, or the package's own when none was given.
    QString GetProductCode() const { return productCode; }
    /// The registered package of the installed product, or the package given; native separators.
    QString GetPackagePath() const { return packagePath; }

private:
    int AnalyzePackage(const QString& nativePath);
    int AnalyzeProductCode(const QString& code);
    CSession OpenSession() const;

    QString productCode;
    QString packagePath;
    bool installed = false;
    bool packageAvailable = false;
    quint64 filesSize = 0;
};

} // namespace BramoInstaller::Core::Utils
