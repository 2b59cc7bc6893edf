#pragma once

#include "core/manifest/MediaResource.h"

#include <QString>

namespace BramoInstaller::DataModel {

class ARP;
ARP DeserializeARP(const Core::Json::JsonObject& object);

/// What the package-manager engine writes into the Add/Remove Programs entry of a package.
class ARP
{
public:
    ARP();

    /// The vendor name the build was configured with; the publisher of entries whose manifest names none.
    static QString GetDefaultPublisher();

    QString GetId() const { return id; }
    QString GetPublisher() const { return publisher; }
    QString GetHelpLink() const { return helpLink; }
    QString GetUrlInfoAbout() const { return urlInfoAbout; }
    QString GetUrlUpdateInfo() const { return urlUpdateInfo; }
    MediaResource GetIcon() const { return icon; }

protected:
    /// Checked with ValidateId.
    void SetId(const QString& newId);
    void SetPublisher(const QString& text) { publisher = text; }
    void SetHelpLink(const QString& text) { helpLink = text; }
    void SetUrlInfoAbout(const QString& text) { urlInfoAbout = text; }
    void SetUrlUpdateInfo(const QString& text) { urlUpdateInfo = text; }
    void SetIcon(const MediaResource& media) { icon = media; }

private:
    friend ARP DeserializeARP(const Core::Json::JsonObject& object);

    QString id;
    QString publisher;
    QString helpLink;
    QString urlInfoAbout;
    QString urlUpdateInfo;
    MediaResource icon;
};

} // namespace BramoInstaller::DataModel
