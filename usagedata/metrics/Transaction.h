#pragma once

#include "metrics/DataPoint.h"

#include <map>
#include <string>

namespace BramoInstaller::Qarv {

using MetricMap = std::map<std::string, DataPoints>;

/// One resource (its attributes) with its metrics, as an OTLP receiver sees it.
struct QARV_EXPORT Transaction
{
    AttributeMap attribs;
    MetricMap metrics;

    Transaction() = default;
    Transaction(const Transaction&) = default;
    Transaction& operator=(const Transaction&) = default;
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;

    /// Replaces the metric's data points with a copy of points and returns the stored list.
    DataPoints& add_metric(const std::string& name, const DataPoints& points);
};

using Transactions = std::vector<Transaction>;

/// Appends a transaction with the synthetic resource attributes of an OpenTelemetry SDK service.
QARV_EXPORT Transaction& add_synthetic(Transactions& transactions, const std::string& service_name);

QARV_EXPORT std::ostream& operator<<(std::ostream& out, const MetricMap& metrics);
QARV_EXPORT std::ostream& operator<<(std::ostream& out, const Transaction& transaction);
QARV_EXPORT std::ostream& operator<<(std::ostream& out, const Transactions& transactions);

/// Same transactions with equal attributes and metrics; the data points' times are not compared.
QARV_EXPORT bool operator==(const Transactions& left, const Transactions& right);

} // namespace BramoInstaller::Qarv
