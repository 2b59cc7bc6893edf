#pragma once

#include <QObject>
#include <QString>

namespace BramoInstaller::InstallClient::UI {

/// Path help for QML, as "utilitiesHelper".
class UtilitiesHelper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The directory part of the path.
    Q_INVOKABLE QString GetPath(const QString& filePath) const;
};

} // namespace BramoInstaller::InstallClient::UI
