#pragma once

#include "core/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// Serializes a record with its writer into a real file, as the product writes it, and answers the file's
/// text; a write that fails fails the calling test.
template <typename Record, typename Writer> QString WriteToJsonFile(const Record& record, Writer writer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.json"));
    Core::Json::JsonDocument document;
    document.SetObject();
    writer(record, document);
    EXPECT_EQ(document.WriteJsonFile(path, true), Core::ReturnCode::Success);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

/// The root object of a JSON text, read by Qt's own parser as a cross-check of ours.
inline QJsonObject ParsedObject(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace BramoInstaller::TestSupport
