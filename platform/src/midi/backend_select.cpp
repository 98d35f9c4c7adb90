/*
 * Holds the session's one backend. ActiveBackend builds it from the environment on its first call,
 * under g_lock, and ReplaceBackend swaps in another; callers keep shared pointers, so a replaced
 * backend lives on while they hold it.
 */
#include "backend.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform::midi {

namespace {

std::mutex g_lock;
std::shared_ptr<Backend> g_backend;

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, which picks ALSA without a message.
    return value ? value : "";
}

}  // namespace

std::shared_ptr<Backend> MakeBackendFromEnvironment()
{
    const std::string kind = Variable("VQ_MIDI_BACKEND");
    if (kind == "virtual")
        return MakeVirtualBackend();
    if (kind == "bridge")
        return MakeBridgeBackend(Variable("VQ_MIDI_BRIDGE_SOCKET"));
    // A misspelt choice would otherwise leave the user wondering where the ports went.
    if (!kind.empty() && kind != "alsa")
        std::fprintf(stderr, "VQ_MIDI_BACKEND: unknown value \"%s\"; using ALSA\n", kind.c_str());
    return MakeAlsaBackend();
}

std::shared_ptr<Backend> ActiveBackend()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_backend)
        g_backend = MakeBackendFromEnvironment();
    return g_backend;
}

void ReplaceBackend(std::shared_ptr<Backend> backend)
{
    // Declared before the lock, so if this was the old backend's last owner it is destroyed after
    // g_lock is released.
    std::shared_ptr<Backend> previous;
    std::lock_guard<std::mutex> lock(g_lock);
    previous.swap(g_backend);
    g_backend = std::move(backend);
}

}  // namespace platform::midi
