// A stand-in for the usage-data library: implements its function table and writes every call it gets,
// one line each, to the file that RECORDING_QARV_LOG names; RECORDING_QARV_REFUSE names a product whose
// registration fails. Built a second time without its export.
#include "usagedata/include/qarv/qarv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

struct QarvCollector
{
    std::string name;
    QarvOptCallback callback;
    void* userData;
};

namespace {

void Record(const std::string& line)
{
    const char* path = std::getenv("RECORDING_QARV_LOG");
    if (path == nullptr) {
        return;
    }
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string ValueText(const QarvAttrib& attribute)
{
    switch (attribute.type) {
    case kQarvAttribString:
        return attribute.value.string_value == nullptr ? "(null)" : attribute.value.string_value;
    case kQarvAttribUInt32:
        return std::to_string(attribute.value.uint32_value);
    case kQarvAttribInt32:
        return std::to_string(attribute.value.int32_value);
    case kQarvAttribUInt64:
        return std::to_string(attribute.value.uint64_value);
    case kQarvAttribInt64:
        return std::to_string(attribute.value.int64_value);
    case kQarvAttribFloat:
        return std::to_string(attribute.value.float_value);
    case kQarvAttribDouble:
        return std::to_string(attribute.value.double_value);
    default:
        return "?";
    }
}

bool Collect(QarvCollector* collector, const char* metric, const QarvAttrib* attribs, uint32_t count)
{
    if (collector == nullptr || metric == nullptr || (count > 0 && attribs == nullptr)) {
        return false;
    }
    Record("collect " + collector->name + " " + metric + " " + std::to_string(count));
    for (uint32_t i = 0; i < count; ++i) {
        Record("attr " + collector->name + " " + attribs[i].key + " " + std::to_string(attribs[i].type) +
               " " + ValueText(attribs[i]));
    }
    return true;
}

bool Register(QarvCollector** out, const char* name, const char* id, const QarvAttrib* attribs,
              uint32_t count, QarvOptCallback callback, void* userData, const char* url)
{
    if (out == nullptr || name == nullptr || id == nullptr || url == nullptr ||
        (count > 0 && attribs == nullptr)) {
        return false;
    }
    const char* refused = std::getenv("RECORDING_QARV_REFUSE");
    if (refused != nullptr && std::strcmp(refused, name) == 0) {
        Record(std::string("refuse ") + name);
        return false;
    }
    *out = new QarvCollector{name, callback, userData};
    const int level = callback == nullptr ? -1 : static_cast<int>(callback(*out, userData));
    Record(std::string("register ") + name + " " + id + " " + std::to_string(count) +
           " level=" + std::to_string(level) + " url=" + url);
    return true;
}

const char* ProductName(QarvCollector* collector)
{
    return collector == nullptr ? nullptr : collector->name.c_str();
}

bool Release(QarvCollector** collector)
{
    if (collector == nullptr || *collector == nullptr) {
        return false;
    }
    Record("release " + (*collector)->name);
    delete *collector;
    *collector = nullptr;
    return true;
}

// The sender states the user's answer when it registers.
bool SetConsent(QarvCollector* collector, const QarvConsentState* state)
{
    if (collector == nullptr || state == nullptr) {
        return false;
    }
    Record("consent " + collector->name + " level=" + std::to_string(state->level) +
           " state=" + std::to_string(state->state));
    return true;
}

// The sender uses none of these; any call is recorded so that a test sees it.
bool Flush(QarvCollector*, int64_t)
{
    Record("unexpected flush");
    return false;
}
bool GetConsent(QarvCollector*, QarvConsentState*)
{
    Record("unexpected get_consent_state");
    return false;
}
bool ResetIds(QarvCollector*)
{
    Record("unexpected reset_cached_ids");
    return false;
}
CollectionLevel GetLevel(QarvCollector*)
{
    Record("unexpected get_collection_level");
    return kCollectionLevelOptUnknown;
}
bool Preview(QarvCollector*, QarvPolicyPreview*)
{
    Record("unexpected get_policy_preview");
    return false;
}
bool Forget(const char*)
{
    Record("unexpected forget_policy");
    return false;
}
bool Network(QarvCollector*, const char*, const char*, int32_t)
{
    Record("unexpected set_network_config");
    return false;
}

const QarvApi table = {Collect,  Flush,   SetConsent, GetConsent, ProductName, ResetIds,
                       GetLevel, Preview, Forget,     Register,   Release,     Network};

__attribute__((destructor)) void Unloaded()
{
    Record("unload");
}

} // namespace

#ifndef RECORDING_QARV_WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) const QarvApi* qarv_get_api(void)
{
    Record("get_api");
    return &table;
}
#else
// Keeps the table in use so that the variant without the export builds without warnings.
extern "C" __attribute__((visibility("default"))) const void* recording_qarv_table(void)
{
    return &table;
}
#endif
