#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

namespace BramoInstaller::InstallClient {

/// Makes a file available at a local path: keeps it when it is there and matches its checksums, fetches it
/// otherwise. The manifest wrappers ask it for a manifest and its signature before they read them.
class IFileReceiver
{
public:
    /// One file to make available.
    struct Request
    {
        QString target;
        QString url;
        QList<DataModel::CheckSum> checksums;
    };

    virtual ~IFileReceiver() = default;
    /// True when the target exists afterwards and its checksums verify (an empty list verifies nothing).
    virtual bool ReceiveFile(const QString& target, const QString& url,
                             const QList<DataModel::CheckSum>& checksums) = 0;
    /// Every file of the list; false when one of them cannot be made available.
    virtual bool ReceiveFiles(const QList<Request>& requests)
    {
        for (const Request& request : requests) {
            if (!ReceiveFile(request.target, request.url, request.checksums)) {
                return false;
            }
        }
        return true;
    }
};

} // namespace BramoInstaller::InstallClient
