#pragma once
// While it lives, HfcRealloc refuses every request for more than the
// largest size given, as an exhausted heap does; smaller ones are served.
#include "framework/services/HfcHeap.h"

#include <atomic>
#include <cstdlib>

class RefusingHeap
{
public:
    explicit RefusingHeap(std::size_t largest = 0) : m_previous(ReplaceHfcRealloc(Reallocate)) { s_largest = largest; }
    ~RefusingHeap() { ReplaceHfcRealloc(m_previous); }
    RefusingHeap(const RefusingHeap&) = delete;
    RefusingHeap& operator=(const RefusingHeap&) = delete;

private:
    static void* Reallocate(void* pointer, std::size_t size)
    {
        return size > s_largest ? nullptr : std::realloc(pointer, size);
    }

    static inline std::atomic<std::size_t> s_largest{0};
    HfcReallocFunction m_previous;
};
