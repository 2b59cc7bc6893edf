#include "core/manifest/Certificate.h"

namespace BramoInstaller::DataModel {

Certificate::~Certificate() = default;

QList<QString> Certificate::GetCertificateFileNames() const
{
    return certificateFileNames;
}

void Certificate::PushBackCertificateFileName(const QString& fileName)
{
    certificateFileNames.append(fileName);
}

} // namespace BramoInstaller::DataModel
