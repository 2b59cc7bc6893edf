#include "core/manifest/ARP.h"

#include "core/manifest/FieldChecks.h"

#ifndef BRAMO_DEFAULT_PUBLISHER
#error "BRAMO_DEFAULT_PUBLISHER must be defined by the build"
#endif

namespace BramoInstaller::DataModel {

ARP::ARP() : publisher(GetDefaultPublisher()) {}

QString ARP::GetDefaultPublisher()
{
    return QStringLiteral(BRAMO_DEFAULT_PUBLISHER);
}

void ARP::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

} // namespace BramoInstaller::DataModel
