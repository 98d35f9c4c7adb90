#pragma once
// The sequencer's clients and ports as the kernel lists them to every
// program (/proc/asound/seq/clients), with their connections.
#include <string>
#include <vector>

struct SequencerPort
{
    int client = 0;
    int port = 0;
    std::string name;
    std::string connectingTo;   // "20:0, 129:0", or empty
    std::string connectedFrom;  // the same, for senders
    std::string Address() const { return std::to_string(client) + ":" + std::to_string(port); }
    // How many ports this one sends to.
    std::size_t Subscribers() const;
};

struct SequencerClient
{
    int id = 0;
    std::string name;
    std::vector<SequencerPort> ports;
    int inputCellsInUse = 0;  // events waiting to be read, in the kernel's cells
};

std::vector<SequencerClient> SequencerClients();
// The clients of that name.
std::vector<SequencerClient> ClientsNamed(const std::string& name);
// The first port whose name holds the text; an empty address when none.
SequencerPort PortNamed(const std::string& text);
