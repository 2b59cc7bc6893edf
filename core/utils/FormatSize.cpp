#include "core/utils/FormatSize.h"

#include <QMap>
#include <QObject>

#include <cmath>

namespace BramoInstaller::Core::Utils {

namespace {

// Source texts only: they are translated when used, once the program's translations are loaded.
const QMap<int, const char*>& SizeUnits()
{
    static const QMap<int, const char*> units = {
        {0, QT_TRANSLATE_NOOP("QObject", "%1 Bytes")},
        {1, QT_TRANSLATE_NOOP("QObject", "%1 KB")},
        {2, QT_TRANSLATE_NOOP("QObject", "%1 MB")},
        {3, QT_TRANSLATE_NOOP("QObject", "%1 GB")},
    };
    return units;
}

double RoundToTenths(double value)
{
    return std::round(value * 10.0) / 10.0;
}

} // namespace

QString FormatSize(qint64 bytes)
{
    const double magnitude = std::fabs(static_cast<double>(bytes));
    int unit = 0;
    double number = 0.0;
    if (magnitude < 1024.0) {
        number = std::round(magnitude);
    } else if (magnitude < 1048576.0) {
        unit = 1;
        number = RoundToTenths(magnitude / 1024.0);
    } else if (magnitude < 1073741824.0) {
        unit = 2;
        number = RoundToTenths(magnitude / 1048576.0);
    } else {
        unit = 3;
        number = RoundToTenths(magnitude / 1073741824.0);
    }
    QString text = QString::number(number, 'g', 6);
    if (bytes < 0) {
        text.prepend(QLatin1Char('-'));
    }
    return QObject::tr(SizeUnits().value(unit)).arg(text);
}

} // namespace BramoInstaller::Core::Utils
