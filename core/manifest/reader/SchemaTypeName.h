#pragma once

#include <QString>

namespace BramoInstaller::DataModel {

/// The text that names a record type in schema messages: "class BramoInstaller::DataModel::Searcher".
/// Every record the readers fill declares its text once with BRAMO_SCHEMA_TYPE_NAME next to its reader.
template <typename T> struct SchemaTypeName;

} // namespace BramoInstaller::DataModel

/// Declares the schema text of a record: BRAMO_SCHEMA_TYPE_NAME(DataModel::Searcher) gives
/// "class BramoInstaller::DataModel::Searcher". Use at global scope.
#define BRAMO_SCHEMA_TYPE_NAME(Type)                                                                         \
    template <> struct BramoInstaller::DataModel::SchemaTypeName<BramoInstaller::Type>                       \
    {                                                                                                        \
        static QString Get() { return QStringLiteral("class BramoInstaller::" #Type); }                      \
    };

/// Declares a schema text spelled out in full, for class template instances.
#define BRAMO_SCHEMA_TYPE_NAME_TEXT(Type, Text)                                                              \
    template <> struct BramoInstaller::DataModel::SchemaTypeName<Type>                                       \
    {                                                                                                        \
        static QString Get() { return QStringLiteral(Text); }                                                \
    };
