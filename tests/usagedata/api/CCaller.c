/* A C program's use of the library: the header compiles as C and the table works from C code. */
#include <qarv/qarv.h>

#include <string.h>

/* Counts its calls in the int that user_data points to, so registration must be given the address
   of a live int. */
static CollectionLevel optedIn(QarvCollector* collector, void* user_data)
{
    (void)collector;
    ++*(int*)user_data;
    return kCollectionLevelOptIn;
}

/* Returns 0 on success, 1 if registration fails, 2 for a missing collector or wrong name, and 3 if
   the release fails or leaves the pointer set. */
int qarv_c_caller_registers_and_releases(const QarvApi* api, int* callback_calls)
{
    QarvCollector* collector = NULL;
    QarvAttrib attribs[2];
    /* Clears the whole union too, so no bytes of a value are left undefined. */
    memset(attribs, 0, sizeof attribs);
    attribs[0].key = "component";
    attribs[0].type = kQarvAttribString;
    attribs[0].value.string_value = "core";
    attribs[1].key = "size";
    attribs[1].type = kQarvAttribUInt64;
    attribs[1].value.uint64_value = 42;
    if (!api->qarv_register_product(&collector, "CProduct", "C-ID", attribs, 2, optedIn, callback_calls, ""))
        return 1;
    if (!collector || strcmp(api->qarv_product_name(collector), "CProduct") != 0)
        return 2;
    api->qarv_collect(collector, "install", attribs, 2);
    if (!api->qarv_release(&collector) || collector != NULL)
        return 3;
    return 0;
}
