#pragma once

#include "core/exception/CoreException.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace BramoInstaller::TestSupport {

/// What a manifest reader made of one JSON text: the record, or the message and type code of the
/// exception that ended the reading.
template <typename Record> struct JsonReadOutcome
{
    std::optional<Record> record;
    QString error;
    int errorType = -1;

    bool Failed() const { return !record.has_value(); }
};

/// Parses the text (failing the test when it is no JSON object) and runs the reader on its root.
template <typename Record>
JsonReadOutcome<Record> ReadJsonText(const QString& json, Record (*reader)(const Core::Json::JsonObject&))
{
    JsonReadOutcome<Record> outcome;
    Core::Json::JsonDocument document;
    EXPECT_EQ(document.ParseJsonString(json), Core::ReturnCode::Success) << json.toStdString();
    try {
        outcome.record = reader(document.GetJsonObject());
    } catch (const Core::CoreException& e) {
        outcome.error = e.GetMessage();
        outcome.errorType = e.GetType();
    }
    return outcome;
}

/// The record a reader makes of a text that must be read without error.
template <typename Record>
Record ReadValidJsonText(const QString& json, Record (*reader)(const Core::Json::JsonObject&))
{
    JsonReadOutcome<Record> outcome = ReadJsonText(json, reader);
    EXPECT_FALSE(outcome.Failed()) << json.toStdString() << " failed: " << outcome.error.toStdString();
    return outcome.record.value_or(Record());
}

/// The record a reader makes of a text; when error is given, a failure's message goes there and a default
/// record comes back, otherwise a failure fails the test.
template <typename Record>
Record ReadJsonTextOr(const char* json, Record (*reader)(const Core::Json::JsonObject&), QString* error)
{
    JsonReadOutcome<Record> outcome = ReadJsonText(QString::fromUtf8(json), reader);
    if (error != nullptr) {
        *error = outcome.error;
    } else {
        EXPECT_FALSE(outcome.Failed()) << json << " failed: " << outcome.error.toStdString();
    }
    return outcome.record.value_or(Record());
}

} // namespace BramoInstaller::TestSupport
