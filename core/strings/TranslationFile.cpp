#include "core/strings/TranslationFile.h"

#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/utils/PathUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace BramoInstaller::Core {

TranslationFile::TranslationFile() = default;

TranslationFile::~TranslationFile()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(&translator);
    }
}

bool TranslationFile::Load(const QString& baseName, const QLocale& locale)
{
    if (QCoreApplication::instance() == nullptr) {
        throw InvalidOperationException(
            QStringLiteral("Attempt to install translation file without QCoreApplication instance"));
    }
    const QString fileName = baseName + QLatin1Char('.') + locale.name() + QStringLiteral(".qm");
    const QString path = Utils::CombinePaths(Utils::GetApplicationDirPath(), fileName);

    QCoreApplication::removeTranslator(&translator);
    filePath.clear();

    if (!QFileInfo::exists(path)) {
        LogError(QStringLiteral("TranslationFile: Translation file %1 does not exist.").arg(path));
        return false;
    }
    if (!translator.load(path)) {
        LogError(QStringLiteral("TranslationFile: Failed to load translation file %1.").arg(path));
        return false;
    }
    if (!QCoreApplication::installTranslator(&translator)) {
        LogError(QStringLiteral("TranslationFile: Failed to use translation file %1.").arg(path));
        return false;
    }
    LogInfo(QStringLiteral("TranslationFile: Loaded file with translations %1 for locale %2")
                .arg(path, locale.name()));
    filePath = QFileInfo(path).canonicalFilePath();
    return true;
}

} // namespace BramoInstaller::Core
