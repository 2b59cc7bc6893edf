#pragma once

#include "core/exception/CoreException.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <typeinfo>

namespace BramoInstaller::TestSupport {

/// Parses a JSON text whose root is an object and hands the root to a manifest reader; a text that does
/// not parse fails the calling test. The record the reader returns outlives the parsed text.
template <typename Reader> auto ReadJsonText(const QString& json, Reader reader)
{
    Core::Json::JsonDocument document;
    EXPECT_EQ(document.ParseJsonString(json), Core::ReturnCode::Success) << json.toStdString();
    return reader(document.GetJsonObject());
}

/// The message of the exception the call throws, which must be of class E exactly; records a test failure
/// and returns an empty text when the call throws nothing or another class.
template <typename E> QString MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(std::string(typeid(e).name()), std::string(typeid(E).name()))
            << e.GetMessage().toStdString();
        return e.GetMessage();
    }
    ADD_FAILURE() << "nothing was thrown";
    return QString();
}

} // namespace BramoInstaller::TestSupport
