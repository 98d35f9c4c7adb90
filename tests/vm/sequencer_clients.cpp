/*
 * Parses the kernel's text listing of sequencer clients line by line into clients with their
 * ports. A "Client N" line starts a client, and a "Port N" line adds a port to the latest client.
 * Later connection lines fill that latest port. "Cells in use" is kept only inside an input pool
 * block. ClientsNamed and PortNamed read the listing afresh on each call and filter it, so their
 * results reflect the moment of the call.
 */
#include "sequencer_clients.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// The text between the first pair of double quotes.
std::string Quoted(const std::string& line)
{
    // With no quote, `open + 1` wraps to 0; the npos check below still returns "".
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    return open == std::string::npos || close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// The number after the label that starts the line, as in "Client 128 : ...".
bool NumberAfter(const std::string& line, const char* label, int& number)
{
    // A space in a scanf format matches any amount of whitespace, so " Port" also matches the
    // indented port lines. The result is true only when the number was read.
    return std::sscanf(line.c_str(), (std::string(label) + " %d :").c_str(), &number) == 1;
}

}  // namespace

std::size_t SequencerPort::Subscribers() const
{
    // Counts the entries by their commas, so "20:0, 129:0" gives 1 + 1 = 2.
    return connectingTo.empty()
               ? 0
               : static_cast<std::size_t>(std::count(connectingTo.begin(), connectingTo.end(), ',')) + 1;
}

std::vector<SequencerClient> SequencerClients()
{
    std::vector<SequencerClient> clients;
    std::ifstream file("/proc/asound/seq/clients");
    bool inputPool = false;  // the output pool's counts come under the same names
    for (std::string line; std::getline(file, line);) {
        int number = 0;
        // Each pool header sets the flag, so the output pool's line clears it and its "Cells in
        // use" is skipped.
        if (line.find(" pool :") != std::string::npos)
            inputPool = line.find("Input pool") != std::string::npos;
        if (NumberAfter(line, "Client", number)) {
            clients.push_back({number, Quoted(line), {}, 0});
            // A new client starts outside any pool block.
            inputPool = false;
        } else if (inputPool && std::sscanf(line.c_str(), " Cells in use : %d", &number) == 1) {
            clients.back().inputCellsInUse = number;
        } else if (NumberAfter(line, " Port", number) && !clients.empty()) {
            // Ports seen before any client are dropped.
            clients.back().ports.push_back({clients.back().id, number, Quoted(line), "", ""});
        } else if (!clients.empty() && !clients.back().ports.empty()) {
            SequencerPort& port = clients.back().ports.back();
            for (const auto& [label, field] : {std::pair{"Connecting To: ", &port.connectingTo},
                                               std::pair{"Connected From: ", &port.connectedFrom}}) {
                // The label may appear anywhere on the line; the rest of the line after it becomes
                // the field.
                if (const std::size_t at = line.find(label); at != std::string::npos)
                    *field = line.substr(at + std::string(label).size());
            }
        }
    }
    return clients;
}

std::vector<SequencerClient> ClientsNamed(const std::string& name)
{
    std::vector<SequencerClient> named;
    for (const SequencerClient& client : SequencerClients())
        if (client.name == name)
            named.push_back(client);
    return named;
}

SequencerPort PortNamed(const std::string& text)
{
    for (const SequencerClient& client : SequencerClients())
        for (const SequencerPort& port : client.ports)
            if (port.name.find(text) != std::string::npos)
                return port;
    // A client of -1 marks no match; its Address is "-1:-1".
    return {-1, -1, "", "", ""};
}
