// A device index names the port that the last look at it saw: when the
// list changes between the look and the open, the open reaches that port
// wherever it moved, or fails as a missing device, and never opens the
// port that took its place; an index past the end of the list names no
// device.
#include "platform/src/midi/backend.h"

#include <platform/kernel.h>
#include <platform/midi.h>
#include <platform/testing/midi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::midi::Direction;
using platform::midi::PortInfo;

// A port is identified by its address and name together. The address uses the client number with
// port 0.
PortInfo Port(const char* name, int client)
{
    PortInfo port;
    port.name = name;
    port.address = {client, 0};
    return port;
}

// OUT ports that other programs add and take away between two looks.
class ChangingPorts final : public platform::midi::Backend
{
public:
    // The count follows the current list, so each call to midiOutGetNumDevs sees the additions and
    // removals that tests make.
    UINT Count(Direction direction) override
    {
        return direction == Direction::Out ? static_cast<UINT>(listed.size()) : 0;
    }
    MMRESULT OpenInput(const PortInfo&, platform::midi::InputSink&,
                       std::unique_ptr<platform::midi::InputConnection>&) override
    {
        return MMSYSERR_NOTSUPPORTED;
    }
    // The requested name is recorded before the check, so tests see which port an index resolved
    // to even when the open fails. The open fails with MIDIERR_NODEVICE unless a listed port
    // matches both address and name.
    MMRESULT OpenOutput(const PortInfo& port, std::unique_ptr<platform::midi::OutputConnection>& connection) override
    {
        opened.push_back(port.name);
        const bool there = std::any_of(listed.begin(), listed.end(), [&](const PortInfo& now) {
            return now.address == port.address && now.name == port.name;
        });
        if (!there)
            return MIDIERR_NODEVICE;
        connection = std::make_unique<Silent>();
        return MMSYSERR_NOERROR;
    }

    std::vector<PortInfo> listed;
    std::vector<std::string> opened;  // what each open asked for

private:
    class Silent final : public platform::midi::OutputConnection
    {
    public:
        MMRESULT Write(const BYTE*, std::size_t) override { return MMSYSERR_NOERROR; }
    };

    // Input ports and indices past the current end are reported as not listed.
    bool Listed(Direction direction, UINT index, PortInfo& info) override
    {
        if (direction != Direction::Out || index >= listed.size())
            return false;
        info = listed[index];
        return true;
    }
};

class PortIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The backend is shared, so tests change ports_->listed in place and the platform code
        // sees each change.
        ports_->listed = {Port("Port A", 20), Port("Port B", 128), Port("Port C", 129)};
        platform::midi::ReplaceBackend(ports_);
    }
    // Every handle opened is closed and the virtual backend is restored, so later tests do not run
    // against this fake list.
    void TearDown() override
    {
        for (HMIDIOUT port : open_)
            midiOutClose(port);
        platform::testing::UseVirtualMidi();
    }

    // Reading the capabilities is the look that ties an index to the port it saw.
    std::string LookAt(UINT index)
    {
        MIDIOUTCAPSA caps{};
        EXPECT_EQ(midiOutGetDevCapsA(index, &caps, sizeof caps), MMSYSERR_NOERROR);
        return caps.szPname;
    }

    MMRESULT Open(UINT index)
    {
        HMIDIOUT port = nullptr;
        const MMRESULT result = midiOutOpen(&port, index, GetCurrentThreadId(), 0, CALLBACK_THREAD);
        // Only a handle that was actually returned is kept for TearDown to close.
        if (port != nullptr)
            open_.push_back(port);
        return result;
    }

    std::shared_ptr<ChangingPorts> ports_ = std::make_shared<ChangingPorts>();
    std::vector<HMIDIOUT> open_;
};

TEST_F(PortIdentityTest, APortThatWentIsAMissingDeviceNotTheNextInTheList)
{
    // Index 1 was seen as Port B. After B is removed, Port C sits at index 1, yet the open still
    // asks for B and fails as a missing device.
    ASSERT_EQ(LookAt(1), "Port B");
    ports_->listed.erase(ports_->listed.begin() + 1);
    EXPECT_EQ(midiOutGetNumDevs(), 2u);
    EXPECT_EQ(Open(1), MMRESULT{MIDIERR_NODEVICE});
    EXPECT_EQ(ports_->opened, std::vector<std::string>{"Port B"});
}

TEST_F(PortIdentityTest, AnIndexPastTheEndOfTheListIsABadDeviceIdWhateverWasLookedAtThere)
{
    // With two ports left, index 2 is past the end. It fails with MMSYSERR_BADDEVICEID before the
    // backend is asked, whatever was looked at there.
    ASSERT_EQ(LookAt(2), "Port C");
    ports_->listed.erase(ports_->listed.begin());
    EXPECT_EQ(midiOutGetNumDevs(), 2u);
    EXPECT_EQ(Open(2), MMRESULT{MMSYSERR_BADDEVICEID});
    MIDIOUTCAPSA caps{};
    EXPECT_EQ(midiOutGetDevCapsA(2, &caps, sizeof caps), MMRESULT{MMSYSERR_BADDEVICEID});
    EXPECT_TRUE(ports_->opened.empty());
}

TEST_F(PortIdentityTest, APortThatMovedInTheListIsStillTheOneOpened)
{
    ASSERT_EQ(LookAt(1), "Port B");
    // Port Z goes in front, moving Port B to index 2. Counting again does not change which port
    // index 1 names, so the open still reaches B.
    ports_->listed.insert(ports_->listed.begin(), Port("Port Z", 14));
    midiOutGetNumDevs();
    EXPECT_EQ(Open(1), MMSYSERR_NOERROR);
    EXPECT_EQ(ports_->opened, std::vector<std::string>{"Port B"});
}

TEST_F(PortIdentityTest, AnIndexNeverLookedAtOpensThePortListedThereNow)
{
    // With no earlier look, the index resolves to whatever is listed there at the open.
    EXPECT_EQ(Open(2), MMSYSERR_NOERROR);
    EXPECT_EQ(ports_->opened, std::vector<std::string>{"Port C"});
}

TEST_F(PortIdentityTest, AnOpenPortIsAllocatedUnderWhicheverIndexTheListGivesItNow)
{
    ASSERT_EQ(LookAt(2), "Port C");
    ASSERT_EQ(Open(2), MMSYSERR_NOERROR);
    // Removing Port A moves the open Port C to index 1, which then reports MMSYSERR_ALLOCATED.
    // Index 0 now names Port B and opens.
    ports_->listed.erase(ports_->listed.begin());
    midiOutGetNumDevs();
    ASSERT_EQ(LookAt(1), "Port C");
    EXPECT_EQ(Open(1), MMRESULT{MMSYSERR_ALLOCATED});
    ASSERT_EQ(LookAt(0), "Port B");
    EXPECT_EQ(Open(0), MMSYSERR_NOERROR) << "the index the open port had is free for the port there now";
}

}  // namespace
