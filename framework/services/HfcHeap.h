#pragma once
// The heap every raw byte buffer of the system comes from, so that a buffer
// allocated in one module may be freed in another. A failure is a null result.
#include <cstddef>

void* HfcMalloc(std::size_t size);
void* HfcRealloc(void* pointer, std::size_t size);
void HfcFree(void* pointer);

// What HfcRealloc calls: the runtime's realloc unless replaced, so that a
// heap that refuses to grow can be tried. Returns the one it replaces.
using HfcReallocFunction = void* (*)(void* pointer, std::size_t size);
HfcReallocFunction ReplaceHfcRealloc(HfcReallocFunction reallocate);
