/*
 * Only realloc can be replaced: malloc and free call the C runtime directly, while realloc goes
 * through an atomically held function pointer. A call that has already loaded that pointer keeps
 * using it.
 */
#include "framework/services/HfcHeap.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<HfcReallocFunction> g_realloc{[](void* pointer, std::size_t size) { return std::realloc(pointer, size); }};

}  // namespace

void* HfcMalloc(std::size_t size)
{
    return std::malloc(size);
}

void* HfcRealloc(void* pointer, std::size_t size)
{
    return g_realloc.load()(pointer, size);
}

void HfcFree(void* pointer)
{
    std::free(pointer);
}

HfcReallocFunction ReplaceHfcRealloc(HfcReallocFunction reallocate)
{
    return g_realloc.exchange(reallocate);
}
