#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Core {
class Version;
}

namespace BramoInstaller::Core::CommandLine {

/// The options of a child process of the system (the package-manager program, the self-removal copy of
/// the installer) as named values, turned into an argument list that a CommandLineParserBase reads back:
/// `--name` then its value as the next element, and `--property key=value` per pair. The list is meant
/// for a direct process start (QProcess with a program and arguments), never for a shell.
class CommandLineBuilder
{
public:
    void SetAction(const QString& action);
    void SetDownloadCache(const QString& path);
    /// Writes `install-dir-id` only when `id` is not empty.
    void SetInstallDir(const QString& path, const QString& id);
    void SetLogDir(const QString& path);
    /// Writes `product-lang` only when `language` is not empty.
    void SetProduct(const QString& id, const Version& version, const QString& language);
    void SetSelfRemove();
    void SetComponentManifest(const QString& path);
    void SetIgnoreErrors();
    void SetInstallerCache(const QString& path);
    void SetInstallerId(const QString& id);
    void SetInstance(const QString& id);
    void SetPackage(const QString& id, const Version& version);
    void SetSession(const QString& id);
    void SetProperty(const QString& key, const QString& value);

    /// Options in ascending name order, then the pairs in ascending key order. With `quoteProperties`
    /// each pair's value stands between double quotes.
    QStringList ToArgumentList(bool quoteProperties) const;

private:
    QMap<QString, QString> options;
    QMap<QString, QString> properties;
};

} // namespace BramoInstaller::Core::CommandLine
