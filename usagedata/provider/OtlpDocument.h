#pragma once

#include "api/AttributeValue.h"

#include <string>
#include <vector>

namespace BramoInstaller::Qarv {

/// One queued metric.
struct QueuedMetric
{
    std::string name;
    std::string product_id;
    AttributeMap attribs;
};

/// The OTLP/JSON metrics document of a batch: one resource and one scope named after the service, one
/// monotonic cumulative sum of 1.0 per metric, compact, members in ascending name order.
std::string otlp_metrics_document(const std::string& service_name, const std::vector<QueuedMetric>& metrics);

} // namespace BramoInstaller::Qarv
