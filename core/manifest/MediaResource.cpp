#include "core/manifest/MediaResource.h"

#include "core/exception/LogicErrorException.h"

#include <QList>
#include <QMimeDatabase>
#include <QMutex>
#include <QSet>

#include <atomic>

namespace BramoInstaller::DataModel {

namespace {

constexpr int DefaultScaleFactor = 100;

// The MIME type names and aliases of the system's database, lower-cased, filled on first use. A database
// that yields nothing leaves the set empty, and the next call tries again.
class ValidMimeTypes
{
public:
    static bool Contains(const QString& lowerCaseName)
    {
        static ValidMimeTypes instance;
        // The set is only read once it is complete, and never changes after that.
        return instance.FillOnce() && instance.names.contains(lowerCaseName);
    }

private:
    bool FillOnce()
    {
        if (filled.load(std::memory_order_acquire)) {
            return true;
        }
        QMutexLocker lock(&mutex);
        if (filled.load(std::memory_order_relaxed)) {
            return true;
        }
        const QList<QMimeType> types = QMimeDatabase().allMimeTypes();
        for (const QMimeType& type : types) {
            names.insert(type.name().toLower());
            const QStringList aliases = type.aliases();
            for (const QString& alias : aliases) {
                names.insert(alias.toLower());
            }
        }
        filled.store(!names.isEmpty(), std::memory_order_release);
        return !names.isEmpty();
    }

    QMutex mutex;
    std::atomic<bool> filled{false};
    QSet<QString> names;
};

} // namespace

bool MediaResource::operator==(const MediaResource& other) const
{
    return fileName == other.fileName && url == other.url && mimeType == other.mimeType &&
           scaleFactor == other.scaleFactor && base64 == other.base64;
}

void MediaResource::SetMimeType(const QString& text)
{
    const QString lowerCase = text.toLower();
    if (!ValidMimeTypes::Contains(lowerCase)) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect MIME type: ") + text);
    }
    mimeType = lowerCase;
}

void MediaResource::SetScaleFactor(const int& value)
{
    scaleFactor = value > 0 ? value : DefaultScaleFactor;
}

} // namespace BramoInstaller::DataModel
