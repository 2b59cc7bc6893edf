#include "tests/support/QtLeakSuppressions.h"

#include <QDir>
#include <QFile>

namespace BramoInstaller::TestSupport {

QString WriteQtLeakSuppressions(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("leaks.supp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write("leak:libdbus-1.so\nleak:QImageData::create\nleak:QSGTexture::QSGTexture\n"
               "leak:QPlatformIntegration::createPlatformPixmap\n"
               "leak:QtSharedPointer::ExternalRefCountData::getAndRef\nleak:libQt6Quick.so\n");
    return QStringLiteral("suppressions=") + path;
}

} // namespace BramoInstaller::TestSupport
