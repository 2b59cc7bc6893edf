#include "provider/OtlpDocument.h"

#include "util/TimePoint.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace BramoInstaller::Qarv {

namespace {

using nlohmann::json;

constexpr const char* kSdkVersion = "1.10.0";

// OTLP/JSON writes 64-bit integers as strings; the 32-bit ones go the same way for one reading rule.
struct ValueWriter
{
    json operator()(uint32_t v) const { return {{"intValue", std::to_string(v)}}; }
    json operator()(int32_t v) const { return {{"intValue", std::to_string(v)}}; }
    json operator()(uint64_t v) const { return {{"intValue", std::to_string(v)}}; }
    json operator()(int64_t v) const { return {{"intValue", std::to_string(v)}}; }
    json operator()(float v) const { return {{"doubleValue", static_cast<double>(v)}}; }
    json operator()(double v) const { return {{"doubleValue", v}}; }
    json operator()(const std::string& v) const { return {{"stringValue", v}}; }
};

json attribute(const std::string& key, const AttributeValue& value)
{
    return {{"key", key}, {"value", std::visit(ValueWriter{}, value)}};
}

std::string nowInNanoseconds()
{
    const auto ticks = std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    return std::to_string(ticks.time_since_epoch().count() * 100);
}

json metric(const QueuedMetric& queued)
{
    json attributes = json::array();
    for (const auto& [key, value] : queued.attribs)
        attributes.push_back(attribute(key, value));
    const std::string now = nowInNanoseconds();
    json point = {
        {"asDouble", 1.0}, {"attributes", attributes}, {"startTimeUnixNano", now}, {"timeUnixNano", now}};
    return {{"name", queued.name},
            {"sum",
             {{"aggregationTemporality", 2}, {"dataPoints", json::array({point})}, {"isMonotonic", true}}}};
}

} // namespace

std::string otlp_metrics_document(const std::string& service_name, const std::vector<QueuedMetric>& metrics)
{
    json resource = {
        {"attributes", json::array({attribute("service.name", service_name),
                                    attribute("telemetry.sdk.language", std::string("cpp")),
                                    attribute("telemetry.sdk.name", std::string("opentelemetry")),
                                    attribute("telemetry.sdk.version", std::string(kSdkVersion))})}};
    json list = json::array();
    for (const QueuedMetric& queued : metrics)
        list.push_back(metric(queued));
    json scope = {{"metrics", list}, {"scope", {{"name", service_name}, {"version", kSdkVersion}}}};
    json document = {{"resourceMetrics",
                      json::array({json{{"resource", resource}, {"scopeMetrics", json::array({scope})}}})}};
    // Texts that are not UTF-8 are replaced, not thrown on: one bad attribute must not cost the batch.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace BramoInstaller::Qarv
