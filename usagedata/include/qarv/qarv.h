/*
 * The usage-data library's C boundary.
 *
 * Programs load libqarv.so at run time (dlopen), look up `qarv_get_api` alone and work through the
 * function table it returns; the same functions are also exported under their own names. Everything
 * here is plain C: no exception, no error code and no runtime-library object crosses this boundary,
 * every failure is a result (false, a null pointer or kCollectionLevelOptUnknown), and no function
 * writes through an output pointer when it fails.
 */
#ifndef QARV_QARV_H
#define QARV_QARV_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(QARV_BUILDING_LIBRARY)
#define QARV_EXPORT __attribute__((visibility("default")))
#else
#define QARV_EXPORT
#endif

/* The file name a program loads from its own folder. */
#define QARV_LIBRARY_FILE_NAME "libqarv.so"
/* The one symbol a program needs to look up. */
#define QARV_GET_API_SYMBOL "qarv_get_api"

#ifdef __cplusplus
extern "C" {
#endif

/* Every value of the 32-bit range is kept and passed on, also outside the named ones (stored policies may
 * hold such numbers); C++ gives the enumerations that underlying type, C compilers make them int. */
#ifdef __cplusplus
#define QARV_ENUM(name) enum name : int32_t
#else
#define QARV_ENUM(name) enum name
#endif

/* All enumerations are signed 32-bit (the library checks their size); the enumerator names are also their
 * text forms. */
typedef QARV_ENUM(CollectionLevel){kCollectionLevelOptOut = 0, kCollectionLevelOptIn = 1,
                                   kCollectionLevelOptUnknown = 2} CollectionLevel;

typedef QARV_ENUM(CollectionState){kCollectionStateDisabled = 0, kCollectionStateAccepted = 1,
                                   kCollectionStateDeclined = 2,
                                   kCollectionStateNoAction = 3} CollectionState;

typedef QARV_ENUM(CollectionPolicy){kCollectionPolicyNothing = 0, kCollectionPolicyGeneric = 1,
                                    kCollectionPolicyAnonymous = 2,
                                    kCollectionPolicyPersonal = 3} CollectionPolicy;

typedef QARV_ENUM(EndpointType){kEndpointTypeMetric = 0, kEndpointTypeTrace = 1} EndpointType;

typedef QARV_ENUM(IDRotationPolicy){kIDRotationPolicyNever = 0, kIDRotationPolicyMonthly = 1,
                                    kIDRotationPolicyWeekly = 2, kIDRotationPolicyDaily = 3} IDRotationPolicy;

typedef QARV_ENUM(IDTrackingMode){kIDTrackingModePerProduct = 0,
                                  kIDTrackingModeConsolidated = 1} IDTrackingMode;

typedef QARV_ENUM(PayloadType){kPayloadTypeProductMetric = 0, kPayloadTypeCustomMetric = 1} PayloadType;

/* Type tags of QarvAttrib. */
typedef QARV_ENUM(QarvAttribType){
    kQarvAttribString = 0, /* value.string_value */
    kQarvAttribUInt32 = 1, /* value.uint32_value */
    kQarvAttribInt32 = 2,  /* value.int32_value */
    kQarvAttribUInt64 = 3, /* value.uint64_value */
    kQarvAttribInt64 = 4,  /* value.int64_value */
    kQarvAttribFloat = 5,  /* value.float_value */
    kQarvAttribDouble = 6  /* value.double_value */
} QarvAttribType;

/* A collector of one registered product. Opaque to C callers: made by qarv_register_product, destroyed
 * by qarv_release, owned by the caller in between. */
#ifdef __cplusplus
struct QarvCollector;
#else
typedef struct QarvCollector QarvCollector;
#endif

/* One named attribute value. The library copies what it needs; the caller keeps ownership of key and
 * string values. */
typedef struct QarvAttrib
{
    const char* key;
    int32_t type; /* a QarvAttribType */
    union {
        const char* string_value;
        uint32_t uint32_value;
        int32_t int32_value;
        uint64_t uint64_value;
        int64_t int64_value;
        float float_value;
        double double_value;
    } value;
} QarvAttrib;

/* The user's consent as the product's policy keeps it. */
typedef struct QarvConsentState
{
    CollectionLevel level;
    CollectionState state;
} QarvConsentState;

/* A read-only view of a product's active policy. The strings stay valid until that policy is replaced;
 * the consents array is shared by the whole process and valid only until the next call of
 * qarv_get_policy_preview. */
typedef struct QarvPolicyPreview
{
    const char* product;
    const char* jurisdiction;
    const char* country_code;
    const char* privacy_text;
    const char* const* consents;
    uint32_t consent_count;
    CollectionLevel consent_level;
} QarvPolicyPreview;

/* Asked for the user's current decision whenever the library needs it. */
typedef CollectionLevel (*QarvOptCallback)(struct QarvCollector* collector, void* user_data);

QARV_EXPORT bool qarv_collect(struct QarvCollector* collector, const char* metric_name,
                              const QarvAttrib* attribs, uint32_t count);
/* Wakes the sender; waits up to wait_limit_us microseconds for its cycle to end when above 0. */
QARV_EXPORT bool qarv_flush(struct QarvCollector* collector, int64_t wait_limit_us);
QARV_EXPORT bool qarv_set_consent_state(struct QarvCollector* collector, const QarvConsentState* state);
QARV_EXPORT bool qarv_get_consent_state(struct QarvCollector* collector, QarvConsentState* state);
/* The product name given at registration, owned by the collector; null for a null collector. */
QARV_EXPORT const char* qarv_product_name(struct QarvCollector* collector);
QARV_EXPORT bool qarv_reset_cached_ids(struct QarvCollector* collector);
/* The consent callback's answer; kCollectionLevelOptUnknown for a null collector. */
QARV_EXPORT CollectionLevel qarv_get_collection_level(struct QarvCollector* collector);
QARV_EXPORT bool qarv_get_policy_preview(struct QarvCollector* collector, QarvPolicyPreview* preview);
/* Forgets everything cached for the product: its policy cache file and what this process holds for it.
 * Its persistent id files stay. */
QARV_EXPORT bool qarv_forget_policy(const char* product_name);
/* Makes a collector into *collector. An empty policy_service_url selects the default policy service. */
QARV_EXPORT bool qarv_register_product(struct QarvCollector** collector, const char* product_name,
                                       const char* product_id, const QarvAttrib* attribs, uint32_t count,
                                       QarvOptCallback callback, void* user_data,
                                       const char* policy_service_url);
/* Destroys *collector (its "end" metric is collected and the sender woken) and sets it to null. */
QARV_EXPORT bool qarv_release(struct QarvCollector** collector);
/* A null string counts as the empty string; no_default_proxy non-zero is true. */
QARV_EXPORT bool qarv_set_network_config(struct QarvCollector* collector, const char* proxy,
                                         const char* no_proxy, int32_t no_default_proxy);

/* The function table, in this fixed order. */
typedef struct QarvApi
{
    bool (*qarv_collect)(struct QarvCollector*, const char*, const QarvAttrib*, uint32_t);
    bool (*qarv_flush)(struct QarvCollector*, int64_t);
    bool (*qarv_set_consent_state)(struct QarvCollector*, const QarvConsentState*);
    bool (*qarv_get_consent_state)(struct QarvCollector*, QarvConsentState*);
    const char* (*qarv_product_name)(struct QarvCollector*);
    bool (*qarv_reset_cached_ids)(struct QarvCollector*);
    CollectionLevel (*qarv_get_collection_level)(struct QarvCollector*);
    bool (*qarv_get_policy_preview)(struct QarvCollector*, QarvPolicyPreview*);
    bool (*qarv_forget_policy)(const char*);
    bool (*qarv_register_product)(struct QarvCollector**, const char*, const char*, const QarvAttrib*,
                                  uint32_t, QarvOptCallback, void*, const char*);
    bool (*qarv_release)(struct QarvCollector**);
    bool (*qarv_set_network_config)(struct QarvCollector*, const char*, const char*, int32_t);
} QarvApi;

/* The library's constant table; never null, the same on every call, valid while the library is loaded. */
QARV_EXPORT const QarvApi* qarv_get_api(void);
typedef const QarvApi* (*QarvGetApiFunction)(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QARV_QARV_H */
