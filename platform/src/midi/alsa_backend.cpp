// Ports of the ALSA sequencer. The list is read afresh whenever ports are
// counted, as the system's own is, and opens by index use the latest list;
// each open port has a sequencer client of its own, so that no handle is
// shared between threads, and keeps its connection when the list changes.
#include "alsa_input.h"
#include "alsa_output.h"
#include "alsa_sequencer.h"

#include <mutex>
#include <vector>

namespace platform::midi {

namespace {

class AlsaBackend final : public Backend
{
public:
    AlsaBackend() { ListAlsaPorts(inputs_, outputs_); }

    UINT Count(Direction direction) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ListAlsaPorts(inputs_, outputs_);
        return static_cast<UINT>(Ports(direction).size());
    }

    bool Info(Direction direction, UINT index, PortInfo& info) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::vector<AlsaPort>& ports = Ports(direction);
        if (index >= ports.size())
            return false;
        info = ports[index].info;
        return true;
    }

    MMRESULT OpenInput(UINT index, InputSink& sink, std::unique_ptr<InputConnection>& connection) override
    {
        AlsaPort source;
        if (!Find(Direction::In, index, source))
            return MMSYSERR_BADDEVICEID;
        auto input = std::make_unique<AlsaInput>(sink);
        if (const MMRESULT refused = input->Connect(source))
            return refused;
        connection = std::move(input);
        return MMSYSERR_NOERROR;
    }

    MMRESULT OpenOutput(UINT index, std::unique_ptr<OutputConnection>& connection) override
    {
        AlsaPort destination;
        if (!Find(Direction::Out, index, destination))
            return MMSYSERR_BADDEVICEID;
        auto output = std::make_unique<AlsaOutput>();
        if (const MMRESULT refused = output->Connect(destination))
            return refused;
        connection = std::move(output);
        return MMSYSERR_NOERROR;
    }

private:
    const std::vector<AlsaPort>& Ports(Direction direction) const
    {
        return direction == Direction::In ? inputs_ : outputs_;
    }

    bool Find(Direction direction, UINT index, AlsaPort& port)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::vector<AlsaPort>& ports = Ports(direction);
        if (index >= ports.size())
            return false;
        port = ports[index];
        return true;
    }

    std::mutex mutex_;
    std::vector<AlsaPort> inputs_;
    std::vector<AlsaPort> outputs_;
};

}  // namespace

std::shared_ptr<Backend> MakeAlsaBackend()
{
    return std::make_shared<AlsaBackend>();
}

}  // namespace platform::midi
