#include "core/manifest/IDEIntegration.h"

namespace BramoInstaller::DataModel {

QString EclipseSourceToString(EclipseSource source)
{
    switch (source) {
    case EclipseSource::Custom:
        return QStringLiteral("custom");
    case EclipseSource::Embedded:
        return QStringLiteral("embedded");
    default:
        return QStringLiteral("none");
    }
}

EclipseSource StringToEclipseSource(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("custom")) {
        return EclipseSource::Custom;
    }
    if (lower == QLatin1String("embedded")) {
        return EclipseSource::Embedded;
    }
    return EclipseSource::None;
}

QString XCodeSourceToString(XCodeSource source)
{
    return source == XCodeSource::Custom ? QStringLiteral("custom") : QStringLiteral("none");
}

XCodeSource StringToXCodeSource(const QString& text)
{
    return text.toLower() == QLatin1String("custom") ? XCodeSource::Custom : XCodeSource::None;
}

} // namespace BramoInstaller::DataModel
