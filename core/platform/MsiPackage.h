#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace BramoInstaller::Platform {

/// The tables of a Windows Installer package (.msi) that installation and product registration read,
/// loaded at once from the package database with libmsi. The database is closed again before Open
/// returns.
class MsiPackage
{
public:
    struct Directory
    {
        QString id;
        QString parent;
        /// "DefaultDir" as written: "short|long" names, optionally ":"-separated target and source parts.
        QString defaultDir;
    };
    struct Component
    {
        QString component;
        QString componentId;
        QString directory;
        /// The File key of the component's key file; empty for a folder component.
        QString keyPath;
    };
    struct File
    {
        QString file;
        QString component;
        /// The long file name ("short|long" is reduced to the long name).
        QString fileName;
        /// "FileSize" in bytes.
        qint64 size = 0;
    };

    /// Nothing, with the reason in error, when the file is not a package database or has no Property table.
    static std::unique_ptr<MsiPackage> Open(const QString& path, QString* error = nullptr);

    QString Path() const { return path; }
    /// The Property table.
    QMap<QString, QString> Properties() const { return properties; }
    QString Property(const QString& name) const { return properties.value(name); }
    QString ProductCode() const { return Property(QStringLiteral("ProductCode")); }
    QString UpgradeCode() const { return Property(QStringLiteral("UpgradeCode")); }
    QString ProductVersion() const { return Property(QStringLiteral("ProductVersion")); }
    QString ProductName() const { return Property(QStringLiteral("ProductName")); }
    /// The summary information's revision number: the package code.
    QString PackageCode() const { return packageCode; }

    /// The rows of the Directory, Component and File tables; empty when the package has no such table.
    QList<Directory> Directories() const { return directories; }
    QList<Component> Components() const { return components; }
    QList<File> Files() const { return files; }
    /// The actions of the InstallExecuteSequence table, in the table's order; empty without one.
    QStringList ExecuteActions() const { return executeActions; }
    /// The Feature table's keys.
    QStringList Features() const { return features; }

    /// The long target name of a "DefaultDir" or "FileName" text.
    static QString LongName(const QString& text);

private:
    QString path;
    QString packageCode;
    QStringList executeActions;
    QMap<QString, QString> properties;
    QList<Directory> directories;
    QList<Component> components;
    QList<File> files;
    QStringList features;
};

} // namespace BramoInstaller::Platform
