#include "handlers/IngestHandler.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace BramoInstaller::Qarv {

namespace {

using nlohmann::json;

// "intValue" is a decimal string of a 64-bit number; those above the signed range stay unsigned.
AttributeValue integerValue(const std::string& text)
{
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE && number > 0 && text.find('-') == std::string::npos) {
        errno = 0;
        const unsigned long long unsignedNumber = std::strtoull(text.c_str(), nullptr, 10);
        if (errno != ERANGE)
            return uint64_t{unsignedNumber};
    }
    return int64_t{number};
}

AttributeValue parseValue(const json& value)
{
    if (value.contains("asDouble"))
        return value.at("asDouble").get<double>();
    if (value.contains("doubleValue"))
        return value.at("doubleValue").get<double>();
    if (value.contains("intValue"))
        return integerValue(value.at("intValue").get<std::string>());
    if (value.contains("stringValue"))
        return value.at("stringValue").get<std::string>();
    throw std::runtime_error("parse_value could not process value: " + value.dump());
}

void parseAttributes(const json& list, AttributeMap& attribs)
{
    for (const json& attribute : list)
        attribs[attribute.at("key").get<std::string>()] = parseValue(attribute.at("value"));
}

TimePoint nanosecondText(const json& value)
{
    return TimePoint(Ticks(std::stoll(value.get<std::string>()) / 100));
}

void parseResource(const json& resource, Transaction& transaction)
{
    parseAttributes(resource.at("resource").at("attributes"), transaction.attribs);
    for (const json& scope : resource.at("scopeMetrics")) {
        for (const json& metric : scope.at("metrics")) {
            DataPoints& points = transaction.metrics[metric.at("name").get<std::string>()];
            for (const json& data : metric.at("sum").at("dataPoints")) {
                DataPoint point;
                point.value = parseValue(data);
                if (data.contains("attributes"))
                    parseAttributes(data.at("attributes"), point.attribs);
                point.start_time_unix_nano = nanosecondText(data.at("startTimeUnixNano"));
                point.time_unix_nano = nanosecondText(data.at("timeUnixNano"));
                points.push_back(std::move(point));
            }
        }
    }
}

// The elements of "resourceMetrics": an array's or an object's members, none for null, else the value.
std::vector<json> elementsOf(const json& value)
{
    if (value.is_null())
        return {};
    if (value.is_structured())
        return std::vector<json>(value.begin(), value.end());
    return {value};
}

class IngestHandlerImpl : public IngestHandler
{
public:
    IngestHandlerImpl(std::function<void(IngestEvent, const std::string&, const Transaction&)> callback,
                      uint64_t maxDelay)
        : callback(std::move(callback)), maxDelay(maxDelay)
    {
    }

    int handle(HttpRequest& request, HttpResponse& response) override;
    Transactions& transactions() override { return list; }
    void clear_transactions() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        list.clear();
    }
    Transactions snapshot() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list;
    }

private:
    void report(IngestEvent event, const std::string& text, const Transaction& transaction)
    {
        if (callback)
            callback(event, text, transaction);
    }
    void delay() const;

    std::function<void(IngestEvent, const std::string&, const Transaction&)> callback;
    std::mutex mutex;
    Transactions list;
    uint64_t maxDelay;
};

void IngestHandlerImpl::delay() const
{
    if (maxDelay == 0)
        return;
    const float share = static_cast<float>(std::rand()) / 32767.0f;
    const auto wait = std::chrono::milliseconds(static_cast<int64_t>(static_cast<float>(maxDelay) * share));
    const auto until = std::chrono::steady_clock::now() +
                       std::min<std::chrono::milliseconds>(wait, std::chrono::milliseconds(maxDelay));
    std::this_thread::sleep_until(until);
}

int IngestHandlerImpl::handle(HttpRequest& request, HttpResponse& response)
{
    response.headers["Content-Type"] = "text/plain";
    delay();
    json document;
    std::vector<json> resources;
    try {
        document = json::parse(request.body);
        resources = elementsOf(document.at("resourceMetrics"));
    } catch (const json::parse_error& error) {
        report(kIngestEventFailure, std::string("Parse Error ") + error.what(), Transaction());
        response.body = "405";
        return 404;
    } catch (const std::exception&) {
        report(kIngestEventFailure, "Server couldn't parse a request", Transaction());
        response.body = "405";
        return 404;
    }
    for (const json& resource : resources) {
        Transaction transaction;
        try {
            parseResource(resource, transaction);
        } catch (const std::exception& error) {
            report(kIngestEventFailure, "Parse Error " + document.dump() + "\n" + error.what(),
                   Transaction());
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            list.push_back(transaction);
        }
        report(kIngestEventResource, "", transaction);
    }
    report(kIngestEventCompleted, "Transaction completed", Transaction());
    return 200;
}

} // namespace

std::shared_ptr<IngestHandler>
create_ingest_handler(std::function<void(IngestEvent, const std::string&, const Transaction&)> callback,
                      uint64_t max_delay)
{
    return std::make_shared<IngestHandlerImpl>(std::move(callback), max_delay);
}

} // namespace BramoInstaller::Qarv
