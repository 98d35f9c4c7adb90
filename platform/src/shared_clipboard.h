#pragma once
// The desktop's clipboard, which other programs share: what this process
// offers goes there under each format's registered name, and what another
// program offers is read from it. Every call waits a bounded time at most.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::detail {

// What this process puts on the desktop's clipboard: blocks by format name,
// and text in UTF-8.
struct ClipboardOffer
{
    std::vector<std::pair<std::string, std::string>> blocks;
    std::optional<std::string> text;
};

class SharedClipboard
{
public:
    enum class Holder
    {
        ThisProcess,
        Another,
        Nobody  // also when the desktop cannot be asked: nothing there can be pasted
    };

    virtual ~SharedClipboard() = default;
    virtual Holder Held() = 0;
    // Takes the desktop's clipboard with these; an empty offer empties it.
    virtual bool Offer(ClipboardOffer offer) = 0;
    // Asked of the program that holds the clipboard.
    virtual bool Offers(const std::string& name) = 0;
    virtual bool OffersText() = 0;
    // The bytes offered under the name, exactly as many as came; none when
    // the holder refused or did not answer in time.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    virtual std::optional<std::string> ReadText() = 0;
};

}  // namespace platform::detail
