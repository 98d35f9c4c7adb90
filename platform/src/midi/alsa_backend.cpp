// Ports of the ALSA sequencer. The list is read afresh whenever ports are
// counted, as the system's own is; an open reaches the port at the address
// and with the name that the list gave, or fails once it has gone. The
// editor is one sequencer client whose ports come and go with the open
// ports; an open port keeps its connection when the list changes.
#include "alsa_input.h"
#include "alsa_output.h"

#include <mutex>
#include <vector>

namespace platform::midi {

namespace {

class AlsaBackend final : public Backend
{
public:
    AlsaBackend() : client_(std::make_shared<AlsaClient>()) { client_->List(inputs_, outputs_); }

    UINT Count(Direction direction) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client_->List(inputs_, outputs_);
        return static_cast<UINT>(Ports(direction).size());
    }

    MMRESULT OpenInput(const PortInfo& port, InputSink& sink, std::unique_ptr<InputConnection>& connection) override
    {
        if (!IsListed(Direction::In, port))
            return MIDIERR_NODEVICE;
        auto input = std::make_unique<AlsaInput>(client_, sink);
        if (const MMRESULT refused = input->Connect(port))
            return refused;
        connection = std::move(input);
        return MMSYSERR_NOERROR;
    }

    MMRESULT OpenOutput(const PortInfo& port, std::unique_ptr<OutputConnection>& connection) override
    {
        if (!IsListed(Direction::Out, port))
            return MIDIERR_NODEVICE;
        auto output = std::make_unique<AlsaOutput>(client_);
        if (const MMRESULT refused = output->Connect(port))
            return refused;
        connection = std::move(output);
        return MMSYSERR_NOERROR;
    }

private:
    bool Listed(Direction direction, UINT index, PortInfo& info) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::vector<PortInfo>& ports = Ports(direction);
        if (index >= ports.size())
            return false;
        info = ports[index];
        return true;
    }

    const std::vector<PortInfo>& Ports(Direction direction) const
    {
        return direction == Direction::In ? inputs_ : outputs_;
    }

    // The port is there now, at its address and under its name: a port
    // that went and another that came at its address are not it.
    bool IsListed(Direction direction, const PortInfo& port)
    {
        std::vector<PortInfo> inputs;
        std::vector<PortInfo> outputs;
        client_->List(inputs, outputs);
        for (const PortInfo& now : direction == Direction::In ? inputs : outputs) {
            if (now.address == port.address && now.name == port.name)
                return true;
        }
        return false;
    }

    const std::shared_ptr<AlsaClient> client_;
    std::mutex mutex_;
    std::vector<PortInfo> inputs_;
    std::vector<PortInfo> outputs_;
};

}  // namespace

std::shared_ptr<Backend> MakeAlsaBackend()
{
    return std::make_shared<AlsaBackend>();
}

}  // namespace platform::midi
