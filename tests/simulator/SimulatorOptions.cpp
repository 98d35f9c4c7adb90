/*
 * Turns the simulator's command-line words into SimulatorOptions and holds the usage text, along
 * with the fault-name lookup that BridgeDevice's control command shares. Two flags take no value,
 * and every other option takes the next word. A number must fill its whole word. The first problem
 * ends the parse and leaves a message in error, and a socket path is always required.
 */
#include "SimulatorOptions.h"

#include <charconv>
#include <map>

namespace {

// MIDI's 31,250 baud with start and stop bits.
constexpr unsigned kCableBytesPerSecond = 3125;

// The names accepted both by --fault and by the control command's fault line.
const std::map<std::string, SimulatedFault> kFaults = {
    {"none", SimulatedFault::None},
    {"silent", SimulatedFault::Silent},
    {"short-dump", SimulatedFault::ShortDump},
    {"write-error", SimulatedFault::WriteError},
    {"data-error", SimulatedFault::DataError},
    {"wrong-family", SimulatedFault::WrongFamily},
    {"late-reply", SimulatedFault::LateReply},
    {"hang-up", SimulatedFault::HangUp},
};

const std::map<std::string, DeviceSimulatorCore::NeighbourAnswers> kNeighbourAnswers = {
    {"first", DeviceSimulatorCore::NeighbourAnswers::First},
    {"then", DeviceSimulatorCore::NeighbourAnswers::Then},
    {"late", DeviceSimulatorCore::NeighbourAnswers::Late},
};

// from_chars does not skip spaces, takes no '+' sign and gives an error when the number is out of
// range for Number. The end check rejects trailing text, so "12x" fails and so does an empty word.
// An unsigned Number also rejects "-1".
template <typename Number>
bool ReadNumber(const std::string& text, Number& number)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && at == end;
}

}  // namespace

// The match is exact and case-sensitive, so "Silent" is not known.
std::optional<SimulatedFault> ParseFaultName(const std::string& name)
{
    const auto found = kFaults.find(name);
    if (found == kFaults.end())
        return std::nullopt;
    return found->second;
}

// Shown to the user with the command's options and defaults.
const char* const kSimulatorUsage = "usage: vq700z-device-simulator --socket PATH [options]\n"
                                    "  --socket PATH        listen here for the editor (its VQ_MIDI_BRIDGE_SOCKET)\n"
                                    "  --name NAME          port names NAME In and NAME Out (default VQ-700Z)\n"
                                    "  --channel N          the device's global MIDI channel, 0-15 (default 0)\n"
                                    "  --pace               send at the MIDI cable's 3,125 bytes a second\n"
                                    "  --byte-rate N        send at N bytes a second\n"
                                    "  --fragment N         a timing clock after every N bytes the device sends\n"
                                    "  --memory FILE        the device's memory: loaded when the file exists, saved\n"
                                    "                       after every accepted dump and at exit\n"
                                    "  --record FILE        every System Exclusive message heard, one hex line each\n"
                                    "  --fault KIND         silent, short-dump, write-error, data-error,\n"
                                    "                       wrong-family, late-reply or hang-up\n"
                                    "  --after N            the fault starts after N messages heard (default 0)\n"
                                    "  --reply-delay MS     how late a late reply is (default 6000)\n"
                                    "  --neighbour WHEN     another maker's device on the cable answers the\n"
                                    "                       inquiry too: first, then (after the device) or\n"
                                    "                       late (ahead of the device's next answer)\n"
                                    "  --neighbour-channel N  that device's channel, 0-15 (default 0)\n"
                                    "  --neighbour-family F   that device's family code: other (default) or\n"
                                    "                       ours (the VQ-700Z's, under another maker's ID)\n"
                                    "  --control            take commands on standard input, one a line, each\n"
                                    "                       answered \"ok\" or \"error: ...\" on standard output:\n"
                                    "                         fault KIND [after N]   replaces the fault; it starts\n"
                                    "                                                after N more messages heard\n"
                                    "                         fault none             the device behaves again\n"
                                    "Prints \"ready\" once it listens; SIGTERM or SIGINT end it.\n";

std::optional<SimulatorOptions> ParseSimulatorOptions(const std::vector<std::string>& arguments, std::string& error)
{
    SimulatorOptions options;
    // An option given twice keeps its last value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--pace") {
            options.bytesPerSecond = kCableBytesPerSecond;
            continue;
        }
        if (option == "--control") {
            options.control = true;
            continue;
        }
        // A word in the last place that is not a flag has no value to take, so an unknown final
        // word gets this message too.
        if (i + 1 == arguments.size()) {
            error = option + ": unknown option or value missing";
            return std::nullopt;
        }
        // Advances past the value, so the next turn reads the word after it. A value is taken as
        // it stands even if it begins with "--".
        const std::string& value = arguments[++i];
        bool ok = true;
        // Read as a whole number of milliseconds.
        std::size_t delay = 0;
        if (option == "--socket")
            options.socketPath = value;
        else if (option == "--name")
            options.name = value;
        else if (option == "--channel")
            ok = ReadNumber(value, options.channel) && options.channel >= 0 && options.channel <= 15;
        else if (option == "--byte-rate")
            ok = ReadNumber(value, options.bytesPerSecond);
        else if (option == "--fragment")
            ok = ReadNumber(value, options.fragmentSize);
        else if (option == "--memory")
            options.memoryPath = value;
        else if (option == "--record")
            options.recordPath = value;
        else if (option == "--after")
            ok = ReadNumber(value, options.after);
        else if (option == "--reply-delay") {
            // A bad delay still fails through ok below.
            ok = ReadNumber(value, delay);
            options.replyDelay = std::chrono::milliseconds(delay);
        } else if (option == "--neighbour") {
            const auto found = kNeighbourAnswers.find(value);
            ok = found != kNeighbourAnswers.end();
            if (ok)
                options.neighbour.answers = found->second;
        } else if (option == "--neighbour-channel") {
            ok = ReadNumber(value, options.neighbour.channel) && options.neighbour.channel >= 0 &&
                 options.neighbour.channel <= 15;
        } else if (option == "--neighbour-family") {
            // Any other word is refused, and only "ours" sets the flag.
            ok = value == "ours" || value == "other";
            options.neighbour.ourFamilyCode = value == "ours";
        } else if (option == "--fault") {
            const auto fault = ParseFaultName(value);
            ok = fault.has_value();
            // value_or keeps the option defined while the bad name is reported below.
            options.fault = fault.value_or(SimulatedFault::None);
        } else {
            error = option + ": unknown option";
            return std::nullopt;
        }
        // The message quotes the value as given, as in --channel: bad value "16".
        if (!ok) {
            error = option + ": bad value \"" + value + "\"";
            return std::nullopt;
        }
    }
    // Checked after all words are read, so --socket may come anywhere on the line.
    if (options.socketPath.empty()) {
        error = "--socket is needed";
        return std::nullopt;
    }
    return options;
}
