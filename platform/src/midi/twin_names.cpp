#include "twin_names.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace platform::midi {

namespace {

std::pair<int, int> Key(const PortAddress& address)
{
    return {address.client, address.port};
}

// The number goes after the name, cut to leave room for it in the name
// that the port's capabilities show, at a whole character.
std::string Numbered(const std::string& name, int number)
{
    if (number <= 1)
        return name;
    const std::string suffix = " (" + std::to_string(number) + ")";
    std::size_t room = MAXPNAMELEN - 1 - suffix.size();
    if (name.size() <= room)
        return name + suffix;
    while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
        --room;
    return name.substr(0, room) + suffix;
}

}  // namespace

int CardNumber(const std::string& cardId)
{
    // The kernel writes the number as upper-case hexadecimal; a machine
    // holds at most 32 cards.
    const std::size_t mark = cardId.rfind('_');
    const std::string digits = mark == std::string::npos ? std::string() : cardId.substr(mark + 1);
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); };
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return 1;
    const int number = std::stoi(digits, nullptr, 16);
    return number < 32 ? number + 1 : 1;
}

std::vector<PortInfo> TwinNames::Name(const std::vector<ListedPort>& listed)
{
    std::map<std::string, std::set<int>> taken;  // by the ports' own names
    std::vector<int> numbers(listed.size(), 0);
    // A port that was there at the last look keeps its number.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const PortInfo& port = listed[i].info;
        if (const auto found = given_.find(Key(port.address));
            found != given_.end() && found->second.name == port.name) {
            numbers[i] = found->second.number;
            taken[port.name].insert(numbers[i]);
        }
    }
    // One that came takes the system's number, else the lowest one free.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (numbers[i] != 0)
            continue;
        std::set<int>& used = taken[listed[i].info.name];
        int number = listed[i].systemNumber;
        if (number < 1 || used.count(number) != 0) {
            number = 1;
            while (used.count(number) != 0)
                ++number;
        }
        numbers[i] = number;
        used.insert(number);
    }
    std::map<std::pair<int, int>, Given> given;
    std::vector<PortInfo> named;
    named.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const PortInfo& port = listed[i].info;
        given[Key(port.address)] = Given{port.name, numbers[i]};
        named.push_back(port);
        named.back().name = Numbered(port.name, numbers[i]);
    }
    given_ = std::move(given);
    return named;
}

}  // namespace platform::midi
