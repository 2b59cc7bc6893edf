#pragma once

#include <QObject>

// The user's choice of IDE to integrate into. The wizard's pages compare against these numbers.
namespace BramoInstaller {
namespace DataModel {
Q_NAMESPACE

/// Which Eclipse the user chose to integrate into.
enum class EclipseSource : int
{
    None = 0,
    Custom = 1,
    Embedded = 2,
};
Q_ENUM_NS(EclipseSource)

/// Which Xcode the user chose to integrate into.
enum class XCodeSource : int
{
    None = 0,
    Custom = 1,
};
Q_ENUM_NS(XCodeSource)

} // namespace DataModel
} // namespace BramoInstaller
