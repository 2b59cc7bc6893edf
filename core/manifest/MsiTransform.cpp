#include "core/manifest/MsiTransform.h"

namespace BramoInstaller::DataModel {

MsiTransform::MsiTransform(const QString& fileName, int productLanguage)
    : fileName(fileName), productLanguage(productLanguage)
{
}

} // namespace BramoInstaller::DataModel
