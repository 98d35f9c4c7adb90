// The test device and another device on one cable: both answer the
// universal inquiry, in either order and each on its own channel. The
// transfer talks to the VQ-700Z on its channel whatever the other device
// answers, and an answer to the inquiry never stands for the answer to a
// request after it.
#include "midi_manager_fixture.h"
#include "model/LocalizedText.h"
#include "transfer_documents.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Answers = DeviceSimulator::NeighbourAnswers;
using Box = FakeMidiHost::MessageBox;

constexpr std::uint8_t kOtherMaker = 0x41;
constexpr std::uint8_t kSameMaker = 0x7D;

struct CableCase
{
    const char* name;
    Answers answers;
    std::int32_t deviceChannel;
    std::int32_t neighbourChannel;
    std::uint8_t neighbourMaker;
    bool neighbourHasOurFamilyCode = false;
};

void PrintTo(const CableCase& row, std::ostream* out)
{
    *out << row.name;
}

const CableCase kCables[] = {
    {"AnotherMakerAnswersThen", Answers::Then, 11, 0, kOtherMaker},
    {"AnotherMakerAnswersFirst", Answers::First, 11, 0, kOtherMaker},
    {"AnotherMakerOnAHigherChannelAnswersThen", Answers::Then, 0, 9, kOtherMaker},
    {"AnotherMakerOnAHigherChannelAnswersFirst", Answers::First, 0, 9, kOtherMaker},
    {"TheMakersOtherFamilyAnswersThen", Answers::Then, 3, 14, kSameMaker},
    {"TheMakersOtherFamilyAnswersFirst", Answers::First, 3, 14, kSameMaker},
    // Only the maker's ID tells the other device from the VQ-700Z.
    {"AnotherMakerWithOurFamilyCodeAnswersFirst", Answers::First, 11, 0, kOtherMaker, true},
    {"AnotherMakerWithOurFamilyCodeAnswersThen", Answers::Then, 11, 0, kOtherMaker, true},
    // It comes while the first program request waits, ahead of its dump.
    {"AnotherMakerAnswersLate", Answers::Late, 11, 0, kOtherMaker},
};

class MidiTwoDevicesTest : public MidiManagerFixture,
                           public TransferDocuments,
                           public testing::WithParamInterface<CableCase>
{
public:
    void SetUp() override
    {
        MidiManagerFixture::SetUp();
        for (int n = 0; n < DeviceSimulator::kProgramCount; ++n)
            device->SetProgram(n, ProgramImageNamed("Dev" + std::to_string(n)));
        Connect();
    }
};

// A bank receive shows both faults: a request on the other device's
// channel times out, and an answer taken for a dump shifts the bank.
TEST_P(MidiTwoDevicesTest, TheBankComesFromTheDeviceOnItsChannel)
{
    const CableCase& row = GetParam();
    device->SetChannel(row.deviceChannel);
    device->SetNeighbour({row.answers, row.neighbourChannel, row.neighbourMaker, row.neighbourHasOurFamilyCode});
    manager->SetReplyTimeout(1000);

    EXPECT_TRUE(manager->ReceiveAllPrograms(library));
    const std::string key = "ReceiveAllPrograms";
    EXPECT_EQ(host.log,
              std::vector<std::string>{LocalizedText("TitleLog" + key) + " : " + LocalizedText("SuccessLog" + key)});
    EXPECT_EQ(host.boxes, (std::vector<Box>{{0x12, LocalizedText("Title" + key), LocalizedText("Success" + key)}}));
    for (int n = 0; n < kProgramBankSize; ++n)
        ASSERT_EQ(ProgramImageOf(Bank()[n]), device->Program(n)) << "record " << n;
    const auto heard = device->Received();
    ASSERT_EQ(heard.size(), 1u + kProgramBankSize) << "the inquiry and a request for each program";
    for (std::size_t i = 1; i < heard.size(); ++i)
        ASSERT_EQ(heard[i][2], 0x30 | row.deviceChannel) << "request " << i << " on the device's channel";
    EXPECT_EQ(manager->GetGlobalChannel(), row.deviceChannel);
    EXPECT_EQ(manager->GetDeviceFields().family, kDeviceFamilyCode);
    EXPECT_EQ(manager->GetReplyState(), (CMidiManager::ReplyState{ReplyKind::None, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cables, MidiTwoDevicesTest, testing::ValuesIn(kCables),
                         [](const testing::TestParamInfo<CableCase>& info) { return info.param.name; });

}  // namespace
