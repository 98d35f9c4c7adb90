// Ports of the ALSA sequencer. The list is read afresh whenever ports are
// counted, as the system's own is; an open reaches the port at the address
// that the list gave while it keeps the name it had there, or fails once it
// has gone. The editor is one sequencer client whose ports come and go with
// the open ports; an open port keeps its connection when the list changes.
#include "alsa_input.h"
#include "alsa_output.h"

#include <mutex>
#include <vector>

namespace platform::midi {

namespace {

class AlsaBackend final : public Backend
{
public:
    AlsaBackend() : client_(std::make_shared<AlsaClient>()) { ListNow(); }

    UINT Count(Direction direction) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ListNow();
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

    void ListNow()
    {
        std::vector<ListedPort> inputs;
        std::vector<ListedPort> outputs;
        client_->List(inputs, outputs);
        inputs_ = inNames_.Name(inputs);
        outputs_ = outNames_.Name(outputs);
    }

    // The port is there now, at its address, and not one that took the
    // address under another name. A port keeps its name while it stays, so
    // a twin that went beside it changes nothing.
    bool IsListed(Direction direction, const PortInfo& port)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ListNow();
        for (const PortInfo& now : Ports(direction)) {
            if (now.address == port.address)
                return now.name == port.name;
        }
        return false;
    }

    const std::shared_ptr<AlsaClient> client_;
    std::mutex mutex_;
    TwinNames inNames_;
    TwinNames outNames_;
    std::vector<PortInfo> inputs_;
    std::vector<PortInfo> outputs_;
};

}  // namespace

std::shared_ptr<Backend> MakeAlsaBackend()
{
    return std::make_shared<AlsaBackend>();
}

}  // namespace platform::midi
