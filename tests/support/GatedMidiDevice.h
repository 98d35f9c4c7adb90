#pragma once
// A device on a virtual OUT port that holds each send it receives until the
// test lets it through, so that a port's writer stays busy with one send
// for as long as a test needs, as when it waits for a cable.
#include <platform/testing/midi.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

class GatedMidiDevice
{
public:
    using Bytes = std::vector<BYTE>;

    // Records the bytes as they arrive, then holds the writer.
    platform::testing::VirtualMidiReceiver Receiver()
    {
        return [this](const BYTE* data, std::size_t size) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_arrived.emplace_back(data, data + size);
            const std::size_t number = m_arrived.size();
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_open || number <= m_letThrough; });
        };
    }

    // Waits until count sends have arrived, held or let through.
    void WaitForArrivals(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_arrived.size() >= count; });
    }
    // Lets the next count sends go, those held and those to come.
    void LetThrough(std::size_t count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_letThrough += count;
        m_changed.notify_all();
    }
    // Holds nothing from now on.
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    std::vector<Bytes> Arrived()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrived;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_arrived;
    std::size_t m_letThrough = 0;
    bool m_open = false;
};

// Opens the device when it goes out of scope, so that a failed test leaves
// no writer held for the port's close to wait on.
class GateOpener
{
public:
    explicit GateOpener(GatedMidiDevice& device) : m_device(device) {}
    ~GateOpener() { m_device.Open(); }
    GateOpener(const GateOpener&) = delete;
    GateOpener& operator=(const GateOpener&) = delete;

private:
    GatedMidiDevice& m_device;
};
