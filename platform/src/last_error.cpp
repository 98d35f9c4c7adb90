/*
 * Keeps one last-error code per thread, starting at ERROR_SUCCESS.
 */
#include <platform/kernel.h>

namespace {
thread_local DWORD tLastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return tLastError;
}

void SetLastError(DWORD error)
{
    tLastError = error;
}
